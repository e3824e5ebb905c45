"""The parts of a club's emblem: white shapes and symbols that the emblem tints, 256 x 256, and the
catalogue that names them with their colours."""

import json

from svg import *

SIZE = 256
EDGE = "#000000"

# A background shape fills most of the square; its edge darkens whatever colour tints it.
SHAPES = {
    "default": "M128 14L226 50V128C226 186 184 226 128 244C72 226 30 186 30 128V50Z",
    "shield": "M128 16C168 34 204 38 226 38V120C226 184 186 226 128 244C70 226 30 184 30 120V38"
              "C52 38 88 34 128 16Z",
    "round": "M128 16A112 112 0 1 1 127.9 16Z",
    "diamond": "M128 12L240 128L128 244L16 128Z",
    "banner": "M40 20H216V236L128 196L40 236Z",
    "hexagon": "M128 14L228 70V186L128 242L28 186V70Z",
    "square": "M44 22H212Q234 22 234 44V212Q234 234 212 234H44Q22 234 22 212V44Q22 22 44 22Z",
    "heart": "M128 232C60 184 18 146 18 92C18 50 50 24 86 24C104 24 120 34 128 48C136 34 152 24 "
             "170 24C206 24 238 50 238 92C238 146 196 184 128 232Z",
    "crest": "M128 14L150 40H206L214 96L240 128L214 160L206 216H150L128 242L106 216H50L42 160"
             "L16 128L42 96L50 40H106Z",
}


def _cup():
    return path("M78 70H178Q176 130 140 146V176H170V196H86V176H116V146Q80 130 78 70Z", WHITE)


def _coin():
    return group(circle(128, 128, 62, WHITE), circle(128, 128, 40, fill="none", stroke=EDGE,
                                              stroke_width=6, stroke_opacity=0.35))


def _sword():
    return path("M122 40H134L138 164H160V178H136V214H120V178H96V164H118Z", WHITE)


def _club():
    return path("M112 214L118 96Q96 84 100 62Q106 40 128 40Q150 40 156 62Q160 84 138 96L144 214Z",
                WHITE)


SYMBOLS = {
    "default": at(128, 132, star(5, 64, 26, WHITE)),
    "coppe": _cup(),
    "denari": _coin(),
    "spade": _sword(),
    "bastoni": _club(),
    "crown": path("M62 182V92L96 126L128 72L160 126L194 92V182Z", WHITE),
    "star": at(128, 132, star(5, 72, 30, WHITE)),
    "tower": path("M84 206V96H100V76H116V96H140V76H156V96H172V206H144V170Q128 150 112 170V206Z",
                  WHITE),
    "sun": at(128, 128, around(12, path("M-8-70L0-92L8-70Z", WHITE)), circle(0, 0, 50, WHITE)),
    "moon": path("M154 52A80 80 0 1 0 154 204A64 64 0 1 1 154 52Z", WHITE),
    "anchor": path("M120 60A16 16 0 1 1 136 60V90H162V106H136V190Q166 186 180 160L196 168Q180 212 "
                   "128 214Q76 212 60 168L76 160Q90 186 120 190V106H94V90H120Z", WHITE),
    "lily": path("M128 40Q150 80 140 120Q170 96 196 110Q176 140 140 146V160H164V176H140V214H116V176"
                 "H92V160H116V146Q80 140 60 110Q86 96 116 120Q106 80 128 40Z", WHITE),
    "heart": path("M128 206C80 172 52 146 52 108C52 80 74 62 98 62C110 62 122 70 128 80C134 70 146 "
                  "62 158 62C182 62 204 80 204 108C204 146 176 172 128 206Z", WHITE),
}

COLOURS = {
    "default": "#2f9e55",
    "green": "#2f9e55",
    "red": "#d63a32",
    "blue": "#2b6cc4",
    "gold": "#f7b928",
    "cream": "#fff6e0",
    "black": "#2a2a2e",
    "purple": "#8646b8",
    "orange": "#ef7d22",
    "teal": "#1c9a9a",
    "walnut": "#6b3f22",
}

FOREGROUND_COLOURS = dict(COLOURS, default="#fff6e0")


def _shape(d):
    return group(path(d, WHITE, stroke=EDGE, stroke_width=8, stroke_opacity=0.35),
                 path(d, "none", stroke=WHITE, stroke_width=3, stroke_opacity=0.6,
                      transform="translate(12.8 12.8) scale(0.9)"))


def make():
    for name, d in SHAPES.items():
        save(f"clubs/emblems/bg/{name}", SIZE, SIZE, _shape(d))
    for name, symbol in SYMBOLS.items():
        save(f"clubs/emblems/fg/{name}", SIZE, SIZE,
             group(symbol, fill=WHITE, stroke=EDGE, stroke_width=6, stroke_opacity=0.3))
    catalogue = {
        "bgSprites": [{"name": name, "sprite": f"clubs/emblems/bg/{name}"} for name in SHAPES],
        "fgSprites": [{"name": name, "sprite": f"clubs/emblems/fg/{name}"} for name in SYMBOLS],
        "bgColors": [{"name": name, "color": colour} for name, colour in COLOURS.items()],
        "fgColors": [{"name": name, "color": colour} for name, colour in FOREGROUND_COLOURS.items()],
    }
    (ASSETS / "clubs/emblems/catalogue.json").write_text(json.dumps(catalogue, indent=2) + "\n")
