#!/bin/bash
# Run inside a terminal by the viewer's checks in real terminals: writes a sample file into the
# folder given, shows it in the viewer twice in a row, and after each run says on the terminal
# how the run ended.
#   x_viewer_runs.bash FOLDER PROGRAM
cd "$1" || exit 1
for i in $(seq 100); do
  printf 'line %d of the sample, wider than the window %070d\n' "$i" "$i"
done >sample.txt
"$2" sample.txt
echo "first run ended: $?"
"$2" sample.txt
echo "second run ended: $?"
