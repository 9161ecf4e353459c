# Sourced by the bench scripts: start_xvfb GEOMETRY starts a private X server
# on a free display, exports DISPLAY, sets xpid and returns once it answers.
start_xvfb() {
    n=$(( ($$ % 200) + 600 ))
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    xpid=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
}
