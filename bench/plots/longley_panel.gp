# gnuplot: the four graphs, two by two, of examples/plots/longley_panel.TAV
set terminal pngcairo size 800,560
set output "longley_panel.png"
set datafile separator ","
set datafile commentschars "!"
unset key
set multiplot layout 2,2
set title "Prices (GNP deflator, 1954 = 100)"
plot "longley.csv" every ::1 using 8:3 with lines lc rgb "blue"
set title "Unemployed (thousands)"
plot "longley.csv" every ::1 using 8:5 with lines lc rgb "red"
set title "Armed forces (thousands)"
plot "longley.csv" every ::1 using 8:6 with lines lc rgb "dark-green"
set title "Population over 14 (thousands)"
plot "longley.csv" every ::1 using 8:7 with lines lc rgb "magenta"
unset multiplot
