#!/bin/bash
# The saver under Wine against hostile pictures, as the Linux build meets
# them: one run walks a List.txt of damaged, misnamed, oversized and
# non-file pictures between good ones with the space key; each bad entry is
# named once and passed over, the good ones are shown, the saver stays
# responsive and ends normally. Then names outside ASCII: a picture whose
# name the ANSI code page holds is found and shown; an entry damaged by a
# code page that could not hold its name ("?" in place of the character)
# names no file and is skipped.
. "$(dirname "$0")/lib.sh"
win_start 640x480

corpus="$DRIVE_C/corpus"
bash "$QUILLMERE_SOURCE/tests/reliability/make_corpus.sh" "$corpus"
win='C:\corpus\pics'
mkdir -p "$DATA_DIR"
config='HKCU\Software\Corvalinth\Quillmere\Config'
for kv in SetReg=2 BG=1 Calendar=0 Delay=300 MouseSen=20 Music=0 SoundOff=0; do
    wine reg add "$config" /v "${kv%%=*}" /d "${kv#*=}" /f >/dev/null 2>&1
done

# list FILE...: List.txt as the settings dialog writes it, quoted, CR LF.
list() {
    for f in "$@"; do printf '"%s"\r\n' "$f"; done >"$DATA_DIR/List.txt"
}
# run_saver LOG: starts the saver; its pid is in $SAVER.
run_saver() {
    wine "$QUILLMERE_BIN" /s >"$1" 2>&1 &
    SAVER=$!
    E2E_PIDS="$E2E_PIDS $SAVER"
}
# The good pictures' colours at the screen's centre (ok1 green, ok2 violet).
green=32,160,64
violet=64,32,160

# ---- one run through every hostile picture ---------------------------------
# The same entries as the Linux corpus's list, as Windows paths, plus an
# empty entry and the folder itself.
bad="empty.jpg garbage.jpg garbage_after_soi.jpg text_named.gif huge.png huge.bmp negative_width.bmp
     zero_size.bmp huge.gif truncated.png truncated.gif folder.jpg fifo.jpg broken_link.jpg
     zero_device.jpg random_device.bmp missing.jpg"
good="ok1.png ok2.png png_named.bmp gif_named.jpg animated.gif one_pixel.bmp wide_strip.png"
# Each decoder draws its own line for what is damaged but still has a
# picture in it: Qt shows these, the Windows Imaging Component may refuse
# some. Either is right, as long as a refusal is named once.
either="truncated.jpg truncated.bmp cmyk.jpg progressive.jpg"
entries=()
for f in ok1.png truncated.jpg ok2.png empty.jpg garbage.jpg garbage_after_soi.jpg png_named.bmp \
         gif_named.jpg text_named.gif huge.png huge.bmp negative_width.bmp \
         zero_size.bmp huge.gif truncated.png truncated.gif truncated.bmp animated.gif cmyk.jpg \
         progressive.jpg one_pixel.bmp wide_strip.png folder.jpg fifo.jpg broken_link.jpg \
         zero_device.jpg random_device.bmp missing.jpg; do
    entries+=("$win\\$f")
done
list "${entries[@]}" "" "$win"
before=$(md5sum <"$DATA_DIR/List.txt")

log="$E2E_TMP/walk.log"
run_saver "$log"
wait_pixel 320 240 "$green" 30 || fail "the first good picture is not shown: $(cat "$log")"
xdotool type ' '
wait_pixel 320 240 "$violet" 20 || fail "space did not pass over truncated.jpg to ok2.png: $(cat "$log")"
# Twice round the list: the bad entries are met (and skipped) in the first
# round, the second meets only good ones.
n=$((${#entries[@]} + 2))
for _ in $(seq 1 $((n * 2))); do
    xdotool type ' '
    sleep 0.05
done
# Round again until ok1 (or its copy png_named.bmp) is back: the saver still
# answers. Presses still queued may carry it past one, so allow a few rounds.
back=0
for _ in $(seq 1 $((n * 3))); do
    xdotool type ' '
    sleep 0.4
    shot "$E2E_TMP/s.png"
    [ "$(pixel "$E2E_TMP/s.png" 320 240)" = "$green" ] && { back=1; break; }
done
[ "$back" = 1 ] || fail "the saver no longer cycles back to the first picture: $(cat "$log")"
kill -0 "$SAVER" 2>/dev/null || fail "the saver died on a hostile picture: $(cat "$log")"
end_by_key "$SAVER" "hostile pictures"

# Named exactly once each (a failed entry is not tried again); the good ones
# never; the list is left as it was.
reported() { tr -d '\r' <"$log" | grep -cF "Cannot show picture \"$1\"" || true; }
for f in $bad; do
    [ "$(reported "$win\\$f")" -eq 1 ] || fail "$f reported $(reported "$win\\$f") times: $(cat "$log")"
done
for f in $either; do
    [ "$(reported "$win\\$f")" -le 1 ] || fail "$f reported more than once: $(cat "$log")"
done
for f in $good; do
    [ "$(reported "$win\\$f")" -eq 0 ] || fail "the good picture $f was refused: $(cat "$log")"
done
tr -d '\r' <"$log" | grep -qF 'Cannot show picture "": no such file' || fail "the empty entry is not named: $(cat "$log")"
tr -d '\r' <"$log" | grep -qF "Cannot show picture \"$win\": not a plain file" ||
    fail "the folder entry is not named: $(cat "$log")"
# Each reason is one the Linux build gives too, never a system's text for
# some error code (that says nothing about the picture).
odd=$(tr -d '\r' <"$log" | grep -F 'Cannot show picture' | grep -vE '": (no such file|not a plain file|not a picture format that can be read|the picture'"'"'s data is damaged|the picture is too large|not enough memory)$' || true)
[ -z "$odd" ] || fail "refused with a reason that says nothing about the picture: $odd"
[ "$(md5sum <"$DATA_DIR/List.txt")" = "$before" ] || fail "the saver changed List.txt"

# ---- names outside ASCII -------------------------------------------------------
# Wine's ANSI code page here is 1252 (the test's own guard: the names below
# are its bytes). On disk Wine keeps the names as UTF-8.
acp=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP 2>/dev/null | tr -d '\r' |
    awk '$1 == "ACP" { print $3 }')
[ "$acp" = 1252 ] || fail "Wine's ANSI code page is \"$acp\", not 1252"
mkdir -p "$DRIVE_C/Bilder"
cp "$corpus/pics/ok2.png" "$DRIVE_C/Bilder/Gärten é.png"
# Greek, which 1252 cannot hold: a list written through it would say "?".
cp "$corpus/pics/ok1.png" "$DRIVE_C/Bilder/Ωmega.png"
printf '"C:\\Bilder\\G\344rten \351.png"\r\n"C:\\Bilder\\?mega.png"\r\n"C:\\corpus\\pics\\ok1.png"\r\n' \
    >"$DATA_DIR/List.txt"

log="$E2E_TMP/names.log"
run_saver "$log"
wait_pixel 320 240 "$violet" 30 || fail "the picture named in code page 1252 is not shown: $(cat "$log")"
xdotool type ' '
wait_pixel 320 240 "$green" 20 || fail "space did not pass over the damaged name to ok1.png: $(cat "$log")"
end_by_key "$SAVER" "names outside ASCII"
tr -d '\r' <"$log" | grep -qF 'Cannot show picture "C:\Bilder\?mega.png": no such file' ||
    fail "the damaged name is not named as missing: $(cat "$log")"
! grep -q 'rten' "$log" || fail "the picture named in code page 1252 was refused: $(cat "$log")"
echo "ok"
