# gnuplot: the histogram of examples/plots/nile_histogram.TAV
set terminal pngcairo size 800,600
set output "nile_histogram.png"
set datafile separator ","
set datafile commentschars "!"
set title "Nile flow at Aswan, 1871-1970"
set xlabel "annual flow (10^8 m^3)"
set ylabel "years"
set style fill solid border -1
bin(x) = 100 * floor(x / 100) + 50
plot "nile.csv" every ::1 using (bin($2)):(1) smooth frequency with boxes lc rgb "light-cyan" notitle
