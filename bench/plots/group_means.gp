# gnuplot: the means with their standard deviations of examples/plots/group_means.TAV
set terminal pngcairo size 800,550
set output "group_means.png"
set datafile separator ","
set datafile columnheaders
set style data histograms
set style histogram errorbars gap 1 lw 1
set style fill solid border -1
set key outside
set title "Iris: mean measurements by species (cm)"
plot "iris_means.csv" using 3:4:xtic(2) title "setosa", "" using 5:6 title "versicolor", "" using 7:8 title "virginica"
