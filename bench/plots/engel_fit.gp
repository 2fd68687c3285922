# gnuplot: the scatter and fitted lines of examples/plots/engel_fit.TAV
set terminal pngcairo size 800,1150
set output "engel_fit.png"
set datafile separator ","
set datafile commentschars "!"
unset key
set multiplot layout 2,1
set title "Food expenditure (Engel, 1857)"
set xlabel "household income"
plot "engel.csv" every ::1 using 1:2 with points pt 6, 147.48 + 0.4852 * x lc rgb "red"
set title "The same in log10, income above 2000 in red"
unset xlabel
plot "engel.csv" every ::1 using (log10($1)):(log10($2)) with points pt 6 lc rgb "black", \
     "" every ::1 using (log10($1)):($1 > 2000 ? log10($2) : NaN) with points pt 7 lc rgb "red", \
     0.2368 + 0.8559 * x lc rgb "blue"
unset multiplot
