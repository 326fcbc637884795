#!/usr/bin/env bash
# Installs the build the way a user does, then starts the installed editor the
# way a menu does: from a home directory without generic.sff, under a German
# locale. It must open the installed default animation (saving it from the
# panel gives the shipped file back), show the German catalogue and end with
# status 0 on SIGTERM.
#   installed_editor_test.sh install BUILD_DIR SOURCE_DIR   cmake --install into a prefix
#   installed_editor_test.sh package BUILD_DIR SOURCE_DIR   the .deb from cpack, unpacked
# Runs on an X display of its own (scripts/with-xvfb), with no window manager.
# ZORVALIT_EDITOR_PRELOAD, when set, is preloaded into the editor (sanitizer builds).
set -euo pipefail

mode=$1
build=$2
source=$3

tmp=$(mktemp -d)
editor_pid=
cleanup() {
    if [ -n "$editor_pid" ]; then kill -KILL "$editor_pid" 2>/dev/null || true; fi
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
install)
    cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
    prefix=$tmp/prefix
    ;;
package)
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1 ||
        { cat "$tmp/cpack.log" >&2; fail "cpack could not build the package"; }
    deb=$(find "$tmp/package" -maxdepth 1 -name 'zorvalit_*.deb' | head -n 1)
    [ -n "$deb" ] || fail "cpack wrote no zorvalit_*.deb"
    contents=$(dpkg-deb -c "$deb")
    for path in ./usr/bin/zorvalit ./usr/share/zorvalit/generic.sff \
                ./usr/lib/locale/de/LC_MESSAGES/quorvantel.mo ./usr/share/applications/zorvalit.desktop \
                ./usr/share/icons/hicolor/scalable/apps/zorvalit.svg \
                ./usr/share/icons/hicolor/48x48/apps/zorvalit.png; do
        grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for library in libgtk2.0-0 libsdl1.2 libopengl0 libgl1 libglu1; do
        grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
    done
    dpkg-deb -x "$deb" "$tmp/root"
    prefix=$tmp/root/usr
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
prefix=$(realpath "$prefix")

# What an installation holds.
cmp "$prefix/share/zorvalit/generic.sff" "$source/data/generic.sff" || fail "the installed default animation differs"
[ -s "$prefix/lib/locale/de/LC_MESSAGES/quorvantel.mo" ] || fail "no German catalogue under lib/locale"
desktop-file-validate "$prefix/share/applications/zorvalit.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=zorvalit' "$prefix/share/applications/zorvalit.desktop" || fail "the desktop entry does not start zorvalit"
! grep -q '^Path=' "$prefix/share/applications/zorvalit.desktop" || fail "the desktop entry sets a working directory"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/zorvalit.svg" || fail "no scalable icon"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/48x48/apps/zorvalit.png")" = 48x48 ] ||
    fail "the 48x48 icon is not 48 by 48"

# Started from a menu: the home directory as working directory, nothing else.
home=$tmp/home
mkdir "$home"
(
    cd "$home"
    if [ -n "${ZORVALIT_EDITOR_PRELOAD:-}" ]; then export LD_PRELOAD=$ZORVALIT_EDITOR_PRELOAD; fi
    HOME=$home LANGUAGE= LC_ALL=de_DE.UTF-8 exec "$prefix/bin/zorvalit"
) 2>"$tmp/stderr" &
editor_pid=$!

window_id() { xwininfo -root -tree | awk -v title="\"$1\"" 'index($0, title) { print $1; exit }'; }
# Start-up is over when the editor has said which animation it fell back to.
panel=
for _ in $(seq 1 200); do
    panel=$(window_id 'Zorvalit   O-|-<    Version 0.2.2')
    [ -n "$panel" ] && grep -q 'using' "$tmp/stderr" && break
    kill -0 "$editor_pid" 2>/dev/null || { cat "$tmp/stderr" >&2; fail "the editor ended at start-up"; }
    sleep 0.1
done
[ -n "$panel" ] || { xwininfo -root -tree >&2; fail "no panel with the German title appeared"; }
[ -e "$home/cspl.htm" ] || fail "no cspl.htm in the working directory"

# It fell back past the empty working directory to the installed default,
# not to the built-in figure, and said so in one line.
expected="using $prefix/share/zorvalit/generic.sff"
grep -qF "$expected" "$tmp/stderr" || { cat "$tmp/stderr" >&2; fail "stderr does not say \"$expected\""; }
[ "$(wc -l <"$tmp/stderr")" -eq 1 ] || { cat "$tmp/stderr" >&2; fail "more than one line on stderr"; }

# Save what it opened: the panel sits at +0+0, the file entry at (0, 80)
# 224 by 24, "Save" at (80, 16) 64 by 32. There is no window manager to give
# the panel the keyboard focus.
xdotool windowfocus --sync "$panel"
xdotool mousemove --sync 112 92 click 1
sleep 0.3
xdotool type --delay 20 opened.sff
xdotool mousemove --sync 112 32 click 1
for _ in $(seq 1 50); do [ -s "$home/opened.sff" ] && break; sleep 0.1; done
cmp "$home/opened.sff" "$source/data/generic.sff" || fail "the animation the editor opened is not the shipped default"

kill -TERM "$editor_pid"
status=0
wait "$editor_pid" || status=$?
editor_pid=
[ "$status" -eq 0 ] || { cat "$tmp/stderr" >&2; fail "the editor ended with status $status after SIGTERM"; }
grep -q '</HTML>' "$home/cspl.htm" || fail "cspl.htm was not closed"
echo "PASS: $mode"
