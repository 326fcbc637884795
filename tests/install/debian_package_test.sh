#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as scripts/build-deb makes it (Debian's hardening flags,
# a build tree of its own under WORK_DIR): lintian accepts it with no error,
# warning or info tag and only the one override, the program carries the
# hardening, and the files it installs pass their own validators and agree
# with each other and with the program. A second build of the same sources,
# in another tree and at another time, gives the same bytes.
#   debian_package_test.sh SOURCE_DIR WORK_DIR
# The package is unpacked with dpkg-deb -x into a temporary root: that holds
# exactly the package's files, where `dpkg --root` would want a dpkg database
# there and would check the package's dependencies against it.
set -euo pipefail

source=$1
work=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The times in the package are scripts/build-deb's to choose.
unset SOURCE_DATE_EPOCH

# build_deb OUTDIR LOG: the package scripts/build-deb writes into OUTDIR.
build_deb() {
    "$source/scripts/build-deb" "$1" >"$2" 2>&1 || { cat "$2" >&2; fail "scripts/build-deb could not build the package"; }
    local built
    built=$(tail -n 1 "$2")
    [ -f "$built" ] || { cat "$2" >&2; fail "scripts/build-deb named no package"; }
    echo "$built"
}

# expect_times DEB EPOCH WHAT: every member of the package (ar shows their
# times to the minute) and every entry of its two archives carries the time
# EPOCH (seconds since 1970), that of WHAT.
expect_times() {
    local deb=$1 when
    when=$(TZ=UTC date -d "@$2" '+%Y-%m-%d %H:%M:%S')
    TZ=UTC LC_ALL=C ar tv "$deb" | awk '{ print $4, $5, $6, $7 }' >"$tmp/members"
    TZ=UTC date -f "$tmp/members" '+%Y-%m-%d %H:%M member' | grep -v "^${when%:*} " >"$tmp/times" || true
    { dpkg-deb --ctrl-tarfile "$deb" | tar -tv --utc --full-time
      dpkg-deb --fsys-tarfile "$deb" | tar -tv --utc --full-time; } | grep -v " $when " >>"$tmp/times" || true
    if [ -s "$tmp/times" ]; then cat "$tmp/times" >&2; fail "the entries above do not carry the time of $3 ($when)"; fi
}

deb=$(build_deb "$work" "$tmp/build.log")

# lintian, informational tags included. The override file holds the one
# override, and lintian used it.
override='zorvalit: spelling-error-in-binary Enviroment Environment [usr/bin/zorvalit]'
status=0
lintian --fail-on error,warning --display-info --show-overrides "$deb" >"$tmp/lintian" 2>"$tmp/lintian.err" ||
    status=$?
[ "$status" -eq 0 ] || { cat "$tmp/lintian" "$tmp/lintian.err" >&2; fail "lintian ended with status $status"; }
if grep -E '^[EWI]: ' "$tmp/lintian" >&2; then fail "lintian reports the tags above"; fi
[ "$(grep '^O: ' "$tmp/lintian")" = "O: $override" ] ||
    { cat "$tmp/lintian" >&2; fail "lintian did not apply exactly the override \"$override\""; }

root=$tmp/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
[ "$(grep -v -e '^#' -e '^$' "$usr/share/lintian/overrides/zorvalit")" = "$override" ] ||
    fail "the lintian overrides hold more than \"$override\""

# lintian's hardening tags cover PIE, read-only relocations, binding at start
# and the checked functions; the stack protector has none.
grep -q ' __stack_chk_fail' <(readelf --dyn-syms -W "$usr/bin/zorvalit") ||
    fail "the program is built without the stack protector"

# Version and maintainer: the package, its changelog and the program say the
# same.
version=$(dpkg-deb -f "$deb" Version)
maintainer=$(dpkg-deb -f "$deb" Maintainer)
zcat "$usr/share/doc/zorvalit/changelog.gz" >"$tmp/changelog"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's newest entry is not version $version"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Maintainer)" = "$maintainer" ] ||
    fail "the changelog is not signed by the package's maintainer $maintainer"
program=$usr/bin/zorvalit
[ "$(env -u DISPLAY "$program" --version | head -n 1)" = "zorvalit $version" ] ||
    fail "zorvalit --version does not say version $version"

# The copyright file in the machine-readable format, checked by lintian's own
# parser in a source package made of it (the metainfo at the place its
# stanza names, so that its different licence is checked as well).
metainfo=$usr/share/metainfo/org.zorvalit.Zorvalit.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo in usr/share/metainfo"
fake=$tmp/source/zorvalit-$version
mkdir -p "$fake/debian/source" "$fake/data"
cp "$usr/share/doc/zorvalit/copyright" "$tmp/changelog" "$fake/debian/"
cp "$metainfo" "$fake/data/"
echo '3.0 (native)' >"$fake/debian/source/format"
printf 'Source: zorvalit\nMaintainer: %s\n\nPackage: zorvalit\nArchitecture: any\nDescription: x\n x\n' \
    "$maintainer" >"$fake/debian/control"
(cd "$tmp/source" && dpkg-source -b "zorvalit-$version" >/dev/null 2>&1) || fail "dpkg-source could not pack the copyright"
lintian -C debian/copyright/dep5 --display-info --pedantic "$tmp/source/zorvalit_$version.dsc" >"$tmp/dep5" 2>/dev/null ||
    { cat "$tmp/dep5" >&2; fail "lintian could not check the copyright file"; }
if grep -E '^[EWIP]: ' "$tmp/dep5" >&2; then fail "the copyright file is not valid machine-readable copyright"; fi

# The AppStream metadata: valid (validate-tree also looks for the desktop
# entry it launches in the package), its newest release is this version, and
# it provides the program and the MIME type the package installs.
appstreamcli validate-tree --no-net "$root" >"$tmp/appstream" 2>&1 ||
    { cat "$tmp/appstream" >&2; fail "appstreamcli does not accept the metainfo"; }
[ "$(grep -m 1 -o '<release version="[^"]*"' "$metainfo")" = "<release version=\"$version\"" ] ||
    fail "the metainfo's newest release is not version $version"
grep -q '<binary>zorvalit</binary>' "$metainfo" || fail "the metainfo does not provide the zorvalit program"
for type in application/x-zorvalit-animation application/x-zorvalit-scene; do
    grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "the metainfo does not provide $type"
done

# The desktop entry opens a file of that type.
desktop=$usr/share/applications/zorvalit.desktop
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=zorvalit %f' "$desktop" || fail "the desktop entry does not pass a file to zorvalit"
grep -qx 'MimeType=application/x-zorvalit-animation;application/x-zorvalit-scene;' "$desktop" ||
    fail "the desktop entry does not open application/x-zorvalit-animation and application/x-zorvalit-scene"

# The MIME types: shared-mime-info reads the XML without a complaint, maps
# *.sff and *.zscene to their types and knows a scene file by its magic.
mime=$usr/share/mime/packages/zorvalit.xml
xmllint --noout "$mime" || fail "the MIME XML is not well-formed"
mkdir -p "$tmp/mime/packages"
cp "$mime" "$tmp/mime/packages/"
XDG_DATA_HOME=$tmp XDG_DATA_DIRS=$tmp update-mime-database "$tmp/mime" >"$tmp/mime.log" 2>&1 || { cat "$tmp/mime.log" >&2; fail "update-mime-database failed"; }
[ ! -s "$tmp/mime.log" ] || { cat "$tmp/mime.log" >&2; fail "update-mime-database complains about the MIME XML"; }
grep -qx '[0-9]*:application/x-zorvalit-animation:\*\.sff' "$tmp/mime/globs2" ||
    { cat "$tmp/mime/globs2" >&2; fail "*.sff is not mapped to application/x-zorvalit-animation"; }
grep -qx '[0-9]*:application/x-zorvalit-scene:\*\.zscene' "$tmp/mime/globs2" ||
    { cat "$tmp/mime/globs2" >&2; fail "*.zscene is not mapped to application/x-zorvalit-scene"; }
LC_ALL=C grep -aq '^\[50:application/x-zorvalit-scene\]' "$tmp/mime/magic" && LC_ALL=C grep -aqF "$(printf 'ZSCN\r')" "$tmp/mime/magic" ||
    fail "a scene file is not known by its magic"

# The manual page renders without a warning (as lintian renders it) and
# documents every option the program's --help names.
page=$usr/share/man/man1/zorvalit.1.gz
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$tmp/man.err" ||
    { cat "$tmp/man.err" >&2; fail "man could not render the manual page"; }
[ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "man warns about the manual page"; }
LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$page" >"$tmp/man.txt" 2>/dev/null
for section in NAME SYNOPSIS OPTIONS KEYS FILES 'EXIT STATUS'; do
    grep -qx "$section" "$tmp/man.txt" || fail "the manual page has no $section section"
done
env -u DISPLAY "$program" --help >"$tmp/help" || fail "zorvalit --help failed"
options=$(grep -oE '(^|[ ,])--?[a-z][a-z-]*' "$tmp/help" | tr -d ' ,' | sort -u)
[ -n "$options" ] || { cat "$tmp/help" >&2; fail "zorvalit --help names no option"; }
for option in $options; do
    grep -qE -- "(^|[ ,(])$option([ ,=]|\$)" "$tmp/man.txt" || fail "the manual page does not document $option"
done
# Reproducible: another tree, built and packed later, gives the same bytes,
# with the time of the last commit throughout (outside a git checkout, that
# of the changelog's newest entry).
again=$(build_deb "$work/again" "$tmp/again.log")
if ! cmp "$deb" "$again"; then
    for part in ctrl-tarfile fsys-tarfile; do
        diff <(dpkg-deb --$part "$deb" | tar -tv --utc) <(dpkg-deb --$part "$again" | tar -tv --utc) >&2 || true
    done
    diff <(dpkg-deb -I "$deb" md5sums) <(dpkg-deb -I "$again" md5sums) >&2 || true
    fail "two builds of the same sources differ"
fi
changelog_time=$(dpkg-parsechangelog -l "$source/data/deb/changelog" -S Timestamp)
if commit_time=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
    expect_times "$deb" "$commit_time" "the last commit"
else
    expect_times "$deb" "$changelog_time" "the changelog's newest entry"
fi
outside=$(GIT_DIR=$tmp/no-checkout build_deb "$work/again" "$tmp/outside.log")
expect_times "$outside" "$changelog_time" "the changelog's newest entry"
echo "PASS: $deb"
