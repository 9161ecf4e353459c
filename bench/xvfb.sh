# Sourced by the bench scripts (they set $here and $tmp first):
# start_xvfb GEOMETRY starts a private X server on a free display, exports
# DISPLAY, sets xpid and returns once it answers; photos GEOMETRY makes the
# two screen-sized photos $tmp/img-GEOMETRY/a.jpg and $tmp/b-GEOMETRY.jpg
# (portraits GEOMETRY two narrower ones);
# cpu_ticks PID reads a process's user and system ticks; measure_cpu PID
# SECONDS waits that long and sets proc_cpu and x_cpu (the process's and the
# X server's CPU over it, in % of one core) with wall, t0 and t1;
# wine_saver_prefix GEOMETRY DELAY [FILL] makes a fresh Wine prefix
# (wine-lib.sh) whose saver shows the two photos, changing every DELAY
# seconds; with FILL, the portraits, and BlurFill set to FILL.
. "$here/tests/e2e/helpers/xvfb.sh"
start_xvfb() {
    xvfb_free "$1" "$tmp" || exit 1
    xpid=$XVFB_PID
}

photos() {
    geometry="$1"
    [ -f "$tmp/img-$geometry/a.jpg" ] && return
    mkdir -p "$tmp/img-$geometry"
    # Fine detail everywhere, so every change replaces every pixel. The
    # second photo stays out of the folder, which the peer shows alone.
    convert "$here/data/default.jpg" -resize "${geometry}!" -quality 90 "$tmp/img-$geometry/a.jpg"
    convert "$tmp/img-$geometry/a.jpg" -flop -quality 90 "$tmp/b-$geometry.jpg"
}

# portraits GEOMETRY: $tmp/pa-GEOMETRY.jpg and $tmp/pb-GEOMETRY.jpg, the
# photos cut to the screen's height and three quarters of it wide: shown
# whole, they leave the screen's sides free.
portraits() {
    geometry="$1"
    [ -f "$tmp/pa-$geometry.jpg" ] && return
    photos "$geometry"
    local h=${geometry#*x}
    convert "$tmp/img-$geometry/a.jpg" -gravity center -crop "$((h * 3 / 4))x${h}+0+0" +repage -quality 90 "$tmp/pa-$geometry.jpg"
    convert "$tmp/b-$geometry.jpg" -gravity center -crop "$((h * 3 / 4))x${h}+0+0" +repage -quality 90 "$tmp/pb-$geometry.jpg"
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }

hz=$(getconf CLK_TCK)
pct() { awk -v a="$1" -v b="$2" -v hz="$hz" -v w="$3" 'BEGIN {print 100 * (b - a) / hz / w}'; }

measure_cpu() {
    local p0 p1 xs0 xs1
    p0=$(cpu_ticks "$1"); xs0=$(cpu_ticks "$xpid"); t0=$(date +%s%N)
    sleep "$2"
    p1=$(cpu_ticks "$1"); xs1=$(cpu_ticks "$xpid"); t1=$(date +%s%N)
    wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print (b - a) / 1e9}')
    proc_cpu=$(pct "$p0" "$p1" "$wall")
    x_cpu=$(pct "$xs0" "$xs1" "$wall")
}

wine_saver_prefix() {
    wine_fresh_prefix "$tmp/prefix"
    wine_server_up
    local data="$WINEPREFIX/drive_c/Corvalinth/Quillmere" kv
    mkdir -p "$data" "$WINEPREFIX/drive_c/pics"
    if [ -n "${3:-}" ]; then
        portraits "$1"
        cp "$tmp/pa-$1.jpg" "$WINEPREFIX/drive_c/pics/a.jpg"
        cp "$tmp/pb-$1.jpg" "$WINEPREFIX/drive_c/pics/b.jpg"
    else
        photos "$1"
        cp "$tmp/img-$1/a.jpg" "$WINEPREFIX/drive_c/pics/a.jpg"
        cp "$tmp/b-$1.jpg" "$WINEPREFIX/drive_c/pics/b.jpg"
    fi
    printf '"C:\\pics\\a.jpg"\r\n"C:\\pics\\b.jpg"\r\n' >"$data/List.txt"
    for kv in SetReg=2 BG=1 Calendar=1 Delay="$2" MouseSen=20 Music=0 SoundOff=0 ${3:+BlurFill=$3}; do
        wine reg add 'HKCU\Software\Corvalinth\Quillmere\Config' /v "${kv%%=*}" /d "${kv#*=}" /f \
            </dev/null >/dev/null 2>&1
    done
}
