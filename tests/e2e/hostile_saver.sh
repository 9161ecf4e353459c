#!/bin/bash
# The saver against hostile input, end to end: one run walks a list of
# damaged, misnamed, oversized and non-file pictures with the space key; each
# bad entry is reported once and passed over, the good ones are shown, the
# saver stays responsive and ends normally. Then damaged settings files: the
# saver starts, falls back to each reader's default and ends normally. Nothing
# the user saved is changed.
. "$(dirname "$0")/lib.sh"
start_xvfb 800x600
private_home
corpus="$E2E_TMP/corpus"
bash "$QUILLMERE_SOURCE/tests/reliability/make_corpus.sh" "$corpus"
p="$corpus/pics"

# run_saver LOG: starts the saver; its pid is in $SAVER
run_saver() {
    "$QUILLMERE_BIN" /s 2>"$1" &
    SAVER=$!
    E2E_PIDS="$E2E_PIDS $SAVER"
}

# ---- one run through every hostile picture ---------------------------------
hostile_walk bad_pictures.txt "$E2E_TMP/walk.log" "hostile pictures"

# Each bad entry is reported exactly once (a failed entry is not retried),
# each good one never.
for f in empty.jpg garbage.jpg garbage_after_soi.jpg text_named.gif huge.png huge.bmp negative_width.bmp \
         zero_size.bmp huge.gif truncated.png truncated.gif folder.jpg fifo.jpg broken_link.jpg \
         zero_device.jpg random_device.bmp missing.jpg; do
    n=$(grep -c "Cannot show picture \"$p/$f\"" "$E2E_TMP/walk.log" || true)
    [ "$n" -eq 1 ] || fail "$f reported $n times: $(cat "$E2E_TMP/walk.log")"
done
grep -q "Cannot show picture \"\": no such file" "$E2E_TMP/walk.log" || fail "the empty entry is not reported"
grep -q "Cannot show picture \"$p\": not a plain file" "$E2E_TMP/walk.log" || fail "the folder entry is not reported"
for f in ok1.png ok2.png png_named.bmp gif_named.jpg animated.gif cmyk.jpg progressive.jpg truncated.jpg \
         truncated.bmp one_pixel.bmp wide_strip.png; do
    ! grep -q "\"$p/$f\"" "$E2E_TMP/walk.log" || fail "the good picture $f was refused: $(cat "$E2E_TMP/walk.log")"
done
[ "$(md5sum "$DATA_DIR/List.txt" "$CONFIG_FILE")" = "$HOSTILE_SUMS" ] || fail "the saver changed a file it only reads"

# ---- damaged settings files ---------------------------------------------------
# BG: a value that is not 0, 1 or 2 leaves the window black; a value that
# is not a number reads as the default, 1 (black). Delay 0 never changes the
# picture; a garbage file has no SetReg=2, so the first run writes its values.
printf '"%s"\r\n' "$p/ok2.png" "$p/ok1.png" >"$DATA_DIR/List.txt"
for case in non_numbers:0,0,0 out_of_range:0,0,0 enormous:0,0,0 delay_zero:255,255,255 garbage:0,0,0 long_value:any; do
    name=${case%%:*}; colour=${case#*:}
    cp "$corpus/settings/$name.conf" "$CONFIG_FILE"
    before=$(md5sum <"$CONFIG_FILE")
    run_saver "$E2E_TMP/$name.log"
    wait_pixel 400 300 64,32,160 15 || fail "$name: the picture is not shown"
    if [ "$colour" != any ]; then
        wait_pixel 5 5 "$colour" 5 || fail "$name: wrong background"
    fi
    end_by_key "$SAVER" "settings $name"
    if [ "$name" = garbage ]; then
        grep -qx 'SetReg=2' "$CONFIG_FILE" || fail "the first run over a garbage file left no SetReg=2"
    else
        [ "$(md5sum <"$CONFIG_FILE")" = "$before" ] || fail "$name: the saver rewrote the settings file"
    fi
done
# ---- no data folder at all ------------------------------------------------------
# No List.txt, no user folder: the installed default.jpg (or, without one, the
# bare background) is shown, and the saver creates nothing.
export XDG_DATA_HOME="$E2E_TMP/no-such-folder"
printf '[Config]\nSetReg=2\nBG=0\nDelay=1\n' >"$CONFIG_FILE"
run_saver "$E2E_TMP/nofolder.log"
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^Quillmere$" >/dev/null 2>&1 && break
    sleep 0.2
done
sleep 1.5
kill -0 "$SAVER" || fail "no data folder: the saver died: $(cat "$E2E_TMP/nofolder.log")"
end_by_key "$SAVER" "no data folder"
[ ! -e "$XDG_DATA_HOME" ] || fail "the saver created the data folder"
echo "hostile saver: ok"
