"""The placeholder clips, synthesised: short effects that tell themselves apart (a rising boing, a
falling slide, a two-note ding, clicks, booms, zaps) and five looping tunes of a few bars each. Written
as 16-bit mono WAV; the tunes at a lower rate to keep the files small, and a whole number of bars long,
so they loop without a seam."""

import math
import struct

EFFECT_RATE = 22050
MUSIC_RATE = 11025


def note(name):
    """Frequency of "A4", "C#5", "Eb3"..."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        steps, rest = steps + 1, rest[1:]
    elif rest.startswith("b"):
        steps, rest = steps - 1, rest[1:]
    return 440.0 * 2 ** ((steps + (int(rest) - 4) * 12) / 12)


def noise(i, seed=1):
    v = math.sin(i * 12.9898 + seed * 78.233) * 43758.5453
    return (v - math.floor(v)) * 2 - 1


def wave(kind, phase, i=0):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "triangle":
        return 4 * abs(p - 0.5) - 1
    if kind == "saw":
        return 2 * p - 1
    return noise(i)


def tone(rate, seconds, start, end=None, kind="sine", volume=0.6, attack=0.005, decay=None):
    """A tone gliding from `start` to `end` Hz with a quick attack and an exponential fall."""
    end = end or start
    n = int(rate * seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = i / rate
        f = start * (end / start) ** (t / seconds)
        phase += f / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay) if decay else (1 - t / seconds)
        out.append(wave(kind, phase, i) * env * volume)
    return out


def concat(*parts):
    out = []
    for p in parts:
        out += p
    return out


def layered(*parts):
    out = [0.0] * max(len(p) for p in parts)
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def silence(rate, seconds):
    return [0.0] * int(rate * seconds)


def arpeggio(names, step, kind="square", volume=0.35, tail=0.25):
    r = EFFECT_RATE
    return concat(*[tone(r, step, note(n), kind=kind, volume=volume, decay=step) for n in names[:-1]],
                  tone(r, step + tail, note(names[-1]), kind=kind, volume=volume, decay=(step + tail) / 2))


# The clips by name (under Sound/), without synthesising them.
EFFECTS = ["Doubleflatform", "Straightsound", "jumpSound", "cannon", "die", "borkenBlock", "leaf", "ClearSound",
           "Button", "BackButton", "BuySuccess", "BossClearSound", "Boss1Attack", "Boss2Attack", "Boss2Attack1",
           "Boss3Attack", "Boss4Attack", "Boss5Attack", "BossHeat", "PlayerHeat"]
TUNES = ["MainBGM", "PlayBGM1", "PlayBGM2", "BossBGM1", "StoreBGM"]


def effects():
    r = EFFECT_RATE
    return {
        "Doubleflatform": tone(r, 0.28, 220, 880, "triangle", 0.7, decay=0.15),
        "Straightsound": layered(tone(r, 0.22, 900, 300, "saw", 0.25), tone(r, 0.22, 1, kind="noise", volume=0.15)),
        "jumpSound": tone(r, 0.12, 420, 760, "square", 0.3, decay=0.08),
        "cannon": layered(tone(r, 0.45, 110, 40, "sine", 0.9, decay=0.15), tone(r, 0.3, 1, kind="noise", volume=0.4, decay=0.06)),
        "die": tone(r, 0.7, 660, 110, "saw", 0.35),
        "borkenBlock": concat(tone(r, 0.07, 1, kind="noise", volume=0.5, decay=0.03), silence(r, 0.03),
                              tone(r, 0.12, 1, kind="noise", volume=0.4, decay=0.04)),
        "leaf": concat(tone(r, 0.09, note("E6"), kind="sine", volume=0.5, decay=0.08),
                       tone(r, 0.3, note("B6"), kind="sine", volume=0.5, decay=0.12)),
        "ClearSound": arpeggio(["C5", "E5", "G5", "C6"], 0.12),
        "Button": tone(r, 0.045, 1200, 900, "square", 0.25, decay=0.02),
        "BackButton": concat(tone(r, 0.04, 700, kind="square", volume=0.25, decay=0.02),
                             tone(r, 0.06, 450, kind="square", volume=0.25, decay=0.03)),
        "BuySuccess": concat(tone(r, 0.08, note("B5"), kind="square", volume=0.3, decay=0.06),
                             tone(r, 0.3, note("E6"), kind="square", volume=0.3, decay=0.12)),
        "BossClearSound": arpeggio(["G4", "C5", "E5", "G5", "E5", "G5", "C6"], 0.11, "triangle", 0.5, 0.5),
        "Boss1Attack": tone(r, 0.35, 1500, 200, "square", 0.25, decay=0.2),
        "Boss2Attack": tone(r, 0.3, 300, 1200, "saw", 0.25, decay=0.2),
        "Boss2Attack1": concat(*[tone(r, 0.06, f, kind="square", volume=0.25, decay=0.04) for f in (900, 700, 900, 700)]),
        "Boss3Attack": layered(tone(r, 0.5, 80, 60, "saw", 0.4, decay=0.25), tone(r, 0.5, 1, kind="noise", volume=0.2, decay=0.2)),
        "Boss4Attack": tone(r, 0.4, 2000, 500, "sine", 0.4, decay=0.15),
        "Boss5Attack": concat(tone(r, 0.15, 200, 800, "triangle", 0.5, decay=0.1), tone(r, 0.25, 800, 100, "saw", 0.3)),
        "BossHeat": layered(tone(r, 0.25, 150, 70, "square", 0.4, decay=0.08), tone(r, 0.2, 1, kind="noise", volume=0.3, decay=0.05)),
        "PlayerHeat": tone(r, 0.3, 500, 180, "square", 0.3, decay=0.12),
    }


def tune(bpm, melody, bass, lead="square", low="triangle"):
    """Bars of notes, eighths in `melody` and quarters in `bass` ("-" rests), over a light beat."""
    r = MUSIC_RATE
    eighth = 60 / bpm / 2
    tracks = []
    for notes, step, kind, volume in ((melody, eighth, lead, 0.18), (bass, eighth * 2, low, 0.3)):
        out = []
        for n in notes.split():
            out += silence(r, step) if n == "-" else tone(r, step, note(n), kind=kind, volume=volume, decay=step * 0.9)
        tracks.append(out)
    beats = len(tracks[1]) // int(r * eighth * 2)
    beat = concat(*[tone(r, eighth * 2, 1, kind="noise", volume=0.05, decay=0.02) for _ in range(beats)])
    mixed = layered(tracks[0], tracks[1], beat)
    return mixed[:int(r * eighth * 2) * beats]


def music():
    return {
        "MainBGM": tune(120, "C5 E5 G5 E5 A5 G5 E5 D5 C5 E5 G5 C6 B5 G5 A5 G5 F5 A5 C6 A5 G5 E5 D5 E5 C5 D5 E5 G5 E5 D5 C5 -",
                        "C3 G3 A3 E3 F3 C3 G3 G3 C3 G3 A3 E3 F3 G3 C3 -"),
        "PlayBGM1": tune(140, "E5 G5 A5 B5 A5 G5 E5 D5 E5 G5 A5 D6 B5 A5 G5 A5 E5 G5 A5 B5 D6 B5 A5 G5 E5 D5 E5 G5 A5 G5 E5 -",
                         "E3 E3 A3 A3 D3 D3 E3 B2 E3 E3 A3 A3 D3 B2 E3 -", "square", "square"),
        "PlayBGM2": tune(130, "G4 B4 D5 G5 F#5 D5 B4 D5 E5 C5 A4 C5 D5 B4 G4 - G4 B4 D5 G5 A5 F#5 D5 F#5 G5 E5 C5 E5 D5 B4 G4 -",
                         "G2 D3 E3 B2 C3 G2 D3 D3 G2 D3 E3 B2 C3 D3 G2 -", "triangle", "square"),
        "BossBGM1": tune(160, "A4 C5 E5 A4 C5 E5 F5 E5 D5 F5 A5 D5 F5 A5 G#5 E5 A4 C5 E5 A5 G5 E5 C5 E5 F5 E5 D5 B4 G#4 B4 E5 -",
                         "A2 A2 A2 A2 D3 D3 E3 E3 A2 A2 A2 A2 D3 E3 A2 E3", "saw", "square"),
        "StoreBGM": tune(100, "F5 A5 C6 A5 G5 Bb5 D6 Bb5 A5 C6 F5 A5 G5 E5 C5 - F5 A5 C6 A5 Bb5 D6 F6 D6 C6 A5 F5 A5 G5 E5 F5 -",
                         "F3 C3 G3 C3 F3 C3 C3 - F3 C3 Bb2 F3 C3 G3 F3 -", "sine", "triangle"),
    }


def encode_wav(samples, rate):
    data = struct.pack("<%dh" % len(samples), *[int(max(-1.0, min(1.0, s)) * 32000) for s in samples])
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    return b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + \
        b"data" + struct.pack("<I", len(data)) + data


def clips():
    """Clip path (under Sound/) to WAV bytes."""
    made = effects()
    tunes = music()
    assert sorted(made) == sorted(EFFECTS) and sorted(tunes) == sorted(TUNES)
    out = {name: encode_wav(made[name], EFFECT_RATE) for name in EFFECTS}
    out.update({name: encode_wav(tunes[name], MUSIC_RATE) for name in TUNES})
    return out
