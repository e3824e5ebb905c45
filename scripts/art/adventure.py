"""The adventure: the painted map that the avatar walks up, the avatar, the chest with its three
locks and the chain across it, the key, and the home button; the bundle "adventure" names them."""

import json

import things
from svg import *

BUNDLE = "adventure"
SKY, MEADOW, RIVER, SAND = "#8fd3ff", "#6cbf4f", "#3f9be0", "#e9cf8f"


def _tree(x, y, s=1):
    return at(x, y, rect(-5, 0, 10, 26, WALNUT), circle(0, -6, 22, down("#4fae3f", "#2d7a2a"),
                                                          stroke=INK, stroke_width=3), scale=s)


def _hill(x, y, w, h, colour):
    return path(f"M{x - w} {y}Q{x} {y - 2 * h} {x + w} {y}Z", down(light(colour), colour), stroke=INK,
                stroke_width=3)


MILESTONES = 8


def stops():
    """Where the map's stops stand, as the adventure's screen places them: seventeen for eight
    milestones, left and right by turns from the bottom."""
    count = 2 * MILESTONES + 1
    for stop in range(count):
        up = stop / (count - 1)
        side = -1 if (stop // 2) % 2 == 0 else 1
        x = side * (170 if stop % 2 == 0 else 60)
        yield 360 + x, 960 - up * 840


def _trail():
    points = list(stops())
    d = f"M{points[0][0]} {points[0][1] + 60}L{points[0][0]} {points[0][1]}"
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        d += f"C{x0} {(y0 + y1) / 2} {x1} {(y0 + y1) / 2} {x1} {y1}"
    return d


def _map():
    width, height = 720, 1040
    trail = _trail()
    return group(
        rect(0, 0, width, height, down(SKY, "#bfe8ff", span=(0, 300))),
        rect(0, 220, width, height - 220, down(MEADOW, "#4e9a37")),
        _hill(120, 260, 200, 80, "#7fcf5f"), _hill(560, 250, 220, 90, "#72c455"),
        path("M0 700 C 200 640, 360 760, 720 680 L720 740 C 360 820, 200 700, 0 760Z", RIVER,
             stroke=INK, stroke_width=3, opacity=0.9),
        line(trail, SAND, 54),
        line(trail, "#f6e2ae", 34, stroke_dasharray="2 26"),
        "".join(_tree(x, y, s) for x, y, s in ((70, 420, 1), (650, 520, 1.2), (90, 860, 1.1),
                                               (640, 900, 0.9), (300, 300, 0.8), (420, 620, 0.9),
                                               (660, 160, 0.8), (40, 160, 0.9))),
        at(360, 60, circle(0, 0, 34, GOLD_LIGHT, opacity=0.8)),
    )


def _avatar():
    return group(
        ellipse(0, 40, 26, 7, INK, opacity=0.25),
        path("M-20 38 Q-22 4 0 0 Q22 4 20 38Z", down("#e65a3a", "#a8321e"), stroke=INK, stroke_width=3),
        circle(0, -14, 18, "#f3c89c", stroke=INK, stroke_width=3),
        path("M-20 -18 Q0 -44 20 -18 Z", down(GOLD, GOLD_DARK), stroke=INK, stroke_width=3),
        rect(-24, -22, 48, 8, GOLD_DARK, 4, stroke=INK, stroke_width=2),
    )


def _lock():
    return group(path("M-12 -4 V-14 Q-12 -26 0 -26 Q12 -26 12 -14 V-4", "none", stroke="#5a5f6a",
                      stroke_width=6),
                 rect(-18, -6, 36, 30, down("#ffd36b", GOLD_DARK), 6, stroke=INK, stroke_width=3),
                 circle(0, 6, 4, INK), rect(-2, 6, 4, 10, INK))


def _chain():
    links = "".join(at(-150 + 30 * i, 10 * ((i % 2) * 2 - 1),
                       ellipse(0, 0, 16, 9, "none", stroke="#6d7380", stroke_width=6)) for i in range(11))
    return group(links)


def _key():
    return group(circle(-22, 0, 16, "none", stroke=GOLD_DARK, stroke_width=9),
                 circle(-22, 0, 16, "none", stroke=GOLD, stroke_width=5),
                 rect(-8, -5, 44, 10, down(GOLD_LIGHT, GOLD), 4, stroke=INK, stroke_width=2),
                 rect(22, 4, 6, 12, GOLD, stroke=INK, stroke_width=2),
                 rect(32, 4, 6, 9, GOLD, stroke=INK, stroke_width=2))


def _home_button():
    return group(circle(0, 0, 58, down("#9be07a", "#2f8f3a"), stroke=INK, stroke_width=5),
                 at(0, 8, things._chest(False), scale=0.55), at(0, -30, _key(), scale=0.6))


def make():
    save("progression/adventure/map", 720, 1040, _map())
    save("progression/adventure/avatar", 96, 96, at(48, 52, _avatar()))
    save("progression/adventure/lock", 64, 64, at(32, 36, _lock()))
    save("progression/adventure/chain", 340, 60, at(170, 30, _chain()))
    save("progression/adventure/key", 96, 64, at(48, 32, _key()))
    save(f"server/bundles/{BUNDLE}/home_button", 128, 128, at(64, 64, _home_button()))
    art = {"homeButton": f"{BUNDLE}/home_button", "map": "progression/adventure/map",
           "avatar": "progression/adventure/avatar", "chest": "ui/things/chest",
           "chestOpen": "ui/things/chest_open", "lock": "progression/adventure/lock",
           "key": "progression/adventure/key"}
    (ASSETS / "server/bundles" / BUNDLE / f"{BUNDLE}.json").write_text(json.dumps(art, indent=1) + "\n")
