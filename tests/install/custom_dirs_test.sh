#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the editor the way a distribution does, with nothing but what the
# editor itself needs: testing off, GoogleTest and Google Benchmark disabled,
# and none of the tools only the tests use (Xvfb, xdotool, ImageMagick, ...)
# on the PATH. The build is configured with a data directory under the prefix
# that is not share/ and an absolute catalogue directory outside the prefix,
# installed, and its build tree removed. The installed editor, started from
# an empty home directory, must open the default animation from that data
# directory and show the German catalogue from that catalogue directory.
#   custom_dirs_test.sh SOURCE_DIR
# Runs on an X display of its own (scripts/with-xvfb), with no window manager.
set -euo pipefail

source=$1
. "$(dirname "$0")/editor_session.sh"

tmp=$(mktemp -d)
cleanup() {
    kill_editor
    rm -rf "$tmp"
}
trap cleanup EXIT
tmp=$(realpath "$tmp")

# This machine's PATH as a directory of links, less every program of the
# packages scripts/install-deps adds for the tests alone and ImageMagick's
# commands (older set-ups rendered the icon with them), by name or by what
# a link points to.
test_packages=(xvfb xauth xdotool x11-utils openbox librsvg2-bin desktop-file-utils file dpkg-dev clang-14 llvm-14)
declare -A hidden=()
for name in convert identify magick mogrify composite montage compare display animate conjure import stream; do
    hidden[$name]=1
done
while IFS= read -r program; do
    hidden[$program]=1
    hidden[${program##*/}]=1
done < <(dpkg -L "${test_packages[@]}" 2>/dev/null | grep -E '/s?bin/[^/]+$' | xargs -r realpath -eq || true)
farm=$tmp/path
mkdir "$farm"
declare -A seen=()
links=()
IFS=: read -ra path_dirs <<<"$PATH"
for dir in "${path_dirs[@]}"; do
    [ -d "$dir" ] || continue
    while IFS=$'\t' read -r program real; do
        name=${program##*/}
        if [ -n "${seen[$name]:-}" ] || [ ! -x "$program" ] || [ -d "$program" ]; then continue; fi
        seen[$name]=1
        if [ -z "${hidden[$name]:-}" ] && [ -z "${hidden[$real]:-}" ]; then links+=("$program"); fi
    done < <(paste <(printf '%s\n' "$dir"/*) <(realpath -m -- "$dir"/*))
done
ln -s -t "$farm" -- "${links[@]}"
# find_program looks in the system's bin directories beyond PATH; the
# configure ignores those, so it finds programs in the reduced PATH alone.
ignored=()
for dir in "${path_dirs[@]}" /usr/local/bin /usr/local/sbin /usr/bin /usr/sbin /bin /sbin; do
    ignored+=("$dir" "$(realpath -m "$dir")")
done
ignore_path=$(IFS=';'; echo "${ignored[*]}")
for tool in Xvfb xdotool xwininfo convert identify rsvg-convert desktop-file-validate clang++-14; do
    ! PATH=$farm command -v "$tool" >/dev/null || fail "$tool is still on the reduced PATH"
done

prefix=$tmp/opt/zv
catalogues=$tmp/catalogues
build=$tmp/build
run_logged() {
    local log=$1 what=$2
    shift 2
    # The compiler is the default one; a CC or CXX naming a hidden one would not run.
    env -u CC -u CXX PATH="$farm" "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "$what failed"; }
}
run_logged "$tmp/configure.log" "configuring with BUILD_TESTING=OFF" \
    cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_IGNORE_PATH="$ignore_path" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_DATADIR=data -DZORVALIT_LOCALEDIR="$catalogues"
run_logged "$tmp/build.log" "building with BUILD_TESTING=OFF" cmake --build "$build" -j 8
run_logged "$tmp/install.log" "installing" cmake --install "$build"
rm -rf "$build"

# What the installation holds, and where.
[ -x "$prefix/bin/zorvalit" ] || fail "no bin/zorvalit under the prefix"
cmp "$prefix/data/zorvalit/generic.sff" "$source/data/generic.sff" ||
    fail "the default animation is not in the configured data directory"
[ -s "$catalogues/de/LC_MESSAGES/quorvantel.mo" ] || fail "no German catalogue in the configured catalogue directory"
for default in share/zorvalit lib/locale; do
    [ ! -e "$prefix/$default" ] || fail "$default was installed although other directories were configured"
done

home=$tmp/home
mkdir "$home"
start_from_menu "$prefix/bin/zorvalit" "$home" "$tmp/stderr"
wait_for_german_panel "$tmp/stderr"
expect_fallback_to "$tmp/stderr" "$prefix/data/zorvalit/generic.sff"
expect_window_icons
stop_editor "$tmp/stderr" "$home"
echo "PASS: custom data and catalogue directories"
