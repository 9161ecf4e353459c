#!/bin/bash
# "/p <handle>" under Wine: the preview becomes a visible child window of a
# host window made by a small test program, sized to its client area, and
# ends when the host destroys its window.
. "$(dirname "$0")/lib.sh"
win_start 640x480

host_exe="$QUILLMERE_BUILD/tests/win32/preview_host.exe"
wine "$host_exe" 200 150 50 60 'C:\host.txt' 'C:\stop' >/dev/null 2>&1 &
host=$!
E2E_PIDS="$E2E_PIDS $host"
wait_until 30 test -s "$DRIVE_C/host.txt" || fail "the host window did not start"
handle=$(tr -d '\r\n' <"$DRIVE_C/host.txt")
wait_pixel 150 130 255,0,255 20 || fail "the host window is not shown"

wine "$QUILLMERE_BIN" /p "$handle" >/dev/null 2>&1 &
pid=$!
E2E_PIDS="$E2E_PIDS $pid"

# The host sees one visible child window covering its whole client area.
# (Wine 8 does not put a child window of another process on the screen: the
# host's own surface covers it, so its pixels cannot be probed here.)
embedded() { [ "$(tr -d '\r' <"$DRIVE_C/host.txt.children" 2>/dev/null)" = "1 0 0 200 150" ]; }
wait_until 30 embedded || fail "the preview is not a child covering the host: $(cat "$DRIVE_C/host.txt.children")"
kill -0 "$pid" 2>/dev/null || fail "the preview ended while its host lives"

touch "$DRIVE_C/stop"
wait_exit "$host" 20 || fail "the host did not close"
wait_exit "$pid" 20 || fail "the preview did not end with its host"
echo "ok"
