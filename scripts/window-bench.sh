#!/usr/bin/env bash
# Frame rate of a ride in the game's window beside X-Moto's --timedemo on its first tutorial
# level, in one Xvfb, round by round (game, then X-Moto, then the next round), so that both see
# the same machine load. Frames are counted by a preload shim on the buffer swap, the same way
# for both programs. Prints each round, min / median / max per program and the ratio of medians.
#   bash scripts/window-bench.sh                      # 5 rounds at 1280x720 and 1920x1080
#   ROUNDS=3 SIZES=1280x720 GRAPHICS=low bash scripts/window-bench.sh
# Settings: ROUNDS (5), SIZES ("1280x720 1920x1080"), GRAPHICS (high|low; passed to the game),
# WARMUP and MEASURE (seconds before and of counting: 3 and 8; the game warms up over its
# riding tips instead), LP_NUM_THREADS (llvmpipe's threads, unset: Mesa's default),
# OTHER_GAME (another build of the game's program, e.g. an older commit's, ridden in the same
# rounds for a before-and-after figure).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
rounds="${ROUNDS:-5}"
sizes="${SIZES:-1280x720 1920x1080}"
graphics="${GRAPHICS:-high}"
warmup="${WARMUP:-3}"
measure="${MEASURE:-8}"
xmoto=/usr/games/xmoto

if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
need=()
[ -x "$xmoto" ] || need+=(xmoto)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v cc >/dev/null || need+=(gcc)
if [ ${#need[@]} -gt 0 ]; then
  echo "window-bench: installing ${need[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
game=build/default/src/crankset
other="${OTHER_GAME:-}"
[ -x "$game" ] || { bash scripts/install-deps.sh && bash scripts/build.sh default; }

work="$(mktemp -d)"
trap 'kill "${xvfb_pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cc -O2 -shared -fPIC scripts/bench/swapcount.c -o "$work/swapcount.so" -ldl

# One X server for every run, large enough for the biggest size.
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "window-bench: no free X display number"; exit 1; }
Xvfb "$display" -screen 0 2560x1440x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display"

graphics_args() {  # program: the --graphics option where that build has it
  if "$1" --help 2>/dev/null | grep -q -- --graphics; then echo "--graphics $graphics"; fi
}

# The game rides Career level 1: its three riding tips read one after the other (each comes
# 3 s after the last is dismissed), then the pedal held. On its fixed frame delta of 1/240 s
# the tips are gone after about 1,700 frames, so the game's count starts after 1,800 frames
# (7.5 s of game time) and 1 s more; the delta keeps the bike on the road, short of the
# finish gate, for the whole count at any frame rate up to about 300 fps.
printf 'wait 0.5\ncall GameTutorial.ShowInstruction 1\nwait 3.2\ncall GameTutorial.ShowInstruction 2\nwait 3.2\ncall GameTutorial.ShowInstruction 3\naxis Vertical 1\nwait 600\n' > "$work/ride.script"

count() {  # warm-up-frames warm-up-seconds out-file command...
  local frames="$1" seconds="$2" out="$3"; shift 3
  rm -f "$out"
  SWAPCOUNT_OUT="$out" SWAPCOUNT_WARMUP_FRAMES="$frames" SWAPCOUNT_WARMUP="$seconds" SWAPCOUNT_SECONDS="$measure" \
    LD_PRELOAD="$work/swapcount.so" timeout $((warmup + measure + 90)) "$@" >"$out.log" 2>&1 || true
  if [ -s "$out" ]; then awk '{ printf "%.1f", $1 / $2 }' "$out"; else echo "failed"; fi
}

ride() {  # program out-file: the game's ride at the round's size
  # shellcheck disable=SC2046
  count 1800 1 "$2" "$1" --data-dir "$work/game-$(basename "$2")" --scene GamePlay $(graphics_args "$1") \
    --width "$w" --height "$h" --fps 240 --script "$work/ride.script"
}

stats() {  # format values... -> "min median max"
  local fmt="$1"; shift
  printf '%s\n' "$@" | sort -g | awk -v fmt="$fmt" '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf fmt " " fmt " " fmt, v[1], m, v[NR] }'
}

echo "window-bench: $rounds rounds, graphics $graphics, ${warmup}s warm-up, ${measure}s counted, $(nproc) cores"
for size in $sizes; do
  w="${size%x*}"; h="${size#*x}"
  game_fps=(); xmoto_fps=(); ratios=(); other_fps=()
  for r in $(seq "$rounds"); do
    mkdir -p "$work/xhome"
    g="$(ride "$game" "$work/g.txt")"
    x="$(HOME="$work/xhome" count 0 "$warmup" "$work/x.txt" "$xmoto" --timedemo --nosound --nowww --noLog -win \
          -res "$size" --level tut1)"
    if [ "$g" = failed ] || [ "$x" = failed ]; then
      echo "window-bench: round $r at $size failed (game: $g, X-Moto: $x); logs:"
      tail -n 5 "$work/g.txt.log" "$work/x.txt.log"
      exit 1
    fi
    ratio="$(awk -v a="$g" -v b="$x" 'BEGIN { printf "%.2f", a / b }')"
    line="  $size round $r: crankset $g fps, X-Moto $x fps, ratio $ratio"
    if [ -n "$other" ]; then
      o="$(ride "$other" "$work/o.txt")"
      line="$line; other build $o fps"
      other_fps+=("$o")
    fi
    echo "$line"
    game_fps+=("$g"); xmoto_fps+=("$x"); ratios+=("$ratio")
  done
  read -r gmin gmed gmax <<<"$(stats %.1f "${game_fps[@]}")"
  read -r xmin xmed xmax <<<"$(stats %.1f "${xmoto_fps[@]}")"
  read -r rmin rmed rmax <<<"$(stats %.2f "${ratios[@]}")"
  if [ -n "$other" ]; then
    read -r omin omed omax <<<"$(stats %.1f "${other_fps[@]}")"
    echo "$size other build fps min/median/max $omin/$omed/$omax"
  fi
  echo "$size crankset fps min/median/max $gmin/$gmed/$gmax; X-Moto $xmin/$xmed/$xmax"
  echo "$size ratio of medians $(awk -v a="$gmed" -v b="$xmed" 'BEGIN { printf "%.2f", a / b }');" \
       "round ratios min/median/max $rmin/$rmed/$rmax"
done
