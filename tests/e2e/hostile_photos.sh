#!/bin/bash
# The saver against hostile files in the formats phones and cameras save
# (HEIC, AVIF, WebP, JPEG XL): empty, truncated and lying about their size.
# One run walks them between good ones with the space key; each bad one is
# named once with the reason, the good ones are shown, the saver ends
# normally.
. "$(dirname "$0")/lib.sh"
start_xvfb 800x600
private_home
corpus="$E2E_TMP/corpus"
bash "$QUILLMERE_SOURCE/tests/reliability/make_corpus.sh" "$corpus"
p="$corpus/pics"
hostile_walk bad_photos.txt "$E2E_TMP/walk.log" "hostile photos"

for case in empty.heic:"not a picture format that can be read" truncated.heic:"the picture's data is damaged" \
            huge.heic:"the picture is too large" empty.avif:"not a picture format that can be read" \
            truncated.avif:"the picture's data is damaged" huge.avif:"the picture is too large" \
            empty.webp:"not a picture format that can be read" truncated.webp:"the picture's data is damaged" \
            huge.webp:"the picture's data is damaged" empty.jxl:"not a picture format that can be read" \
            truncated.jxl:"the picture's data is damaged" huge.jxl:"the picture is too large"; do
    f=${case%%:*}; why=${case#*:}
    n=$(grep -c "Cannot show picture \"$p/$f\": $why\$" "$E2E_TMP/walk.log" || true)
    [ "$n" -eq 1 ] || fail "$f named $n times with \"$why\": $(cat "$E2E_TMP/walk.log")"
done
for f in photo.heic photo.avif photo.webp photo.jxl; do
    ! grep -q "\"$p/$f\"" "$E2E_TMP/walk.log" || fail "the good picture $f was refused: $(cat "$E2E_TMP/walk.log")"
done
echo "ok"
