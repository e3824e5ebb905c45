"""Views of Italy for the table chooser: flat layered shapes, 420 wide, standing on y = 300."""

from svg import *

TERRACOTTA = "#c2532f"


def _sky(*colours):
    return rect(0, 0, 420, 310, down(*colours))


def _sun(x, y, r, colour="#fff3c4"):
    return circle(x, y, r * 3.2, halo(colour, 0.8)) + circle(x, y, r, colour)


def _cloud(x, y, scale=1.0):
    return at(x,
              y,
              path("M-40 10Q-44-4-28-4Q-24-22-6-16Q8-30 22-10Q44-12 42 10Z", WHITE, opacity=0.75),
              scale=scale)


def _stars():
    return group(
        at(index * 97 % 410 + 6, index * 53 % 150 + 12, sparkle(2 + index % 4, CREAM))
        for index in range(22))


def _sea(top, colour):
    ripples = (line(
        f"M{index * 83 % 390} {top + 10 + index * 17 % (292 - top)}h{18 + index % 3 * 10}",
        WHITE,
        2,
        opacity=0.35) for index in range(14))
    return rect(0, top, 420, 310 - top, down(light(colour), colour)) + group(ripples)


def _arch(x, y, width, height, fill):
    return path(
        f"M{x} {y + height}V{y + width / 2}a{width / 2} {width / 2} 0 0 1 {width} 0V{y + height}Z",
        fill)


def _house(x, y, width, height, wall, window="#5a3a30"):
    columns = max(1, (width - 6) // 16)
    left = x + (width - columns * 16 + 9) / 2
    return group(rect(x, y, width, height, wall), rect(x + width - 6, y, 6, height,
                                                       dark(wall, 0.14)),
                 path(f"M{x - 3} {y + 1}l8-10h{width - 10}l8 10Z", TERRACOTTA),
                 (_arch(left + 16 * column, y + 9 + 21 * row, 7, 12, window)
                  for column in range(columns) for row in range((height - 4) // 21)))


def _cypress(x, y, scale=1.0, colour="#245c3a"):
    return at(x,
              y,
              path("M0-80C14-50 15-14 5 0H-5C-15-14-14-50 0-80Z",
                   across(light(colour, 0.1), dark(colour))),
              scale=scale)


def _pine(x, y, scale=1.0):
    return at(x,
              y,
              line("M0 0Q6-50-2-96M2-64Q16-80 28-98M1-70Q-14-82-28-98", "#4a2c20", 6),
              path("M-70-96Q-76-120-46-122Q-34-146-4-136Q26-150 44-124Q78-122 70-96Q0-84-70-96Z",
                   lit("#276b42")),
              scale=scale)


def _boat(x, y, scale=1.0):
    return at(x,
              y,
              path("M-22 0H22L14 9H-15Z", "#8a3524"),
              path("M1-3V-46L24-3ZM-3-3V-34L-19-3Z", CREAM),
              scale=scale)


def osteria():
    planks = tile(60, 40, line("M0 0H60M0 20H60M15 0V20M45 20V40", "#a5683a", 1.5, opacity=0.35))
    checks = tile(36, 24, rect(0, 0, 36, 24, CREAM), rect(0, 0, 18, 24, RED, opacity=0.55),
                  rect(0, 0, 36, 12, RED, opacity=0.55))
    flask = (path("M-8-118H8V-78C40-62 42-14 22 0H-22C-42-14-40-62-8-78Z",
                  across("#3f8a4c", "#1c4d2c")),
             path("M-34-46Q0-36 34-46C38-24 32-8 22 0H-22C-32-8-38-24-34-46Z", lit("#e8bb66")),
             line("M-22-40Q-24-18-15-2M-8-38L-5-2M8-38L5-2M22-40Q24-18 15-2", "#a8772c",
                  2), rect(-9, -126, 18, 14, RED, 3))
    glass = (path("M-15-56H15Q17-26 2-22V-4L13 0H-13L-2-4V-22Q-17-26-15-56Z", WHITE,
                  opacity=0.75), path("M-13-44H13Q12-26 0-25Q-12-26-13-44Z", "#8e1630"))
    return group(
        _sky("#e9a95c", "#f6d08e"), rect(0, 0, 420, 310, planks),
        _arch(202, 42, 166, 186, "#7a4424"),
        clipped(_arch(212, 52, 146, 166, WHITE), _sky("#7cc4ee", "#fdf0c8"), _sun(318, 110, 16),
                path("M200 180Q270 130 370 176V230H200Z", "#8fbd5a"),
                path("M200 200Q300 170 370 204V230H200Z", "#5d9c48"), _cypress(244, 196, 0.7),
                _cypress(264, 192, 0.5)), line("M285 52V218M212 130H358", "#7a4424", 6),
        line("M104 0V50", INK, 3), circle(104, 84, 100, halo("#fff6c8", 0.9)),
        circle(104, 80, 12, "#fffbe6"), path("M66 78Q70 48 104 46Q138 48 142 78Z", lit("#2a7048")),
        rect(0, 250, 420, 60, checks), at(104, 272, flask), at(170, 278, glass),
        at(286, 276, ellipse(0, 0, 58, 10, WALNUT), path("M-44-4V-30L20-46L44-30V-4Z", "#f5c84c"),
           path("M-44-30L20-46L44-30Z", "#ffe591"),
           (circle(x, y, 4, "#d9a02a") for x, y in ((-24, -16), (4, -20), (26, -13)))))


def naples():
    return group(
        _sky("#4fb0ea", "#d9f1fa"), _sun(346, 62, 22), _cloud(212, 72, 0.9),
        path("M70 218Q160 176 206 112Q222 122 238 112Q256 142 274 150L298 132Q350 190 420 206V220Z",
             down("#7a78b4", "#6aa592")), _sea(216, "#1a7fc4"), _boat(300, 262),
        path("M0 236Q120 240 210 310H0Z", "#d9b878"), _house(84, 240, 44, 50, "#f4c95d"),
        _house(38, 228, 44, 70, "#f08a6c"), _house(124, 266, 44, 46, CREAM), _pine(36, 310, 1.45))


def tuscany():
    return group(
        _sky("#f7a95c", "#fdeab4"), _sun(110, 132, 30), _cloud(310, 62),
        path("M0 178Q90 140 190 176T420 150V310H0Z", "#b4ad6c"),
        path("M0 226Q170 200 270 176Q350 164 420 196V310H0Z", down("#a4c052", "#6f9e3c")),
        _house(262, 140, 62, 46, "#f8dfa4"), _house(312, 116, 28, 70, "#efc783"),
        path("M0 236Q120 206 250 252T420 250V310H0Z", down("#eec04c", "#d8962c")),
        path("M286 186Q222 214 262 240Q300 276 196 310H130Q258 272 236 244Q206 210 280 186Z",
             "#fff0c8"), (_cypress(x, y, scale)
                          for x, y, scale in ((246, 190, 0.6), (360, 186, 0.75), (204, 228, 0.8),
                                              (306, 262, 1.1), (350, 300, 1.45), (60, 290, 1.3))))


def riviera():
    walls = ("#f4c95d", "#f08a6c", CREAM, "#f4a6b4", "#8fd0c8", "#f7a54a")
    plots = ((8, 84), (54, 100), (0, 140), (46, 150), (94, 132), (138, 166), (14, 196), (62, 204),
             (108, 194), (156, 216))
    return group(_sky("#3fb8e0", "#e2f8f6"), _sun(336, 74, 22), _cloud(230, 84, 0.8),
                 _sea(196, "#0fa3b8"),
                 path("M0 70Q90 70 150 140Q210 176 226 270L250 310H0Z", down("#4f9a52", "#7a6a4c")),
                 (_house(x, y, 44, 62, walls[index % 6], "#2f5f58")
                  for index, (x, y) in enumerate(plots)),
                 path("M0 268Q60 250 110 266Q180 262 226 280L250 310H0Z", "#6b5a48"),
                 _boat(322, 250, 1.25), _boat(384, 212, 0.6))


def florence():
    dome = "M176 178C176 120 210 96 240 88C270 96 304 120 304 178Z"
    return group(_sky("#d4628c", "#fbb77a", "#fde6b0"), _sun(360, 170, 22), _cloud(84, 56, 0.8),
                 path("M0 210Q100 170 220 206T420 196V310H0Z", "#b0748c"),
                 path(dome, across("#e0703e", "#a53c24")),
                 line("M240 88Q208 116 208 178M240 88Q272 116 272 178", CREAM, 4),
                 path("M231 90V68L240 50L249 68V90Z", CREAM), circle(240, 47, 4, GOLD),
                 rect(172, 176, 136, 100, "#f6e7cc"), rect(168, 174, 144, 7, WHITE),
                 (circle(x, 202, 9, "#3f6655", stroke=WHITE, stroke_width=3)
                  for x in (192, 240, 288)), _house(110, 220, 70, 60, "#f6e7cc", "#3f6655"),
                 rect(76, 100, 38, 190, across(CREAM, "#e6c9a8")), rect(71, 94, 48, 10, WHITE),
                 (_arch(x, y, 9, 26, "#3f6655") for x in (83, 98)
                  for y in (114, 156, 198)), (_house(index * 54 - 6, 254 + index * 7 % 18, 56, 60,
                                                     ("#eeb868", "#e39a5c", "#f3d194")[index % 3])
                                              for index in range(8)))


def venice():
    gondola = (path("M-86-30Q-70-2-40-2H44Q72-4 84-36L90-34Q84 14 40 14H-40Q-80 12-86-30Z",
                    "#1d1626"), rect(-10, -12, 38, 11, RED, 4), line("M-46-4V-28", "#1d1626", 9),
               line("M-46-30V-44", WHITE, 11), circle(-46, -56, 6, "#fbd0a6"),
               ellipse(-46, -61, 11, 3, GOLD), line("M-34-52L-78 26", "#5a3420", 3))
    return group(
        _sky("#4a4aa0", "#e98aa4", "#fdd09a"), _sun(210, 150, 22),
        rect(288, 84, 30, 150, across("#c9604a", "#963c34")), rect(285, 66, 36, 24, CREAM),
        path("M286 66L303 16L320 66Z",
             "#5fae98"), (_arch(x, 71, 6, 14, "#5a3a30") for x in (290, 300, 310)),
        _sea(226, "#2c6ea8"),
        path("M70 236V186L210 156L350 186V236H306Q210 160 114 236Z", down(CREAM, "#e6c4a4")),
        (_arch(203 + side * step * 22, 166 + step * 5, 14, 18, "#8a5560") for side in (-1, 1)
         for step in range(6)), _house(-4, 122, 56, 130, "#e5805c"),
        _house(48, 152, 40, 94, "#f2c070"), _house(332, 150, 40, 96, "#f0a8a0"),
        _house(368, 118, 56, 134, "#d9a04c"), at(214, 276, gondola))


def rome():
    wall = "M64 280V118Q150 92 246 104L262 140L290 146L300 176L366 190V280Z"
    return group(
        _sky("#e8623c", "#fbc46a", "#fdeab4"), _sun(330, 104, 28), _cloud(100, 52, 0.8),
        path("M200 150Q300 130 356 158V280H200Z", "#b9743e"),
        clipped(path(wall), path(wall, across("#f7d9a0", "#dd9f5c")),
                (_arch(72 + 33 * column, y + abs(column - 3) * 1.5, 19, 30, "#7a3c28")
                 for column in range(9) for y in (150, 194, 238)),
                (rect(78 + 33 * column, 122 + abs(column - 3) * 1.5, 8, 10, "#7a3c28")
                 for column in range(6)),
                (line(f"M60 {y + 5}Q170 {y - 8} 370 {y + 9}", "#fff0cc", 4)
                 for y in (143, 187, 231))), path("M0 276Q210 264 420 276V310H0Z", "#5d8a3c"),
        _pine(388, 296, 1.05), _cypress(34, 296, 1.5))


def milan():

    def spire(x, top):
        return path(f"M{x - 7} 290V{top + 44}L{x} {top}L{x + 7} {top + 44}V290Z",
                    across("#fffaf0", "#d9c6b4"))

    return group(_sky("#141a4c", "#45358c", "#b06aa0"), _stars(), _sun(354, 62, 18, "#fdf6d8"),
                 circle(210, 220, 190, halo(GOLD, 0.5)), spire(210, 36),
                 circle(210, 34, 14, halo(GOLD)), circle(210, 34, 4, GOLD),
                 path("M72 290V200L210 112L348 200V290Z", down("#f6ead8", "#e2bf94")),
                 (spire(210 + side * offset, top) for side in (-1, 1)
                  for offset, top in ((34, 70), (86, 100), (138, 132))),
                 (_arch(201 + offset, 184 + abs(offset) // 5, 18, 32, "#f2a52c")
                  for offset in (-112, -60, 60, 112)), (_arch(199 + offset, 254, 22, 36, "#5a3448")
                                                        for offset in (-112, -60, 60, 112)),
                 _arch(196, 158, 28, 50, "#f2a52c"), _arch(192, 232, 36, 58, "#5a3448"),
                 rect(0, 286, 420, 24, "#3a2c5c"))
