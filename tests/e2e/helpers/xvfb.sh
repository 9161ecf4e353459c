# xvfb_free GEOMETRY DIR: a private Xvfb of GEOMETRY (WxH) on a display
# number no other server holds; exports DISPLAY and sets XVFB_PID once it
# accepts clients, or fails with its log. Xvfb takes the number itself and
# writes it to descriptor 3 when ready: tests started side by side cannot
# pick the same number and end up sharing one server. DIR holds its files.
xvfb_free() {
    rm -f "$2/xvfb.display"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$2/xvfb.display" >"$2/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 400); do
        if [ -s "$2/xvfb.display" ]; then
            DISPLAY=":$(head -n 1 "$2/xvfb.display")"
            export DISPLAY
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "Xvfb did not start: $(cat "$2/xvfb.log")" >&2
    return 1
}
