"""The chat's bundles: the phrase packs, the emoji packs and the frames of the animated emojis."""

import json
import math

from svg import *

BUNDLES = ASSETS / "server/bundles"
EMOJIS = "chatpacks"

SMILES = "😀 😄 😂 🤣 😊 😍 😘 😎 🤔 😮 😢 😭 😡 🥳 😴 🤗".split()
# The sweep, the settebello, the primiera, a full deck, and the room around them.
CARDS = ["🧹", "match/cards/26", "👑", "match/cards/stack_large", "🃏", "🍀", "💰", "🏆", "🍷", "☕"]


def _frames(number, draw, count=4):
    names = []
    for frame in range(count):
        name = f"{EMOJIS}/{number}_{frame}"
        save(f"server/bundles/{name}", 128, 128, draw(frame / count))
        names.append(name)
    return names


def _balloon(t):
    y = 58 + 6 * math.sin(t * 2 * math.pi)
    return group(line(f"M64 {y + 34}Q58 {y + 52} 66 118", INK, 3),
                 inked(ellipse(64, y, 30, 36, RED)), ellipse(54, y - 14, 8, 12, light(RED, 0.6)))


def _twinkle(t):
    size = 1 + 0.25 * math.sin(t * 2 * math.pi)
    return at(64, 64, inked(star(5, 46 * size, 20 * size, GOLD)))


def _confetti(t):
    colours = (RED, BLUE, GREEN, GOLD, PURPLE)
    bits = [circle(64 + 44 * math.cos(a), 64 + 44 * math.sin(a) + 12 * t, 8, colours[i % 5])
            for i, a in enumerate(k * math.pi / 4 + t * math.pi / 2 for k in range(8))]
    return group(*bits)


def _heart(t):
    size = 1 + 0.18 * abs(math.sin(t * 2 * math.pi))
    return at(64, 66, inked(path("M0 34C-40 8-44-22-22-30C-10-34 0-26 0-16C0-26 10-34 22-30"
                                 "C44-22 40 8 0 34Z", RED)), scale=1.5 * size)


def _fireworks(t):
    r = 12 + 44 * t
    return group(*(line(f"M{64 + r * 0.4 * math.cos(a)} {64 + r * 0.4 * math.sin(a)}"
                        f"L{64 + r * math.cos(a)} {64 + r * math.sin(a)}",
                        (GOLD, RED, BLUE)[k % 3], 6) for k, a in
                   enumerate(k * math.pi / 6 for k in range(12))))


def _cup(t):
    return group(inked(path("M36 24H92V50C92 72 78 84 64 84C50 84 36 72 36 50Z", GOLD)),
                 inked(rect(52, 84, 24, 14, GOLD_DARK), rect(40, 98, 48, 12, WALNUT, r=3)),
                 at(44 + 40 * t, 40, sparkle(18)))


def _crown(t):
    return group(inked(path("M22 92L16 36L44 60L64 26L84 60L112 36L106 92Z", GOLD)),
                 inked(rect(22, 92, 84, 14, GOLD_DARK, r=3)),
                 circle(64, 70, 8, RED), at(30 + 68 * t, 44, sparkle(22)))


def _coin(t):
    width = max(6, 44 * abs(math.cos(t * math.pi)))
    return inked(ellipse(64, 64, width, 44, GOLD), ellipse(64, 64, width * 0.7, 32, GOLD_LIGHT))


FESTA = [(_balloon, "normal"), (_twinkle, "normal"), (_confetti, "normal"), (_heart, "normal"),
         (_fireworks, "normal"), (_cup, "normal"), (_crown, "legendary"), (_coin, "legendary")]


def _emoji(number, sprite, rarity="normal", sheet=None, loops=2, pause=1.0):
    return {"id": number, "sprite": sprite, "spriteSheet": sheet or [],
            "animationParams": {"animationFrameTime": 0.12, "numberOfLoops": loops,
                                "animationPauseTime": pause},
            "emojiPrefab": {"animatedEmojiId": number, "preferredHeight": 96},
            "rarity": rarity, "sendEnabled": True}


def _write(bundle, name, content):
    folder = BUNDLES / bundle
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.json").write_text(json.dumps(content, ensure_ascii=False, indent=1) + "\n")


def make():
    festa = []
    for index, (draw, rarity) in enumerate(FESTA):
        number = 501 + index
        frames = _frames(number, draw)
        festa.append(_emoji(number, frames[0], rarity, frames))
    packs = [
        {"id": "Sorrisi", "displayName": "Sorrisi", "isFree": True,
         "contents": [_emoji(301 + i, e) for i, e in enumerate(SMILES)]},
        {"id": "emoji.Carte", "displayName": "Carte", "isFree": False,
         "contents": [_emoji(401 + i, e) for i, e in enumerate(CARDS)]},
        {"id": "emoji.Festa", "displayName": "Festa", "isFree": False, "contents": festa},
        {"id": "emoji.Re di denari", "displayName": "Re di denari", "isFree": False,
         "contents": [_emoji(601, "match/cards/29", "legendary")]},
    ]
    _write(EMOJIS, "ChatPacks", {"emojiPacks": packs})
    _write("classici", "Classici", {"kind": "text", "id": "Classici", "displayName": "Classici",
                                    "isFree": True,
                                    "contents": [{"id": i, "phrase": f"Chat_Phrase_{i}"}
                                                 for i in range(1, 13)]})
    _write("sfotto", "emoji.Sfottò", {"kind": "text", "id": "emoji.Sfottò",
                                      "displayName": "Sfottò", "isFree": False,
                                      "contents": [{"id": i, "phrase": f"Chat_Phrase_{i}"}
                                                   for i in range(21, 31)]})
