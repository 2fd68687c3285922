# gnuplot: the ten share prices with a key of examples/plots/shares.TAV
set terminal pngcairo size 800,500 noenhanced
set output "shares.png"
set datafile separator ","
set xdata time
set timefmt "%Y-%m-%d"
set format x "%Y"
set logscale y
set key outside
set title "Monthly closing prices, 1990-2022 (USD)"
plot for [i=2:11] "stocks.csv" using 1:i with lines title columnheader
