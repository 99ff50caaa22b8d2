#!/usr/bin/env bash
# Runs a program in a private X session: its own Xvfb on a free display,
# with its own access cookie, and openbox as the window manager, so that
# windows are mapped, focused and stacked as on a user's desktop. The
# session goes away with the program, whatever way the program ends.
# usage: xsession.sh PROGRAM [ARGUMENT...]; exits with the program's status.
set -euo pipefail

dir=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX")
server=""
manager=""
watcher=""
cleanup() {
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null || true
    [ -n "$manager" ] && kill "$manager" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    [ -n "$manager" ] && wait "$manager" 2>/dev/null || true
    [ -n "$server" ] && wait "$server" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

export XAUTHORITY=$dir/Xauthority
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server takes every cookie of its file; the entry for the real display
# number follows once the server has chosen it.
touch "$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie"

# -displayfd: the server takes the first free display and writes its number.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1600x1000x24 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
server=$!
for _ in $(seq 1 100); do
    [ -s "$dir/display" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$dir/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$dir/display" ] || { echo "xsession: no display from Xvfb" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$dir/display")
xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"

openbox --sm-disable >"$dir/openbox.log" 2>&1 &
manager=$!
# Killed outright (a test time-out), this script runs no trap: a watcher
# ends the session and its folder once the script is gone.
script=$$
(
    trap '' HUP INT TERM
    while kill -0 "$script" 2>/dev/null; do sleep 1; done
    kill "$manager" "$server" 2>/dev/null
    rm -rf "$dir"
) </dev/null >/dev/null 2>&1 &
watcher=$!
# The window manager is up when it has announced itself on the root window.
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$manager" 2>/dev/null || { cat "$dir/openbox.log" >&2; exit 1; }
    sleep 0.1
done

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
