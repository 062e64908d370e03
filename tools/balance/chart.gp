# The balance chart: gnuplot -c chart.gp DATA PNG TITLE
# DATA's columns: level, hole game s, duel s, hole game s in the whole game, power reached %,
# duel won % at TotalPower, at half of it, at the power reached, power reached % in the whole
# game, power reached % with the first step of each upgrade (NaN where there is none).
set terminal pngcairo size 1400,1000 font "DejaVu Sans,12"
set output ARG2
set multiplot layout 2,1 title ARG3 font ",14"
set grid ytics lc rgb "#dddddd"
set xrange [0.4:24.6]
set xtics 1
set key outside right top vertical
set datafile missing "NaN"
set style fill solid 0.6 border -1

set title "power reached and duels won (targets: 60–80 % won at TotalPower, at most 20 % at half)"
set ylabel "%"
set yrange [0:400]  # the whole game can go far above: its bars end at the top
set object 1 rect from graph 0, first 60 to graph 1, first 80 fc rgb "#c8ecc8" fs solid 0.5 behind
set object 2 rect from graph 0, first 0 to graph 1, first 20 fc rgb "#f5dcc8" fs solid 0.5 behind
set boxwidth 0.4
plot ARG1 using ($1-0.2):5 with boxes lc rgb "#9ab8e0" title "power reached, of TotalPower (no help)", \
     "" using ($1+0.2):9 with boxes lc rgb "#e0b89a" title "power reached in the whole game", \
     "" using 1:10 with points pt 13 ps 1.5 lc rgb "#7a3fa0" title "power with the first steps (T1 S1 P1)", \
     "" using 1:6 with linespoints lw 2 pt 7 lc rgb "#1a7f1a" title "won at TotalPower", \
     "" using 1:7 with linespoints lw 2 pt 5 lc rgb "#c05a00" title "won at ½ TotalPower", \
     "" using 1:8 with linespoints lw 2 pt 9 lc rgb "#333399" title "won at the power reached (no help)"
unset object 1
unset object 2

set title "lengths (targets: hole game 30–60 s, duel 10–30 s)"
set ylabel "seconds"
set xlabel "level"
set yrange [0:70]
set object 3 rect from graph 0, first 30 to graph 1, first 60 fc rgb "#c8dcf5" fs solid 0.4 behind
set object 4 rect from graph 0, first 10 to graph 1, first 30 fc rgb "#f5ecc0" fs solid 0.4 behind
plot ARG1 using 1:2 with linespoints lw 2 pt 7 lc rgb "#1f4e9a" title "hole game (no help)", \
     "" using 1:4 with linespoints lw 2 pt 6 dt 2 lc rgb "#1f4e9a" title "hole game in the whole game", \
     "" using 1:3 with linespoints lw 2 pt 5 lc rgb "#a07a00" title "duel"
unset multiplot
