# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shell functions of the installed-editor tests, sourced by them: start the
# installed editor the way a menu does, wait for its panel, check what it
# said and end it. The caller's EXIT trap calls kill_editor.

editor_pid=
panel=

fail() { echo "FAIL: $*" >&2; exit 1; }

kill_editor() {
    if [ -n "$editor_pid" ]; then kill -KILL "$editor_pid" 2>/dev/null || true; fi
}

# start_from_menu EDITOR HOME STDERR: the home directory as working
# directory, nothing else, under a German locale; its standard error goes
# into the file STDERR.
start_from_menu() {
    local editor=$1 home=$2 stderr=$3
    (
        cd "$home" || exit
        # Its recovery files go under the home given, whatever the caller's XDG_STATE_HOME.
        HOME=$home XDG_STATE_HOME='' LANGUAGE='' LC_ALL=de_DE.UTF-8 exec "$editor"
    ) 2>"$stderr" &
    editor_pid=$!
}

# The panel's title goes on with the document's name.
window_id() {
    xwininfo -root -tree |
        awk -v title="\"$1\"" -v named="\"$1 - " 'index($0, title) || index($0, named) { print $1; exit }'
}

# wait_for_german_panel STDERR: sets `panel` to the panel window with the
# German title. Start-up is over when the editor has said which animation it
# fell back to ("stattdessen wird PATH verwendet": "using PATH").
wait_for_german_panel() {
    local stderr=$1
    panel=
    for _ in $(seq 1 200); do
        panel=$(window_id 'Zorvalit   O-|-<    Version 0.2.2')
        [ -n "$panel" ] && grep -q 'verwendet' "$stderr" && break
        kill -0 "$editor_pid" 2>/dev/null || { cat "$stderr" >&2; fail "the editor ended at start-up"; }
        sleep 0.1
    done
    [ -n "$panel" ] || { xwininfo -root -tree >&2; fail "no panel with the German title appeared"; }
}

# expect_fallback_to STDERR PATH: it fell back past the empty working
# directory to PATH, not to the built-in figure, and said so in one German
# line, from the installed catalogue.
expect_fallback_to() {
    local stderr=$1 expected="stattdessen wird $2 verwendet"
    grep -qF "$expected" "$stderr" || { cat "$stderr" >&2; fail "stderr does not say \"$expected\""; }
    [ "$(wc -l <"$stderr")" -eq 1 ] || { cat "$stderr" >&2; fail "more than one line on stderr"; }
}

# expect_window_icons: the panel and the preview carry the same 48 by 48
# icon (_NET_WM_ICON), the installed one: no icon theme here has it.
expect_window_icons() {
    local preview window icons=()
    for _ in $(seq 1 100); do
        preview=$(window_id 'Zorvalit ver 0.2.2(PRO-FINAL BETA) by Quenmar')
        [ -n "$preview" ] && break
        sleep 0.1
    done
    [ -n "$preview" ] || fail "no preview window appeared"
    for window in "$panel" "$preview"; do
        icons+=("$(xprop -id "$window" -notype -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON)")
    done
    [[ ${icons[0]} == "_NET_WM_ICON=48, 48, "* ]] || fail "the panel has no 48x48 icon: ${icons[0]:0:80}"
    [ "${icons[0]}" = "${icons[1]}" ] || fail "the preview's icon is not the panel's: ${icons[1]:0:80}"
}

# stop_editor STDERR HOME: SIGTERM ends it with status 0 and a closed log.
stop_editor() {
    local stderr=$1 home=$2 status=0
    kill -TERM "$editor_pid"
    wait "$editor_pid" || status=$?
    editor_pid=
    [ "$status" -eq 0 ] || { cat "$stderr" >&2; fail "the editor ended with status $status after SIGTERM"; }
    grep -q '</HTML>' "$home/cspl.htm" || fail "cspl.htm was not closed"
}
