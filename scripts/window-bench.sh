#!/usr/bin/env bash
# Frame rate of a ride in the game's window beside other 3D games on the same renderer, round by
# round in one Xvfb per size (every program once, then the next round), so that all of them see
# the same machine load. Frames are counted by a preload shim on the buffer swap, the same way
# for every program. Prints each round, then per program the fps (min / median / max of rounds),
# the median round's shortest, median and p95 frame, the CPU time a frame (all of the program's
# threads: on a busy machine it moves much less than the frame rate) and our ride's ratio to it,
# of the medians and round by round.
#   bash scripts/window-bench.sh                       # 5 rounds at 1280x720 and 1920x1080
#   ROUNDS=3 SIZES=1280x720 PROGRAMS="high low neverball" bash scripts/window-bench.sh
#   LOAD=1 bash scripts/window-bench.sh                # the same under a fixed background load
#   OTHER_GAME=old/crankset PROGRAMS="high other-high low other-low" bash scripts/window-bench.sh
# Programs (PROGRAMS, all by default; each one's settings are printed beside it):
#   high, low    our ride of Career level 1 on High or Low graphics
#   other-high, other-low   the same ride of another build (OTHER_GAME), for a before-and-after
#   empty        the game's window and context, cleared and presented, nothing drawn
#   neverball    Debian's neverball on a fixed level (NEVERBALL_LEVEL), reflection and shadows on
#   etr          Debian's extremetuxracer, Practice on Bunny Hill with its default options
#   stk          Debian's supertuxkart, legacy renderer, its automatic profile race (4 karts)
#   xmoto        Debian's xmoto --timedemo on its first tutorial level (2D; a reference row)
# Anisotropic filtering is off wherever a program has it (on llvmpipe it makes frames of seconds).
# Settings: ROUNDS (5), SIZES ("1280x720 1920x1080"), WARMUP and MEASURE (seconds before and of
# counting: 3 and 8), LOAD (1: a CPU hog on half the cores runs through the measurement),
# LP_NUM_THREADS (llvmpipe's threads, unset: Mesa's default), GAME (the game's program, else
# build/default's), NEVERBALL_LEVEL (map-medium/angle.sol), STK_TRACK (lighthouse). Missing
# programs are installed with apt-get.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
rounds="${ROUNDS:-5}"
sizes="${SIZES:-1280x720 1920x1080}"
warmup="${WARMUP:-3}"
measure="${MEASURE:-8}"
load="${LOAD:-0}"
other="${OTHER_GAME:-}"
programs="${PROGRAMS:-high low empty neverball etr stk xmoto}"
[ -n "$other" ] && [ -z "${PROGRAMS:-}" ] && programs="high other-high low other-low empty neverball etr stk xmoto"
nb_level="${NEVERBALL_LEVEL:-map-medium/angle.sol}"
stk_track="${STK_TRACK:-lighthouse}"
game="${GAME:-build/default/src/crankset}"

has() { [[ " $programs " == *" $1 "* ]]; }
case " $programs " in *" other-"*) [ -x "$other" ] || { echo "window-bench: OTHER_GAME is not a program: '$other'"; exit 1; } ;; esac

# Debian packages for the programs asked for that are not on this machine.
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v cc >/dev/null || need+=(gcc)
pkg-config --exists sdl2 gl 2>/dev/null || need+=(libsdl2-dev libgl-dev)
has neverball && { [ -x /usr/games/neverball ] || need+=(neverball); }
has etr && { [ -x /usr/games/etr ] || need+=(extremetuxracer); command -v xdotool >/dev/null || need+=(xdotool); }
has stk && { [ -x /usr/games/supertuxkart ] || need+=(supertuxkart); }
has xmoto && { [ -x /usr/games/xmoto ] || need+=(xmoto); }
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
  echo "window-bench: installing ${need[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
[ -x "$game" ] || { bash scripts/install-deps.sh && bash scripts/build.sh default; }

work="$(mktemp -d)"
xvfb_pid=0
hogs=()
# Extreme Tux Racer keeps its options in the user's own ~/.etr (from the password file, not
# $HOME): the benchmark's options go there for the run and the user's own come back after.
etr_dir="$(getent passwd "$(id -u)" | cut -d: -f6)/.etr"
etr_saved=""
cleanup() {
  [ "$xvfb_pid" -gt 0 ] && kill "$xvfb_pid" 2>/dev/null
  for p in "${hogs[@]}"; do kill "$p" 2>/dev/null; done
  if [ -n "$etr_saved" ]; then
    if [ -e "$work/etr-options.saved" ]; then cp "$work/etr-options.saved" "$etr_dir/options.txt"
    else rm -f "$etr_dir/options.txt"; fi
  fi
  rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -shared -fPIC scripts/bench/swapcount.c -o "$work/swapcount.so" -ldl
# shellcheck disable=SC2046
cc -O2 scripts/bench/emptyframe.c -o "$work/emptyframe" $(pkg-config --cflags --libs sdl2 gl)
if has etr; then
  mkdir -p "$etr_dir"
  [ -e "$etr_dir/options.txt" ] && cp "$etr_dir/options.txt" "$work/etr-options.saved"
  etr_saved=yes
fi

start_xvfb() {  # WxH: one X server per size, exactly that size (Extreme Tux Racer fills it)
  [ "$xvfb_pid" -gt 0 ] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
  local display=""
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || { echo "window-bench: no free X display number"; exit 1; }
  Xvfb "$display" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY="$display"
}

if [ "$load" = 1 ]; then
  for _ in $(seq $(( $(nproc) / 2 ))); do
    ( while :; do :; done ) &
    hogs+=($!)
  done
fi

# The game rides Career level 1: its three riding tips read one after the other (each comes
# 3 s after the last is dismissed), then the pedal held. On its fixed frame delta of 1/240 s
# the tips are gone after about 1,700 frames, so the game's count starts after 1,800 frames
# (7.5 s of game time) and 1 s more; the delta keeps the bike on the road, short of the
# finish gate, for the whole count at any frame rate up to about 300 fps.
printf 'wait 0.5\ncall GameTutorial.ShowInstruction 1\nwait 3.2\ncall GameTutorial.ShowInstruction 2\nwait 3.2\ncall GameTutorial.ShowInstruction 3\naxis Vertical 1\nwait 600\n' > "$work/ride.script"

# count OUT-FILE WARMUP-FRAMES WARMUP-SECONDS [START-FILE] -- COMMAND...: runs the command with
# the swap counter; the warm-up starts once START-FILE exists (when one is given).
count() {
  local out="$1" frames="$2" seconds="$3" start=""; shift 3
  [ "$1" != -- ] && { start="$1"; shift; }
  shift
  rm -f "$out"; [ -z "$start" ] || rm -f "$start"
  SWAPCOUNT_OUT="$out" SWAPCOUNT_WARMUP_FRAMES="$frames" SWAPCOUNT_WARMUP="$seconds" SWAPCOUNT_SECONDS="$measure" \
    SWAPCOUNT_START_FILE="$start" LD_PRELOAD="$work/swapcount.so" timeout $((warmup + measure + 120)) "$@" \
    >"$out.log" 2>&1 </dev/null || true
}

settings() {  # program: what it runs, written beside its figures
  case "$1" in
    high|low) echo "Career 1 ride, --graphics $1, --fps 240 fixed delta" ;;
    other-high|other-low) echo "the same ride of OTHER_GAME, --graphics ${1#other-}" ;;
    empty) echo "SDL2 + GL 3.3 core window, clear and swap only" ;;
    neverball) echo "-l $nb_level, reflection 1, shadow 1, aniso 0, multisample 0, vsync 0" ;;
    etr) echo "Practice, Bunny Hill, default options, framerate 0 (no cap); no anisotropic filtering" ;;
    stk) echo "--track=$stk_track --numkarts=4 --profile-time, legacy renderer, --anisotropic=0" ;;
    xmoto) echo "--timedemo --level tut1 (2D)" ;;
  esac
}

run() {  # program out-file: one measured run at the round's size
  local prog="$1" out="$2" bin="$game" gfx
  case "$prog" in
    high|low|other-high|other-low)
      [[ "$prog" == other-* ]] && bin="$other"
      gfx="${prog#other-}"
      local opt=()
      "$bin" --help 2>/dev/null | grep -q -- --graphics && opt=(--graphics "$gfx")
      count "$out" 1800 1 -- "$bin" --data-dir "$work/game-$prog" --scene GamePlay "${opt[@]}" \
        --width "$w" --height "$h" --fps 240 --script "$work/ride.script" ;;
    empty)
      count "$out" 0 "$warmup" -- "$work/emptyframe" "$w" "$h" ;;
    neverball)
      mkdir -p "$work/nb/.neverball"
      printf '%s\n' "fullscreen 0" "width $w" "height $h" "reflection 1" "shadow 1" "aniso 0" "multisample 0" \
        "vsync 0" "background 1" "textures 1" "mipmap 1" "highdpi 0" "fps 0" > "$work/nb/.neverball/neverballrc"
      HOME="$work/nb" count "$out" 0 "$warmup" -- /usr/games/neverball -l "$nb_level" ;;
    etr)
      printf '%s\n' "[fullscreen] 1" "[res_type] 0" "[framerate] 0" > "$etr_dir/options.txt"
      # Its menus by keys (player, Practice, Race!); the count starts once the race is under way.
      ( timeout 60 xdotool search --sync --name "Tux Racer" >/dev/null 2>&1
        sleep 4; xdotool key Return; sleep 1; xdotool key Down; sleep 0.5; xdotool key Return; sleep 1.5
        xdotool key Return; sleep 8; touch "$work/etr.start" ) &
      local keys=$!
      count "$out" 0 "$warmup" "$work/etr.start" -- /usr/games/etr
      kill "$keys" 2>/dev/null || true; wait "$keys" 2>/dev/null || true ;;
    stk)
      # The count starts when the track's last shader is built (the race's ready-set-go follows).
      # It logs to a file under its config folder, new for each run.
      rm -rf "$work/stk"; mkdir -p "$work/stk"
      ( until grep -rqs "sky.frag" "$work/stk/.config"; do sleep 0.2; done; sleep 1; touch "$work/stk.start" ) &
      local watch=$!
      HOME="$work/stk" count "$out" 0 "$((warmup + 3))" "$work/stk.start" -- /usr/games/supertuxkart \
        --disable-dynamic-lights --anisotropic=0 --profile-time=300 --track="$stk_track" --numkarts=4 \
        --screensize="${w}x${h}" -w --no-start-screen
      kill "$watch" 2>/dev/null || true; wait "$watch" 2>/dev/null || true ;;
    xmoto)
      mkdir -p "$work/xhome"
      HOME="$work/xhome" count "$out" 0 "$warmup" -- /usr/games/xmoto --timedemo --nosound --nowww --noLog -win \
        -res "${w}x${h}" --level tut1 ;;
  esac
}

stats() {  # format values... -> "min median max"
  local fmt="$1"; shift
  printf '%s\n' "$@" | sort -g | awk -v fmt="$fmt" '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf fmt " " fmt " " fmt, v[1], m, v[NR] }'
}

ours_for() {  # program -> our row it is compared with
  case "$1" in other-high) echo high ;; other-low) echo low ;; *) echo "" ;; esac
}

echo "window-bench: $rounds rounds of [$programs], ${warmup}s warm-up, ${measure}s counted, $(nproc) cores," \
     "load: $([ "$load" = 1 ] && echo "a CPU hog on $(( $(nproc) / 2 )) cores" || echo none)" \
     "${LP_NUM_THREADS:+, LP_NUM_THREADS=$LP_NUM_THREADS}"
echo "settings:"
for p in $programs; do printf '  %-10s %s\n' "$p" "$(settings "$p")"; done
for size in $sizes; do
  w="${size%x*}"; h="${size#*x}"
  start_xvfb "$size"
  declare -A fps=() frames=() cpus=()
  for r in $(seq "$rounds"); do
    line="  $size round $r:"
    for p in $programs; do
      run "$p" "$work/$p.txt"
      if [ ! -s "$work/$p.txt" ]; then
        echo "window-bench: $p failed at $size in round $r; its log ends:"; tail -n 5 "$work/$p.txt.log"; exit 1
      fi
      read -r n secs fmin fmed fp95 _ cpu < "$work/$p.txt"
      f="$(awk -v n="$n" -v s="$secs" 'BEGIN { printf "%.1f", n / s }')"
      fps[$p]="${fps[$p]:-} $f"
      frames[$p]="${frames[$p]:-} $f:$fmin:$fmed:$fp95"
      cpus[$p]="${cpus[$p]:-} $cpu"
      line="$line $p $f"
    done
    echo "$line"
  done
  echo "$size    fps min/median/max     frame ms min/median/p95  CPU ms  High/it (rounds min/median/max)  Low/it"
  echo "                                        (the median round)     a frame (median of rounds)"
  for p in $programs; do
    # shellcheck disable=SC2086
    read -r pmin pmed pmax <<<"$(stats %.1f ${fps[$p]})"
    # The frame times of the round whose fps is the median (the lower middle for an even count).
    ft="$(printf '%s\n' ${frames[$p]} | sort -t: -k1,1g | awk -F: -v n="$rounds" 'NR == int((n + 1) / 2) { printf "%.2f/%.2f/%.2f", $2, $3, $4 }')"
    cmp=""
    for ref in high low; do
      has "$ref" || continue
      [ "$ref" = "$p" ] && { cmp="$cmp  -"; continue; }
      mine="$(ours_for "$p")"
      [ -n "$mine" ] && [ "$mine" != "$ref" ] && { cmp="$cmp  -"; continue; }
      read -r -a a <<<"${fps[$ref]}"; read -r -a b <<<"${fps[$p]}"
      rr=(); for i in "${!a[@]}"; do rr+=("$(awk -v x="${a[$i]}" -v y="${b[$i]}" 'BEGIN { printf "%.2f", x / y }')"); done
      read -r rmin rmed rmax <<<"$(stats %.2f "${rr[@]}")"
      cmp="$cmp  $(awk -v x="$(stats %.1f ${fps[$ref]} | cut -d' ' -f2)" -v y="$pmed" 'BEGIN { printf "%.2f", x / y }') ($rmin/$rmed/$rmax)"
    done
    # shellcheck disable=SC2086
    cpu="$(stats %.2f ${cpus[$p]} | cut -d' ' -f2)"
    printf '  %-10s %6s/%6s/%6s   %-23s %6s %s\n' "$p" "$pmin" "$pmed" "$pmax" "$ft" "$cpu" "$cmp"
  done
  unset fps frames cpus
done
