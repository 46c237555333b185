#!/usr/bin/env python3
"""Makes the engine's own small set of sounds: data/sounds/<name>.wav, mono, 22050 Hz, 16-bit.

    shot        a rifle shot: a sharp crack of noise and a short low thump
    footstep    a boot on grass: a soft, dull scuff
    bugle       a bugle call: a few notes of the natural harmonic series, brassy
    explosion   a shell bursting: a deep boom and a long rumble of filtered noise
    engine_hum  an engine idling, made to loop without a click

Every sound is synthesised from a fixed seed, so a run makes the same files every time. Only the
standard library is used.

    tools/make_sounds.py [--out DIR]
"""
import argparse
import math
import os
import random
import struct
import wave

RATE = 22050


def lowpass(samples, cutoff):
    """One-pole low-pass filter at the cutoff frequency (Hz)."""
    a = math.exp(-2.0 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in samples:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def envelope(n, attack, decay):
    """Rises over attack seconds, then falls exponentially with the decay time constant."""
    rise = max(1, int(attack * RATE))
    return [min(1.0, i / rise) * math.exp(-max(0, i - rise) / (decay * RATE)) for i in range(n)]


def shot(rng):
    n = int(0.6 * RATE)
    crack = [x * e for x, e in zip(noise(rng, n), envelope(n, 0.001, 0.025))]
    thump = [math.sin(2 * math.pi * 70 * i / RATE) * e for i, e in enumerate(envelope(n, 0.002, 0.09))]
    tail = [x * e * 0.3 for x, e in zip(lowpass(noise(rng, n), 900), envelope(n, 0.01, 0.18))]
    return [c + 0.8 * t + u for c, t, u in zip(crack, thump, tail)]


def footstep(rng):
    n = int(0.25 * RATE)
    scuff = lowpass(noise(rng, n), 600)
    return [3.0 * x * e for x, e in zip(scuff, envelope(n, 0.008, 0.04))]


def bugle(rng):
    # The notes a valveless bugle can play: harmonics 3 to 6 of a low G.
    base = 98.0
    tune = [(4, 0.25), (5, 0.25), (6, 0.5), (5, 0.25), (4, 0.25), (6, 0.8)]
    out = []
    for harmonic, length in tune:
        f = base * harmonic
        n = int(length * RATE)
        for i in range(n):
            t = i / RATE
            vibrato = 1.0 + 0.004 * math.sin(2 * math.pi * 5.5 * t)
            phase = 2 * math.pi * f * vibrato * t
            tone = sum(math.sin(k * phase) / k ** 1.2 for k in range(1, 7))   # brassy: many overtones
            shape = min(1.0, t / 0.03) * min(1.0, (length - t) / 0.05)
            out.append(0.35 * tone * shape)
    return out


def explosion(rng):
    n = int(2.0 * RATE)
    boom = [math.sin(2 * math.pi * (45 - 20 * i / n) * i / RATE) * e for i, e in enumerate(envelope(n, 0.005, 0.25))]
    rumble = [x * e for x, e in zip(lowpass(noise(rng, n), 350), envelope(n, 0.01, 0.6))]
    crack = [x * e for x, e in zip(noise(rng, n), envelope(n, 0.001, 0.03))]
    return [b + 4.0 * r + 0.6 * c for b, r, c in zip(boom, rumble, crack)]


def engine_hum(rng):
    # Whole cycles of every partial in one second, so the loop joins without a click.
    n = RATE
    partials = [(30, 1.0), (60, 0.6), (90, 0.35), (120, 0.2), (180, 0.1)]
    out = []
    for i in range(n):
        t = i / RATE
        wobble = 1.0 + 0.15 * math.sin(2 * math.pi * 6 * t)      # the firing rhythm
        out.append(0.3 * wobble * sum(a * math.sin(2 * math.pi * f * t) for f, a in partials))
    return out


SOUNDS = {"shot": shot, "footstep": footstep, "bugle": bugle, "explosion": explosion, "engine_hum": engine_hum}


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.9 * 32767 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * scale))) for s in samples))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--out", default=os.path.join(root, "data", "sounds"), help="folder for the .wav files")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        write(os.path.join(args.out, name + ".wav"), make(random.Random(name)))
        print(os.path.join(args.out, name + ".wav"))


if __name__ == "__main__":
    main()
