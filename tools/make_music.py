#!/usr/bin/env python3
"""Makes the two side tunes the music manager plays: data/sounds/Music/<name>.wav, mono, 8000 Hz.

    SakkijarvenPolka           the Finnish side: a quick polka, accordion over an oom-pah bass
    SovietAnthemInstrumental   the Soviet side: a slow, broad hymn for brass over held chords

Both melodies are written for this game. They are short and quiet, a stand-in until real
recordings replace the files under the same names. Only the standard library is used.

    tools/make_music.py [--out DIR]
"""
import argparse
import math
import os
import struct
import wave

RATE = 8000
PEAK = 0.35                  # quiet: music sits under the voices and the guns

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(note):
    """'A4', 'F#3', 'Bb2' to Hz."""
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semitone = NOTE_INDEX[name] + shift + 12 * (int(rest) + 1)
    return 440.0 * 2 ** ((semitone - 69) / 12)


def voice(f, seconds, shape, vibrato=0.0):
    out, phase = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        phase += f * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t)) / RATE
        p = phase % 1.0
        if shape == "reed":          # accordion: a square and a saw, slightly apart
            s = 0.6 * (1.0 if p < 0.5 else -1.0) + 0.4 * (2 * ((phase * 1.003) % 1.0) - 1)
        elif shape == "brass":
            s = sum(math.sin(2 * math.pi * p * h) / h ** 1.4 for h in range(1, 7))
        else:
            s = math.sin(2 * math.pi * p)
        out.append(s)
    return out


def envelope(clip, attack, release):
    n = len(clip)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    return [s * min(1.0, i / a, (n - i) / r) for i, s in enumerate(clip)]


def lowpass(clip, cutoff):
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for s in clip:
        y += a * (s - y)
        out.append(y)
    return out


def place(track, at, clip, level):
    start = int(at * RATE)
    if len(track) < start + len(clip):
        track.extend([0.0] * (start + len(clip) - len(track)))
    for i, s in enumerate(clip):
        track[start + i] += s * level


def line(track, notes, beat, shape, level, attack, release, legato=0.9, vibrato=0.0, cutoff=None):
    """notes: (note or None for a rest, length in beats)."""
    t = 0.0
    for note, beats in notes:
        if note:
            for pitch in note.split("+"):
                clip = envelope(voice(freq(pitch), beats * beat * legato, shape, vibrato), attack, release)
                if cutoff:
                    clip = lowpass(clip, cutoff)
                place(track, t, clip, level)
        t += beats * beat
    return t


# --- the Finnish tune: a polka in A minor, eight bars of 2/4 -------------------------------------

POLKA_TUNE = [
    ("E5", .5), ("E5", .5), ("D5", .5), ("C5", .5), ("B4", .5), ("C5", .5), ("D5", .5), ("B4", .5),
    ("A4", .5), ("C5", .5), ("E5", .5), ("A5", .5), ("G5", 1), ("E5", 1),
    ("F5", .5), ("E5", .5), ("D5", .5), ("F5", .5), ("E5", .5), ("D5", .5), ("C5", .5), ("B4", .5),
    ("C5", .5), ("A4", .5), ("B4", .5), ("G#4", .5), ("A4", 1), (None, 1),
]

# One chord per bar: a bass note on the beat, the chord on the off-beat.
POLKA_CHORDS = [("A2", "A3+C4+E4"), ("E2", "G#3+B3+E4"), ("A2", "A3+C4+E4"), ("C3", "G3+C4+E4"),
                ("D3", "F3+A3+D4"), ("A2", "A3+C4+E4"), ("E2", "G#3+B3+E4"), ("A2", "A3+C4+E4")]


def polka():
    beat = 0.28
    track = []
    line(track, POLKA_TUNE, beat, "reed", 0.5, 0.01, 0.03, legato=0.85, vibrato=0.004, cutoff=2400)
    bass = []
    for root, chord in POLKA_CHORDS:
        bass += [(root, 1), (chord, 1)]
    line(track, bass, beat, "reed", 0.22, 0.005, 0.05, legato=0.5, cutoff=900)
    return track


# --- the Soviet tune: a slow hymn in C major, broad brass over held chords ----------------------

HYMN_TUNE = [
    ("G4", 1), ("C5", 2), ("B4", 1), ("A4", 1), ("G4", 2), ("E4", 1),
    ("F4", 1), ("A4", 1), ("G4", 1.5), ("D4", .5), ("C4", 3), (None, 1),
]

HYMN_CHORDS = [("C3+E3+G3", 3), ("G2+D3+G3", 1), ("F2+C3+F3", 2), ("C3+E3+G3", 1), ("A2+E3+A3", 1),
               ("F2+C3+A3", 1), ("D3+F3+A3", 1), ("G2+D3+G3", 2), ("C3+E3+G3", 4)]


def hymn():
    beat = 0.5
    track = []
    line(track, HYMN_TUNE, beat, "brass", 0.55, 0.06, 0.12, legato=0.95, vibrato=0.005, cutoff=2000)
    line(track, HYMN_CHORDS, beat, "brass", 0.16, 0.15, 0.25, legato=0.98, cutoff=700)
    return track


def write_wav(path, clip):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    top = max(abs(s) for s in clip)
    tail = [0.0] * int(0.2 * RATE)
    clip = [s * PEAK / top for s in clip] + tail
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in clip))
    return len(clip) / RATE


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Makes the two side tunes as WAV files.")
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "sounds"), help="the sounds folder")
    out = parser.parse_args().out
    for name, make in (("SakkijarvenPolka", polka), ("SovietAnthemInstrumental", hymn)):
        seconds = write_wav(os.path.join(out, "Music", name + ".wav"), make())
        print(f"made Music/{name}.wav, {seconds:.1f} s")


if __name__ == "__main__":
    main()
