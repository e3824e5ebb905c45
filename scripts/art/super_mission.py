"""The super table: its stars (lit, unlit and the big one of a checkpoint, with its glow), and the
bundle "supermission" (the home button and one chest for each checkpoint, richer as they go)."""

import json

import things
from svg import *

BUNDLE = "supermission"
# Each checkpoint's chest: its wood, and the band that marks how rich it is.
CHESTS = (("#a3622c", "#b8c2cc"), ("#8a4f24", GOLD), ("#6e3a1a", "#e65a8a"), ("#4e2a12", "#6ad1ff"))


def _star(fill, deep):
    return group(star(5, 26, 11, down(light(fill), fill, deep), stroke=INK, stroke_width=3),
                 at(-6, -9, ellipse(0, 0, 6, 3, WHITE, opacity=0.6), turn=-30))


def _chest(opened, wood, band):
    body = things._chest(opened)
    return group(body, rect(-52, 14, 104, 10, band, 3, stroke=INK, stroke_width=2),
                 at(0, 34, star(5, 9, 4, band, stroke=INK, stroke_width=2)))


def _home_button():
    return group(
        circle(0, 0, 58, down("#ffd36b", GOLD, GOLD_DARK), stroke=INK, stroke_width=5),
        circle(0, 0, 46, down("#1f3f8a", "#122657"), stroke=GOLD_LIGHT, stroke_width=3),
        at(0, -4, star(5, 30, 13, down(GOLD_LIGHT, GOLD), stroke=INK, stroke_width=3)),
        rect(-40, 28, 80, 20, RED, 8, stroke=INK, stroke_width=3),
        "".join(at(x, 38, circle(0, 0, 3, GOLD_LIGHT)) for x in (-26, -13, 0, 13, 26)),
    )


def make():
    save("progression/super_mission/star_on", 64, 64, at(32, 32, _star("#4da3ff", "#1d5fb8")))
    save("progression/super_mission/star_off", 64, 64,
         at(32, 32, star(5, 26, 11, "#2a2f45", stroke="#565d7a", stroke_width=3)))
    save("progression/super_mission/star_big", 64, 64, at(32, 32, _star(GOLD, GOLD_DARK)))
    save("progression/super_mission/light", 128, 128,
         at(64, 64, circle(0, 0, 60, radial((0, GOLD_LIGHT, 0.9), (1, GOLD, 0)))))
    save(f"server/bundles/{BUNDLE}/home_button", 128, 128, at(64, 64, _home_button()))
    names = []
    for i, (wood, band) in enumerate(CHESTS, 1):
        for opened in (False, True):
            name = f"chest_{i}" + ("_open" if opened else "")
            save(f"server/bundles/{BUNDLE}/{name}", 128, 128, at(64, 72, _chest(opened, wood, band)))
        names.append(f"{BUNDLE}/chest_{i}")
    art = {
        "homeButton": f"{BUNDLE}/home_button",
        "defaultChest": "ui/things/chest",
        "defaultChestOpen": "ui/things/chest_open",
        "chests": names,
        "chestsOpen": [name + "_open" for name in names],
        "starBlocks": [3, 4],
    }
    (ASSETS / "server/bundles" / BUNDLE / f"{BUNDLE}.json").write_text(json.dumps(art, indent=1) + "\n")
