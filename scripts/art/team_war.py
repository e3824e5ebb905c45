"""The pirate battle of the club war: two ships, the volcano island, the cannon, its balls,
the smoke, a pirate and the home button."""

from svg import (GOLD, GOLD_DARK, INK, RED, BLUE, WALNUT, CREAM, WHITE, at, circle, dark, down,
                 ellipse, group, inked, light, line, lit, path, plain, radial, rect, save, star)

NAME = "club_wars/team_war/"
SEA = "#2a7bb0"


def hull(sail, flag):
    """A ship seen from the side, bow to the right."""
    return group(
        ellipse(160, 262, 140, 14, "#0b3b5c", opacity=0.35),
        inked(path("M26 196h268l-30 58H64z", lit(WALNUT)), width=5),
        plain(rect(48, 206, 220, 8, dark(WALNUT, 0.3), r=3)),
        inked(circle(100, 226, 9, "#2b1a10"), circle(150, 226, 9, "#2b1a10"),
              circle(200, 226, 9, "#2b1a10"), width=3),
        inked(line("M160 196V36", WALNUT, 9), width=3),
        inked(path("M166 48q70 30 0 130z", down(light(sail, 0.35), sail)), width=4),
        inked(path("M154 58q-64 28 0 110z", down(light(sail, 0.35), sail)), width=4),
        inked(path("M160 36h44l-10 12 10 12h-44z", flag), width=3),
        plain(circle(182, 48, 5, WHITE)),
        group(line("M30 262q40-14 80 0t80 0t80 0", "#cfe9f7", 6), opacity=0.8),
    )


def ships():
    save(NAME + "ship_us", 320, 280, hull(CREAM, BLUE))
    save(NAME + "ship_them", 320, 280, at(320, 0, hull("#3a3a3a", "#1b1b1b"), flip=True))
    sunk = group(
        ellipse(160, 250, 150, 20, SEA, opacity=0.6),
        at(160, 230, inked(path("M-120-20h240l-26 44H-94z", lit(WALNUT)), width=5), turn=-14),
        at(170, 150, inked(line("M0 80V-60", WALNUT, 9), width=3), turn=24),
        at(196, 96, inked(path("M0 0h40l-10 12 10 12H0z", "#1b1b1b"), width=3), turn=24),
        group(line("M20 262q40-14 80 0t80 0t80 0t80 0", "#cfe9f7", 6), opacity=0.8),
    )
    save(NAME + "ship_sunk", 320, 280, sunk)


def island():
    lava = radial("#ffd27a", "#e0552c")
    save(
        NAME + "island", 320, 240,
        ellipse(160, 214, 150, 22, SEA, opacity=0.7),
        inked(path("M20 210q40-30 80-26l40-120h40l40 120q40-4 80 26z", lit("#6d5440")), width=5),
        inked(path("M140 64h40l12 36q-32 10-64 0z", lava), width=4),
        plain(path("M156 100l-10 60 18-40 8 56 6-76z", "#e0552c", opacity=0.85)),
        inked(path("M40 210q20-12 40-10v10zM240 200q30-2 50 10h-50z", "#3f8f4a"), width=3),
        line("M60 200v-30", WALNUT, 5),
        line("M60 170q-22-8-30 4M60 170q20-10 32 2M60 170q-4-18 6-26", "#3f8f4a", 7),
    )


def cannon():
    save(
        NAME + "cannon", 200, 140,
        inked(path("M30 62l120-30q24-4 28 18t-18 30L40 104z", lit("#4a4e55")), width=5),
        inked(circle(176, 56, 14, "#2b2d31"), width=4),
        inked(circle(70, 108, 26, lit(WALNUT)), circle(70, 108, 8, GOLD), width=4),
        inked(line("M28 78q-18-6-20-26", GOLD_DARK, 4), width=2),
        plain(star(5, 10, 4, "#ffd27a", transform="translate(8 50)")),
    )
    save(NAME + "ball", 64, 64,
         inked(circle(32, 34, 24, radial("#6b7079", "#1f2125", cx=0.35, cy=0.3)), width=4),
         plain(circle(24, 26, 6, WHITE, opacity=0.45)))
    save(NAME + "smoke", 64, 64,
         plain(circle(32, 32, 28, radial((0, "#d9d4cc", 1), (0.6, "#b3aca3", 0.7), (1, "#b3aca3", 0)))))


def pirate():
    save(
        NAME + "pirate", 200, 220,
        ellipse(100, 208, 70, 10, INK, opacity=0.25),
        inked(path("M44 206q0-70 56-70t56 70z", lit(RED)), width=5),
        inked(circle(100, 100, 46, lit("#f3c9a0")), width=5),
        inked(path("M40 80q60-70 120 0q-60-18-120 0z", lit("#2b2b2b")), width=5),
        plain(path("M86 52l14 8 14-8-6 14h-16z", WHITE)),
        inked(path("M58 94l84-10", "none"), width=4),
        inked(circle(118, 98, 11, "#1b1b1b"), width=3),
        plain(circle(84, 100, 5, INK)),
        inked(path("M80 124q20 14 40 0", "none"), width=4),
        inked(path("M70 132q30 40 60 0q-6 30-30 30t-30-30z", lit(WALNUT)), width=4),
    )


def home_button():
    save(
        NAME + "home_button", 200, 200,
        inked(circle(100, 100, 92, radial("#4f9fd0", "#1d5b88", cy=0.4)), ink=GOLD, width=8),
        at(20, 46, hull(CREAM, RED), scale=0.5),
        at(110, 96, inked(circle(0, 0, 14, radial("#6b7079", "#1f2125")), width=3)),
    )


def make():
    ships()
    island()
    cannon()
    pirate()
    home_button()
