#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/sounds/ (mono, 22.05 kHz).

Every sound is made here from oscillators, noise and envelopes, so the set stays
consistent (one bell timbre, one soft square, the same loudness) and can be remade or
tuned by editing a few numbers. Only the standard library is used; `sox` (Debian package
sox) encodes the result to Ogg Vorbis, which keeps the files small. Without sox the
sounds are written as 16-bit WAV.

The music "bg" is rendered on a circle: tails of notes that ring past the end of the
loop are added to its start, and the loop length is a whole number of samples per beat,
so playing it in a loop has no seam at all.

Usage: tools/gen-sounds.py [--out DIR] [--wav] [--only NAME ...]
"""
import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_freq(name):
    """'A4' -> 440 Hz, 'C#5', 'Eb3' also accepted."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + (octave - 4) * 12) / 12.0)


def env_adsr(n, attack, decay, sustain, release):
    """Per-sample gain for n samples: attack/decay/release in seconds, sustain level."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        left = n - i
        if left < r:
            g *= left / r
        out.append(g)
    return out


def env_exp(n, attack, tau):
    """Fast attack, exponential decay with time constant tau (s), faded to 0 at the end."""
    a = max(1, int(attack * RATE))
    tail = max(1, int(0.01 * RATE))
    out = []
    for i in range(n):
        g = i / a if i < a else math.exp(-(i - a) / (tau * RATE))
        if n - i < tail:
            g *= (n - i) / tail
        out.append(g)
    return out


def tone(freq, seconds, partials=((1, 1.0),), env=None, glide_to=None, vibrato=0.0, phase=0.0):
    """Additive tone: partials are (ratio, amplitude); optional pitch glide and vibrato."""
    n = int(round(seconds * RATE))
    env = env or env_exp(n, 0.004, seconds / 4)
    out = [0.0] * n
    # Partials above the Nyquist limit would fold back as harsh, unrelated tones.
    top = max(freq, glide_to or freq) * (1.0 + vibrato)
    partials = [(r, a) for r, a in partials if top * r < 0.45 * RATE] or [partials[0]]
    phases = [phase] * len(partials)
    for i in range(n):
        f = freq
        if glide_to is not None:
            f = freq * (glide_to / freq) ** (i / n)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 5.5 * i / RATE)
        s = 0.0
        for k, (ratio, amp) in enumerate(partials):
            phases[k] += TAU * f * ratio / RATE
            s += amp * math.sin(phases[k])
        out[i] = s * env[i]
    return out


BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.12), (4.2, 0.06))
PLUCK = ((1, 1.0), (2, 0.3), (3, 0.1))
SOFT_SQUARE = ((1, 1.0), (3, 0.30), (5, 0.15), (7, 0.07))
PAD = ((1, 1.0), (2, 0.18), (3, 0.06))


def bell(name_or_freq, seconds=0.6, tau=None, level=1.0):
    f = note_freq(name_or_freq) if isinstance(name_or_freq, str) else name_or_freq
    n = int(round(seconds * RATE))
    return gain(tone(f, seconds, BELL, env_exp(n, 0.003, tau or seconds / 3.5)), level)


def noise(seconds, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def lowpass(samples, cutoff):
    """One-pole low-pass; cutoff may be a number or a function of progress 0..1."""
    out = []
    y = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        c = cutoff(i / n) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def shape(samples, env):
    return [x * g for x, g in zip(samples, env)]


def gain(samples, k):
    return [x * k for x in samples]


def mix(*tracks):
    """Mixes (offset_seconds, samples) pairs."""
    length = max(int(round(off * RATE)) + len(s) for off, s in tracks)
    out = [0.0] * length
    for off, s in tracks:
        start = int(round(off * RATE))
        for i, x in enumerate(s):
            out[start + i] += x
    return out


def normalize(samples, peak):
    top = max(1e-9, max(abs(x) for x in samples))
    return [x * peak / top for x in samples]


def fade_edges(samples, seconds=0.004):
    """Short fades so no sound starts or stops with a click."""
    n = min(len(samples) // 2, int(seconds * RATE))
    out = list(samples)
    for i in range(n):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


# ---------------------------------------------------------------- the sounds
# Loudness: short interface sounds peak at 0.5, game events at 0.7, big moments at 0.8.

def s_num_change():
    return normalize(tone(1320, 0.05, ((1, 1.0), (2, 0.2)), env_exp(int(0.05 * RATE), 0.001, 0.012)), 0.45)


def s_button_down():
    n = int(0.09 * RATE)
    body = tone(620, 0.09, ((1, 1.0), (2, 0.15)), env_exp(n, 0.001, 0.025), glide_to=420)
    tick = shape(highpass(noise(0.012, 7), 2500), env_exp(int(0.012 * RATE), 0.0005, 0.003))
    return normalize(mix((0, body), (0, gain(tick, 0.3))), 0.5)


def arpeggio(notes, step, ring, level=1.0, tau=None):
    return mix(*[(i * step, bell(nt, ring, tau, level)) for i, nt in enumerate(notes)])


def sparkle(seconds, count, seed, low=2600, high=5200):
    rnd = random.Random(seed)
    tracks = []
    for _ in range(count):
        f = rnd.uniform(low, high)
        tracks.append((rnd.uniform(0, seconds * 0.8), bell(f, 0.18, 0.04, rnd.uniform(0.15, 0.35))))
    return mix(*tracks)


def s_new_best():
    melody = arpeggio(["C5", "E5", "G5", "C6"], 0.09, 0.7)
    chord = mix((0.36, bell("E5", 0.8, 0.3, 0.5)), (0.36, bell("G5", 0.8, 0.3, 0.5)))
    return normalize(mix((0, melody), (0, chord), (0.3, sparkle(0.7, 10, 3))), 0.8)


def s_new_record():
    melody = arpeggio(["G4", "C5", "E5", "G5", "C6", "E6"], 0.075, 0.8)
    chord = mix(*[(0.45, bell(nt, 1.0, 0.4, 0.45)) for nt in ("C5", "E5", "G5", "C6")])
    return normalize(mix((0, melody), (0, chord), (0.25, sparkle(1.0, 18, 5))), 0.8)


def s_frozen():
    n = int(0.7 * RATE)
    air = shape(highpass(noise(0.7, 11), 3000), env_adsr(n, 0.05, 0.2, 0.4, 0.35))
    shimmer = sparkle(0.6, 16, 13, 3000, 6500)
    crack = shape(highpass(noise(0.03, 17), 1500), env_exp(int(0.03 * RATE), 0.0005, 0.006))
    return normalize(mix((0, gain(air, 0.25)), (0.02, shimmer), (0, gain(crack, 0.6))), 0.6)


CLEAR_NOTES = ["C5", "D5", "E5", "G5", "A5", "C6"]


def s_clear(level):
    """Clear chimes: the same two-note bell, one step up the scale per combo level."""
    root = note_freq(CLEAR_NOTES[level - 1])
    first = bell(root, 0.5, 0.14)
    second = bell(root * 1.5, 0.55, 0.16, 0.8)
    whoosh = shape(lowpass(noise(0.25, 20 + level), lambda p: 600 + 3000 * p),
                   env_adsr(int(0.25 * RATE), 0.15, 0.05, 0.5, 0.05))
    return normalize(mix((0, gain(whoosh, 0.2)), (0.03, first), (0.1, second)), 0.7)


def s_wind():
    n = int(0.9 * RATE)
    gust = lowpass(noise(0.9, 31), lambda p: 300 + 1500 * math.sin(math.pi * p))
    return normalize(shape(gust, env_adsr(n, 0.35, 0.2, 0.7, 0.35)), 0.6)


def s_user_move():
    n = int(0.14 * RATE)
    swish = shape(lowpass(highpass(noise(0.14, 41), 400), lambda p: 2500 - 1500 * p), env_adsr(n, 0.02, 0.05, 0.6, 0.07))
    body = tone(300, 0.14, ((1, 1.0),), env_exp(n, 0.003, 0.04), glide_to=220)
    return normalize(mix((0, swish), (0, gain(body, 0.4))), 0.45)


def s_to_stone():
    n = int(0.45 * RATE)
    thud = tone(130, 0.45, ((1, 1.0), (2, 0.25)), env_exp(n, 0.002, 0.09), glide_to=55)
    grit = shape(lowpass(noise(0.3, 51), 1200), env_exp(int(0.3 * RATE), 0.001, 0.06))
    return normalize(mix((0, thud), (0.005, gain(grit, 0.7))), 0.7)


def s_thunder():
    n = int(1.4 * RATE)
    crack = shape(highpass(noise(0.12, 61), 800), env_exp(int(0.12 * RATE), 0.0005, 0.03))
    rumble = shape(lowpass(noise(1.4, 62), lambda p: 400 - 300 * p), env_adsr(n, 0.04, 0.3, 0.6, 0.9))
    rumble = [x * (0.75 + 0.25 * math.sin(TAU * 7 * i / RATE)) for i, x in enumerate(rumble)]
    return normalize(mix((0, gain(crack, 0.8)), (0.02, gain(rumble, 2.5))), 0.8)


def s_ok():
    return normalize(mix((0, bell("E5", 0.2, 0.06)), (0.07, bell("A5", 0.3, 0.09))), 0.5)


def soft_note(nt, seconds, level=1.0):
    n = int(round(seconds * RATE))
    return gain(tone(note_freq(nt), seconds, SOFT_SQUARE, env_adsr(n, 0.01, 0.08, 0.6, 0.12), vibrato=0.004), level)


def s_game_over_short():
    notes = [("G4", 0.0), ("E4", 0.22), ("C4", 0.44), ("B3", 0.66)]
    tracks = [(t, soft_note(nt, 0.26 if i < 3 else 0.6, 0.8)) for i, (nt, t) in enumerate(notes)]
    return normalize(mix(*tracks), 0.45)  # sustained square notes sound loud: kept lower


def s_game_over_long():
    n = int(1.6 * RATE)
    chord = mix(*[(0, tone(note_freq(nt), 1.6, PAD, env_adsr(n, 0.15, 0.4, 0.6, 0.8))) for nt in ("A3", "C4", "E4")])
    fall = mix((0.0, bell("E5", 0.5, 0.15, 0.5)), (0.25, bell("C5", 0.5, 0.15, 0.5)), (0.5, bell("A4", 0.9, 0.3, 0.5)))
    return normalize(mix((0, gain(chord, 0.5)), (0.05, fall)), 0.7)


EFFECT_STEPS = {
    "effectGood": (["E5", "G5"], 0),
    "effectGreat": (["E5", "G5", "C6"], 0),
    "effectExcellent": (["C5", "E5", "G5", "C6"], 6),
    "effectAmazing": (["C5", "E5", "G5", "C6", "E6"], 10),
    "effectPerfect": (["C5", "E5", "G5", "C6", "E6", "G6"], 16),
}


def s_effect(name):
    notes, sparks = EFFECT_STEPS[name]
    step = 0.07
    run = arpeggio(notes, step, 0.55, tau=0.16)
    tracks = [(0, run)]
    end = step * (len(notes) - 1)
    if len(notes) >= 4:
        tracks += [(end, bell(nt, 0.7, 0.25, 0.35)) for nt in notes[-3:]]
    if sparks:
        tracks.append((end * 0.6, sparkle(0.6, sparks, len(notes))))
    return normalize(mix(*tracks), 0.75)


def s_count_down():
    n = int(0.14 * RATE)
    return normalize(tone(880, 0.14, ((1, 1.0), (2, 0.2), (3, 0.05)), env_adsr(n, 0.003, 0.03, 0.5, 0.08)), 0.5)


def s_block_up():
    n = int(0.22 * RATE)
    push = tone(150, 0.22, SOFT_SQUARE, env_adsr(n, 0.02, 0.08, 0.5, 0.1), glide_to=260)
    air = shape(lowpass(noise(0.22, 71), lambda p: 500 + 1500 * p), env_adsr(n, 0.08, 0.05, 0.6, 0.08))
    return normalize(mix((0, push), (0, gain(air, 0.3))), 0.3)  # heard after every move


# ---------------------------------------------------------------- the music loop

BPM = 90
SAMPLES_PER_BEAT = RATE * 60 // BPM  # 14700: a whole number, so the loop has no rounding
BARS = 8
LOOP_SAMPLES = SAMPLES_PER_BEAT * 4 * BARS

# A calm night theme: Am - F - C - G, twice; the second time the melody answers higher.
CHORDS = [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")] * 2
BASS = ["A2", "F2", "C3", "G2"] * 2
ARP_PATTERN = [0, 1, 2, 1, 2, 1, 0, 1]  # eighth notes over the chord
MELODY = [  # (bar, beat, note, beats)
    (0, 0, "E5", 1.5), (0, 1.5, "D5", 0.5), (0, 2, "C5", 2),
    (1, 0, "A4", 1.5), (1, 1.5, "C5", 0.5), (1, 2, "F5", 2),
    (2, 0, "E5", 1), (2, 1, "G5", 1), (2, 2, "C5", 2),
    (3, 0, "B4", 1.5), (3, 1.5, "C5", 0.5), (3, 2, "D5", 2),
    (4, 0, "E5", 1.5), (4, 1.5, "G5", 0.5), (4, 2, "A5", 2),
    (5, 0, "C6", 1.5), (5, 1.5, "A5", 0.5), (5, 2, "F5", 2),
    (6, 0, "G5", 1), (6, 1, "E5", 1), (6, 2, "C5", 2),
    (7, 0, "D5", 1.5), (7, 1.5, "B4", 0.5), (7, 2, "G4", 2),
]


def add_circular(loop, start, samples):
    n = len(loop)
    for i, x in enumerate(samples):
        loop[(start + i) % n] += x


def s_music():
    loop = [0.0] * LOOP_SAMPLES
    beat = SAMPLES_PER_BEAT
    bar_seconds = 4 * beat / RATE
    for bar, chord in enumerate(CHORDS):
        start = bar * 4 * beat
        n = int(bar_seconds * 1.25 * RATE)  # the pad overlaps into the next bar
        pad_env = env_adsr(n, 0.6, 0.8, 0.7, 1.2)
        for nt in chord:
            add_circular(loop, start, gain(tone(note_freq(nt), n / RATE, PAD, pad_env, vibrato=0.002), 0.10))
        bass_n = int(bar_seconds * RATE)
        add_circular(loop, start, gain(tone(note_freq(BASS[bar]), bass_n / RATE, ((1, 1.0), (2, 0.2)),
                                            env_adsr(bass_n, 0.02, 0.5, 0.6, 0.4)), 0.22))
        for k, idx in enumerate(ARP_PATTERN):
            f = note_freq(chord[idx]) * 2
            m = int(0.45 * RATE)
            pluck = tone(f, m / RATE, PLUCK, env_exp(m, 0.003, 0.12))
            add_circular(loop, start + k * beat // 2, gain(pluck, 0.07))
    for bar, b, nt, length in MELODY:
        start = bar * 4 * beat + int(b * beat)
        m = int((length * beat / RATE + 0.5) * RATE)
        voice = tone(note_freq(nt), m / RATE, BELL, env_exp(m, 0.006, 0.25 + 0.12 * length))
        add_circular(loop, start, gain(voice, 0.16))
    # A soft sparkle now and then, like a shooting star.
    rnd = random.Random(99)
    for bar in (1, 3, 5, 7):
        start = bar * 4 * beat + rnd.randrange(0, 2 * beat)
        add_circular(loop, start, gain(sparkle(0.8, 6, bar, 2500, 4200), 0.12))
    return normalize(loop, 0.6)


# ---------------------------------------------------------------- output

SOUNDS = {
    "bg": s_music,
    "numChange": s_num_change,
    "sound_ButtonDown": s_button_down,
    "newBest": s_new_best,
    "newRecord": s_new_record,
    "frozen": s_frozen,
    "wind": s_wind,
    "userMove": s_user_move,
    "toStone": s_to_stone,
    "thunder": s_thunder,
    "ok": s_ok,
    "game_over": s_game_over_short,
    "gameOver": s_game_over_long,
    "countDown": s_count_down,
    "blockUp": s_block_up,
}
for _level in range(1, 7):
    SOUNDS[f"clear_{_level}"] = (lambda lv: lambda: s_clear(lv))(_level)
for _name in EFFECT_STEPS:
    SOUNDS[_name] = (lambda nm: lambda: s_effect(nm))(_name)


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for x in samples:
            frames += struct.pack("<h", max(-32767, min(32767, int(round(x * 32767)))))
        w.writeframes(bytes(frames))


def encode_ogg(wav_path, ogg_path, quality):
    # -R fixes the Ogg stream serial, so remaking an unchanged sound gives the same bytes.
    subprocess.run(["sox", "-q", "-R", wav_path, "-C", str(quality), ogg_path], check=True)


def ogg_samples(path):
    """Total samples of an Ogg Vorbis file: the granule position of its last page."""
    data = open(path, "rb").read()
    at = data.rfind(b"OggS")
    return struct.unpack_from("<q", data, at + 6)[0]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    parser.add_argument("--wav", action="store_true", help="write WAV even when sox is there")
    parser.add_argument("--only", nargs="*", help="names to make (default: all)")
    args = parser.parse_args()

    use_ogg = not args.wav and shutil.which("sox") is not None
    if not args.wav and not use_ogg:
        print("sox not found: writing WAV (apt-get install sox for smaller Ogg files)", file=sys.stderr)
    os.makedirs(args.out, exist_ok=True)
    names = args.only or list(SOUNDS)
    total = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            if name not in SOUNDS:
                sys.exit(f"unknown sound {name}")
            samples = SOUNDS[name]()
            if name != "bg":
                samples = fade_edges(samples)
            for ext in (".wav", ".ogg"):  # one file per sound, whichever format
                stale = os.path.join(args.out, name + ext)
                if os.path.exists(stale):
                    os.remove(stale)
            wav_path = os.path.join(tmp if use_ogg else args.out, name + ".wav")
            write_wav(wav_path, samples)
            out_path = wav_path
            if use_ogg:
                out_path = os.path.join(args.out, name + ".ogg")
                encode_ogg(wav_path, out_path, 4 if name == "bg" else 3)
                got = ogg_samples(out_path)
                if got != len(samples):
                    sys.exit(f"{name}: encoded {got} samples, made {len(samples)}")
            size = os.path.getsize(out_path)
            total += size
            print(f"{name:18s} {len(samples) / RATE:6.2f} s {size / 1024:7.1f} KiB")
    print(f"{'total':18s} {'':8s} {total / 1024:7.1f} KiB")
    if "bg" in names:
        print(f"bg loops every {LOOP_SAMPLES} samples ({BARS} bars at {BPM} bpm)")


if __name__ == "__main__":
    main()
