# The date line as both systems must draw it, for the Linux and the Wine
# end-to-end tests. Source it after lib.sh.

# On a 1280 x 720 screen the strip's top is round(720 - 720 * 0.078) = 664;
# its label (the text's box) starts 3 pixels right of the strip's left edge
# (1) and 2 below its top: 261 x 17 at (4, 666).
DATE_LABEL="261x17+4+666"
DATE_LABEL_WIDTH=261
# The rows the bold italic 13-pixel text's ink takes within the label, set at
# its top (the ink's first and last row; capitals and descenders).
DATE_INK_TOP=3
DATE_INK_BOTTOM=14

# date_ink FILE: "LEFT RIGHT TOP BOTTOM" of the yellow ink within the label:
# the empty columns left and right of it and its first and last row.
date_ink() {
    box=$(convert "$1" -crop "$DATE_LABEL" +repage -fuzz 25% -fill black +opaque yellow -fill white -opaque yellow \
        -format '%@' info:)
    # WxH+X+Y of the ink
    echo "$box" | awk -F'[x+]' -v lw="$DATE_LABEL_WIDTH" '{ print $3, lw - $3 - $1, $4, $4 + $2 - 1 }'
}

# check_date_ink FILE: the text is centred in its label (the empty columns on
# either side differ by at most one pixel) and sits at the label's top.
check_date_ink() {
    read -r left right top bottom <<<"$(date_ink "$1")"
    echo "date ink: left $left right $right rows $top..$bottom" >&2
    d=$((left - right))
    [ "${d#-}" -le 1 ] || fail "date text not centred in its label: $left px left of it, $right px right"
    for v in "$top $DATE_INK_TOP" "$bottom $DATE_INK_BOTTOM"; do
        # shellcheck disable=SC2086
        set -- $v
        d=$(($1 - $2))
        [ "${d#-}" -le 1 ] || fail "date text rows $top..$bottom, not $DATE_INK_TOP..$DATE_INK_BOTTOM within its label"
    done
}
