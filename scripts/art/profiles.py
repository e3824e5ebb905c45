"""The profiles' bundles: the trophy icons, and the sweep celebrations with their previews."""

import json

import things
from numerals import numeral
from svg import *

BUNDLES = ASSETS / "server/bundles"
METALS = (across("#7a4a22", "#e3a36b", "#b8733a", "#7a4a22"),
          across("#7d8a99", "#f4f8fc", "#b9c4d0", "#7d8a99"),
          across(GOLD_DARK, GOLD_LIGHT, GOLD, GOLD_DARK))


def _heart():
    return inked(path("M0 14C-18 2-20-12-10-16C-4-18 0-14 0-9C0-14 4-18 10-16C20-12 18 2 0 14Z", RED))


def _seven():
    return group(circle(0, 0, 17, CREAM), numeral(7, RED))


LADDERS = {"fedelta": _heart, "tresk": lambda: at(0, 0, things._broom(), scale=0.32), "settebello": _seven}


def _trophy(metal, badge, rank):
    cup = group(
        mirrored(tube("M30-38H50Q52-2 20 2", metal, 7, edge_width=4)),
        inked(path("M-7 12H7L12 38H-12Z", metal),
              path("M-34-52H34C38-4 20 16 0 18C-20 16-38-4-34-52Z", metal),
              rect(-30, 36, 60, 20, lit(WALNUT), 5), width=4),
        at(0, -22, badge()))
    stars = [at(-16 * (rank - 1) + 32 * i / max(rank - 1, 1) if rank > 1 else 0, 46,
                star(5, 7, 3, GOLD_LIGHT)) for i in range(rank)]
    return group(cup, *stars)


# Id, the words it shows, its picture and the colours of its burst.
CELEBRATIONS = (
    (0, "Celebration_Sweep", "sweep", ("#f7b928", "#d63a32", "#2f9e55", "#2b6cc4", "#fff6e0")),
    (1, "Celebration_Fireworks", "star", ("#f7b928", "#d63a32", "#2b6cc4", "#ffffff")),
    (2, "Celebration_Confetti", "gift", ("#d63a32", "#2f9e55", "#8646b8", "#f7b928", "#2b6cc4")),
    (3, "Celebration_Crown", "crown", ("#f7b928", "#ffe58a", "#fff6e0")),
)


def _preview(picture, colours):
    rays = [line(f"M64 64L{64 + 60 * c} {64 + 60 * s}", colour, 6)
            for (c, s), colour in zip(((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7),
                                       (0, -1), (0.7, -0.7)), colours * 2)]
    return group(rect(4, 4, 120, 120, FELT, r=22), *rays, at(64, 64, things._things()[picture], scale=0.62))


def make():
    for ladder, badge in LADDERS.items():
        for rank, metal in enumerate(METALS, start=1):
            save(f"server/bundles/trophies/{ladder}_{rank}", 128, 128, at(64, 70, _trophy(metal, badge, rank)))
    animations = []
    for treskId, words, picture, colours in CELEBRATIONS:
        save(f"server/bundles/celebration_previews/{treskId}", 128, 128, _preview(picture, colours))
        animations.append({"treskId": treskId, "words": words, "icon": f"ui/things/{picture}",
                           "colors": list(colours)})
    folder = BUNDLES / "celebrations"
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "Celebrations.json").write_text(json.dumps({"celebrations": animations}, indent=1) + "\n")
