#!/usr/bin/env python3
"""Writes the ten background songs data/1.mid .. data/10.mid.

Every song is an arrangement made for this program, built here from the note
data below: public-domain melodies (traditional tunes, hymn tunes and themes of
composers who died long ago) or our own compositions. Every melody is either
traditional or old enough to be free of copyright (the newest borrowed one was
published in 1893, by a composer who died in 1904); the arrangements and the
original pieces are ours, under the project's MIT licence (LICENSE). The script
uses only the Python standard library and writes the Standard MIDI File bytes
itself, so the songs can be rebuilt anywhere:

    python3 tools/make_songs.py            # writes into data/
    python3 tools/make_songs.py --out DIR  # somewhere else

| File   | Title                    | Melody                                            |
|--------|--------------------------|---------------------------------------------------|
| 1.mid  | Greensleeves             | traditional English, 16th century                 |
| 2.mid  | Amazing Grace            | hymn tune "New Britain", American, 1829           |
| 3.mid  | Ode to Joy               | L. van Beethoven, 1824                            |
| 4.mid  | Cradle Song              | J. Brahms, "Wiegenlied" Op. 49 No. 4, 1868        |
| 5.mid  | Canon on a Ground        | ground bass after J. Pachelbel (c. 1680); own variations |
| 6.mid  | Going Home               | A. Dvorak, Largo of the Symphony No. 9, 1893      |
| 7.mid  | Auld Lang Syne           | traditional Scottish                              |
| 8.mid  | Minuet in G              | C. Petzold, c. 1725                               |
| 9.mid  | Still Water              | original composition                              |
| 10.mid | Evening Prelude          | original composition                              |

Notation: a melody is a string of NOTE:BEATS tokens, a quarter note being one
beat ("F#4:1.5 r:0.5" is a dotted quarter F sharp above middle C, then an
eighth rest). Chords are given per bar, bars separated by "|"; several chords
in one bar share it evenly. A phrase may start with a pickup: those beats sound
before its first bar, at the end of whatever comes before it.
"""

import argparse
import os
import random
import struct
import sys

TPQ = 480  # ticks per quarter note

# General MIDI programs (0-based) used by the arrangements.
PIANO, E_PIANO, HARPSICHORD, CELESTA, MUSIC_BOX, VIBES = 0, 4, 6, 8, 10, 11
NYLON_GTR, STEEL_GTR, AC_BASS = 24, 25, 32
VIOLIN, VIOLA, CELLO, PIZZ, HARP = 40, 41, 42, 45, 46
STRINGS, SLOW_STRINGS, CHOIR = 48, 49, 52
HORN, OBOE, ENGLISH_HORN, BASSOON, CLARINET = 60, 68, 69, 70, 71
FLUTE, RECORDER, PAN_FLUTE, OCARINA = 73, 74, 75, 79
PAD_NEW_AGE, PAD_WARM = 88, 89

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C4' is middle C (60); sharps '#', flats 'b'."""
    step = NOTE_BASE[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        step += 1 if name[i] == "#" else -1
        i += 1
    return 12 * (int(name[i:]) + 1) + step


def parse_melody(text):
    """[(pitch or None, beats)]"""
    out = []
    for tok in text.split():
        name, beats = tok.split(":")
        out.append((None if name == "r" else pitch(name), float(beats)))
    return out


CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "sus4": (0, 5, 7), "dim": (0, 3, 6), "add9": (0, 4, 7, 14),
}


def parse_chord(sym):
    """'F#m7/C#' -> (root pitch class, intervals, bass pitch class)"""
    bass = None
    if "/" in sym:
        sym, b = sym.split("/")
        bass = NOTE_BASE[b[0]] + (1 if b[1:] == "#" else -1 if b[1:] == "b" else 0)
    root = NOTE_BASE[sym[0]]
    rest = sym[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    if rest not in CHORD_SHAPES:
        raise ValueError("unknown chord " + sym)
    root %= 12
    return root, CHORD_SHAPES[rest], (root if bass is None else bass % 12)


def parse_chords(text, beats_per_bar):
    """[(start beat, length, chord)] for the bars of `text`."""
    spans = []
    for bar_index, bar in enumerate(text.split("|")):
        syms = bar.split()
        if not syms:
            raise ValueError("empty bar in " + text)
        each = beats_per_bar / len(syms)
        for k, s in enumerate(syms):
            spans.append((bar_index * beats_per_bar + k * each, each, parse_chord(s)))
    return spans


class Phrase:
    def __init__(self, bars, chords, melody="", pickup=0.0):
        self.bars = bars
        self.chords_text = chords
        self.melody = parse_melody(melody)
        self.pickup = pickup


class Song:
    """One song: meter, tempo, tracks (instruments) and a list of sections."""

    def __init__(self, title, beats_per_bar, tempo, transpose=0, time_sig=None, seed=1, level=1.0):
        self.title = title
        # Multiplies every channel volume, so the songs play at about the same loudness.
        self.level = level
        self.bpb = beats_per_bar
        self.tempo = tempo
        self.transpose = transpose
        self.time_sig = time_sig or (beats_per_bar, 4)
        self.tracks = []  # [name, program, volume, pan, reverb, chorus]
        self.sections = []  # (phrase, parts, options)
        self.rng = random.Random(seed)

    def track(self, name, program, volume=100, pan=64, reverb=70, chorus=20):
        self.tracks.append([name, program, volume, pan, reverb, chorus])

    def section(self, phrase, *parts, velocity=1.0, ritardando=False):
        """parts: (track name, kind, options dict) tuples."""
        self.sections.append((phrase, parts, {"velocity": velocity, "ritardando": ritardando}))

    # -- rendering to timed notes -------------------------------------------

    def build(self):
        """Returns ({track: [(start beat, length, pitch, velocity)]}, end beat, tempo map)."""
        notes = {t[0]: [] for t in self.tracks}
        pos = 0.0
        tempo_map = [(0.0, self.tempo)]
        for phrase, parts, opt in self.sections:
            spans = parse_chords(phrase.chords_text, self.bpb)
            length = phrase.bars * self.bpb
            if abs(spans[-1][0] + spans[-1][1] - length) > 1e-6:
                raise ValueError("%s: chords do not fill %d bars" % (self.title, phrase.bars))
            for track, kind, o in parts:
                if track not in notes:
                    raise ValueError("%s: no track %s" % (self.title, track))
                for start, dur, p, vel in render_part(kind, o, phrase, spans, self.bpb, length):
                    vel = vel * opt["velocity"] * o.get("velocity", 1.0)
                    vel = int(round(vel + self.rng.uniform(-4, 4)))
                    notes[track].append((pos + start, dur, p + self.transpose, max(20, min(120, vel))))
            if opt["ritardando"]:
                steps = 8
                for k in range(steps):
                    t = pos + length * k / steps
                    tempo_map.append((t, self.tempo * (1.0 - 0.3 * (k + 1) / steps)))
            pos += length
        return notes, pos, tempo_map

    def seconds(self):
        _, end, tempo_map = self.build()
        total = 0.0
        for i, (t, bpm) in enumerate(tempo_map):
            t_next = tempo_map[i + 1][0] if i + 1 < len(tempo_map) else end
            total += (t_next - t) * 60.0 / bpm
        return total


def chord_at(spans, beat):
    for start, dur, ch in spans:
        if start <= beat < start + dur:
            return ch
    return spans[0][2] if beat < 0 else spans[-1][2]


def chord_tones(ch, low, high):
    """Every pitch of chord `ch` within [low, high]."""
    root, shape, _ = ch
    classes = {(root + iv) % 12 for iv in shape}
    return [p for p in range(low, high + 1) if p % 12 in classes]


def bass_pitch(ch, low):
    _, _, bass = ch
    p = low
    while p % 12 != bass:
        p += 1
    return p


def render_part(kind, o, phrase, spans, bpb, length):
    """Timed notes (start, length, pitch, velocity) of one part of a section."""
    out = []
    vel = o.get("vel", 64)
    shift = o.get("shift", 0)
    if kind == "melody":
        t = -phrase.pickup
        for p, beats in phrase.melody:
            if p is not None:
                accent = 6 if abs((t % bpb)) < 1e-6 else 0
                out.append((t, beats * o.get("legato", 0.95), p + shift, vel + accent))
            t += beats
        if not length - bpb <= t <= length + 1e-6:
            raise ValueError("melody of %g beats does not fit its %g beats" % (t, length))
    elif kind == "harmony":
        # A second voice under the tune: the nearest chord tone a third to a sixth below.
        t = -phrase.pickup
        for p, beats in phrase.melody:
            if p is not None and beats >= o.get("min_beats", 0.5):
                cands = [q for q in chord_tones(chord_at(spans, t), p - 9, p - 3)]
                if cands:
                    out.append((t, beats * 0.95, max(cands) + shift, vel))
            t += beats
    elif kind == "line":
        t = o.get("start", 0.0)
        for p, beats in parse_melody(o["notes"]):
            if p is not None:
                out.append((t, beats * o.get("legato", 0.95), p + shift, vel))
            t += beats
    elif kind == "pad":
        low, high = o.get("range", (52, 67))
        for start, dur, ch in spans:
            for p in chord_tones(ch, low, high):
                out.append((start, dur, p + shift, vel))
    elif kind == "bass":
        low = o.get("low", 36)
        every = o.get("every", None)
        for start, dur, ch in spans:
            step = every or dur
            t = start
            while t < start + dur - 1e-6:
                out.append((t, min(step, start + dur - t) * 0.97, bass_pitch(ch, low) + shift, vel))
                t += step
    elif kind in ("arp", "arp_down"):
        # Broken chord in even steps, each note ringing on like a held pedal.
        low, high = o.get("range", (48, 72))
        step = o.get("step", 0.5)
        ring = o.get("ring", 2.0)
        for start, dur, ch in spans:
            tones = [bass_pitch(ch, low)] + [p for p in chord_tones(ch, low + 7, high)]
            pattern = o.get("pattern")
            if pattern:
                tones = [tones[i % len(tones)] for i in pattern]
            elif kind == "arp_down":
                tones = tones[:1] + sorted(tones[1:], reverse=True)
            else:
                tones = tones + tones[-2:0:-1]  # up and back down
            k = 0
            t = start
            while t < start + dur - 1e-6:
                accent = 8 if abs(t - start) < 1e-6 else 0
                out.append((t, min(ring, start + dur - t + ring / 2), tones[k % len(tones)] + shift, vel + accent))
                k += 1
                t += step
    elif kind == "waltz":
        # Bass on the first beat, the chord on the others.
        low = o.get("low", 43)
        clow, chigh = o.get("range", (55, 67))
        for start, dur, ch in spans:
            t = start
            while t < start + dur - 1e-6:
                if abs((t % bpb)) < 1e-6:
                    out.append((t, 0.95, bass_pitch(ch, low) + shift, vel + 6))
                else:
                    for p in chord_tones(ch, clow, chigh):
                        out.append((t, 0.7, p + shift, vel - 8))
                t += 1.0
    elif kind == "alberti":
        # Low, high, middle, high in eighths.
        low, high = o.get("range", (48, 67))
        for start, dur, ch in spans:
            tones = chord_tones(ch, low, high)
            b, top, mid = bass_pitch(ch, low), tones[-1], tones[len(tones) // 2]
            seq = [b, top, mid, top]
            k = 0
            t = start
            while t < start + dur - 1e-6:
                out.append((t, 0.5, seq[k % 4] + shift, vel + (6 if k % 4 == 0 else 0)))
                k += 1
                t += 0.5
    else:
        raise ValueError("unknown part " + kind)
    return out


# -- Standard MIDI File writing ----------------------------------------------

def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def chunk(kind, data):
    return kind + struct.pack(">I", len(data)) + data


def track_bytes(events):
    """events: [(tick, order, bytes)]; order sorts note-offs before note-ons."""
    events.sort(key=lambda e: (e[0], e[1]))
    data = bytearray()
    last = 0
    for tick, _, msg in events:
        data += vlq(tick - last) + msg
        last = tick
    data += vlq(0) + b"\xff\x2f\x00"
    return chunk(b"MTrk", bytes(data))


def meta_text(kind, text):
    raw = text.encode("ascii")
    return bytes([0xFF, kind]) + vlq(len(raw)) + raw


def to_midi(song):
    notes, end, tempo_map = song.build()
    ticks = lambda beat: int(round(beat * TPQ))
    conductor = [(0, 0, meta_text(0x03, song.title))]
    num, den = song.time_sig
    conductor.append((0, 1, bytes([0xFF, 0x58, 4, num, {2: 1, 4: 2, 8: 3}[den], 24, 8])))
    for beat, bpm in tempo_map:
        us = int(round(60_000_000 / bpm))
        conductor.append((ticks(beat), 2, b"\xff\x51\x03" + us.to_bytes(3, "big")))
    chunks = [track_bytes(conductor)]

    channel = 0
    for name, program, volume, pan, reverb, chorus in song.tracks:
        if channel == 9:  # the percussion channel
            channel += 1
        ch = channel
        channel += 1
        ev = [(0, 0, meta_text(0x03, name)),
              (0, 1, bytes([0xC0 | ch, program])),
              (0, 2, bytes([0xB0 | ch, 7, min(127, int(round(volume * song.level)))])),
              (0, 3, bytes([0xB0 | ch, 10, pan])),
              (0, 4, bytes([0xB0 | ch, 91, reverb])),
              (0, 5, bytes([0xB0 | ch, 93, chorus]))]
        for start, dur, p, vel in notes[name]:
            if not 0 <= p <= 127:
                raise ValueError("%s: pitch %d out of range" % (song.title, p))
            on = max(0, ticks(start))
            off = max(on + 1, ticks(start + dur))
            ev.append((on, 7, bytes([0x90 | ch, p, vel])))
            ev.append((off, 6, bytes([0x80 | ch, p, 0])))
        chunks.append(track_bytes(ev))
    if channel > 16:
        raise ValueError(song.title + ": too many tracks")
    header = chunk(b"MThd", struct.pack(">HHH", 1, len(chunks), TPQ))
    return header + b"".join(chunks)


# -- The songs -----------------------------------------------------------------

def greensleeves():
    s = Song("Greensleeves", 3, 88, seed=11)
    s.track("guitar", NYLON_GTR, 96, 50, 60)
    s.track("flute", FLUTE, 92, 74, 80)
    s.track("recorder", RECORDER, 84, 84, 80)
    s.track("strings", SLOW_STRINGS, 70, 64, 90)
    s.track("cello", CELLO, 80, 40, 70)
    verse = Phrase(16, "Am|C|G|Em|Am|Am|E|E|Am|C|G|Em|Am|E|Am|Am",
                   "A4:1 C5:2 D5:1 E5:1.5 F5:0.5 E5:1 D5:2 B4:1 G4:1.5 A4:0.5 B4:1 C5:2 A4:1 "
                   "A4:1.5 G#4:0.5 A4:1 B4:2 G#4:1 E4:2 A4:1 C5:2 D5:1 E5:1.5 F5:0.5 E5:1 "
                   "D5:2 B4:1 G4:1.5 A4:0.5 B4:1 C5:1.5 B4:0.5 A4:1 G#4:1.5 F#4:0.5 G#4:1 A4:3 A4:3",
                   pickup=1)
    chorus = Phrase(16, "C|C|G|Em|Am|Am|E|E|C|C|G|Em|Am|E|Am|Am",
                    "G5:3 G5:1.5 F#5:0.5 E5:1 D5:2 B4:1 G4:1.5 A4:0.5 B4:1 C5:2 A4:1 "
                    "A4:1.5 G#4:0.5 A4:1 B4:2 G#4:1 E4:3 G5:3 G5:1.5 F#5:0.5 E5:1 D5:2 B4:1 "
                    "G4:1.5 A4:0.5 B4:1 C5:1.5 B4:0.5 A4:1 G#4:1.5 F#4:0.5 G#4:1 A4:3 A4:2")
    intro = Phrase(4, "Am|Am|E|E")
    end = Phrase(2, "Am|Am")
    arp = ("guitar", "arp", {"range": (45, 69), "vel": 58})
    s.section(intro, arp)
    s.section(verse, ("flute", "melody", {"vel": 76}), arp, ("cello", "bass", {"low": 33, "vel": 50}))
    s.section(chorus, ("flute", "melody", {"vel": 78}), arp, ("strings", "pad", {"vel": 44}),
              ("cello", "bass", {"low": 33, "vel": 50}))
    s.section(verse, ("recorder", "melody", {"vel": 72}), ("flute", "harmony", {"vel": 52}), arp,
              ("strings", "pad", {"vel": 40}))
    s.section(chorus, ("strings", "melody", {"vel": 78}), arp, ("cello", "bass", {"low": 33, "vel": 54}))
    s.section(end, ("guitar", "arp", {"range": (45, 69), "vel": 50, "step": 1.0}),
              ("strings", "pad", {"vel": 40}), ritardando=True)
    return s


def amazing_grace():
    s = Song("Amazing Grace", 3, 72, seed=22, level=0.97)
    s.track("piano", PIANO, 124, 56, 60)
    s.track("piano lead", PIANO, 124, 64, 60)
    s.track("clarinet", CLARINET, 90, 76, 70)
    s.track("horn", HORN, 86, 48, 80)
    s.track("strings", STRINGS, 72, 64, 90)
    s.track("choir", CHOIR, 64, 64, 90)
    verse = Phrase(16, "G|G|C|G|G|Em|D|D|G|G|C|G|Em|D|G|G",
                   "D4:1 G4:2 B4:0.5 G4:0.5 B4:2 A4:1 G4:2 E4:1 D4:2 D4:1 G4:2 B4:0.5 G4:0.5 "
                   "B4:2 A4:1 D5:3 D5:2 B4:1 D5:2 B4:0.5 G4:0.5 B4:2 A4:1 G4:2 E4:1 D4:2 D4:1 "
                   "G4:2 B4:0.5 G4:0.5 B4:2 A4:1 G4:3 G4:2", pickup=1)
    intro = Phrase(2, "G|D")
    end = Phrase(2, "C|G")
    arp = ("piano", "arp", {"range": (43, 67), "vel": 62, "step": 1.0, "ring": 3.0})
    s.section(intro, arp)
    s.section(verse, ("piano lead", "melody", {"shift": 12, "vel": 92}), arp)
    s.section(verse, ("clarinet", "melody", {"vel": 74}), arp, ("strings", "pad", {"vel": 40}))
    s.section(verse, ("horn", "melody", {"vel": 72}), ("clarinet", "harmony", {"vel": 50}),
              ("choir", "pad", {"vel": 46}), ("piano", "waltz", {"vel": 46}))
    s.section(verse, ("piano lead", "melody", {"shift": 12, "vel": 88}), arp, ("strings", "pad", {"vel": 36}),
              velocity=0.9)
    s.section(end, ("piano", "arp", {"range": (43, 67), "vel": 44, "step": 1.0, "ring": 4.0}),
              ("strings", "pad", {"vel": 34}), ritardando=True)
    return s


def ode_to_joy():
    s = Song("Ode to Joy", 4, 96, transpose=2, seed=33, level=0.86)
    s.track("piano", PIANO, 124, 56, 60)
    s.track("oboe", OBOE, 88, 72, 70)
    s.track("flute", FLUTE, 86, 84, 80)
    s.track("pizzicato", PIZZ, 92, 44, 60)
    s.track("strings", STRINGS, 74, 64, 90)
    s.track("violin", VIOLIN, 84, 60, 80)
    theme = Phrase(16, "C|G|C|G|C|G|C|G C|G C|G C|G|C G|C|G|C|G C",
                   "E4:1 E4:1 F4:1 G4:1 G4:1 F4:1 E4:1 D4:1 C4:1 C4:1 D4:1 E4:1 E4:1.5 D4:0.5 D4:2 "
                   "E4:1 E4:1 F4:1 G4:1 G4:1 F4:1 E4:1 D4:1 C4:1 C4:1 D4:1 E4:1 D4:1.5 C4:0.5 C4:2 "
                   "D4:1 D4:1 E4:1 C4:1 D4:1 E4:0.5 F4:0.5 E4:1 C4:1 D4:1 E4:0.5 F4:0.5 E4:1 D4:1 "
                   "C4:1 D4:1 G3:2 E4:1 E4:1 F4:1 G4:1 G4:1 F4:1 E4:1 D4:1 C4:1 C4:1 D4:1 E4:1 "
                   "D4:1.5 C4:0.5 C4:2")
    intro = Phrase(2, "C|G")
    end = Phrase(2, "F|C")
    alberti = ("piano", "alberti", {"range": (48, 67), "vel": 58})
    s.section(intro, alberti)
    s.section(theme, ("piano", "melody", {"shift": 12, "vel": 94}), alberti)
    s.section(theme, ("oboe", "melody", {"shift": 12, "vel": 72}), ("pizzicato", "bass", {"low": 36, "every": 1.0, "vel": 60}),
              ("strings", "pad", {"vel": 42}))
    s.section(theme, ("flute", "melody", {"shift": 12, "vel": 72}), ("oboe", "harmony", {"shift": 12, "vel": 54}),
              alberti, ("pizzicato", "bass", {"low": 36, "every": 2.0, "vel": 56}))
    s.section(theme, ("violin", "melody", {"shift": 12, "vel": 70}), ("piano", "arp", {"range": (48, 72), "vel": 44}),
              ("strings", "pad", {"vel": 38}), velocity=0.92)
    s.section(end, ("piano", "arp", {"range": (48, 72), "vel": 42, "step": 1.0, "ring": 4.0}),
              ("strings", "pad", {"vel": 36}), ritardando=True)
    return s


def cradle_song():
    s = Song("Cradle Song", 3, 69, transpose=5, seed=44, level=1.15)
    s.track("music box", MUSIC_BOX, 90, 70, 80)
    s.track("harp", HARP, 92, 52, 80)
    s.track("vibes", VIBES, 84, 76, 80)
    s.track("celesta", CELESTA, 80, 60, 80)
    s.track("strings", SLOW_STRINGS, 70, 64, 100)
    s.track("cello", CELLO, 70, 44, 80)
    verse = Phrase(16, "C|C|G7|G7|G7|G7|G7|C|F|C|F G7|C|F|C|F G7|C",
                   "E4:0.5 E4:0.5 G4:2 E4:0.5 E4:0.5 G4:2 E4:0.5 G4:0.5 C5:1 B4:1.5 A4:0.5 "
                   "A4:1 G4:1 D4:0.5 E4:0.5 F4:1 D4:1 D4:0.5 E4:0.5 F4:2 D4:0.5 F4:0.5 "
                   "B4:0.5 A4:0.5 G4:1 B4:1 C5:2 C4:0.5 C4:0.5 C5:2 A4:0.5 F4:0.5 G4:2 E4:0.5 C4:0.5 "
                   "F4:1 G4:1 A4:1 G4:2 C4:0.5 C4:0.5 C5:2 A4:0.5 F4:0.5 G4:2 E4:0.5 C4:0.5 "
                   "F4:1 E4:1 D4:1 C4:2", pickup=1)
    intro = Phrase(2, "C|G7")
    end = Phrase(2, "F|C")
    waltz = ("harp", "waltz", {"low": 36, "range": (52, 64), "vel": 46})
    s.section(intro, ("harp", "arp", {"range": (36, 64), "vel": 48}))
    s.section(verse, ("music box", "melody", {"shift": 12, "vel": 70}), waltz)
    s.section(verse, ("vibes", "melody", {"vel": 70}), ("harp", "arp", {"range": (36, 64), "vel": 44}),
              ("strings", "pad", {"vel": 38}))
    s.section(verse, ("strings", "melody", {"vel": 70}), ("celesta", "harmony", {"shift": 12, "vel": 46}),
              waltz, ("cello", "bass", {"low": 36, "vel": 40}))
    s.section(verse, ("music box", "melody", {"shift": 12, "vel": 64}), ("harp", "arp", {"range": (36, 64), "vel": 40}),
              ("strings", "pad", {"vel": 34}), velocity=0.9)
    s.section(end, ("harp", "arp", {"range": (36, 64), "vel": 40, "step": 1.0, "ring": 4.0}),
              ("strings", "pad", {"vel": 32}), ritardando=True)
    return s


def canon():
    s = Song("Canon on a Ground", 4, 60, seed=55, level=1.02)
    s.track("cello", CELLO, 92, 44, 80)
    s.track("harp", HARP, 86, 56, 80)
    s.track("violin 1", VIOLIN, 84, 78, 80)
    s.track("violin 2", VIOLIN, 80, 92, 80)
    s.track("viola", VIOLA, 78, 36, 80)
    s.track("strings", SLOW_STRINGS, 64, 64, 100)
    s.track("flute", FLUTE, 82, 70, 80)
    ground = Phrase(4, "D A|Bm F#m|G D|G A")
    ground_bass = ("cello", "line", {"notes": "D3:2 A2:2 B2:2 F#2:2 G2:2 D2:2 G2:2 A2:2", "vel": 62})
    v1 = "F#5:2 E5:2 D5:2 C#5:2 B4:2 A4:2 B4:2 C#5:2"
    v2 = "D5:2 C#5:2 B4:2 A4:2 G4:2 F#4:2 G4:2 E4:2"
    v3 = "D4:1 F#4:1 A4:1 G4:1 F#4:1 D4:1 F#4:1 E4:1 D4:1 B3:1 D4:1 A4:1 G4:1 B4:1 A4:1 G4:1"
    v4 = "F#5:1 A5:1 E5:1 A5:1 D5:1 F#5:1 C#5:1 E5:1 B4:1 D5:1 A4:1 D5:1 B4:1 D5:1 C#5:1 E5:1"
    v5 = ("A5:1.5 F#5:0.5 E5:1 C#5:1 D5:1.5 B4:0.5 C#5:1 A4:1 "
          "B4:0.5 C#5:0.5 D5:1 A4:1 F#4:1 G4:1 E4:0.5 F#4:0.5 D4:2")
    harp = ("harp", "arp", {"range": (50, 74), "vel": 46})
    pad = ("strings", "pad", {"range": (54, 69), "vel": 38})
    line = lambda track, notes, shift=0, vel=64: (track, "line", {"notes": notes, "shift": shift, "vel": vel})
    s.section(ground, ground_bass)
    s.section(ground, ground_bass, harp)
    s.section(ground, ground_bass, harp, line("violin 1", v1))
    s.section(ground, ground_bass, harp, line("violin 1", v2), line("violin 2", v1, vel=58))
    s.section(ground, ground_bass, pad, line("violin 1", v3, 12), line("violin 2", v2, vel=56))
    s.section(ground, ground_bass, harp, line("violin 1", v4), line("viola", v3, vel=52))
    s.section(ground, ground_bass, pad, line("flute", v5, vel=66), line("violin 2", v1, -12, 54))
    s.section(ground, ground_bass, harp, line("flute", v3, 12, 62), line("violin 1", v2, vel=56))
    s.section(ground, ground_bass, pad, harp, line("violin 1", v4), line("violin 2", v3, 12, 54))
    s.section(ground, ground_bass, harp, line("flute", v5, vel=64), line("viola", v2, -12, 50))
    s.section(ground, ground_bass, pad, line("violin 1", v1), line("violin 2", v2, vel=56), velocity=0.9)
    s.section(Phrase(2, "G A|D"), ("cello", "line", {"notes": "G2:2 A2:2 D2:4", "vel": 58}),
              ("strings", "pad", {"range": (54, 69), "vel": 36}),
              line("violin 1", "B4:2 C#5:2 D5:4", vel=58), ritardando=True)
    return s


def going_home():
    s = Song("Going Home", 4, 56, transpose=1, seed=66, level=1.17)
    s.track("english horn", ENGLISH_HORN, 96, 70, 80)
    s.track("strings", SLOW_STRINGS, 74, 64, 100)
    s.track("basses", CELLO, 78, 44, 80)
    s.track("harp", HARP, 84, 52, 80)
    s.track("clarinet", CLARINET, 84, 82, 80)
    s.track("flute", FLUTE, 80, 76, 80)
    theme = Phrase(8, "C|Em Am|G|G|C|Em Am|Dm G|C",
                   "E4:1.5 G4:0.5 G4:2 E4:1.5 D4:0.5 C4:2 D4:1 E4:1 G4:1 E4:1 D4:4 "
                   "E4:1.5 G4:0.5 G4:2 E4:1.5 D4:0.5 C4:2 D4:1 E4:1 D4:1.5 C4:0.5 C4:4")
    bridge = Phrase(8, "F|Em Am|F|G Am|Dm|Am C|F G|G",
                    "A4:1.5 C5:0.5 C5:2 B4:1.5 G4:0.5 A4:2 A4:1.5 C5:0.5 C5:2 B4:1.5 G4:0.5 A4:2 "
                    "A4:1 C5:1 D5:1 C5:1 A4:1 G4:1 E4:1 G4:1 A4:1.5 G4:0.5 E4:1 D4:1 D4:4")
    intro = Phrase(2, "C|G")
    end = Phrase(2, "F|C")
    pad = ("strings", "pad", {"range": (48, 64), "vel": 42})
    bass = ("basses", "bass", {"low": 36, "vel": 48})
    s.section(intro, pad, bass)
    s.section(theme, ("english horn", "melody", {"shift": 12, "vel": 72}), pad, bass)
    s.section(theme, ("english horn", "melody", {"shift": 12, "vel": 72}), ("clarinet", "harmony", {"shift": 12, "vel": 48}),
              ("harp", "arp", {"range": (48, 72), "step": 1.0, "vel": 42}), bass)
    s.section(bridge, ("flute", "melody", {"vel": 66}), ("harp", "arp", {"range": (48, 72), "vel": 42}), pad)
    s.section(bridge, ("clarinet", "melody", {"vel": 66}), ("flute", "harmony", {"vel": 46}), pad, bass)
    s.section(theme, ("english horn", "melody", {"shift": 12, "vel": 70}), pad, bass)
    s.section(theme, ("strings", "melody", {"shift": 12, "vel": 66}), ("harp", "arp", {"range": (48, 72), "step": 1.0, "vel": 40}),
              bass, velocity=0.9)
    s.section(end, ("strings", "pad", {"range": (48, 64), "vel": 38}), ("basses", "bass", {"low": 36, "vel": 42}),
              ritardando=True)
    return s


def auld_lang_syne():
    s = Song("Auld Lang Syne", 4, 80, transpose=5, seed=77, level=1.06)
    s.track("guitar", STEEL_GTR, 90, 50, 60)
    s.track("bass", AC_BASS, 90, 60, 40)
    s.track("pan flute", PAN_FLUTE, 90, 74, 80)
    s.track("clarinet", CLARINET, 84, 80, 70)
    s.track("strings", STRINGS, 66, 64, 90)
    verse = Phrase(16, "C|G|C|F|C|G|F C|C|C|G|C|F|C|G|F C|C",
                   "G3:1 C4:1.5 C4:0.5 C4:1 E4:1 D4:1.5 C4:0.5 D4:1 E4:0.5 D4:0.5 "
                   "C4:1.5 C4:0.5 E4:1 G4:1 A4:3 A4:1 G4:1.5 E4:0.5 E4:1 C4:1 "
                   "D4:1.5 C4:0.5 D4:1 E4:0.5 D4:0.5 C4:1.5 A3:0.5 A3:1 G3:1 C4:3 A4:1 "
                   "G4:1.5 E4:0.5 E4:1 C4:1 D4:1.5 C4:0.5 D4:1 A4:1 G4:1.5 E4:0.5 E4:1 G4:1 "
                   "A4:3 C5:1 G4:1.5 E4:0.5 E4:1 C4:1 D4:1.5 C4:0.5 D4:1 E4:0.5 D4:0.5 "
                   "C4:1.5 A3:0.5 A3:1 G3:1 C4:3", pickup=1)
    intro = Phrase(2, "C|G")
    end = Phrase(2, "F|C")
    guitar = ("guitar", "arp", {"range": (40, 64), "vel": 52, "pattern": [0, 2, 1, 3, 2, 1, 3, 2]})
    bass = ("bass", "bass", {"low": 28, "every": 2.0, "vel": 56})
    s.section(intro, guitar, bass)
    s.section(verse, ("pan flute", "melody", {"shift": 12, "vel": 70}), guitar, bass)
    s.section(verse, ("clarinet", "melody", {"shift": 12, "vel": 70}), ("pan flute", "harmony", {"shift": 12, "vel": 48}),
              guitar, bass, ("strings", "pad", {"vel": 36}))
    s.section(verse, ("pan flute", "melody", {"shift": 12, "vel": 66}), ("strings", "pad", {"vel": 36}),
              ("guitar", "arp", {"range": (40, 64), "vel": 46, "step": 1.0, "ring": 3.0}), bass, velocity=0.92)
    s.section(end, ("guitar", "arp", {"range": (40, 64), "vel": 44, "step": 1.0, "ring": 4.0}),
              ("strings", "pad", {"vel": 34}), ritardando=True)
    return s


def minuet():
    s = Song("Minuet in G", 3, 104, seed=88, level=1.25)
    s.track("harpsichord", HARPSICHORD, 88, 70, 50)
    s.track("continuo", HARPSICHORD, 82, 50, 50)
    s.track("flute", FLUTE, 84, 76, 70)
    s.track("pizzicato", PIZZ, 84, 44, 60)
    s.track("bassoon", BASSOON, 76, 40, 60)
    s.track("strings", STRINGS, 60, 64, 90)
    a = Phrase(16, "G|G|C|G|Am|G|D|D|G|G|C|G|Am|G|D|G",
               "D5:1 G4:0.5 A4:0.5 B4:0.5 C5:0.5 D5:1 G4:1 G4:1 E5:1 C5:0.5 D5:0.5 E5:0.5 F#5:0.5 "
               "G5:1 G4:1 G4:1 C5:1 D5:0.5 C5:0.5 B4:0.5 A4:0.5 B4:1 C5:0.5 B4:0.5 A4:0.5 G4:0.5 "
               "F#4:1 G4:0.5 A4:0.5 B4:0.5 G4:0.5 A4:3 "
               "D5:1 G4:0.5 A4:0.5 B4:0.5 C5:0.5 D5:1 G4:1 G4:1 E5:1 C5:0.5 D5:0.5 E5:0.5 F#5:0.5 "
               "G5:1 G4:1 G4:1 C5:1 D5:0.5 C5:0.5 B4:0.5 A4:0.5 B4:1 C5:0.5 B4:0.5 A4:0.5 G4:0.5 "
               "A4:1 B4:0.5 A4:0.5 G4:0.5 F#4:0.5 G4:3")
    b = Phrase(16, "G|D|Em|A|A|Em|D A|D|G|C|G|D|D|Am|G D|G",
               "B5:1 G5:0.5 A5:0.5 B5:0.5 G5:0.5 A5:1 D5:0.5 E5:0.5 F#5:0.5 D5:0.5 "
               "G5:1 E5:0.5 F#5:0.5 G5:0.5 D5:0.5 C#5:1 B4:0.5 C#5:0.5 A4:1 "
               "A4:0.5 B4:0.5 C#5:0.5 D5:0.5 E5:0.5 F#5:0.5 G5:1 F#5:1 E5:1 F#5:1 A4:1 C#5:1 D5:3 "
               "D5:1 G4:0.5 F#4:0.5 G4:1 E5:1 G4:0.5 F#4:0.5 G4:1 D5:1 C5:1 B4:1 "
               "A4:0.5 G4:0.5 F#4:0.5 G4:0.5 A4:1 D4:0.5 E4:0.5 F#4:0.5 G4:0.5 A4:0.5 B4:0.5 "
               "C5:1 B4:1 A4:1 B4:0.5 D5:0.5 G4:1 F#4:1 G4:3")
    cont = ("continuo", "bass", {"low": 31, "every": 1.0, "vel": 50})
    s.section(a, ("harpsichord", "melody", {"vel": 70, "legato": 0.8}), cont)
    s.section(b, ("harpsichord", "melody", {"vel": 70, "legato": 0.8}), cont)
    s.section(a, ("flute", "melody", {"vel": 70}), ("pizzicato", "waltz", {"low": 31, "range": (55, 67), "vel": 52}),
              ("strings", "pad", {"vel": 32}))
    s.section(b, ("flute", "melody", {"vel": 70}), ("pizzicato", "waltz", {"low": 31, "range": (55, 67), "vel": 52}),
              ("bassoon", "bass", {"low": 31, "vel": 46}))
    s.section(a, ("harpsichord", "melody", {"vel": 66, "legato": 0.8}), ("flute", "melody", {"shift": 12, "vel": 52}),
              cont, ("strings", "pad", {"vel": 30}), velocity=0.92)
    s.section(Phrase(2, "D|G"), ("harpsichord", "line", {"notes": "A4:1 F#4:1 D4:1 G4:3", "vel": 62}),
              ("continuo", "line", {"notes": "D3:3 G2:3", "vel": 52}), ("strings", "pad", {"vel": 30}),
              ritardando=True)
    return s


def still_water():
    s = Song("Still Water", 4, 72, seed=99, level=1.1)
    s.track("e-piano", E_PIANO, 92, 56, 80, 50)
    s.track("pad", PAD_NEW_AGE, 62, 64, 100, 60)
    s.track("vibes", VIBES, 86, 74, 90)
    s.track("ocarina", OCARINA, 84, 80, 90)
    s.track("strings", SLOW_STRINGS, 62, 64, 100)
    s.track("bass", AC_BASS, 80, 60, 40)
    verse = Phrase(16, "Dmaj7|Bm7|Gmaj7|A|Dmaj7|Bm7|Em7|A|Bm7|Gmaj7|D|A|Bm7|Em7|Gmaj7 A|D",
                   "F#5:2 A5:1 E5:1 D5:3 F#5:1 B4:2 D5:1 E5:1 C#5:4 "
                   "F#5:1.5 E5:0.5 F#5:1 A5:1 B5:2 A5:1 F#5:1 E5:2 G5:1 F#5:1 E5:4 "
                   "D5:1.5 F#5:0.5 B5:2 A5:1 F#5:1 D5:2 F#5:1 E5:1 D5:1 A4:1 C#5:2 E5:2 "
                   "D5:1.5 C#5:0.5 B4:2 G5:1.5 F#5:0.5 E5:2 D5:2 C#5:1 E5:1 D5:4")
    interlude = Phrase(4, "Gmaj7|A|Bm7|A")
    intro = Phrase(4, "Dmaj7|Bm7|Gmaj7|A")
    end = Phrase(4, "Gmaj7|A|Dmaj7|Dmaj7")
    ep = ("e-piano", "arp", {"range": (50, 74), "vel": 50, "pattern": [0, 1, 2, 3, 4, 3, 2, 1]})
    pad = ("pad", "pad", {"range": (50, 66), "vel": 40})
    bass = ("bass", "bass", {"low": 26, "vel": 48})
    s.section(intro, ep, pad)
    s.section(verse, ("vibes", "melody", {"shift": -12, "vel": 70}), ep, pad, bass)
    s.section(verse, ("ocarina", "melody", {"shift": -12, "vel": 66}), ("vibes", "harmony", {"shift": -12, "vel": 44}),
              ep, pad, bass)
    s.section(interlude, ep, ("strings", "pad", {"range": (50, 66), "vel": 40}), bass)
    s.section(verse, ("vibes", "melody", {"shift": -12, "vel": 66}), ep, ("strings", "pad", {"range": (50, 66), "vel": 36}),
              bass, velocity=0.92)
    s.section(end, ("e-piano", "arp", {"range": (50, 74), "vel": 44, "step": 1.0, "ring": 4.0}), pad, bass,
              ritardando=True)
    return s


def evening_prelude():
    s = Song("Evening Prelude", 3, 66, seed=1010, level=0.98)
    s.track("harp", HARP, 92, 52, 80)
    s.track("cello", CELLO, 88, 42, 80)
    s.track("violin", VIOLIN, 84, 80, 80)
    s.track("strings", SLOW_STRINGS, 64, 64, 100)
    s.track("celesta", CELESTA, 78, 70, 80)
    verse = Phrase(16, "F|Dm|Bb|C|F/A|Bb|Gm7|C|Dm|Am|Bb|F|Gm|C|F|F",
                   "A4:2 C5:1 D5:3 D5:1 C5:1 Bb4:1 G4:3 A4:2 C5:1 F5:2 D5:1 D5:1.5 C5:0.5 Bb4:1 C5:3 "
                   "F5:2 E5:1 E5:1 C5:1 A4:1 D5:2 F5:1 C5:3 Bb4:2 D5:1 C5:1.5 Bb4:0.5 G4:1 A4:3 F4:3")
    intro = Phrase(4, "F|Dm|Bb|C")
    end = Phrase(2, "Bb|F")
    harp = ("harp", "arp", {"range": (41, 72), "vel": 50})
    s.section(intro, harp)
    s.section(verse, ("cello", "melody", {"shift": -12, "vel": 70}), harp)
    s.section(verse, ("violin", "melody", {"vel": 70}), ("cello", "harmony", {"shift": -12, "vel": 48}), harp,
              ("strings", "pad", {"range": (53, 69), "vel": 34}))
    s.section(verse, ("celesta", "melody", {"shift": 12, "vel": 60}), harp,
              ("strings", "pad", {"range": (53, 69), "vel": 38}), velocity=0.92)
    s.section(end, ("harp", "arp", {"range": (41, 72), "vel": 44, "step": 1.0, "ring": 4.0}),
              ("strings", "pad", {"range": (53, 69), "vel": 32}), ritardando=True)
    return s


SONGS = [greensleeves, amazing_grace, ode_to_joy, cradle_song, canon,
         going_home, auld_lang_syne, minuet, still_water, evening_prelude]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "data"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for n, make in enumerate(SONGS, start=1):
        song = make()
        data = to_midi(song)
        path = os.path.join(args.out, "%d.mid" % n)
        with open(path, "wb") as f:
            f.write(data)
        secs = song.seconds()
        print("%2d.mid  %-20s %d:%02d  %6d bytes" % (n, song.title, secs // 60, secs % 60, len(data)))
        if not 90 <= secs <= 240:
            print("  length outside 1.5 to 4 minutes", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
