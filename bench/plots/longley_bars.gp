# gnuplot: the grouped and stacked bars of examples/plots/longley_bars.TAV
set terminal pngcairo size 800,1150
set output "longley_bars.png"
set datafile separator ","
set datafile commentschars "!"
set key autotitle columnhead top left
set style fill solid border -1
set multiplot layout 2,1
set title "Unemployed and armed forces (thousands)"
set boxwidth 0.4
plot "longley.csv" using ($8-0.2):5 with boxes lc rgb "red" title "unemployed", "" using ($8+0.2):6 with boxes lc rgb "blue" title "armed forces"
set title "The same, stacked"
set boxwidth 0.8
plot "longley.csv" using 8:($5+$6) with boxes lc rgb "blue" notitle, "" using 8:5 with boxes lc rgb "red" notitle
unset multiplot
