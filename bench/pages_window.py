#!/usr/bin/env python3
"""Opens the screens that home's buttons lead to in a real window under Xvfb, with the built-in
server, and prints for each the time from the tap to the frame that first shows its last rows, and
the worst frame on the way, against their limits; in the last round, also the processor time of the
window left alone on it, and on home at the end, once what it shows as it opens has rested. The
worst frame by the clock counts every frame from the tap, the way in too; the worst by processor
time counts the screen's own frames only, from the first that shows something other than what was
shown at the tap (home's frames while its button answers are the way in's, printed apart). The taps
are real mouse presses and releases, at the places that tresk_drive reports at the same size; the
game notes each frame that it shows, where its time went and which of the rows it showed, in the
file that the setting "window.framesFile" names. The worst frame is told in its steps: a frame whose
clock runs far ahead of its processor time waited on the GL's own threads. The game runs on a Friday
of the climb and the siege, in a club of the player's own and in a league's group, with every
feature unlocked, its clock moved there by faketime (its monotonic clock is left alone).

Three screens go on once they are drawn whole: the store scrolls to its gifts, the tombola's room
turns to the cards held most and the food truck welcomes with its tutorial (at its first visit of a
run; later ones show the street), each after its entrance has ended. Their last rows are those that this shows; for them the time to the frame that first
shows the page itself whole, at its top, its rows filled, is printed too.

The tap is the button's release, where the game acts; the time from the press is printed beside it.
With --breakdown the game also logs its navigation and its server calls, and each figure is told in
its parts: what the tap waited for before the screen it left began its leave (an answer of the
server, say), that leave, the entrance of the new screen up to its focus, and what came after the
entrance (a scroll, a popup, a page turned), with the calls on the way.

pages_window.py [--bin DIR] [--rounds N] [--breakdown]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_bench  # noqa: E402
import window_bench  # noqa: E402

DAY = "2025-03-07 12:00:00"
LEAGUE_ROWS = game_bench.LEAGUE_ROWS

# Each screen: the taps that reach it, the last measured, and the rows that show once it is drawn.
SCREENS = [
    ("the store", ["StoreButton"],
     ["gift_friend_coins/Card/Foot/Gift", "gift_friend_tokens/Card/Foot/Gift"]),
    ("the club", ["Body/Room/TeamButton"],
     ["TeamMainPanel", "TeamChestButton/Info/Active/Timer", "Tabs/Divisions"]),
    ("the table chooser", ["Play"], ["Unlocked/PlayNow", "Arrows/Next"]),
    ("the climb", ["SpecialEvents/allYouCanWin"],
     ["Stalk/Content/Leaves/Leaf1/Row/Marks/Number", "Held/Prizes/Coins/Tile/Amount"]),
    ("a league's table", ["LeagueButton"], [f"{LEAGUE_ROWS}/Numbers/Score", "Tabs/Round"]),
    ("the war's map", ["SpecialEvents/medievalWar"], ["MedievalWarPanel", "Attack"]),
    ("the tombola's room", ["MetaGamesButton/Button", "tombola/Column/Play"],
     ["tombola_paidCard/Box/Buttons/Play_tombola_paidCard"]),
    ("the food truck", ["FoodTruckButton/Button"], ["FoodTruckPanel", "FoodTruckTutorialPopup/Go"]),
    ("the season pass", ["SeasonPassHome/SeasonPass"],
     ["Pass/BuyPass", "Tier_3/Tier/Row/Extra"]),
    ("the profile", ["PlayerBadge/Place/Content"],
     ["Player/Customize", "Trophies/NoTrophies"]),
    ("the inbox", ["Body/Room/More/Inbox"], ["BroadcastNotification/Actions/Positive"]),
]
# The rows that show once the page is drawn whole, for the screens that go on after that: the
# store's top with the entries that its loaded items make, the tombola's first page, the street.
WHOLE = {
    "the store": ["mega_pack", "Piggy/Buttons/PiggyBuy"],
    "the tombola's room": ["JoinTombolaPanel", "tombola_freeCard/Box/Buttons/Play_tombola_freeCard"],
    "the food truck": ["FoodTruckPanel", "Tools/Market", "Stall/StallName"],
}
# The truck welcomes once a run, as its tutorial begins: a later visit goes on with the street.
AGAIN = {"the food truck": WHOLE["the food truck"]}
HOME = "New Home"
CLOSE = "Close"
FAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def prepare(drive, profile):
    """The profile, as game_bench.py's events prepares it, and the points of every tap, found by
    walking the same way at the window's size. A screen that cannot be reached is left out."""
    game_bench.DRIVE = drive
    game_bench.open_every_lock(profile)
    clock = DAY.replace(" ", "T") + ".0000000Z"
    game = game_bench.Game(profile)
    game.do(f"clock {clock}")
    game.do("offer-popups off")
    game.do("invitations off")
    game.do("home")
    game.do('call Club_Create {"data": {"name": "I Lupi", "open": true}}')
    game_bench.win_a_league_match(game)
    game.quit()
    size = f"{window_bench.SIZE[0]}x{window_bench.SIZE[1]}"
    game = game_bench.Game(profile)
    game.process.kill()
    game.process.wait()
    game.process = subprocess.Popen([drive, "--profile", profile, "--seed", "1", "--size", size],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, text=True)
    game.do(f"clock {clock}")
    game.do("offer-popups off")
    game.do("invitations off")
    game.do("home")
    points = {}
    for name, taps, rows in SCREENS:
        game.clear_home()
        found = []
        for tap in taps:
            rect = game.attempt(f"check {tap}")
            if rect is None or "rect" not in rect:
                break
            x, y, w, h = rect["rect"]
            found.append((x + w // 2, y + h // 2))
            game.past_popup(f"tap {tap}")
            game.do("step 2")
        else:
            try:
                for row in rows:
                    game.do(f"wait {row}")
                points[name] = found
            except RuntimeError:
                pass
        game.do("step 60")
        for _ in range(4):
            if game.attempt("wait New Home") and game.do("screen")["panels"] == [HOME]:
                break
            game.attempt("tap-now Close") or game.do("back")
            game.do("step 1")
    game.quit()
    return points


class Frames:
    """The lines that the game has written to its frames file since the last read."""

    def __init__(self, path):
        self.path, self.at = path, 0
        self.latest = set()  # the rows that the last frame read showed

    def read(self):
        try:
            with open(self.path) as lines:
                lines.seek(self.at)
                text = lines.read()
        except FileNotFoundError:
            return []
        whole = text[:text.rfind("\n") + 1]
        self.at += len(whole)
        frames = []
        for line in whole.splitlines():
            fields = line.split("\t")
            when, took, worked, *steps = (float(f) for f in fields[0].split())
            frames.append((when, took, worked, set(fields[1:]), steps))
        if frames:
            self.latest = frames[-1][3]
        return frames


def wait_for(frames, rows, timeout):
    """The frames until the first that shows all the rows."""
    start, kept = time.monotonic(), []
    while time.monotonic() - start < timeout:
        for frame in frames.read():
            kept.append(frame)
            if set(rows) <= frame[3]:
                return kept
        time.sleep(0.001)
    return None


class Log:
    """The game's log, each line with the monotonic time at which it came."""

    def __init__(self, stream):
        self.lines = []
        threading.Thread(target=self.read, args=(stream,), daemon=True).start()

    def read(self, stream):
        for line in stream:
            self.lines.append((time.monotonic(), line.rstrip()))

    def since(self, moment):
        return [(when, line) for when, line in list(self.lines) if when >= moment]


def breakdown(log, begin, release, seen):
    """The parts of one figure, from the log since the press: the leave of what the tap left, the
    entrance of what it opened, and the server's calls, in ms from the release."""
    ms = lambda when: round((when - release) * 1000)  # noqa: E731
    lines = log.since(begin)
    leave = next((w for w, line in lines if "[Panel] Unfocus" in line and "exiting: True" in line),
                 None)
    left = next((w for w, line in lines if "[Panel] Exit " in line), None)
    entered = [(w, line.split("[Panel] Enter ", 1)[1]) for w, line in lines if "[Panel] Enter " in line]
    focused = {line.split("[Panel] Focus ", 1)[1].split(",")[0]: w for w, line in reversed(lines)
               if "[Panel] Focus " in line and "entering: True" in line}
    last = seen[-1][0]
    parts = []
    if leave is not None:
        parts.append(f"{ms(leave)} before the leave")
        if left is not None:
            parts.append(f"the leave {ms(left) - ms(leave)}")
    for when, panel in entered:
        if when > last:
            break
        focus = focused.get(panel)
        if focus is not None and focus <= last:
            parts.append(f"{panel} in at {ms(when)}, its entrance {ms(focus) - ms(when)}")
        else:
            parts.append(f"{panel} in at {ms(when)}")
    calls = {}
    for when, line in lines:
        if when > last or "[KORVEX CLIENT]" not in line:
            continue
        for kind in ("SEND: id:", "RECV: id:"):
            if kind in line:
                call = line.split(kind, 1)[1].split(" ", 1)[0]
                calls.setdefault(call, []).append(ms(when))
    focus_times = [w for panel, w in focused.items() if w <= last]
    after = f"; after the last entrance {ms(last) - ms(max(focus_times))}" if focus_times else ""
    print(f"  in parts: {', '.join(parts)}{after}", flush=True)
    if calls:
        print("  calls: " + ", ".join(f"{call} {'-'.join(map(str, times))}"
                                      for call, times in calls.items()), flush=True)


def back_home(display, frames):
    """Back to home, past the popups that it opens by itself on the way (a mission that begins, a
    race): the frames show home and no popup's close button, and still do a moment later."""
    latest = set()
    for _ in range(10):
        display.back()
        time.sleep(0.7)
        for _ in range(2):
            seen = frames.read()
            latest = seen[-1][3] if seen else latest
            if latest != {HOME}:
                break
            time.sleep(1.5)
        else:
            return
    sys.exit("home never came back")


def press(display, point, then=0.08):
    """When the button went down, and when it came up: a tap is its release."""
    display.run("xdotool", "mousemove", str(point[0]), str(point[1]))
    time.sleep(0.05)
    begin = time.monotonic()
    display.run("xdotool", "mousedown", "1")
    time.sleep(then)
    release = time.monotonic()
    display.run("xdotool", "mouseup", "1")
    return begin, release


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--bin", default="build/release/bin")
    options.add_argument("--rounds", type=int, default=2)
    options.add_argument("--only", action="append", help="this screen alone (may be repeated)")
    options.add_argument("--timeline", action="store_true",
                         help="prints every frame, from the tap")
    options.add_argument("--shots", help="saves a picture here of a screen whose rows never show")
    options.add_argument("--breakdown", action="store_true",
                         help="tells each figure in its parts, from the game's log")
    options = options.parse_args()
    with tempfile.TemporaryDirectory() as work:
        profile, frames_dir = os.path.join(work, "profile"), os.path.join(work, "frames")
        os.mkdir(frames_dir)
        points = prepare(os.path.join(options.bin, "tresk_drive"), profile)
        if options.only:
            points = {name: taps for name, taps in points.items() if name in options.only}
        for name, _, _ in SCREENS:
            if name not in points and not options.only:
                print(f"{name}: cannot be reached on this day, left out", flush=True)
        display = window_bench.Display()
        path = os.path.join(frames_dir, "shown")
        env = {**os.environ, "DISPLAY": display.name, "SDL_AUDIODRIVER": "dummy",
               "TRESK_WINDOW_FRAMESFILE": path, "FAKETIME": "@" + DAY,
               "FAKETIME_DONT_FAKE_MONOTONIC": "1", "FAKETIME_DONT_RESET": "1",
               "LD_PRELOAD": FAKETIME,
               "TRESK_WINDOW_WATCH": ";".join([HOME, CLOSE] + [row for _, _, rows in SCREENS
                                                               for row in rows] +
                                              [row for rows in WHOLE.values() for row in rows])}
        env.pop("SDL_VIDEODRIVER", None)
        size = f"{window_bench.SIZE[0]}x{window_bench.SIZE[1]}"
        if options.breakdown:
            env["TRESK_LOG"] = "debug"  # the panels log at debug
        game = subprocess.Popen([os.path.join(options.bin, "tresk"), "--profile", profile,
                                 "--size", size], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE if options.breakdown else subprocess.DEVNULL,
                                text=True)
        log = Log(game.stderr) if options.breakdown else None
        frames = Frames(path)
        try:
            if wait_for(frames, [HOME], 30) is None:
                sys.exit("home never showed")
            time.sleep(8)  # home comes in, and whatever it shows by itself
            # Such as an unread message of the game's team, which its first home offers: the
            # first tap would land on it.
            shown = frames.read()
            if shown and shown[-1][3] != {HOME}:
                back_home(display, frames)
            for again in range(options.rounds):
                print(f"-- {'again' if again else 'first'}, load {os.getloadavg()[0]:.1f}",
                      flush=True)
                for name, taps, rows in SCREENS:
                    if name not in points:
                        continue
                    if again:
                        rows = AGAIN.get(name, rows)
                    for point in points[name][:-1]:
                        press(display, point)
                        time.sleep(1.5)
                    frames.read()
                    tapped = frames.latest
                    begin, release = press(display, points[name][-1])
                    seen = wait_for(frames, rows, 10)
                    if seen is None:
                        print(f"{name}: its last row never showed", flush=True)
                        if options.shots:
                            display.shot(os.path.join(options.shots, f"{name}.png"))
                    else:
                        after = [frame for frame in seen if frame[0] > begin]
                        tap = round_ms(after[-1][0] - release)
                        worst = max(after, key=lambda frame: frame[1])
                        if name in WHOLE:
                            # A page that keeps where it was left shows its last rows at once.
                            whole = next((frame for frame in after
                                          if set(WHOLE[name]) <= frame[3] or
                                          set(rows) <= frame[3]), None)
                            if whole is None:
                                print(f"{name}: its page never showed whole", flush=True)
                            else:
                                window_bench.report(f"{name}, tap to its page drawn whole",
                                                    round_ms(whole[0] - release), "ms", 100)
                        window_bench.report(f"{name}, tap to its last row", tap, "ms", 100)
                        print(f"  from the press {round_ms(after[-1][0] - begin)} ms", flush=True)
                        window_bench.report(f"{name}, worst frame", round(worst[1], 1), "ms", 8)
                        # What the window showed at the tap: until a frame shows something
                        # else, the frames are the way in, not the screen's.
                        way_in = next((at for at, frame in enumerate(after)
                                       if frame[3] != tapped), len(after) - 1)
                        busiest = max(after[way_in:], key=lambda frame: frame[2])
                        print(f"  its steps: {describe(worst[4])}", flush=True)
                        print(f"  its CPU {worst[2]:.1f} ms; the worst by CPU of its own "
                              f"{len(after) - way_in} frames {busiest[2]:.1f} ms, "
                              f"{busiest[1]:.1f} by the clock; {len(after)} frames", flush=True)
                        if way_in:
                            entering = max(after[:way_in], key=lambda frame: frame[2])
                            print(f"  the way in, {way_in} frames of what was shown at the tap: "
                                  f"worst by CPU {entering[2]:.1f} ms", flush=True)
                        if log:
                            breakdown(log, begin, release, seen)
                        if options.timeline:
                            for when, took, worked, shown, steps in after:
                                print(f"    {(when - release) * 1000:6.1f} ms: took {took:.1f}, "
                                      f"CPU {worked:.1f} ({describe(steps)}); "
                                      f"{', '.join(sorted(shown))}")
                        if again == options.rounds - 1:
                            still(game.pid, frames, name)
                    time.sleep(2)
                    back_home(display, frames)
                if again == options.rounds - 1:
                    still(game.pid, frames, "home")
        finally:
            game.terminate()
            game.wait()
            display.close()


# The felt behind most screens turns a few diamonds four times a second and lets its light swell or
# shrink every 2.5 s, which draws most of the screen: a window of a few seconds holds one or two of
# those, and its share swings by half. This one holds five, and costs the bench 12 s a screen.
STILL_SECONDS = 12


def cpu_clock(pid):
    """The processor time of all the process's threads, those gone too, to the nanosecond: the
    kernel's clock for that process (its clock id is the pid's complement, shifted, and its kind
    the scheduler's own), where /proc counts whole ticks of 10 ms."""
    return time.clock_gettime(((~pid) << 3) | 2)


def still(pid, frames, name):
    """The share of one core that the window takes on that screen, left alone: as in
    window_bench.py, what draws the eye as a screen opens rests after a few plays. Told with the
    frames drawn a second and the pixels that each drew."""
    time.sleep(7)
    frames.read()
    cpu, start = cpu_clock(pid), time.monotonic()
    time.sleep(STILL_SECONDS)
    wall = time.monotonic() - start
    share = (cpu_clock(pid) - cpu) / wall
    shown = frames.read()
    drawn = sorted(frame[4][9] for frame in shown if len(frame[4]) >= 10)
    pixels = (f", a frame drew {drawn[len(drawn) // 2] / 1000:.0f} thousand pixels (the median),"
              f" at most {drawn[-1] / 1000:.0f}" if drawn else "")
    print(f"{name}, left alone {wall:.0f} s: {len(shown) / wall:.1f} frames a second{pixels}",
          flush=True)
    window_bench.report(f"{name}, left alone, share of one core", round(share * 100, 1), "%", 5)


def describe(steps):
    """A frame's steps, as the game notes them: up to the drawing by the clock, then the drawing
    handed to the GL and the picture shown, each by the clock and in the game's processor time."""
    if len(steps) < 10:
        return "no steps noted"
    tick, taps, update, layout, meshes, draw, drew, show, showed, pixels = steps[:10]
    return (f"tick {tick:.1f}, input {taps:.1f}, update {update:.1f}, layout {layout:.1f}, "
            f"meshes {meshes:.1f}, to the GL {draw:.1f} (CPU {drew:.1f}), shown {show:.1f} "
            f"(CPU {showed:.1f}), {pixels / 1000:.0f} thousand pixels drawn")


def round_ms(seconds):
    return round(seconds * 1000)


if __name__ == "__main__":
    if not shutil.which("Xvfb") or not shutil.which("faketime"):
        sys.exit("pages_window.py needs Xvfb, xdotool and faketime")
    main()
