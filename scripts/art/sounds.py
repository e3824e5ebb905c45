"""Synthesizes the sounds and the music loop, and encodes them with oggenc."""

import math
import random
import struct
import subprocess

from svg import ASSETS

RATE = 32000
TAU = 2 * math.pi


def pitch(note):
    """The frequency of a MIDI note number."""
    return 440 * 2**((note - 69) / 12)


def partials(frequency, seconds, overtones):
    """Decaying sines; an overtone is (ratio, level, decay per second)."""
    count = int(seconds * RATE)
    samples = [0.0] * count
    for ratio, level, decay in overtones:
        step, fade = TAU * frequency * ratio / RATE, math.exp(-decay / RATE)
        if step >= math.pi:
            continue
        for index in range(count):
            samples[index] += level * math.sin(step * index)
            level *= fade
    return [
        sample * min(1, index / 60, (count - index) / 600) for index, sample in enumerate(samples)
    ]


def bell(note, seconds=0.9):
    return partials(pitch(note), seconds, ((1, 1, 5), (2, 0.3, 8), (4.01, 0.12, 14)))


def string(note, seconds=1.4):
    return partials(pitch(note), seconds,
                    [(n, abs(math.sin(n * 0.7)) / n**1.4, 2.2 + 1.5 * n) for n in range(1, 8)])


def clink(note):
    return partials(pitch(note), 0.3, ((1, 1, 18), (1.51, 0.5, 24), (2.76, 0.3, 34)))


def knock(frequency):
    return partials(frequency, 0.12, ((1, 1, 48), (2.3, 0.3, 80)))


def swish(seconds, brightness, peak=0.4):
    """Card on felt: filtered noise that swells until `peak` of its length, then dies away."""
    dice, count = random.Random(1), int(seconds * RATE)
    samples, smooth, smoother, rumble = [], 0.0, 0.0, 0.0
    for index in range(count):
        smooth += brightness * (dice.uniform(-1, 1) - smooth)
        smoother += brightness * (smooth - smoother)
        rumble += 0.06 * (smoother - rumble)
        t = index / count
        samples.append((smoother - rumble) * 2.5 * (t / peak if t < peak else
                                                    (1 - t) / (1 - peak))**2)
    return samples


def mixed(events, loop=None):
    """Adds up (start in seconds, gain, samples). With `loop` seconds, tails wrap to the start."""
    length = int(loop * RATE) if loop else max(
        int(start * RATE) + len(samples) for start, _, samples in events)
    out = [0.0] * length
    for start, gain, samples in events:
        for index, sample in enumerate(samples, int(start * RATE)):
            out[index % length] += gain * sample
    return out


def run(voice, notes, gap, start=0.0, gain=1.0):
    return [(start + index * gap, gain, voice(note)) for index, note in enumerate(notes)]


def waltz():
    """Sixteen bars of a slow waltz for guitar and mandolin, twice: the mandolin joins for the second."""
    beat = 0.56
    chords = {
        "C": (48, 55, 60, 64),
        "G": (43, 55, 59, 65),
        "F": (41, 57, 60, 65),
        "a": (45, 57, 60, 64),
        "d": (50, 57, 62, 65)
    }
    harmony = "CCGGGGCCaaFdCGCC"
    tune = (((76, 2), (79, 1)), ((76, 1), (74, 1), (72, 1)), ((74, 3), ),
            ((71, 1), (72, 1), (74, 1)), ((77, 2), (79, 1)), ((77, 1), (76, 1), (74, 1)),
            ((76, 3), ), ((72, 1), (74, 1), (76, 1)), ((81, 2), (79, 1)), ((76, 2), (72, 1)),
            ((77, 2), (81, 1)), ((77, 1), (76, 1),
                                 (74, 1)), ((76, 2), (79, 1)), ((74, 2), (71, 1)), ((72, 3), ), ())
    voices = {note: string(note) for note in range(41, 82)}
    events = []
    for bar in range(32):
        time, (bass, *chord) = bar * 3 * beat, chords[harmony[bar % 16]]
        events.append((time, 0.9, voices[bass]))
        for offset in (1, 2):
            events += run(voices.get, chord, 0.018, time + offset * beat, 0.2)
        for note, beats in tune[bar % 16]:
            if bar < 16:
                events.append((time, 0.6, voices[note - 12]))
            else:
                picks = 1 if beats == 1 else beats * 6 - 3
                events += [(time + pick * beat / 6, 0.34 if pick == 0 else 0.15 * 0.93**pick,
                            voices[note]) for pick in range(picks)]
            time += beats * beat
    dry = mixed(events, 96 * beat)
    return mixed([(0, 1, dry), (0.11, 0.2, dry), (0.23, 0.11, dry)], 96 * beat)


def write(name, peak, samples):
    gain = 32767 * peak / max(map(abs, samples))
    file = ASSETS / f"{name}.ogg"
    file.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run([
        "oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={RATE}", "--quality=1",
        "--serial=1", "-o", file, "-"
    ],
                   input=struct.pack(f"<{len(samples)}h",
                                     *(int(sample * gain) for sample in samples)),
                   check=True)


def make():
    effects = {
        "match/sounds/deal": (0.35, [(0, 1, swish(0.13, 0.5))]),
        "match/sounds/flip": (0.3, [(0, 1, swish(0.07, 0.65, 0.7)), (0.05, 0.25, knock(420))]),
        "match/sounds/shuffle": (0.35, [
            (0.034 * index, 0.5 + index % 3 * 0.2, swish(0.05, 0.55, 0.2)) for index in range(18)
        ]),
        "match/sounds/play": (0.55, [(0, 0.7, swish(0.09, 0.45, 0.75)), (0.06, 1, knock(170))]),
        "match/sounds/capture":
        (0.5, [(0, 0.9, swish(0.24, 0.35))] + run(string, (67, 72), 0.08, 0.08, 0.6)),
        "match/sounds/sweep":
        (0.7, [(0, 1.4, swish(0.4, 0.4, 0.6))] + run(bell, (72, 76, 79, 84, 88, 91), 0.065, 0.1) +
         run(string, (48, 60, 67), 0.02, 0.42)),
        "match/sounds/gold_seven":
        (0.55, run(bell, (84, 91, 88, 96), 0.08) + run(clink, (98, 103), 0.1, 0.25, 0.3)),
        "match/sounds/turn": (0.3, run(bell, (79, 84), 0.1)),
        "match/sounds/win":
        (0.7, run(string, (60, 64, 67, 72, 67, 72), 0.13) +
         run(string, (48, 60, 67, 72, 76), 0.02, 0.84) + run(bell,
                                                             (84, 88, 91, 96), 0.09, 0.84, 0.45)),
        "match/sounds/lose":
        (0.45, run(string, (64, 62, 60, 59), 0.24) + run(string, (45, 52, 57, 60), 0.04, 1.0, 0.8)),
        "ui/sounds/tap": (0.35, [(0, 1, knock(620))]),
        "ui/sounds/tick": (0.25, [(0, 1, knock(1250))]),
        "ui/sounds/popup": (0.25, [(0, 1, swish(0.16, 0.22, 0.6)), (0.09, 0.4, knock(520))]),
        "ui/sounds/error": (0.4, run(knock, (240, 180), 0.12)),
        "ui/sounds/coin": (0.35, run(clink, (95, 100), 0.055)),
        "ui/sounds/coins": (0.45, run(clink, (95, 100, 97, 102, 95, 99, 104, 100, 102), 0.062)),
        "ui/sounds/tombolaMarked": (0.3, run(bell, (84, 88), 0.05)),
        "ui/sounds/tombolaBlinking": (0.2, run(clink, (100,), 0.05)),
        "ui/sounds/tombolaPrizeOther": (0.4, run(bell, (76, 79, 84), 0.07)),
        "ui/sounds/reward":
        (0.6, run(bell, (72, 79, 76, 84, 88), 0.09) + run(string, (48, 55, 64), 0.02, 0.27)),
    }
    for name, (peak, events) in effects.items():
        write(name, peak, mixed(events))
    write("app/sounds/music", 0.35, waltz())
