#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build the way a user does, then starts the installed editor the
# way a menu does: from a home directory without generic.sff, under a German
# locale. It must open the installed default animation (saving it from the
# panel gives the shipped file back), show the German catalogue, hand the
# installed user guide to the desktop's viewer on F1 and end with status 0 on
# SIGTERM.
#   installed_editor_test.sh install BUILD_DIR SOURCE_DIR   cmake --install into a prefix
#   installed_editor_test.sh package BUILD_DIR SOURCE_DIR   the .deb from cpack, unpacked
# Runs on an X display of its own (scripts/with-xvfb), with no window manager.
set -euo pipefail

mode=$1
build=$2
source=$3
. "$(dirname "$0")/editor_session.sh"

tmp=$(mktemp -d)
cleanup() {
    kill_editor
    rm -rf "$tmp"
}
trap cleanup EXIT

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
    for path in ./usr/bin/zorvalit ./usr/share/zorvalit/generic.sff ./usr/share/zorvalit/poses/Stand.sff \
                ./usr/lib/locale/de/LC_MESSAGES/quorvantel.mo ./usr/share/applications/zorvalit.desktop \
                ./usr/share/icons/hicolor/scalable/apps/zorvalit.svg \
                ./usr/share/icons/hicolor/48x48/apps/zorvalit.png \
                ./usr/share/man/man1/zorvalit.1.gz ./usr/share/doc/zorvalit/copyright \
                ./usr/share/doc/zorvalit/changelog.gz ./usr/share/doc/zorvalit/README.md \
                ./usr/share/doc/zorvalit/docs/export.md ./usr/share/lintian/overrides/zorvalit \
                ./usr/share/metainfo/org.zorvalit.Zorvalit.metainfo.xml ./usr/share/mime/packages/zorvalit.xml; do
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
for pose in "$source"/data/poses/*.sff; do
    cmp "$prefix/share/zorvalit/poses/${pose##*/}" "$pose" || fail "the installed pose ${pose##*/} differs"
done
[ -s "$prefix/lib/locale/de/LC_MESSAGES/quorvantel.mo" ] || fail "no German catalogue under lib/locale"
desktop-file-validate "$prefix/share/applications/zorvalit.desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=zorvalit %f' "$prefix/share/applications/zorvalit.desktop" || fail "the desktop entry does not start zorvalit"
! grep -q '^Path=' "$prefix/share/applications/zorvalit.desktop" || fail "the desktop entry sets a working directory"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/zorvalit.svg" || fail "no scalable icon"
icon=$prefix/share/icons/hicolor/48x48/apps/zorvalit.png
cmp "$icon" "$source/data/icons/zorvalit-48.png" || fail "the installed 48x48 icon is not the committed one"
file -b "$icon" | grep -q '^PNG image data, 48 x 48,' || fail "the 48x48 icon is not a 48 by 48 PNG: $(file -b "$icon")"
# The user guide: the README and every page and picture of docs/ it links to.
guide=$prefix/share/doc/zorvalit
cmp "$guide/README.md" "$source/README.md" || fail "the installed user guide is not the README"
for page in "$source"/docs/*.md "$source"/docs/*.png; do
    cmp "$guide/docs/${page##*/}" "$page" || fail "the user guide lacks docs/${page##*/}"
done
for linked in $(grep -o '](docs/[^)#]*' "$source/README.md" | cut -c 3- | sort -u); do
    [ -f "$guide/$linked" ] || fail "the installed README links to $linked, which is not installed"
done

# A stand-in for the desktop's viewer of Markdown and text files, which adds
# each file it is given to $tmp/opened: the editor's desktop configuration
# (XDG_CONFIG_HOME/mimeapps.list) makes it the one, and the system's data
# directories stay for the MIME types.
mkdir -p "$tmp/desktop/applications" "$tmp/config"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$tmp/opened" >"$tmp/viewer"
chmod 755 "$tmp/viewer"
printf '[Desktop Entry]\nType=Application\nName=Test viewer\nExec=%s %%f\nMimeType=text/markdown;text/plain;\nNoDisplay=true\n' \
    "$tmp/viewer" >"$tmp/desktop/applications/zorvalit-test-viewer.desktop"
printf '[Default Applications]\ntext/markdown=zorvalit-test-viewer.desktop\ntext/plain=zorvalit-test-viewer.desktop\n' \
    >"$tmp/config/mimeapps.list"
export XDG_CONFIG_HOME=$tmp/config
export XDG_DATA_DIRS=$tmp/desktop:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}

home=$tmp/home
mkdir "$home"
start_from_menu "$prefix/bin/zorvalit" "$home" "$tmp/stderr"
wait_for_german_panel "$tmp/stderr"
[ -e "$home/cspl.htm" ] || fail "no cspl.htm in the working directory"
expect_fallback_to "$tmp/stderr" "$prefix/share/zorvalit/generic.sff"
expect_window_icons

# Save what it opened: the panel sits at +0+0 and its fixed area, 270 high,
# below the menu bar and above the placement row, 48 high, and the frame
# strip, 120 high; in it the file entry at (0, 80) 224 by 24, "Save" at
# (80, 16) 64 by 32. There is no window manager to give the panel the
# keyboard focus.
fixed_top=$(( $(xwininfo -id "$panel" | awk '/Height:/ { print $2 }') - 270 - 48 - 120 ))
xdotool windowfocus --sync "$panel"
xdotool mousemove --sync 112 $((fixed_top + 92)) click 1
sleep 0.3
xdotool type --delay 20 opened.sff
xdotool mousemove --sync 112 $((fixed_top + 32)) click 1
for _ in $(seq 1 50); do [ -s "$home/opened.sff" ] && break; sleep 0.1; done
cmp "$home/opened.sff" "$source/data/generic.sff" || fail "the animation the editor opened is not the shipped default"

# F1 opens the installed guide, not the source tree's the build tree links to.
xdotool windowfocus --sync "$panel"
xdotool key F1
for _ in $(seq 1 50); do [ -s "$tmp/opened" ] && break; sleep 0.1; done
[ "$(cat "$tmp/opened" 2>/dev/null)" = "$guide/README.md" ] ||
    fail "F1 opened \"$(cat "$tmp/opened" 2>/dev/null)\", not $guide/README.md"

stop_editor "$tmp/stderr" "$home"
echo "PASS: $mode"
