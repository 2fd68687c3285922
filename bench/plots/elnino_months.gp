# gnuplot: the yearly cycles of examples/plots/elnino_months.TAV
set terminal pngcairo size 800,600
set output "elnino_months.png"
set datafile separator ","
set datafile commentschars "!"
set title "El Nino region, sea surface temperature"
set xlabel "month"
set key bottom left
set xrange [1:12]
plot for [row in "1 33 48"] "elnino.csv" matrix every :::row::row using 1:3 with lines title sprintf("%d", 1949 + row)
