# The checks of a saver on a screen scaled by 2 (192 dpi), shared by the X11
# and the Wayland tests; sourced after lib.sh. The screen is 1024x768 and
# white (BG=0), the date line on, the picture grid_picture's.

# grid_picture FILE: 400x300 red with a blue grid: the rings bend the grid,
# so moving rings show.
grid_picture() {
    convert -size 400x300 xc:'#ff0000' -fill none -stroke '#0000ff' \
        -draw "$(for i in $(seq 5 10 395); do printf 'line %d,0 %d,299 ' "$i" "$i"; done)" \
        -draw "$(for i in $(seq 5 10 295); do printf 'line 0,%d 399,%d ' "$i" "$i"; done)" "$1"
}

# check_scaled_shot FILE: the picture is 400x300 screen pixels centred, and
# the date strip 542x50 pixels (4065x375 twips at 192 dpi) from column 2.
check_scaled_shot() {
    local f="$1" box
    box=$(convert "$f" -crop 1024x700+0+0 +repage -fill black +opaque white -trim -format '%wx%h%X%Y' info:)
    [ "$box" = "400x300+312+234" ] || fail "the picture covers $box of the screen, not 400x300+312+234"
    [ "$(pixel "$f" 2 720)" = "0,0,0" ] || fail "the strip does not start at column 2"
    [ "$(pixel "$f" 543 720)" = "0,0,0" ] || fail "the strip is narrower than 542 pixels"
    [ "$(pixel "$f" 544 720)" = "255,255,255" ] || fail "the strip is wider than 542 pixels"
    [ "$(pixel "$f" 100 757)" = "0,0,0" ] || fail "the strip is lower than 50 pixels"
}

# check_rings_move FILE: three shots (with `shot`) a fifth of a second
# apart differ from FILE over the picture; up to 30 on a busy machine.
check_rings_move() {
    local changed=0 d i
    for i in $(seq 1 30); do
        sleep 0.2
        shot "$E2E_TMP/b.png"
        d=$(compare -metric AE "$1[400x300+312+234]" "$E2E_TMP/b.png[400x300+312+234]" null: 2>&1 || true)
        [ "${d%% *}" -gt 50 ] 2>/dev/null && changed=$((changed + 1))
        [ "$changed" -ge 3 ] && return 0
    done
    fail "the rings do not move over the picture ($changed of $i shots changed)"
}
