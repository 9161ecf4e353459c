#!/bin/bash
# Builds a corpus of hostile inputs in the folder given as $1: damaged,
# misnamed and oversized pictures, things that are not files, damaged picture
# lists and settings files. Everything is made here from
# nothing (ImageMagick and Python's standard library), small and the same on
# every run. (Damaged songs are made by the player's own tests.) Prints
# nothing; the layout is:
#   $1/pics/        one file (or non-file) per hostile picture, plus ok*.png
#   $1/lists/       List.txt variants (the ones that name pictures use $1/pics)
#   $1/settings/    Quillmere.conf variants
set -eu
out="$1"
mkdir -p "$out/pics" "$out/lists" "$out/settings"
p="$out/pics"

# Good pictures, in two colours so a run can tell which one is shown.
convert -size 64x48 xc:'#20a040' "$p/ok1.png"
convert -size 48x64 xc:'#4020a0' "$p/ok2.png"
convert -size 1x1 xc:'#ff0000' "$p/one_pixel.bmp"
convert -size 3000x2 xc:'#808080' "$p/wide_strip.png"

# JPEG variants a loader must decode or refuse cleanly.
convert -size 80x60 gradient:red-blue -colorspace CMYK "$p/cmyk.jpg"
convert -size 80x60 gradient:green-yellow -interlace Plane "$p/progressive.jpg"
convert -size 80x60 gradient:white-black "$p/whole.jpg"
head -c "$(( $(stat -c %s "$p/whole.jpg") / 2 ))" "$p/whole.jpg" >"$p/truncated.jpg"
convert -size 80x60 gradient:white-black "$p/whole.png"
head -c 60 "$p/whole.png" >"$p/truncated.png"
convert -size 40x30 xc:red -size 40x30 xc:blue -size 40x30 xc:lime -set delay 10 "$p/animated.gif"
head -c 30 "$p/animated.gif" >"$p/truncated.gif"
convert -size 40x30 xc:orange BMP3:"$p/whole.bmp"
head -c 70 "$p/whole.bmp" >"$p/truncated.bmp"

# Misnamed: a PNG called .bmp, a GIF called .jpg, text called .gif.
cp "$p/ok1.png" "$p/png_named.bmp"
cp "$p/animated.gif" "$p/gif_named.jpg"
printf 'this is not a picture\n' >"$p/text_named.gif"
: >"$p/empty.jpg"

python3 - "$p" <<'EOF'
import random, struct, sys, zlib
p = sys.argv[1]
rnd = random.Random(20030225)
with open(f"{p}/garbage.jpg", "wb") as f:
    f.write(bytes(rnd.randrange(256) for _ in range(4096)))
# Garbage after a real JPEG signature: the decoder gets past format detection.
with open(f"{p}/garbage_after_soi.jpg", "wb") as f:
    f.write(b"\xff\xd8\xff\xe0" + bytes(rnd.randrange(256) for _ in range(4096)))

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

# Headers that declare far more pixels than any screen or buffer can hold,
# followed by almost no data.
ihdr = struct.pack(">IIBBBBB", 60000, 60000, 8, 2, 0, 0, 0)
with open(f"{p}/huge.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(b"\0" * 64)) + chunk(b"IEND", b""))

def bmp(w, h, payload):
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, 0, 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + 40 + len(payload), 0, 0, 54) + header + payload
with open(f"{p}/huge.bmp", "wb") as f:
    f.write(bmp(60000, 60000, b"\0" * 64))
with open(f"{p}/negative_width.bmp", "wb") as f:
    f.write(bmp(-5, 5, b"\0" * 64))
with open(f"{p}/zero_size.bmp", "wb") as f:
    f.write(bmp(0, 0, b""))
# A GIF whose logical screen is 65535 x 65535.
with open(f"{p}/huge.gif", "wb") as f:
    f.write(b"GIF89a" + struct.pack("<HHBBB", 65535, 65535, 0, 0, 0) + b"," + struct.pack("<HHHHB", 0, 0, 65535, 65535, 0) + b"\x02\x02\x44\x01\x00;")
EOF

# The formats phones and cameras save: a good picture in each, and empty,
# truncated and lying ones. The lying ones claim 100000 x 100000 pixels in
# the box, chunk or header a decoder reads first, followed by a tiny picture.
convert -size 40x30 xc:'#2060c0' "$p/photo.png"
for e in heic avif webp; do convert "$p/photo.png" "$p/photo.$e"; done
cjxl "$p/photo.png" "$p/photo.jxl" -d 0 >/dev/null 2>&1
for e in heic avif webp jxl; do
    : >"$p/empty.$e"
    head -c "$(( $(stat -c %s "$p/photo.$e") / 2 ))" "$p/photo.$e" >"$p/truncated.$e"
done
python3 - "$p" <<'EOF'
import struct, sys
p = sys.argv[1]
side = 100000
# HEIC and AVIF: the primary item's "ispe" property holds its size.
for e in ("heic", "avif"):
    d = bytearray(open(f"{p}/photo.{e}", "rb").read())
    struct.pack_into(">II", d, d.index(b"ispe") + 8, side, side)
    open(f"{p}/huge.{e}", "wb").write(d)
# WebP: an animation's canvas (VP8X) around one small frame.
def chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
u24 = lambda v: v.to_bytes(3, "little")
frame = open(f"{p}/photo.webp", "rb").read()[12:]
body = (b"WEBP" + chunk(b"VP8X", bytes([0x02, 0, 0, 0]) + u24(side - 1) + u24(side - 1))
        + chunk(b"ANIM", bytes(6)) + chunk(b"ANMF", u24(0) + u24(0) + u24(39) + u24(29) + u24(100) + b"\0" + frame))
open(f"{p}/huge.webp", "wb").write(b"RIFF" + struct.pack("<I", len(body)) + body)
# JPEG XL: a bare codestream's size header (bits first to last from the
# lowest), then metadata that is all defaults, then nothing.
bits = []
def put(v, n):
    bits.extend((v >> k) & 1 for k in range(n))
put(0, 1)                        # not a small size
put(2, 2); put(side - 1, 18)     # height: 18 bits
put(0, 3)                        # width given, not a ratio
put(2, 2); put(side - 1, 18)     # width: 18 bits
put(1, 1)                        # all-default metadata
put(0, 64)
data = bytes(sum(b << k for k, b in enumerate(bits[i:i + 8])) for i in range(0, len(bits), 8))
open(f"{p}/huge.jxl", "wb").write(b"\xff\x0a" + data)
EOF

# Things that are not plain files but carry a picture's name.
mkdir -p "$p/folder.jpg"
mkfifo "$p/fifo.jpg"
ln -sf "$p/does-not-exist.jpg" "$p/broken_link.jpg"
ln -sf /dev/zero "$p/zero_device.jpg"
ln -sf /dev/urandom "$p/random_device.bmp"

# Picture lists. bad_pictures.txt names every hostile picture between good
# ones, so one saver run walks all of them.
l="$out/lists"
{
    for f in ok1.png truncated.jpg ok2.png empty.jpg garbage.jpg garbage_after_soi.jpg png_named.bmp \
             gif_named.jpg text_named.gif huge.png huge.bmp negative_width.bmp \
             zero_size.bmp huge.gif truncated.png truncated.gif truncated.bmp animated.gif cmyk.jpg \
             progressive.jpg one_pixel.bmp wide_strip.png folder.jpg fifo.jpg broken_link.jpg \
             zero_device.jpg random_device.bmp missing.jpg; do
        printf '"%s"\r\n' "$p/$f"
    done
    printf '""\r\n'
    printf '"%s"\r\n' "$p"
} >"$l/bad_pictures.txt"
# bad_photos.txt: the same for the phone and camera formats.
{
    for f in ok1.png empty.heic photo.heic truncated.heic huge.heic empty.avif photo.avif truncated.avif huge.avif \
             empty.webp photo.webp truncated.webp huge.webp empty.jxl photo.jxl truncated.jxl huge.jxl; do
        printf '"%s"\r\n' "$p/$f"
    done
} >"$l/bad_photos.txt"

python3 - "$l" "$p" <<'EOF'
import random, sys
l, p = sys.argv[1], sys.argv[2]
rnd = random.Random(7)
def write(name, data):
    with open(f"{l}/{name}", "wb") as f:
        f.write(data)
ok = f"{p}/ok1.png".encode()
write("garbage.txt", bytes(rnd.randrange(256) for _ in range(8192)))
write("nuls.txt", b'"' + ok + b'"\r\n\0\0\0"' + ok[:5] + b"\0" + ok[5:] + b'"\r\n' + b"\0" * 100)
write("unterminated_quote.txt", b'"' + ok + b'"\r\n"' + ok + b"\r\n\"unterminated")
write("long_lines.txt", b'"' + ok + b'"\r\n"' + b"/x" * 100000 + b'"\r\n' + b"a," * 50000 + b"\r\n")
write("only_separators.txt", b"\r\n\r\n,,,,\n\r\r\n")
write("over_limit.txt", b"".join(b'"' + ok + b'"\r\n' for _ in range(40000)))
write("quote_soup.txt", b'""""",,"\r\n"a"b"c,d"\r\n  "  x  "  ,  y  \r\n')
EOF

# Settings files: every key of the Config group with the value under test.
s="$out/settings"
conf() {
    name="$1"; shift
    { echo "[Config]"; for kv in "$@"; do echo "$kv"; done; } >"$s/$name.conf"
}
conf non_numbers SetReg=2 BG=blue Delay=soon MouseSen=many Music=yes MIDI1=x MIDI2= Calendar=maybe SoundOff=later
conf out_of_range SetReg=2 BG=7 Delay=-5 MouseSen=0 Music=2 MIDI1=-1 Calendar=3 SoundOff=7
conf enormous SetReg=2 BG=99999999999999999999 Delay=32768 MouseSen=-32769 Music=1e9 \
    Calendar=0x1 SoundOff=123456789012345678901234567890
conf delay_zero SetReg=2 BG=0 Delay=0 MouseSen=32767 Music=1 Calendar=1 SoundOff=480
python3 - "$s" <<'EOF'
import random, sys
s = sys.argv[1]
rnd = random.Random(11)
with open(f"{s}/garbage.conf", "wb") as f:
    f.write(bytes(rnd.randrange(256) for _ in range(4096)))
with open(f"{s}/long_value.conf", "wb") as f:
    f.write(b"[Config]\nSetReg=2\nDelay=" + b"9" * 200000 + b"\nBG=\"0\nCalendar=1\0\0\n")
EOF
