# shellcheck shell=bash
# Plays the scenarios of scenarios.txt against one system. Sourced by a
# system's driver (linux.sh, wine.sh) after it has defined the sys_*
# functions below; this file holds everything the two systems share: reading
# the table, the inputs as X events, the screen probes and the comparisons.
#
# A system provides:
#   SYSTEM, SETTLE (seconds an input gets before "running" is believed),
#   INPUT_SETTLE (seconds between inputs, so that an end is put down to the
#   input that caused it), START_LIMIT (seconds a start may take)
#   sys_begin                 once, before the first scenario
#   sys_screen_down / sys_screen_up   around a change of X screen
#   sys_reset PAIR...         a fresh data folder and a store holding just
#                             these KEY=VALUE pairs; sets PICS
#   sys_store_dump            the store as lines KEY=VALUE, keys lower case
#   sys_pic_path NAME         the picture's full path as the program sees it
#   sys_list_file             List.txt as this script reaches it
#   sys_run saver|dialog      starts the program; sets APP_PID
#   sys_folder_name           the pictures folder as the file dialog takes it
#   sys_stop                  ends the program if it still runs
#   sys_window_ready TITLE    waits until keys typed now reach the window
#                             with that title (a regular expression)
#   sys_form_table            prints the dialog's form (this build's form_table)
#
# Run it with "ctest -L conformance" in the Linux or the Windows build.
# QUILLMERE_CONFORMANCE_SKIP: scenario names to skip, for local runs only
# (the registered tests play every scenario).

TABLE="${QUILLMERE_CONFORMANCE_TABLE:-$QUILLMERE_SOURCE/tests/conformance/scenarios.txt}"
FAILURES=0
CUR_SCREEN=""

# A difference: names the scenario, the system and what differed; the
# scenario goes on so that one run shows every difference.
differ() {
    echo "FAIL [$SYSTEM] $SCENARIO: $*" >&2
    SCENARIO_FAILED=1
}

# ---- the screen -----------------------------------------------------------

screen_setup() {
    local geometry=$1; shift
    local want="$geometry $*"
    [ "$want" = "$CUR_SCREEN" ] && return 0
    [ -z "$CUR_SCREEN" ] || sys_screen_down
    start_xvfb "$geometry"
    PRIMARY="${geometry}+0+0"; OTHERS=""
    if [ $# -gt 0 ]; then
        local i=0 m
        for m in "$@"; do
            local w=${m%%x*} rest=${m#*x}; local h=${rest%%+*} pos=${rest#*+}
            if [ $i -eq 0 ]; then
                xrandr --setmonitor "M$i" "$w/300x$h/200+$pos" screen >/dev/null
                PRIMARY=$m
            else
                xrandr --setmonitor "M$i" "$w/300x$h/200+$pos" none >/dev/null
                OTHERS="$OTHERS $m"
            fi
            i=$((i + 1))
        done
    fi
    sys_screen_up
    CUR_SCREEN=$want
}

# geometry WxH+X+Y: sets GW GH GX GY.
geometry() {
    GW=${1%%x*}; local rest=${1#*x}; GH=${rest%%+*}; rest=${rest#*+}; GX=${rest%%+*}; GY=${rest#*+}
}

colour_of() {
    case "$1" in
        white) echo 255,255,255 ;; black) echo 0,0,0 ;; red) echo 255,0,0 ;;
        blue) echo 0,0,255 ;; lime) echo 0,255,0 ;; yellow) echo 255,255,0 ;;
        cyan) echo 0,255,255 ;; magenta) echo 255,0,255 ;; *) echo "?" ;;
    esac
}

# is_darkened NAME R,G,B: the colour a little darkened, as the blurred fill
# of a picture all of that colour shows it: each channel the colour has
# between 40 % and 90 % of full, the others near 0.
is_darkened() {
    local want w v i
    IFS=, read -ra want <<<"$(colour_of "$1")"
    IFS=, read -ra v <<<"$2"
    [ ${#want[@]} -eq 3 ] && [ ${#v[@]} -eq 3 ] || return 1
    for i in 0 1 2; do
        w=${want[$i]}
        if [ "$w" -eq 0 ]; then
            [ "${v[$i]}" -le 16 ] || return 1
        else
            [ "${v[$i]}" -ge 100 ] && [ "${v[$i]}" -le 230 ] || return 1
        fi
    done
}

# is_colour NAME R,G,B: grey is any even, mid-light grey (the button face
# differs between desktops), dark-NAME is NAME darkened (is_darkened), the
# others exact.
is_colour() {
    if [ "${1#dark-}" != "$1" ]; then
        is_darkened "${1#dark-}" "$2"
    elif [ "$1" = grey ]; then
        local r g b
        IFS=, read -r r g b <<<"$2"
        [ $((r > g ? r - g : g - r)) -le 16 ] && [ $((g > b ? g - b : b - g)) -le 16 ] &&
            [ "$r" -gt 100 ] && [ "$r" -lt 250 ]
    else
        [ "$2" = "$(colour_of "$1")" ]
    fi
}

SHOT="$E2E_TMP/shot.ppm"
# snap: a screenshot as 8-bit binary PPM, whose pixels are read in place
# (one ImageMagick start per probed pixel costs a quarter second).
snap() {
    import -window root -depth 8 "$SHOT" 2>/dev/null || return 1
    local header
    header=$(head -n 3 "$SHOT" | tr '\n' ' ')
    SHOT_HEADER=$(head -n 3 "$SHOT" | wc -c)
    SHOT_W=$(echo "$header" | awk '{ print $2 }')
    SHOT_H=$(echo "$header" | awk '{ print $3 }')
}
spot() { # spot X Y: the pixel as "r,g,b" ("-" off the screenshot)
    if [ "$1" -lt 0 ] || [ "$2" -lt 0 ] || [ "$1" -ge "$SHOT_W" ] || [ "$2" -ge "$SHOT_H" ]; then echo -; return; fi
    od -An -tu1 -j $((SHOT_HEADER + ($2 * SHOT_W + $1) * 3)) -N3 "$SHOT" | awk '{ print $1 "," $2 "," $3 }'
}

# poll_probe SECONDS CHECK...: repeats screenshot and check until it holds.
poll_probe() {
    local limit=$1; shift
    local end=$((SECONDS + limit))
    while :; do
        snap && "$@" && return 0
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.2
    done
}

# ---- the scenario's own files ----------------------------------------------

make_picture() { # make_picture [DIR/]NAME: COLOUR-WxH.png in $PICS (and DIR); other names hold text
    local name=$1 base=${1##*/}
    base=${base#.}
    base=${base%.*}
    mkdir -p "$(dirname "$PICS/$name")"
    [ ! -f "$PICS/$name" ] || return 0
    case "${name,,}" in
        *.png | *.jpg | *.bmp | *.gif) convert -size "${base#*-}" "xc:${base%%-*}" "$PICS/$name" ;;
        *) echo "not a picture" >"$PICS/$name" ;;
    esac
}

# make_photo [DIR/]NAME exif=YYYY:MM:DD|mtime=YYYY-MM-DD: a red 300x200 JPEG
# taken that day by its EXIF block, or without one, last written that day
# (at noon, so that no time zone moves it to another day).
make_photo() {
    local name=$1 date=${2#*=}
    mkdir -p "$(dirname "$PICS/$name")"
    convert -size 300x200 xc:red "$PICS/$name"
    case "$2" in
        exif=*) python3 "$QUILLMERE_SOURCE/tests/conformance/exif_date.py" "$PICS/$name" "$date" ;;
        mtime=*) touch -d "$date 12:00" "$PICS/$name" ;;
    esac
}

# list_bytes NAME...: List.txt for these pictures: each full path quoted, CR LF.
list_bytes() {
    local n
    for n in "$@"; do printf '"%s"\r\n' "$(sys_pic_path "$n")"; done
}

write_list() {
    local f n
    f=$(sys_list_file)
    mkdir -p "$(dirname "$f")"
    for n in "$@"; do make_picture "$n"; done
    list_bytes "$@" >"$f"
}

# ---- inputs --------------------------------------------------------------

alive() { kill -0 "$APP_PID" 2>/dev/null; }

# after_input TEXT: notes which input the program outlived; an input that
# ends it is the one named by "ended".
after_input() {
    if [ -z "$ENDED_AFTER" ] && ! alive; then ENDED_AFTER="${LAST_INPUT:-start}"; fi
    LAST_INPUT=$1
}

point() { # point picture|background|cover N: the Nth point of that area
    local n=${2:-0}
    geometry "$PRIMARY"
    case "$1" in
        picture) PX=$((GX + GW / 2 - 10 + n % 20)); PY=$((GY + GH / 2 - 10 + n % 15)) ;;
        background) PX=$((GX + 20 + n * 13)); PY=$((GY + 30 + n * 7)) ;;
        cover)
            local first=${OTHERS# }
            geometry "${first%% *}"
            PX=$((GX + GW / 2 + n)); PY=$((GY + GH / 2)) ;;
    esac
}

saver_input() {
    local verb=$1; shift
    after_input "$verb${1:+ $*}"
    case "$verb" in
        key) xdotool key "$1" ;;
        click)
            point "$1" 0
            xdotool mousemove "$PX" "$PY"; sleep 0.1; xdotool click 1 ;;
        drag)
            # Down on one area, up on another: the release belongs to the
            # area the button went down on.
            point "$1" 0; xdotool mousemove "$PX" "$PY"; sleep 0.1; xdotool mousedown 1; sleep 0.1
            point "$2" 0; xdotool mousemove "$PX" "$PY"; sleep 0.1; xdotool mouseup 1 ;;
        move)
            local i
            for i in $(seq 1 "$2"); do
                point "$1" "$i"; xdotool mousemove "$PX" "$PY"; sleep 0.12
            done ;;
        armed)
            # Mouse movement counts from the fourth second after the start, as
            # the saver counts on its own timer (late on a busy machine).
            while [ "$(($(date +%s%N) - SHOWN_AT))" -lt 6000000000 ]; do sleep 0.1; done ;;
        *) differ "unknown input '$verb'"; return ;;
    esac
    sleep "$INPUT_SETTLE"
}

# ---- the settings dialog ----------------------------------------------------
# Both dialogs are built from the core's form table, which form_table prints
# (sys_form_table runs it): each control's name and its place in pixels from
# its page, or from the client area for the dialog's own. Controls are found
# by name in it, from the picture list's top-left corner, which is found on
# the screen as the first navy pixel of a column through the list. The
# client area's frame (Wine draws its own) is what exceeds the form's size.

declare -A FORM=()
read_form() {
    local name x y w h
    while read -r name x y w h; do FORM[$name]="$x $y $w $h"; done < <(sys_form_table | tr -d '\r')
    [ -n "${FORM[List1]:-}" ] || { differ "form_table gave no form"; return 1; }
}
# form_centre NAME: the centre of the control as "X Y" from its page.
form_centre() {
    local x y w h
    read -r x y w h <<<"${FORM[$1]}"
    echo "$((x + w / 2)) $((y + h / 2))"
}

navy_at() { # navy_at CROP: the offset of the first navy pixel in that strip
    convert "$SHOT" -crop "$1" +repage txt:- 2>/dev/null |
        awk -F'[,:]' '/#000080/ { print ($1 > $2 ? $1 : $2); exit }'
}
find_list() {
    local y x
    y=$(navy_at "1x$WIN_H+$((WIN_X + 30))+$WIN_Y") && [ -n "$y" ] || return 1
    LIST_Y=$((WIN_Y + y))
    x=$(navy_at "${WIN_W}x1+$WIN_X+$((LIST_Y + 4))") && [ -n "$x" ] || return 1
    LIST_X=$((WIN_X + x))
}

# window_id TITLE SECONDS: the visible window's id, once it is there.
window_id() {
    wait_window "$1" "$2" || return 1
    xdotool search --onlyvisible --name "$1" | head -1
}

dialog_ready() {
    local id fx fy fw fh
    [ -n "${FORM[List1]:-}" ] || read_form || return
    id=$(window_id "^Quillmere Setup$" "$START_LIMIT") || { differ "the dialog did not open"; return; }
    eval "$(xdotool getwindowgeometry --shell "$id" | sed 's/^/WIN_/')"
    read -r fx fy fw fh <<<"${FORM[Setup]}"
    WIN_FRAME=$(((WIN_WIDTH - fw) / 2))
    WIN_TOP=$((WIN_HEIGHT - fh - WIN_FRAME))
    WIN_W=$WIN_WIDTH; WIN_H=$WIN_HEIGHT
    poll_probe "$START_LIMIT" find_list || differ "no navy picture list in the dialog"
}

click_at() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool click 1; sleep 0.2; }
# click_on_page NAME: a control of the shown page, placed from the list's corner.
click_on_page() {
    local lx ly lw lh cx cy
    read -r lx ly lw lh <<<"${FORM[List1]}"
    read -r cx cy <<<"$(form_centre "$1")"
    click_at $((LIST_X + cx - lx)) $((LIST_Y + cy - ly))
}
# click_on_dialog NAME: one of the dialog's own controls (the button row).
click_on_dialog() {
    local cx cy
    read -r cx cy <<<"$(form_centre "$1")"
    click_at $((WIN_X + WIN_FRAME + cx)) $((WIN_Y + WIN_TOP + cy))
}
list_button() {
    case "$1" in
        add) click_on_page CmdAdd ;;
        clear) click_on_page cmdClear ;;
        delete) click_on_page CmdDelete ;;
        add-folder) click_on_page CmdAddFolder ;;
        restore) click_on_page cmdRestore ;;
    esac
}
# The tabs, in pixels from the client area's corner: a place inside each
# tab on both systems (their widths follow each system's font, not the form).
tab_at() {
    local x
    case "$1" in options) x=30 ;; music) x=95 ;; display) x=148 ;; *) differ "no tab '$1'"; return ;; esac
    click_at $((WIN_X + WIN_FRAME + x)) $((WIN_Y + WIN_TOP + 15))
}

# answer TITLE KEY: waits for a message box or file dialog and types into it.
answer() {
    local id
    id=$(window_id "$1" "$START_LIMIT") || { differ "no window \"$1\" after '$LAST_INPUT'"; return 1; }
    xdotool windowfocus "$id" 2>/dev/null || true
    sys_window_ready "$1" || { differ "window \"$1\" never took the keyboard after '$LAST_INPUT'"; return 1; }
    shift
    local k
    for k in "$@"; do
        case "$k" in
            type:*) xdotool type --delay 20 "${k#type:}" ;;
            *) xdotool key "$k" ;;
        esac
        sleep 0.3
    done
    gone "$id"
}
gone() { # gone ID: waits for the window to close
    local end=$((SECONDS + START_LIMIT))
    while xdotool getwindowname "$1" >/dev/null 2>&1 && xdotool search --onlyvisible --name . 2>/dev/null |
        grep -qx "$1"; do
        [ "$SECONDS" -ge "$end" ] && { differ "window $1 stayed open after '$LAST_INPUT'"; return 1; }
        sleep 0.1
    done
}

dialog_input() {
    local verb=$1; shift
    after_input "$verb${1:+ $*}"
    case "$verb" in
        add)
            list_button add
            # The folder first, then the names, quoted when there are several.
            local names="" n
            for n in "$@"; do make_picture "$n"; names="$names \"$n\""; done
            [ $# -gt 1 ] || names=" $1"
            answer "^Open$" "type:$(sys_folder_name)" Return "type:${names# }" Return ;;
        add-folder)
            # DIR under the pictures folder, with these files in it, chosen
            # in the folder chooser by its full path.
            local dir=$1 f
            shift
            for f in "$@"; do make_picture "$dir/$f"; done
            list_button add-folder
            answer "^Add the Pictures of a Folder$" "type:$(sys_pic_path "$dir")" Return ;;
        tab) tab_at "$1" ;;
        key) xdotool key "$1"; sleep 0.3 ;;
        select)
            # The first entry, then down to entry I.
            click_at $((LIST_X + 100)) $((LIST_Y + 6))
            local i
            for i in $(seq 1 "$1"); do xdotool key Down; sleep 0.1; done ;;
        delete | clear) list_button "$verb" ;;
        refused-delete)
            # Nothing selected: a message instead, and the list stays.
            list_button delete
            answer "^Corvalinth Quillmere Pictures$" Return ;;
        restore)
            list_button restore
            answer "^Corvalinth Quillmere$" Return ;;
        close)
            click_on_dialog cmdOK
            case "${1:-}" in
                yes) answer "^No File Warning$" Return ;;
                no) answer "^No File Warning$" n ;;
            esac ;;
        *) differ "unknown dialog input '$verb'" ;;
    esac
}

# ---- outcomes --------------------------------------------------------------

expect_running() {
    sleep "$SETTLE"
    after_input "$LAST_INPUT"
    alive || differ "the program ended after '$ENDED_AFTER', expected it to run on"
}

expect_ended() {
    local end=$((SECONDS + START_LIMIT))
    while alive && [ "$SECONDS" -lt "$end" ]; do sleep 0.05; done
    if alive; then
        differ "the program still runs after '$LAST_INPUT', expected it to end"
        sys_stop
    elif [ -n "$ENDED_AFTER" ] && [ "$ENDED_AFTER" != "$LAST_INPUT" ]; then
        differ "the program ended after '$ENDED_AFTER', expected after '$LAST_INPUT'"
    fi
}

expect_store() {
    local pair key want got dump
    local end=$((SECONDS + START_LIMIT))
    while :; do
        dump=$(sys_store_dump)
        local diffs=""
        for pair in "$@"; do
            want=${pair#*=}
            key=${pair%%=*}
            got=$(printf '%s\n' "$dump" | awk -F= -v k="${key,,}" \
                '$1 == k { sub(/^[^=]*=/, ""); print; exit }')
            [ "$got" = "$want" ] || diffs="$diffs ${pair%%=*}=\"$got\" (expected \"$want\")"
        done
        [ -z "$diffs" ] && return 0
        [ "$SECONDS" -ge "$end" ] && break
        sleep 0.3
    done
    differ "store:$diffs"
}

bytes_of() { # the file's bytes, readable
    if [ -s "$1" ]; then od -An -c "$1" | tr -s ' \n' ' '; else echo "0 bytes"; fi
}
expect_list() {
    local f want="$E2E_TMP/want.list" end=$((SECONDS + START_LIMIT))
    f=$(sys_list_file)
    list_bytes "$@" >"$want"
    while ! cmp -s "$f" "$want"; do
        if [ "$SECONDS" -ge "$end" ]; then
            if [ -f "$f" ]; then
                differ "List.txt holds $(bytes_of "$f"), expected $(bytes_of "$want")"
            else
                differ "no List.txt, expected $(bytes_of "$want")"
            fi
            return
        fi
        sleep 0.2
    done
}

rect_is() { # rect_is COLOUR X Y W H: the rectangle's corners have the colour
    local c=$1 x=$2 y=$3 w=$4 h=$5 p
    for p in "$x $y" "$((x + w - 1)) $y" "$x $((y + h - 1))" "$((x + w - 1)) $((y + h - 1))"; do
        # shellcheck disable=SC2086
        is_colour "$c" "$(spot $p)" || return 1
    done
}
rect_ends() { # rect_ends COLOUR X Y W H: no pixel just outside its edges has the colour
    local c=$1 x=$2 y=$3 w=$4 h=$5 p
    for p in "$((x - 1)) $((y + h / 2))" "$((x + w)) $((y + h / 2))" "$((x + w / 2)) $((y - 1))" \
        "$((x + w / 2)) $((y + h))"; do
        # shellcheck disable=SC2086
        is_colour "$c" "$(spot $p)" && return 1
    done
    return 0
}

describe_rect() { # the colours at the corners and just outside, for a report
    local x=$2 y=$3 w=$4 h=$5
    echo "corners $(spot "$x" "$y") $(spot $((x + w - 1)) $((y + h - 1))), outside" \
        "$(spot $((x - 1)) $((y + h / 2))) $(spot $((x + w)) $((y + h / 2)))" \
        "$(spot $((x + w / 2)) $((y - 1))) $(spot $((x + w / 2)) $((y + h)))"
}

picture_at() { rect_is "$@" && rect_ends "$@"; }
expect_picture() {
    poll_probe "$START_LIMIT" picture_at "$@" ||
        differ "picture $1 not at $4x$5+$2+$3: $(describe_rect "$@")"
}

background_is() {
    geometry "$PRIMARY"
    local p
    for p in "$((GX + 5)) $((GY + 5))" "$((GX + GW - 6)) $((GY + 5))" "$((GX + GW - 6)) $((GY + GH / 2))"; do
        # shellcheck disable=SC2086
        is_colour "$1" "$(spot $p)" || return 1
    done
}
expect_background() {
    geometry "$PRIMARY"
    poll_probe "$START_LIMIT" background_is "$1" ||
        differ "background is $(spot $((GX + 5)) $((GY + 5))), expected $1"
}

pixel_is() { is_colour "$1" "$(spot "$2" "$3")"; }
expect_centre() {
    geometry "$PRIMARY"
    local x=$((GX + GW / 2)) y=$((GY + GH / 2))
    poll_probe "$START_LIMIT" pixel_is "$1" "$x" "$y" ||
        differ "centre is $(spot "$x" "$y"), expected $1"
}
# pixel_watch: the helper that follows one pixel's changes (the Linux
# build's, or made here for a run that has none).
pixel_watch() {
    local bin="${QUILLMERE_LINUX_BUILD:-${QUILLMERE_BUILD:-}}/tests/e2e/pixel_watch"
    if [ ! -x "$bin" ]; then
        bin="$E2E_TMP/pixel_watch"
        [ -x "$bin" ] || cc -O2 -o "$bin" "$QUILLMERE_SOURCE/tests/e2e/helpers/pixel_watch.c" -lX11 || return 1
    fi
    "$bin" "$@"
}

# The colour names the centre pixel shows, one per picture change, until as
# many changes as colours were seen (or the time runs out).
SHUFFLED_BEFORE=""
expect_shuffled() {
    geometry "$PRIMARY"
    local x=$((GX + GW / 2)) y=$((GY + GH / 2)) seen=() last="" c rgb
    while read -r rgb; do
        for c in "$@"; do
            if [ "$c" != "$last" ] && is_colour "$c" "$rgb"; then
                seen+=("$c"); last=$c
            fi
        done
        [ ${#seen[@]} -lt $# ] || break
    done < <(pixel_watch "$x" "$y" 1000 $((START_LIMIT + 3 * $#)))
    local got="${seen[*]}" want="$*"
    local sorted_got sorted_want
    sorted_got=$(printf '%s\n' "${seen[@]}" | sort | tr '\n' ' ')
    sorted_want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
    echo "     [$SYSTEM] $SCENARIO: shown $got"
    [ "$sorted_got" = "$sorted_want" ] || differ "the first pictures shown were '$got', expected each of '$want' once"
    [ "$got" != "$want" ] || differ "the pictures came in the list's own order"
    [ "$got" != "$SHUFFLED_BEFORE" ] || differ "the pictures came in the previous run's order '$got'"
    SHUFFLED_BEFORE=$got
}

expect_cover() {
    poll_probe "$START_LIMIT" pixel_is "$1" "$2" "$3" ||
        differ "($2, $3) on the other monitor is $(spot "$2" "$3"), expected $1"
}

# The strip is black; the background around it must not be (BG white).
expect_strip() {
    poll_probe "$START_LIMIT" picture_at black "$@" ||
        differ "date strip not at $3x$4+$1+$2: $(describe_rect black "$@")"
    STRIP="$1 $2"
}

# yellow_columns X Y W H: the first and last column (from X) holding yellow.
yellow_columns() {
    convert "$SHOT" -crop "$3x$4+$1+$2" +repage -fuzz 25% -fill black +opaque yellow -fill white -opaque yellow \
        -threshold 50% -trim -format '%X %w' info: 2>/dev/null | awk '{ x = $1 + 0; print x, x + $2 - 1 }'
}
# The label: 3 pixels into the strip, 2 down, 261x17; the text centred in it.
text_centred() {
    local sx sy first last
    read -r sx sy <<<"$STRIP"
    local lx=$((sx + 3)) ly=$((sy + 2))
    read -r first last <<<"$(yellow_columns "$lx" "$ly" 261 17)"
    if [ -z "${last:-}" ] || [ "$last" -le "$first" ]; then TEXT_AT="no yellow text"; return 1; fi
    # The space left of the text and right of it differ by at most 3 pixels.
    local left=$first right=$((260 - last))
    TEXT_AT="text spans label columns $first..$last (left margin $left, right margin $right)"
    [ $((left > right ? left - right : right - left)) -le 3 ]
}
expect_text() {
    # The first refresh comes a second after the start; the text then is stable.
    poll_probe "$START_LIMIT" text_centred || differ "date text not centred: $TEXT_AT"
}

# The caption strip: black, as high as the date strip, its right edge one
# pixel in from the primary monitor's and its top on the date strip's row
# (the pixel right of it is the white background). Sets CAP_X and CAP_W.
caption_box() {
    geometry "$PRIMARY"
    local top right row
    top=$(awk -v h="$GH" 'BEGIN { printf "%.0f", h - h * 0.078 }')
    right=$((GX + GW - 2))
    CAP_TOP=$((GY + top))
    pixel_is black "$right" $((CAP_TOP + 23)) && pixel_is white $((right + 1)) $((CAP_TOP + 12)) || return 1
    # Its left edge: where the run of black on its bottom rows, below the text, starts.
    row=$((CAP_TOP + 23))
    CAP_X=$(convert "$SHOT" -crop "$((right - GX + 1))x1+$GX+$row" +repage txt:- 2>/dev/null |
        awk -F'[ ,:()]+' 'NR > 1 { black = ($4 + $5 + $6 < 60); if (!black) last = $1 } END { print last + 1 }')
    CAP_X=$((GX + CAP_X))
    CAP_W=$((right - CAP_X + 1))
}
# How wide TEXT is drawn in the date line's font (Arial as fontconfig has
# it, bold italic, 13 pixels at 96 dpi): the width of its ink.
text_width() {
    local font
    font=$(fc-match -f '%{file}' 'Arial:bold:italic')
    convert -font "$font" -density 72 -pointsize 13 label:"$1" -trim -format '%w' info: 2>/dev/null
}
caption_shows() { # caption_shows TEXT: the strip is as wide as the text needs, and holds yellow text
    caption_box || { CAP_AT="no caption strip at the lower right"; return 1; }
    local want first last
    want=$(($(text_width "$1") + 10))
    read -r first last <<<"$(yellow_columns "$CAP_X" "$CAP_TOP" "$CAP_W" 25)"
    CAP_AT="strip ${CAP_W}x25+$CAP_X+$CAP_TOP, yellow columns ${first:-none}..${last:-none}, text needs about $want"
    [ -n "${last:-}" ] && [ "$last" -gt "$first" ] || return 1
    # The systems' fonts differ a little from each other and from the one measured here.
    local slack=$((4 + want / 10))
    [ $((CAP_W > want ? CAP_W - want : want - CAP_W)) -le "$slack" ]
}
caption_none() { ! caption_box; }
expect_caption() {
    if [ "$*" = none ]; then
        # Given the time a shown one would take to come.
        sleep "$SETTLE"
        poll_probe "$START_LIMIT" caption_none || differ "a caption strip where none belongs: ${CAP_W}x25+$CAP_X"
    else
        poll_probe "$START_LIMIT" caption_shows "$*" || differ "caption for \"$*\" not as expected: $CAP_AT"
    fi
    # For a look at it: QUILLMERE_CONFORMANCE_SHOTS names a folder for the screenshots.
    [ -z "${QUILLMERE_CONFORMANCE_SHOTS:-}" ] || convert "$SHOT" "$QUILLMERE_CONFORMANCE_SHOTS/$SYSTEM-$SCENARIO.png"
}

# ---- one scenario ----------------------------------------------------------

run_scenario() {
    SCENARIO_FAILED=0; ENDED_AFTER=""; LAST_INPUT=""; APP_PID=""; MODE=""
    local line words verb started=0 t0=$SECONDS
    SHUFFLED_BEFORE=""
    local screen_line="1024x768" store_pairs="" list_line="" has_list=0 photos=()
    for line in "${BODY[@]}"; do
        read -ra words <<<"$line"
        case "${words[0]}" in
            screen) screen_line="${words[*]:1}" ;;
            photo) photos+=("${words[*]:1}") ;;
            store) store_pairs="${words[*]:1}" ;;
            list) list_line="${words[*]:1}"; has_list=1 ;;
        esac
    done
    # shellcheck disable=SC2086
    screen_setup $screen_line
    # shellcheck disable=SC2086
    sys_reset $store_pairs
    for line in "${photos[@]}"; do
        # shellcheck disable=SC2086
        make_photo $line
    done
    # shellcheck disable=SC2086
    [ "$has_list" = 0 ] || write_list $list_line
    for line in "${BODY[@]}"; do
        read -ra words <<<"$line"
        verb=${words[0]}
        case "$verb" in
            screen | store | list | photo) ;;
            saver | dialog)
                MODE=$verb; ENDED_AFTER=""; LAST_INPUT=""
                # The pointer rests on the background, away from every target.
                geometry "$PRIMARY"; xdotool mousemove $((GX + 3)) $((GY + GH - 3))
                sys_run "$verb"
                SHOWN_AT=$(date +%s%N)
                if [ "$verb" = dialog ]; then dialog_ready; fi
                ;;
            expect)
                case "${words[1]}" in
                    running) expect_running ;;
                    ended) expect_ended ;;
                    store) expect_store "${words[@]:2}" ;;
                    list) expect_list "${words[@]:2}" ;;
                    picture) expect_picture "${words[@]:2}" ;;
                    background) expect_background "${words[2]}" ;;
                    centre) expect_centre "${words[2]}" ;;
                    cover) expect_cover "${words[@]:2}" ;;
                    strip) expect_strip "${words[@]:2}" ;;
                    text) expect_text ;;
                    caption) expect_caption "${words[@]:2}" ;;
                    shuffled) expect_shuffled "${words[@]:2}" ;;
                    *) differ "unknown outcome '${words[1]}'" ;;
                esac ;;
            *)
                if [ "$MODE" = dialog ]; then dialog_input "${words[@]}"; else saver_input "${words[@]}"; fi ;;
        esac
    done
    [ -z "$APP_PID" ] || sys_stop
    if [ "$SCENARIO_FAILED" = 0 ]; then
        echo "ok   [$SYSTEM] $SCENARIO ($((SECONDS - t0)) s)"
    else
        echo "FAIL [$SYSTEM] $SCENARIO ($((SECONDS - t0)) s)"
        FAILURES=$((FAILURES + 1))
    fi
}

run_table() {
    local lines line name="" started=$SECONDS
    mapfile -t lines <"$TABLE"
    sys_begin
    for line in "${lines[@]}"; do
        line=${line%%#*}
        line=${line%"${line##*[![:space:]]}"}
        [ -n "$line" ] || continue
        case "$line" in
            "scenario "*) name=${line#scenario }; BODY=() ;;
            end)
                SCENARIO=$name
                if [[ " ${QUILLMERE_CONFORMANCE_SKIP:-} " == *" $name "* ]]; then
                    echo "skip [$SYSTEM] $name"
                else
                    run_scenario
                fi
                name="" ;;
            *) BODY+=("$line") ;;
        esac
    done
    echo "[$SYSTEM] $FAILURES scenario(s) failed, $((SECONDS - started)) s"
    [ "$FAILURES" -eq 0 ]
}
