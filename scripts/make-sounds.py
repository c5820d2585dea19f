#!/usr/bin/env python3
"""Makes the four built-in event sounds of the program by synthesis.

    scripts/make-sounds.py [OUTPUT_FOLDER]      (default: resources/sounds)

Each sound is computed at 44100 Hz in floating point, written as 16-bit PCM and
brought by sox to the form the program plays: RIFF WAVE, PCM, 8-bit mono,
11025 Hz (sox low-pass filters for the new rate and dithers to 8 bits).

  zvon.wav   a small bell: a number is on a ticket
  mima.wav   a soft low falling tone: a number is on no ticket
  happy.wav  a short fanfare: winners
  error.wav  a buzz in two bursts: an input error
"""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def envelope(n, attack, release):
    """Raised-cosine attack and release over n samples."""
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = 1.0
        if i < a:
            g = 0.5 - 0.5 * math.cos(math.pi * i / a)
        if i >= n - r:
            g *= 0.5 - 0.5 * math.cos(math.pi * (n - i) / r)
        out.append(g)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def normalize(samples, peak_db):
    peak = max(abs(s) for s in samples) or 1.0
    gain = 10 ** (peak_db / 20) / peak
    return [s * gain for s in samples]


def bell():
    """Struck bell: inharmonic partials, each dying away at its own pace."""
    f0 = 1318.5  # E6
    partials = [(1.0, 1.00, 0.30), (2.0, 0.45, 0.16), (2.76, 0.30, 0.10), (3.9, 0.12, 0.05)]
    length = 0.70
    n = int(length * RATE)
    out = [0.0] * n
    for ratio, amp, tau in partials:
        f = f0 * ratio
        for i in range(n):
            t = i / RATE
            out[i] += amp * math.exp(-t / tau) * math.sin(2 * math.pi * f * t)
    env = envelope(n, 0.002, 0.08)
    return normalize([s * g for s, g in zip(out, env)], -1.0)


def miss():
    """A soft, low tone falling a fourth, mostly sine."""
    length = 0.55
    n = int(length * RATE)
    f_start, f_end = 311.1, 233.1  # E flat 4 down to B flat 3
    env = envelope(n, 0.04, 0.22)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / n
        f = f_start * (f_end / f_start) ** min(1.0, x * 1.6)
        phase += 2 * math.pi * f / RATE
        s = math.sin(phase) + 0.22 * math.sin(2 * phase) + 0.07 * math.sin(3 * phase)
        out.append(s * env[i])
    return normalize(out, -7.0)


def brass_note(freq, length, release, vibrato=0.0):
    n = int(length * RATE)
    env = envelope(n, 0.012, release)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.15))
        phase += 2 * math.pi * f / RATE
        # Brighter at the start of the note, mellower as it is held.
        bright = 0.55 + 0.45 * math.exp(-t / 0.12)
        s = 0.0
        for h in range(1, 9):
            s += (bright ** (h - 1)) / h ** 0.8 * math.sin(h * phase)
        out.append(s * env[i])
    return out


def fanfare():
    """G4 C5 E5 and a held G5 with a little vibrato."""
    out = []
    for f in (392.0, 523.25, 659.25):
        out += brass_note(f, 0.11, 0.03) + silence(0.02)
    out += brass_note(783.99, 0.52, 0.18, vibrato=0.006)
    return normalize(out, -1.5)


def buzz_burst(length):
    n = int(length * RATE)
    env = envelope(n, 0.008, 0.02)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        # Two slightly detuned band-limited sawtooths: a rough, beating buzz.
        for f in (130.0, 137.5):
            h = 1
            while h * f < 4000:
                s += math.sin(2 * math.pi * h * f * t) / h
                h += 1
        out.append(s * env[i])
    return out


def buzz():
    return normalize(buzz_burst(0.17) + silence(0.07) + buzz_burst(0.20), -2.0)


def write16(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
        w.writeframes(frames)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "sounds")
    os.makedirs(folder, exist_ok=True)
    sounds = {"zvon": bell, "mima": miss, "happy": fanfare, "error": buzz}
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in sounds.items():
            raw = os.path.join(tmp, name + ".wav")
            write16(raw, make())
            out = os.path.join(folder, name + ".wav")
            subprocess.run(["sox", "-V1", "-R", raw, "-r", "11025", "-b", "8", "-e", "unsigned-integer", "-c", "1",
                            "-t", "wav", out], check=True)
            print(out)


if __name__ == "__main__":
    main()
