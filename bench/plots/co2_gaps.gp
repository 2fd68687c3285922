# gnuplot: the weekly series with its gaps of examples/plots/co2_gaps.TAV
set terminal pngcairo size 800,600
set output "co2_gaps.png"
set datafile separator ","
set datafile commentschars "!"
set datafile missing ""
set xdata time
set timefmt "%Y%m%d"
set format x "%Y"
set title "CO2 at Mauna Loa (ppm)"
unset key
plot "co2.csv" every ::1 using 1:2 with lines lc rgb "blue"
