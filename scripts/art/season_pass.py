"""The season pass: each season's bundle (its header, the golden ticket, the golden chest and the
names of its pictures), and the two trophies of a season."""

import json

import profiles
import things
from svg import *

BUNDLES = ASSETS / "server/bundles"
# Each season's header: the sky behind the cards, and its ribbon.
SEASONS = {"seasonpass_a": ("#1f7a4c", "#0e4d2f", "#f7b928"), "seasonpass_b": ("#8a2d3b", "#4f1420", "#ffe58a")}
PREVIEWS = {"coins": "ui/things/coins", "tokens": "ui/things/tokens", "emoji": "ui/things/star",
            "animation": "ui/things/sweep", "trophy": "ui/things/trophy", "chest": "ui/things/chest"}


def _header(sky, deep, ribbon):
    fan = "".join(
        at(360 + 70 * (i - 2), 250, rect(-46, -150, 92, 140, CREAM, 12, stroke=INK, stroke_width=4),
           at(0, -80, things._things()["gold_seven"], scale=0.5), turn=12 * (i - 2))
        for i in range(5))
    return group(
        rect(0, 0, 720, 300, down(sky, deep)),
        "".join(at(x, y, sparkle(s, GOLD_LIGHT, opacity=0.7))
                for x, y, s in ((60, 50, 14), (650, 70, 18), (120, 210, 10), (600, 220, 12))),
        fan,
        rect(0, 262, 720, 38, ribbon, opacity=0.9),
    )


def _ticket():
    gold = down(GOLD_LIGHT, GOLD, GOLD_DARK)
    return group(
        inked(path("M-54-30H54V-12Q42-12 42 0Q42 12 54 12V30H-54V12Q-42 12-42 0Q-42-12-54-12Z", gold),
              width=4),
        line("M-24-22V22", GOLD_DARK, 3, stroke_dasharray="5 5"),
        at(12, 0, star(5, 16, 7, WHITE, stroke=GOLD_DARK, stroke_width=2)),
    )


def _gold_chest(opened):
    return group(things._chest(opened), at(0, 26, star(5, 12, 5, GOLD_LIGHT, stroke=INK, stroke_width=2)))


def _season_badge():
    return star(5, 16, 7, WHITE, stroke=INK, stroke_width=2)


def make():
    for bundle, colours in SEASONS.items():
        save(f"server/bundles/{bundle}/background", 720, 300, _header(*colours))
        save(f"server/bundles/{bundle}/ticket", 128, 128, at(64, 64, _ticket()))
        save(f"server/bundles/{bundle}/chest_gold", 128, 128, at(64, 64, _gold_chest(False)))
        save(f"server/bundles/{bundle}/chest_gold_open", 128, 128, at(64, 64, _gold_chest(True)))
        graphics = {
            "background": f"{bundle}/background",
            "tableTicket": f"{bundle}/ticket",
            "chestPreviews": dict(PREVIEWS, tickets=f"{bundle}/ticket"),
            "chests": [
                {"name": "chest_free", "closed": "ui/things/chest", "opened": "ui/things/chest_open"},
                {"name": "chest_gold", "closed": f"{bundle}/chest_gold", "opened": f"{bundle}/chest_gold_open"},
            ],
        }
        (BUNDLES / bundle / f"{bundle}.json").write_text(json.dumps(graphics, indent=1) + "\n")
    for name, metal in (("stagione_argento", profiles.METALS[1]), ("stagione_oro", profiles.METALS[2])):
        save(f"server/bundles/trophies/{name}", 128, 128,
             at(64, 70, profiles._trophy(metal, _season_badge, 1)))
