"""The leagues' bundles: for each league a crest, a small crest, a round frame, a chest and the frames
of its popups, with "<bundle>.json" naming them and its category's colours."""

import json

from svg import *

CATEGORIES = {
    "bronze": ("#d08a4c", "#8a4f22", "#f3c08e"),
    "silver": ("#c4ccd6", "#6f7c8c", "#f2f5f9"),
    "gold": (GOLD, GOLD_DARK, GOLD_LIGHT),
}
LEAGUES = [(0, "bronze", 1), (1, "bronze", 2), (2, "bronze", 3), (3, "silver", 1), (4, "silver", 2),
           (5, "silver", 3), (6, "gold", 1), (7, "gold", 2)]
SHIELD = "M100 14L176 40Q178 128 100 190Q22 128 24 40Z"


def _shield(base, edge, shine, tier, top):
    pips = "".join(at(100 + (i - (tier - 1) / 2) * 34, 112, star(5, 15, 6.5, down(WHITE, shine)),
                      ) for i in range(tier))
    crown = at(100, 8, inked(path("M-30 14L-22 -10L-8 6L0 -16L8 6L22 -10L30 14Z", lit(GOLD)),
                             width=3)) if top else ""
    return group(
        ellipse(100, 194, 58, 6, "#000000", opacity=0.2),
        inked(path(SHIELD, down(shine, base, edge, span=(14, 190))), width=5),
        path("M100 30L160 50Q160 120 100 170Q40 120 40 50Z", "none", stroke=light(shine, 0.4),
             stroke_width=4, opacity=0.7),
        inked(rect(30, 70, 140, 26, lit(FELT), 6), width=3),
        pips,
        crown,
        path("M52 44Q100 30 148 44L146 60Q100 48 54 60Z", WHITE, opacity=0.22),
    )


def _small(base, edge, shine):
    return group(inked(path("M32 6L58 15Q58 44 32 62Q6 44 6 15Z", down(shine, base, edge)), width=3),
                 rect(14, 24, 36, 8, FELT, 3))


def _round_frame(base, edge, shine):
    return group(
        inked(rect(6, 6, 228, 228, down(light(shine, 0.3), base), 36), width=5),
        rect(22, 22, 196, 196, CREAM, 26, stroke=edge, stroke_width=3),
    )


def chest(base, edge, shine):
    """A walnut chest banded in a tier's colours, which the club divisions share."""
    return group(
        ellipse(80, 118, 58, 7, "#000000", opacity=0.2),
        inked(rect(20, 56, 120, 60, lit(WALNUT), 8), rect(14, 30, 132, 34, lit(WALNUT), 12),
              rect(72, 44, 16, 30, down(shine, base, edge), 4), width=4),
        rect(20, 60, 120, 8, edge, 2),
        rect(30, 34, 20, 78, base, 3, opacity=0.9),
        rect(110, 34, 20, 78, base, 3, opacity=0.9),
    )


def _frame(base, edge, shine):
    return group(inked(rect(4, 4, 152, 152, CREAM, 28), width=4),
                 rect(12, 12, 136, 136, "none", 22, stroke=base, stroke_width=6),
                 rect(12, 12, 136, 20, light(shine, 0.3), 10, opacity=0.6))


def _rounded(base, edge, shine):
    return inked(rect(4, 4, 92, 92, down(light(shine, 0.5), light(base, 0.3)), 22), width=3)


def _basement(base, edge, shine):
    return group(inked(rect(10, 20, 180, 40, down(shine, base, edge), 12), width=4),
                 rect(24, 26, 152, 8, WHITE, 4, opacity=0.3))


def _ribbon(base, edge, shine):
    return inked(path("M10 14L190 14L176 40L190 66L10 66L24 40Z", down(shine, base, edge)), width=4)


def _write(path, content):
    file = ASSETS / f"{path}.json"
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(json.dumps(content, indent=2, ensure_ascii=False) + "\n")


def _bar(colour):
    return inked(rect(4, 4, 192, 48, down(light(colour, 0.2), colour, dark(colour, 0.2)), 20), width=3)


def _new_league():
    """The banner of the popup that announces a league added to the ladder."""
    stars = "".join(at(x, y, star(5, r, r * 0.45, down(WHITE, GOLD_LIGHT)))
                    for x, y, r in ((60, 46, 16), (100, 30, 22), (140, 46, 16)))
    return group(inked(path("M10 64L190 64L176 90L190 116L10 116L24 90Z", down(GOLD_LIGHT, GOLD, GOLD_DARK)),
                       width=4), stars)


def make():
    for name, colour in (("top", GREEN), ("bottom", RED), ("booster", BLUE)):
        save(f"competitions/bar_{name}", 200, 56, _bar(colour), border=(24, 0, 24, 0))
    for league, category, tier in LEAGUES:
        base, edge, shine = CATEGORIES[category]
        name = f"league_base_{league}"
        folder = f"server/bundles/{name}"
        save(f"{folder}/crest", 200, 200, _shield(base, edge, shine, tier, league == 7))
        save(f"{folder}/small_crest", 64, 64, _small(base, edge, shine))
        save(f"{folder}/round_frame", 240, 240, _round_frame(base, edge, shine), border=48)
        save(f"{folder}/chest", 160, 128, chest(base, edge, shine))
        save(f"{folder}/popup_frame", 160, 160, _frame(base, edge, shine), border=40)
        save(f"{folder}/rounded", 100, 100, _rounded(base, edge, shine), border=28)
        save(f"{folder}/basement", 200, 72, _basement(base, edge, shine))
        save(f"{folder}/ribbon", 200, 80, _ribbon(base, edge, shine), border=(40, 0, 40, 0))
        _write(f"{folder}/{name}", {
            "crest": "crest", "smallCrest": "small_crest", "roundFrame": "round_frame",
            "chestPreview": "chest", "smallRoundedFrame": "rounded", "popupFrame": "popup_frame",
            "ticket": {"iapIcon": "chest"}, "piggyBasement": "basement",
            "smallPiggyBasement": "basement", "roundTournamentPrize": "chest",
            "categoryBaseUI": {
                "leagueNameFormatKey": f"Leagues_Category_{category}", "titleBackground": "ribbon",
                "popupFrame": "popup_frame", "titleText": CREAM, "titleShadow": INK,
                "datesBackground": edge, "headerBackground": edge, "headerText": CREAM,
                "leaderboardBackground": CREAM, "barUnderOwnPosition": "", "ribbon": "ribbon",
                "laurel": "crest", "prizeBackground": base, "motifColor": shine,
                "piggyHammer": "", "titleKey": "Leagues_Title", "roundOverTitleKey": "Leagues_RoundOverTitle",
            },
        })
        full = f"league_full_{league}"
        save(f"server/bundles/{full}/title", 400, 80, _ribbon(base, edge, shine), border=(40, 0, 40, 0))
        save(f"server/bundles/{full}/chest", 160, 128, chest(base, edge, shine))
        save(f"server/bundles/{full}/container", 100, 100, _rounded(base, edge, shine), border=28)
        save(f"server/bundles/{full}/flag", 64, 64, _small(base, edge, shine))
        _write(f"server/bundles/{full}/{full}", {
            "horizontalTitle": "title", "prizeChest": "chest", "container": "container", "flag": "flag"})
    save("server/bundles/new_league/banner", 200, 130, _new_league())
    _write("server/bundles/new_league/new_league", {"picture": "banner"})
