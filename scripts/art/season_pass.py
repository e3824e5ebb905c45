"""The season pass: each season's bundle (its header, the golden ticket, the golden chest and the
names of its pictures), and the two trophies of a season."""

import json

import cards
import profiles
import suits
import things
from svg import *

BUNDLES = ASSETS / "server/bundles"
# Each season's header: the sky behind the cards, its ribbon, and what the fan of cards shows.
SEASONS = {"seasonpass_a": ("#1f7a4c", "#0e4d2f", "#f7b928", "sevens"),
           "seasonpass_b": ("#8a2d3b", "#4f1420", "#ffe58a", "king_of_cups")}
KING_OF_CUPS = 19
PREVIEWS = {"coins": "ui/things/coins", "tokens": "ui/things/tokens", "emoji": "ui/things/star",
            "animation": "ui/things/sweep", "trophy": "ui/things/trophy", "chest": "ui/things/chest"}


def _fan_card(i, *picture):
    return at(360 + 70 * (i - 2), 250, rect(-46, -150, 92, 140, CREAM, 12, stroke=INK, stroke_width=4),
              at(0, -80, *picture, scale=0.5), turn=12 * (i - 2))


def _sevens():
    """The Golden Seven's: five cards, each with the golden seven on it."""
    return "".join(_fan_card(i, things._things()["gold_seven"]) for i in range(5))


def _king_of_cups():
    """The King of Cups': the king himself, rising from the ribbon in a glow before four cards of
    cups, his crown and his cup low enough to stay clear of the title that the pass's screen lays
    over the middle of the header."""
    cup_card = things._card(things._emblem_card(at(0, 0, suits.cup(), scale=2.5)), turn=8, scale=0.35)
    king = cards.face(cards.CLASSIC, KING_OF_CUPS)
    return group(
        "".join(_fan_card(i, cup_card) for i in (0, 4, 1, 3)),
        at(360, 200, circle(0, 0, 150, halo(GOLD_LIGHT, 0.6)),
           around(16, path("M0 0L-10-170H10Z", GOLD_LIGHT, opacity=0.16))),
        clipped(rect(0, 0, 720, 262),
                at(360, 160, at(4, 6, rect(-60, 0, 120, 192, "#000000", 14, opacity=0.3)),
                   at(-60, 0, king, scale=0.6))))


def _header(sky, deep, ribbon, fan):
    return group(
        rect(0, 0, 720, 300, down(sky, deep)),
        "".join(at(x, y, sparkle(s, GOLD_LIGHT, opacity=0.7))
                for x, y, s in ((60, 50, 14), (650, 70, 18), (120, 210, 10), (600, 220, 12))),
        {"sevens": _sevens, "king_of_cups": _king_of_cups}[fan](),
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
