"""The dig and the minigames' hub: earth blocks over gems, the doors with their sockets, the chests
of the steps, the pickaxe, and the bundle of the event that names them."""

import json

from svg import *

EARTH, EARTH_DARK, EARTH_LIGHT = "#9a6a3c", "#5e3b1e", "#c99560"
STONE, STONE_DARK = "#b9ad9c", "#6f6456"
WOOD, WOOD_DARK = "#a4683a", "#5b3418"
HANDLE = "#b97a44"
STEEL = down("#f1f7fc", "#93a8bf")

# Each kind of mineral, its size in cells, and its colours.
MINERALS = {
    "ruby": (1, 1, "#e0344a", "#8e1426", "#ff9aa8"),
    "sapphire": (2, 1, "#2f6fe0", "#163c8c", "#9cc2ff"),
    "emerald": (1, 2, "#2fb86a", "#146b3a", "#a5f0c2"),
    "amethyst": (2, 2, "#9a4fd6", "#55237e", "#dcb8ff"),
    "gold": (2, 3, "#f7b928", "#b06f0c", "#ffe58a"),
}
CELL = 96
# How many sockets each step's door holds: one per mineral of the step.
DOOR_SOCKETS = (3, 4, 4, 5, 6)
STEP_SCALES = (1.0, 0.85, 0.85, 0.72, 0.68)


def _gem(width, height, fill, dark, shine):
    """A cut stone that fills `width` x `height`, with a margin."""
    w, h = width - 16, height - 16
    cx, cy = width / 2, height / 2
    top, bottom = cy - h / 2, cy + h / 2
    left, right = cx - w / 2, cx + w / 2
    inset = min(w, h) * 0.28
    outline = (f"M{left + inset} {top}L{right - inset} {top}L{right} {top + inset}"
               f"L{right} {bottom - inset}L{right - inset} {bottom}L{left + inset} {bottom}"
               f"L{left} {bottom - inset}L{left} {top + inset}Z")
    table = (f"M{left + inset * 1.6} {top + inset * 0.9}L{right - inset * 1.6} {top + inset * 0.9}"
             f"L{right - inset * 0.9} {cy}L{right - inset * 1.6} {bottom - inset * 0.9}"
             f"L{left + inset * 1.6} {bottom - inset * 0.9}L{left + inset * 0.9} {cy}Z")
    return group(
        ellipse(cx, bottom + 2, w * 0.42, 5, "#000000", opacity=0.22),
        inked(path(outline, down(light(fill, 0.2), fill, dark)), width=4),
        path(table, light(fill, 0.35), opacity=0.8),
        line(f"M{left + inset} {top + 6}L{cx} {top + inset}", shine, 4, opacity=0.9),
        at(right - inset, top + inset, sparkle(max(6, min(w, h) * 0.12), WHITE)),
    )


def _block():
    """One earth block, a cell square."""
    return group(
        rect(2, 2, CELL - 4, CELL - 4, down(EARTH_LIGHT, EARTH, EARTH_DARK), r=10,
             stroke=INK, stroke_width=3),
        path("M14 30Q30 22 44 32T80 28", "none", stroke=EARTH_DARK, stroke_width=3, opacity=0.6),
        circle(28, 62, 7, EARTH_DARK, opacity=0.55), circle(66, 54, 5, EARTH_DARK, opacity=0.5),
        circle(50, 76, 4, EARTH_LIGHT, opacity=0.8), circle(74, 74, 6, EARTH_LIGHT, opacity=0.5),
        rect(8, 8, CELL - 16, 10, WHITE, r=5, opacity=0.18),
    )


def _debris():
    """The pieces of a block as it breaks."""
    chips = [(18, 20, 14), (64, 16, 12), (30, 66, 16), (72, 62, 13), (48, 40, 10)]
    return group(*(at(x, y, path(f"M0 {-r}L{r} 0L{r * 0.4} {r}L{-r} {r * 0.6}Z",
                                 down(EARTH_LIGHT, EARTH), stroke=INK, stroke_width=2))
                   for x, y, r in chips))


def _ground():
    """The dug earth behind the blocks, nine-sliced."""
    return group(rect(0, 0, 96, 96, down("#3f2614", "#2b190c"), r=16),
                 circle(30, 40, 6, "#56341b"), circle(70, 64, 8, "#56341b"))


def _pickaxe():
    """The pickaxe, 128 x 128."""
    return group(
        ellipse(64, 118, 40, 6, "#000000", opacity=0.2),
        inked(line("M34 110L92 30", WOOD_DARK, 18), width=0),
        line("M34 110L92 30", HANDLE, 12),
        line("M38 102L86 36", light(HANDLE, 0.4), 3),
        inked(path("M22 40Q64 2 116 30Q96 30 86 38Q64 26 38 44Z", STEEL), width=4),
        line("M40 38Q64 20 96 26", WHITE, 3, opacity=0.8),
    )


def _door(sockets):
    """A stone door with a row of sockets, 360 x 200."""
    return group(
        shadow(20, 16, 320, 180, 24, 8, 0.3),
        inked(rect(20, 10, 320, 180, down("#d8cbb6", STONE, STONE_DARK), r=26), width=5),
        rect(36, 26, 288, 148, "none", r=18, stroke=STONE_DARK, stroke_width=4, opacity=0.6),
        path("M180 10V190", "none", stroke=STONE_DARK, stroke_width=4, opacity=0.5),
        *(circle(60 + 240 * (i + 0.5) / 6, 36, 5, GOLD) for i in range(6)),
    )


def _socket():
    """An empty socket in the door."""
    return group(circle(36, 36, 32, down("#4a4036", "#2a231c"), stroke=INK, stroke_width=4),
                 circle(36, 36, 24, "none", stroke=STONE_DARK, stroke_width=3, opacity=0.7))


def _chest(body, lid, bottom=False, open_=False):
    """A step's chest, 88 x 76; drawn white where the step's colour tints it."""
    if bottom:
        return group(ellipse(44, 70, 36, 6, "#000000", opacity=0.2))
    if open_:
        return group(
            inked(rect(8, 34, 72, 36, down(light(body, 0.2), body), r=6),
                  path("M8 34L14 8H74L80 34Z", down(GOLD_LIGHT, GOLD)), width=3),
            *(circle(26 + 12 * i, 30, 6, down(GOLD_LIGHT, GOLD), stroke=INK, stroke_width=2)
              for i in range(4)),
            rect(38, 40, 12, 14, GOLD, r=3, stroke=INK, stroke_width=2))
    return group(
        inked(rect(8, 30, 72, 40, down(light(body, 0.2), body), r=6),
              path(f"M8 32Q8 8 44 8Q80 8 80 32Z", down(light(lid, 0.2), lid)), width=3),
        rect(8, 30, 72, 6, GOLD, stroke=INK, stroke_width=2),
        rect(38, 26, 12, 18, GOLD, r=3, stroke=INK, stroke_width=2),
    )


def _chains():
    return group(*(at(10 + 17 * i, 20 + 9 * i, rect(-10, -6, 20, 12, "none", r=6,
                                                   stroke="#8d96a3", stroke_width=5))
                   for i in range(5)),
                 at(62, 62, rect(-12, -8, 24, 20, down("#c6ccd4", "#7d8794"), r=4,
                                 stroke=INK, stroke_width=2)))


def _path(done):
    colour = GOLD if done else "#8a7764"
    return group(*(circle(12, 30 + 30 * i, 5, colour, stroke=INK, stroke_width=2) for i in range(3)))


def _cell():
    """The dig's picture in the hub, 200 x 200."""
    return group(
        circle(100, 104, 92, down("#6b4423", "#3f2614"), stroke=INK, stroke_width=4),
        at(30, 80, _gem(60, 60, *MINERALS["ruby"][2:])),
        at(104, 50, _gem(70, 70, *MINERALS["emerald"][2:])),
        at(90, 120, _gem(76, 50, *MINERALS["sapphire"][2:])),
        at(44, 8, _pickaxe(), scale=0.9),
    )


def _home_button():
    """The event's button at home, 160 x 160."""
    return group(
        circle(80, 84, 72, down("#9a6a3c", "#5e3b1e"), stroke=INK, stroke_width=4),
        at(24, 70, _gem(56, 56, *MINERALS["amethyst"][2:])),
        at(78, 88, _gem(60, 48, *MINERALS["gold"][2:])),
        at(30, 14, _pickaxe(), scale=0.8),
        at(130, 34, sparkle(12, GOLD)),
    )


def _tutorial(step):
    """The three pictures of the dig's rules, 140 x 120."""
    if step == 1:
        return group(at(10, 20, _block(), scale=0.9), at(60, 0, _pickaxe(), scale=0.6))
    if step == 2:
        return group(at(10, 20, _gem(96, 96, *MINERALS["emerald"][2:]), scale=0.9),
                     at(90, 20, sparkle(14, GOLD)))
    return group(at(26, 20, _chest(WHITE, WHITE), scale=1.0), at(108, 18, sparkle(12, GOLD)))


def _call_to_action():
    """The invitation's picture, 420 x 200."""
    blocks = "".join(at(16 + 78 * i, 104, _block(), scale=0.8) for i in range(5))
    return group(rect(0, 0, 420, 200, down("#3f2614", "#2b190c"), r=24), blocks,
                 at(150, 20, _gem(120, 90, *MINERALS["gold"][2:])),
                 at(40, 10, _pickaxe(), scale=0.8), at(300, 30, _gem(80, 80, *MINERALS["ruby"][2:])))


def _new_glow():
    return rect(0, 0, 96, 96, down("#fff1b8", "#ffd65a"), r=16, opacity=0.55)


def _backdrop():
    return group(rect(0, 0, 720, 1280, down("#4a2e17", "#24150a")),
                 *(circle(x, y, r, "#5a3a1f", opacity=0.6)
                   for x, y, r in ((90, 200, 40), (620, 340, 60), (160, 900, 70), (560, 1100, 50))))


def _bundle():
    """What the event's screens find in its bundle."""
    doors = []
    for count in DOOR_SOCKETS:
        row = min(count, 3)
        places = [{"x": round(0.2 + 0.6 * (i % row) / max(row - 1, 1), 3),
                   "y": 0.64 if i < row else 0.3} for i in range(count)]
        if count > 3:
            rest = count - row
            for index, place in enumerate(places[row:]):
                place["x"] = round(0.2 + 0.6 * index / max(rest - 1, 1), 3) if rest > 1 else 0.5
        doors.append({"art": "door", "sockets": places})
    return {
        "homeButton": "home_button",
        "gridBlock": "block",
        "minerals": [{"id": name, "mineralFillerPrefab": name} for name in MINERALS],
        "sockets": [{"id": name, "socketPrefab": "socket"} for name in MINERALS],
        "chests": [{"id": f"step{i + 1}", "graphicsPrefab": "chest"} for i in range(5)],
        "doors": doors,
        "steps": [{"gridScaleMultiplier": scale} for scale in STEP_SCALES],
    }


def make():
    bundle = "server/bundles/pickaxe/"
    for name, (width, height, fill, dark, shine) in MINERALS.items():
        save(bundle + name, CELL * width, CELL * height,
             _gem(CELL * width, CELL * height, fill, dark, shine))
    save(bundle + "block", CELL, CELL, _block())
    save(bundle + "door", 360, 200, _door(6))
    save(bundle + "socket", 72, 72, _socket())
    save(bundle + "chest", 88, 76, _chest("#a4683a", "#c0453a"))
    save(bundle + "chest_open", 88, 76, _chest("#a4683a", "#c0453a", open_=True))
    save(bundle + "home_button", 160, 160, _home_button())
    (ASSETS / bundle / "pickaxe.json").write_text(json.dumps(_bundle(), indent=2) + "\n")

    art = "minigames/pickaxe/"
    save(art + "pickaxe", 128, 128, _pickaxe())
    save(art + "debris", CELL, CELL, _debris())
    save(art + "ground", 96, 96, _ground(), border=24)
    save(art + "chest_bottom", 88, 76, _chest(WHITE, WHITE, bottom=True))
    save(art + "chest_closed", 88, 76, _chest(WHITE, "#f1e4d0"))
    save(art + "chest_open", 88, 76, _chest(WHITE, WHITE, open_=True))
    save(art + "chest_outline", 104, 92, rect(4, 4, 96, 84, "none", r=18, stroke=GOLD_LIGHT,
                                              stroke_width=6))
    save(art + "chains", 88, 76, _chains())
    save(art + "path", 24, 120, _path(False))
    save(art + "path_done", 24, 120, _path(True))
    save(art + "tick", 4, 40, rect(0, 0, 4, 40, CREAM, r=2, opacity=0.8))
    save(art + "cell", 200, 200, _cell())
    save(art + "call_to_action", 420, 200, _call_to_action())
    save(art + "backdrop", 720, 1280, _backdrop())
    for step in (1, 2, 3):
        save(art + f"tutorial_{step}", 140, 120, _tutorial(step))
    save("minigames/hub/new_glow", 96, 96, _new_glow(), border=24)
