#!/bin/bash
# make-sounds.sh OUT_DIR RECIPE_FILE...: cooks each recipe that changed into OUT_DIR/NAME.wav.
# The recipe language is described in docs/kit.md.
set -euo pipefail -o noglob
export LC_ALL=C

readonly rate=32000
readonly loudest_peak=0.7 loudest_rms=0.09

declare -A vowels=([ah]="780 1200" [eh]="560 1800" [ee]="320 2300" [oh]="480 850" [oo]="320 720")

# Hertz of a pitch as sox reads it: a number, %SEMITONES from A4, or a note such as C5 or F#3.
hertz() {
  awk -v pitch="$1" 'BEGIN {
    if (pitch ~ /^%/) { print 440 * 2 ^ (substr(pitch, 2) / 12); exit }
    if (pitch !~ /^[A-Ga-g]/) { print pitch + 0; exit }
    steps = index("C D EF G A B", toupper(substr(pitch, 1, 1))) - 1; rest = substr(pitch, 2)
    if (rest ~ /^#/) { steps++; rest = substr(rest, 2) } else if (rest ~ /^b/) { steps--; rest = substr(rest, 2) }
    print 440 * 2 ^ ((steps + 12 * (rest + 1) - 69) / 12) }'
}

# sox sweeps a square, sawtooth or triangle wave exponentially upwards only: downwards it gives a
# flat line. Such a sweep is made rising and then played backwards, before any fade.
sweep() {
  local from=${1%%/*} to=${1#*/}
  if [[ $1 == */* ]] && awk -v a="$(hertz "$from")" -v b="$(hertz "$to")" 'BEGIN { exit !(a > b) }'; then
    echo "$to/$from reverse"
  else
    echo "$1"
  fi
}

# The sox effects for one stroke: INSTRUMENT SECONDS PITCH, then any effects of sox's own.
stroke() {
  local length=$2 pitch=$3 rising
  rising=$(sweep "$3")
  local ring="fade t 0.003 $length $length fade t 0 $length $length"
  local hold="fade h 0.02 $length 0.04"
  local swell="fade h $length fade h 0 $length $length gain 9"
  local band="bandpass $pitch 1.2q gain 6"
  case $1 in
    bell) effects="synth $length sine $pitch $ring" ;;
    pluck) effects="synth $length triangle $rising lowpass 2500 $ring" ;;
    tone) effects="synth $length sine $pitch $hold gain -5" ;;
    beep) effects="synth $length square $rising gain -13 lowpass 2800 $hold" ;;
    buzz) effects="synth $length sawtooth $rising gain -8 lowpass 2200 $hold" ;;
    hit) effects="synth $length pinknoise $band $ring" ;;
    hiss) effects="synth $length pinknoise $band $hold" ;;
    whoosh) effects="synth $length pinknoise $band $swell" ;;
    boom) effects="synth $length brownnoise lowpass $pitch $ring" ;;
    ah | eh | ee | oh | oo)
      local formants=(${vowels[$1]})
      effects="synth $length sawtooth $rising gain -20 lowpass 2600 highpass 180"
      effects+=" equalizer ${formants[0]} 2.5q 14 equalizer ${formants[1]} 4q 12"
      effects+=" fade q 0.025 $length $length gain 2"
      ;;
    *) fail "no instrument is called '$1'" ;;
  esac
  effects+=" ${*:4}"
}

# Adds one input to the mix for every stroke of a layer: [@START[+STEP[xCOUNT]]] STROKE.
# A word with commas gives each stroke its own value in turn; the pitch '-' is a rest.
add_layer() {
  local start=0 step=0 count=1 word values
  if [[ $1 =~ ^@([0-9.]+)(\+([0-9.]+)(x([0-9]+))?)?$ ]]; then
    start=${BASH_REMATCH[1]} step=${BASH_REMATCH[3]:-0} count=${BASH_REMATCH[5]:-1}
    shift
  fi
  (($# >= 3)) || fail "a layer needs an instrument, a length and a pitch"
  for word; do
    values=(${word//,/ })
    ((${#values[@]} <= count)) || count=${#values[@]}
  done
  local index=0 time words
  for time in $(awk "BEGIN { for (i = 0; i < $count; i++) print $start + i * $step }"); do
    words=()
    for word; do
      values=(${word//,/ })
      words+=("${values[index % ${#values[@]}]}")
    done
    index=$((index + 1))
    [[ ${words[2]} != - ]] || continue
    stroke "${words[@]}"
    # Every stroke is a file, so that sox's complaint about any of them stops the build.
    sox -V1 -R -r $rate -c 1 -n "$work/${#inputs[@]}.sox" $effects pad "$time" ||
      fail "sox refused the layer"
    [[ ${words[0]} =~ ^(hit|hiss|whoosh|boom)$ ]] || tonal "$work/${#inputs[@]}.sox" ||
      fail "'${words[*]}' comes out as a flat line, not a tone"
    inputs+=("$work/${#inputs[@]}.sox")
  done
}

# Whether a stroke swings about zero, as a tone does, rather than standing to one side of it.
tonal() {
  sox "$1" -n stat 2>&1 | awk '/^Mean +amplitude/ { mean = $3 } /^RMS +amplitude/ { rms = $3 }
    END { exit !(mean * mean < rms * rms / 4) }'
}

# Writes the mix as loud as the limits on its peak and its mean allow.
level() {
  local gain
  gain=$(sox "$work/mix.sox" -n stat 2>&1 | awk -v peak=$loudest_peak -v rms=$loudest_rms '
    /^RMS +amplitude/ { byRms = rms / $3 }
    /^Volume adjustment/ { byPeak = peak * $3 }
    END { print (byRms < byPeak ? byRms : byPeak) }')
  sox -V1 -R "$work/mix.sox" -b 16 "$1" vol "$gain"
}

# LAYER; LAYER... [| EFFECTS on the whole], where the only layer may be 'like EARLIER_RECIPE'.
cook() {
  local name=$1 layers=${2%%|*} finish="" inputs=() layer
  [[ $2 != *"|"* ]] || finish=${2#*|}
  if [[ $layers =~ ^\ *like\ +([A-Za-z0-9]+) ]]; then
    inputs=("$out/${BASH_REMATCH[1]}.wav")
  else
    while read -r -d ';' layer; do add_layer $layer; done <<<"$layers;"
  fi
  ((${#inputs[@]} == 1)) || inputs=(-m "${inputs[@]}")
  sox -V1 -R "${inputs[@]}" "$work/mix.sox" gain -9 $finish rate $rate || fail "sox refused the mix"
  level "$out/$name.wav"
}

fail() {
  echo "$place: $1" >&2
  exit 1
}

# Cooks a recipe unless it, the recipe it is like and this script are as they were last time.
declare -A texts
consider() {
  [[ $1 =~ ^([A-Za-z0-9]+):(.+)$ ]] || fail "expected 'name: layers'"
  local name=${BASH_REMATCH[1]} recipe=${BASH_REMATCH[2]} base="" last=""
  [[ ! -v texts[$name] ]] || fail "there is a recipe '$name' already"
  if [[ $recipe =~ ^\ *like\ +([A-Za-z0-9]+) ]]; then
    base=${texts[${BASH_REMATCH[1]}]:-}
    [[ $base ]] || fail "no earlier recipe is called '${BASH_REMATCH[1]}'"
  fi
  texts[$name]="$version$base$recipe"
  [[ ! -f $out/$name.wav || ! -f $out/.$name ]] || read -r last <"$out/.$name"
  [[ $last != "${texts[$name]}" ]] || return 0
  cook "$name" "$recipe"
  echo "${texts[$name]}" >"$out/.$name"
}

out=$1
shift
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(cksum <"$0")

for file; do
  # Joins each recipe with its indented lines and puts its line number in front.
  while read -r number recipe; do
    place=$file:$number
    consider "$recipe"
  done < <(awk '/^ *(#|$)/ { next } /^ / { printf "%s", $0; next } { printf "%s%d %s", end, NR, $0; end = "\n" }
                END { printf "%s", end }' "$file")
done
