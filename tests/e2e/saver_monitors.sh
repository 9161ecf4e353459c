#!/bin/bash
# The saver on a desktop of two monitors, made with xrandr on one Xvfb
# screen: the picture and the date strip follow the primary monitor, every
# other pixel of both monitors is the background colour, and a click on the
# other monitor ends the saver.
. "$(dirname "$0")/lib.sh"
start_xvfb 2304x768
private_home

convert -size 64x48 xc:'#ff0000' "$E2E_TMP/red.png"
mkdir -p "$(dirname "$CONFIG_FILE")"
printf '[Config]\nSetReg=2\nBG=0\nCalendar=1\nDelay=100\nMouseSen=4\nMusic=0\nSoundOff=0\n' >"$CONFIG_FILE"
printf '"%s"\r\n' "$E2E_TMP/red.png" >"$DATA_DIR/List.txt"

# others FILE WxH+X+Y: pixels of that monitor that are neither the white
# background nor the red picture, the date strip's rectangle ($STRIP) left out.
others() {
    convert "$1" -fill white -draw "rectangle $STRIP" -crop "$2" +repage -fill '#00ff00' -opaque white -opaque red \
        -fill black +opaque '#00ff00' -channel G -separate -format '%[fx:round((1-mean)*w*h)]' info:
}
yellow() {
    convert "$1" -crop "$2" +repage -fuzz 25% -fill black +opaque yellow -fill white -opaque yellow \
        -format '%[fx:round(mean*w*h)]' info:
}

# run_layout NAME PX PY PW PH OX OY OW OH [START_OH]: the primary at PX,PY
# (PWxPH), the other monitor at OX,OY (OWxOH). With START_OH the other
# monitor starts START_OH high and grows to OH while the saver runs.
run_layout() {
    local name=$1 px=$2 py=$3 pw=$4 ph=$5 ox=$6 oy=$7 ow=$8 oh=$9 start_oh=${10:-$9}
    xrandr --listmonitors | awk 'NR > 1 { print $2 }' | tr -d '+*' | while read -r m; do
        xrandr --delmonitor "$m" >/dev/null 2>&1 || true
    done
    xrandr --setmonitor PRIMARY "$pw/300x$ph/200+$px+$py" screen >/dev/null
    xrandr --setmonitor OTHER "$ow/300x$start_oh/200+$ox+$oy" none

    start_bg "$QUILLMERE_BIN" /s
    local cx=$((px + pw / 2)) cy=$((py + ph / 2))
    wait_pixel "$cx" "$cy" "255,0,0" 10 || fail "$name: the picture is not centred on the primary monitor"
    if [ "$start_oh" != "$oh" ]; then
        # Below the other monitor as it started: no monitor, no cover.
        local gx=$((ox + ow / 2)) gy=$((oy + oh - 5))
        [ "$(pixel "$E2E_TMP/s.png" "$gx" "$gy")" != "255,255,255" ] || fail "$name: a cover reaches past its monitor"
        xrandr --delmonitor OTHER
        xrandr --setmonitor OTHER "$ow/300x$oh/200+$ox+$oy" none
        wait_pixel "$gx" "$gy" "255,255,255" 5 || fail "$name: the cover did not follow its monitor's new size"
    fi
    # Both monitors covered: the other monitor's corners are the background.
    wait_pixel "$((ox + 2))" "$((oy + 2))" "255,255,255" 5 || fail "$name: the other monitor is not covered"
    shot "$E2E_TMP/$name.png"
    local f="$E2E_TMP/$name.png"
    # 64x48 centred on the primary.
    local l=$((px + pw / 2 - 32)) t=$((py + ph / 2 - 24))
    [ "$(pixel "$f" "$l" "$t")" = "255,0,0" ] || fail "$name: picture's top-left corner misplaced"
    [ "$(pixel "$f" $((l + 63)) $((t + 47)))" = "255,0,0" ] || fail "$name: picture's bottom-right corner misplaced"
    [ "$(pixel "$f" $((l - 1)) "$t")" = "255,255,255" ] || fail "$name: picture wider than itself"
    [ "$(pixel "$f" "$l" $((t + 48)))" = "255,255,255" ] || fail "$name: picture taller than itself"
    # The date strip at the primary's bottom-left: 271x25 from column 1, its
    # top at 92.2 % of the primary's height.
    local top
    top=$(awk -v h="$ph" 'BEGIN { printf "%.0f", h - h * 0.078 }')
    [ "$(pixel "$f" $((px + 1)) $((py + top)))" = "0,0,0" ] || fail "$name: the strip's top-left is not at the primary's (1, $top)"
    [ "$(pixel "$f" $((px + 271)) $((py + top + 24)))" = "0,0,0" ] || fail "$name: the strip's bottom-right misplaced"
    [ "$(pixel "$f" "$px" $((py + top + 5)))" = "255,255,255" ] || fail "$name: the strip starts at the primary's column 0"
    [ "$(pixel "$f" $((px + 100)) $((py + top - 1)))" = "255,255,255" ] || fail "$name: the strip starts above row $top"
    n=$(yellow "$f" "261x17+$((px + 4))+$((py + top + 2))")
    [ "$n" -gt 40 ] || fail "$name: no yellow date text in the strip ($n pixels)"
    STRIP="$((px + 1)),$((py + top)) $((px + 271)),$((py + top + 24))"
    for m in "${pw}x$ph+$px+$py" "${ow}x$oh+$ox+$oy"; do
        n=$(others "$f" "$m")
        [ "$n" -eq 0 ] || fail "$name: $n pixels of the monitor $m are neither the background nor the picture"
    done

    # A click on the other monitor ends the saver at once.
    xdotool mousemove "$((ox + ow / 2))" "$((oy + oh / 2))" click 1
    wait_exit "$BG_PID" 10 || fail "$name: a click on the other monitor did not end the saver"
}

# The primary on the right, the other monitor (taller) on its left.
run_layout right 1024 0 1280 720 0 0 1024 768
# And the other way round, the other monitor growing while the saver runs.
run_layout left 0 0 1280 720 1280 0 1024 768 600
echo "saver monitors: ok"
