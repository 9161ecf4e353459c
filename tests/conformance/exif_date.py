#!/usr/bin/env python3
"""Gives a JPEG an EXIF block whose DateTimeOriginal is the date given.

    exif_date.py FILE YYYY:MM:DD

The block goes right after the file's start, as cameras put it: a TIFF
header (big-endian), IFD0 with the one pointer to the EXIF IFD, and the EXIF
IFD with DateTimeOriginal at noon of that day.
"""
import struct
import sys


def exif_block(day):
    text = (day + " 12:00:00").encode("ascii") + b"\0"
    assert len(text) == 20
    ifd0 = 8
    exif_ifd = ifd0 + 2 + 12 + 4
    value = exif_ifd + 2 + 12 + 4
    tiff = b"MM" + struct.pack(">HI", 42, ifd0)
    tiff += struct.pack(">H", 1) + struct.pack(">HHII", 0x8769, 4, 1, exif_ifd) + struct.pack(">I", 0)
    tiff += struct.pack(">H", 1) + struct.pack(">HHII", 0x9003, 2, len(text), value) + struct.pack(">I", 0)
    tiff += text
    payload = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload


def main():
    path, day = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"\xff\xd8":
        sys.exit(f"{path}: not a JPEG")
    with open(path, "wb") as f:
        f.write(data[:2] + exif_block(day) + data[2:])


if __name__ == "__main__":
    main()
