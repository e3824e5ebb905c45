"""The club divisions' bundle: a crest, a chest and a booster for each division, the emblem frames,
the championship's medals, its prison and the bars of a round's board, with "divisions.json"
naming them."""

import json

from leagues import chest
from svg import *

# Division D to A, and the championship: body, edge, shine, and the letter on the crest.
DIVISIONS = [
    ("#d08a4c", "#8a4f22", "#f3c08e", "D"),
    ("#c4ccd6", "#6f7c8c", "#f2f5f9", "C"),
    (GOLD, GOLD_DARK, GOLD_LIGHT, "B"),
    ("#2fb3a0", "#17685c", "#a6eee2", "A"),
    (PURPLE, "#4d2470", "#d6b4f0", ""),
]
SHIELD = "M100 14L176 40Q178 128 100 190Q22 128 24 40Z"
FOLDER = "server/bundles/divisions"


def _letter(text, colour):
    return tag("text", text, x=100, y=128, font_size=72, font_weight="bold",
               font_family="sans-serif", text_anchor="middle", fill=colour, stroke=INK,
               stroke_width=3, paint_order="stroke")


def _crest(base, edge, shine, letter):
    crown = "" if letter else at(100, 70, inked(
        path("M-44 22L-32 -18L-12 6L0 -28L12 6L32 -18L44 22Z", lit(GOLD)), width=4))
    stars = "" if letter else "".join(
        at(100 + dx, 142, star(5, 13, 6, down(WHITE, GOLD_LIGHT))) for dx in (-32, 0, 32))
    return group(
        ellipse(100, 194, 58, 6, "#000000", opacity=0.2),
        inked(path(SHIELD, down(shine, base, edge, span=(14, 190))), width=5),
        path("M100 30L160 50Q160 120 100 170Q40 120 40 50Z", "none", stroke=light(shine, 0.4),
             stroke_width=4, opacity=0.7),
        _letter(letter, CREAM) if letter else "",
        crown, stars,
        path("M52 44Q100 30 148 44L146 60Q100 48 54 60Z", WHITE, opacity=0.22),
    )


def _booster(base, edge, shine):
    bolt = "M46 6L18 54L40 54L30 94L70 38L46 38L58 6Z"
    return group(inked(circle(50, 50, 44, down(shine, base, edge)), width=4),
                 inked(path(bolt, lit(GOLD)), width=3))


def _booster_mark(times, base, edge, shine):
    """The booster of the store and of the table chooser: its bolt, with how many times it counts."""
    return group(_booster(base, edge, shine),
                 inked(circle(76, 76, 22, down(WHITE, CREAM)), width=3),
                 tag("text", f"x{times}", x=76, y=84, font_size=24, font_weight="bold",
                     font_family="sans-serif", text_anchor="middle", fill=INK))


def _frame(base, edge, shine):
    return group(inked(circle(60, 60, 54, "none", stroke=down(shine, base, edge), stroke_width=10),
                       width=0),
                 circle(60, 60, 59, "none", stroke=INK, stroke_width=2),
                 circle(60, 60, 49, "none", stroke=INK, stroke_width=2))


def _medal(ribbon, metal):
    return group(
        inked(path("M30 4L50 4L60 40L40 40Z", ribbon), path("M70 4L90 4L80 40L60 40Z", ribbon),
              width=3),
        inked(circle(60, 70, 34, down(light(metal, 0.4), metal, dark(metal, 0.3))), width=4),
        at(60, 70, star(5, 20, 9, down(WHITE, light(metal, 0.5)))),
    )


def _prison():
    bars = "".join(rect(x, 14, 8, 76, down("#c9ccd2", "#6f7580"), 3) for x in (26, 46, 66))
    return group(inked(rect(10, 10, 80, 84, "#2a2a2e", 10), width=4), bars,
                 inked(rect(10, 46, 80, 10, "#8c929c", 3), width=2))


def make():
    entries = []
    for number_, (base, edge, shine, letter) in enumerate(DIVISIONS):
        save(f"{FOLDER}/crest_{number_}", 200, 200, _crest(base, edge, shine, letter))
        save(f"{FOLDER}/chest_{number_}", 160, 128, chest(base, edge, shine))
        save(f"{FOLDER}/booster_{number_}", 100, 100, _booster(base, edge, shine))
        save(f"{FOLDER}/frame_{number_}", 120, 120, _frame(base, edge, shine))
        entries.append({
            "name": f"division{number_}", "frameV2": f"frame_{number_}", "crest": f"crest_{number_}",
            "teamLeaderboardChest": f"chest_{number_}", "roundLeaderboardChest": f"chest_{number_}",
            "teamChestPreview": f"chest_{number_}", "booster": f"booster_{number_}",
            "teamChest": f"chest_{number_}", "customPrefabCrest": "", "customPrefabCrestOnly": ""})
    save(f"{FOLDER}/medal_0", 120, 110, _medal(RED, GOLD))
    save(f"{FOLDER}/medal_1", 120, 110, _medal(BLUE, "#c4ccd6"))
    save(f"{FOLDER}/prison", 100, 100, _prison())
    save("competitions/prison", 100, 100, _prison())
    save("competitions/booster_x2", 100, 100, _booster_mark(2, RED, "#7a1f1f", "#f5a3a3"))
    save("competitions/booster_x3", 100, 100, _booster_mark(3, BLUE, "#1d3f7a", "#a8c8f5"))
    file = ASSETS / f"{FOLDER}/divisions.json"
    file.write_text(json.dumps({
        "divisions": entries, "defaultFrameV2": "frame_0",
        "divisionScrollElementPrefab": "crest", "divisionScrollElementOnlyCrestPrefab": "crestOnly",
        "divisionPrizeChest": "chest_0", "championshipPrisonPreview": "prison",
        "defaultVanity": "medal_0", "vanities": ["medal_0", "medal_1"]}, indent=2) + "\n")
    for name, colour in (("title", GOLD_DARK), ("prison", "#2a2a2e"), ("vanity", PURPLE),
                         ("championship", "#4d2470")):
        save(f"competitions/bar_{name}", 200, 56,
             inked(rect(4, 4, 192, 48, down(light(colour, 0.2), colour, dark(colour, 0.2)), 20),
                   width=3), border=(24, 0, 24, 0))
