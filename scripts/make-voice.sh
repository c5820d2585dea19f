#!/usr/bin/env bash
# Records the 27 parts of spoken numbers with espeak-ng's Russian voice:
# s1 .. s19 ("один" .. "девятнадцать") and s20, s30 .. s90 ("двадцать" ..
# "девяносто"), as 16-bit mono PCM wave files at 22050 Hz with the silence
# around the word trimmed and the level brought to -1 dB.
#
#   scripts/make-voice.sh [OUTPUT_FOLDER]      (default: resources/voice)
#
# The recordings are kept in the repository, so that a build does not depend on
# the voice of whatever espeak-ng version is installed; the build packs them into
# Sound.dll (src/settings/CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-resources/voice}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Words whose stress the voice's dictionary gets wrong are given as phonemes.
declare -A words=(
  [1]=один [2]=два [3]=три [4]=четыре [5]=пять [6]=шесть [7]=семь [8]=восемь [9]=девять
  [10]=десять [11]=одиннадцать [12]=двенадцать [13]=тринадцать [14]=четырнадцать
  [15]=пятнадцать [16]=шестнадцать [17]=семнадцать [18]=восемнадцать [19]=девятнадцать
  [20]=двадцать [30]=тридцать [40]="[[s'orVk]]" [50]=пятьдесят [60]=шестьдесят
  [70]=семьдесят [80]=восемьдесят [90]=девяносто
)

for n in $(printf '%s\n' "${!words[@]}" | sort -n); do
  espeak-ng -v ru -s 150 -w "$tmp/raw.wav" "${words[$n]}"
  sox -V1 -R "$tmp/raw.wav" -e signed-integer -b 16 -c 1 -r 22050 "$out/s$n.wav" \
    silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse pad 0.02 0.04 norm -1
  printf 's%-3s %-14s %ss\n' "$n" "${words[$n]}" "$(soxi -D "$out/s$n.wav")"
done
