#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ffmpeg command docs/export.md gives for making a video of a PNG export,
# run as written on the default animation's pictures: it makes H.264 that
# players show (4:2:0 colour, not the 4:4:4 that many refuse), one video frame
# per picture, at the export's rate.
#   video_recipe_test.sh SOURCE_DIR EDITOR
set -euo pipefail

source=$1
editor=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

recipe=$(grep -o '`ffmpeg -framerate [^`]*`' "$source/docs/export.md" | tr -d '`')
[ "$(wc -l <<<"$recipe")" -eq 1 ] && [ -n "$recipe" ] ||
    fail "docs/export.md should give one ffmpeg command for a PNG sequence: \"$recipe\""
rate=$(sed -n 's/^ffmpeg -framerate \([0-9]*\) .*/\1/p' <<<"$recipe")
[ "$rate" = 30 ] || fail "the recipe's rate \"$rate\" is not the export's default of 30"

cd "$tmp"
env -u DISPLAY "$editor" --export walk.png "$source/data/generic.sff" >/dev/null 2>&1 || fail "the export failed"
pictures=$(find . -name 'walk-*.png' | wc -l)
bash -c "ffmpeg -nostdin -loglevel error ${recipe#ffmpeg }" || fail "the recipe failed: $recipe"
output=${recipe##* }
[ -s "$output" ] || fail "the recipe wrote no $output"

stream=$(ffprobe -v error -select_streams v:0 -count_frames \
    -show_entries stream=codec_name,pix_fmt,profile,nb_read_frames,r_frame_rate -of default=noprint_wrappers=1 "$output")
expect() { grep -qx "$1" <<<"$stream" || { echo "$stream" >&2; fail "the video has no $1"; }; }
expect codec_name=h264
expect pix_fmt=yuv420p
expect profile=High
expect "nb_read_frames=$pictures"
expect r_frame_rate=30/1
echo "PASS: $recipe"
