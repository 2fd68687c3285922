# gnuplot: the species coloured apart of examples/plots/iris.TAV
set terminal pngcairo size 800,550
set output "iris.png"
set datafile separator ","
set title "Iris: petals grow with sepals, by species"
set xlabel "sepal length (cm)"
set ylabel "petal length (cm)"
set key outside
plot for [s in "setosa versicolor virginica"] "iris.csv" every ::1 using 1:(strcol(5) eq s ? $3 : NaN) with points pt 7 title s
