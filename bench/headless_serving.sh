#!/usr/bin/env bash
# Headless play of a full store 0 with the player serving all the time: the
# real-time factor (game seconds per wall second) and, under callgrind, the
# runner's share of the play (the script runner's own work beside the
# frames it steps).
#   bench/headless_serving.sh BUILD_DIR [game_minutes] [callgrind_minutes]
# BUILD_DIR is a Release build (see the README). Three launches on one data
# folder: the first sets the tutorials done, the second buys every station,
# the third serves for game_minutes (default 10) and is timed. A launch that
# only starts and quits on a copy of the folder is timed too and taken off,
# so the factor is that of the play. With callgrind_minutes (default 1; 0
# skips it) the serving launch runs that long under callgrind as well.
set -euo pipefail
build=${1:?build directory}; minutes=${2:-10}; cg_minutes=${3:-1}
game="$build/pizzastore"
[[ -x $game ]] || { echo "no $game: build the game first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"; mkdir "$data"

run() {  # data dir, script, extra options...
  local dir=$1 script=$2; shift 2
  "$game" --headless --data-dir "$dir" --script "$script" "$@"
}

# 1: a first launch, the tutorials already done.
cat >"$work/setup.script" <<'EOF'
set tutorial true
set current_tutorial 3
set water_tutorial true
set car_tutorial true
wait 1
EOF
run "$data" "$work/setup.script" >/dev/null

# 2: every station of store 0 bought, group after group. The shipped layout:
# ovens 0, 6, 13; drinks 2, 10; tables 1, 3, 7, 11 (an ad pad), 12.
{
  echo "set player_coins 100000000"
  echo "wait 2"
  for n in 0 1 2 3 4 5 6 7 8 9 10 11 12 13; do
    [[ $n == 11 ]] && echo "ad reward"
    echo "walk-to station:$n 30"
    echo "wait 5"
  done
  for n in 0 1 2 3 4 5 6 7 8 9 10 11 12 13; do echo "expect /store/stations/$n/locked == false"; done
  for n in 0 6 13; do echo "expect /store/stations/$n/kind == BUILD_PIZZA"; done
} >"$work/buy.script"
run "$data" "$work/buy.script" >/dev/null || { echo "buying the stations failed" >&2; exit 1; }

# 3: rounds of the drinks, the ovens, the tables and the money, until the
# game time is up (--seconds ends the run there).
serve_script() {  # minutes
  local rounds=$(( $1 * 60 / 40 + 1 ))
  local drops="1/DropZone 3/DropZone 7/DropZone 11/DropZone 12/DropZone"
  local money="1/MoneyZone 3/MoneyZone 7/MoneyZone 11/MoneyZone 12/MoneyZone"
  {
    echo "wait 1"
    for ((r = 0; r < rounds; ++r)); do
      # One kind at a time; what nobody ordered goes in the bin.
      for s in 0/PickupZone $drops bin 2/PickupZone $drops bin 6/PickupZone $drops bin $money; do
        if [[ $s == bin ]]; then echo "walk-to point:bin 30"; else echo "walk-to station:$s 30"; fi
        if [[ $s == */PickupZone ]]; then echo "wait 3"; else echo "wait 0.5"; fi
      done
    done
  }
}
serve_script "$minutes" >"$work/serve.script"
echo "wait 0.02" >"$work/start.script"

now() { date +%s.%N; }
cp -a "$data" "$work/start"
t0=$(now); run "$work/start" "$work/start.script" --seconds 0.02 >/dev/null; t1=$(now)
cp -a "$data" "$work/cg"
t2=$(now)
run "$data" "$work/serve.script" --seconds $((minutes * 60)) --dump "$work/served.json" >/dev/null
t3=$(now)
# The script's last round may run past the minutes: the snapshot has the game time.
game_s=$(grep -m1 -o '"time": [0-9.]*' "$work/served.json" | cut -d' ' -f2)
served=$(grep -m1 -o '"served": [0-9]*' "$work/served.json" | cut -d' ' -f2)
awk -v s0="$t0" -v s1="$t1" -v p0="$t2" -v p1="$t3" -v game="$game_s" -v served="$served" 'BEGIN {
  start = s1 - s0; play = (p1 - p0) - start
  printf "serving %.0f game s (%d customers served): %.3f s wall, start-up %.3f s taken off: %.0fx real time\n",
         game, served, p1 - p0, start, game / play }'

if [[ $cg_minutes != 0 ]]; then
  serve_script "$cg_minutes" >"$work/cg.script"
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
    "$game" --headless --data-dir "$work/cg" --script "$work/cg.script" \
    --seconds $((cg_minutes * 60)) >/dev/null 2>"$work/cg.log"
  # Inclusive counts: the script's commands (the play, after the start-up)
  # and the frames they step; the rest of the play is the runner's.
  callgrind_annotate --inclusive=yes --threshold=100 "$work/cg.out" 2>/dev/null |
    awk '
      function count(s) { gsub(",", "", s); return s + 0 }
      /:headless::Runner::Execute\(/ && !play { play = count($1) }
      /:engine::World::Step\(float\)/ && !step { step = count($1) }
      END {
        if (play <= 0) { print "callgrind: no run found" > "/dev/stderr"; exit 1 }
        printf "under callgrind (%s game min): frames %.1f%%, runner %.1f%% of the play\n",
               '"$cg_minutes"', 100 * step / play, 100 * (play - step) / play }'
fi
