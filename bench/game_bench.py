#!/usr/bin/env python3
"""Plays the release game under tresk_drive and prints its figures against their limits.

game_bench.py start|match|matches N|pages|screens
"""
import json
import os
import subprocess
import sys
import tempfile
import time

DRIVE = "build/release/bin/tresk_drive"
TABLE = "TableS_0"  # four seats, Treskone, free


class Game:
    def __init__(self, profile):
        self.process = subprocess.Popen([DRIVE, "--profile", profile, "--seed", "1"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)

    def do(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError(f"the game ended during: {command}")
            if line.startswith("{"):
                answer = json.loads(line)
                if not answer.get("ok"):
                    raise RuntimeError(f"{command}: {answer.get('error')}")
                return answer

    def attempt(self, command):
        """The same, for a step that may not apply."""
        try:
            return self.do(command)
        except RuntimeError:
            return None

    def home(self):
        """Home, then the chooser past its first-run tips, which would hold back the choice of a
        table. A tip that is not there is no failure. The season's offer keeps its popup closed."""
        self.do("offer-popups off")
        self.do("home")
        self.do("tap Play")
        self.do("wait ChooseTablePanel")
        self.do("step 2")
        for command in ("tap-now Balloon1", "step 1", "tap-now Dimmer", "step 1", "tap-now Dimmer",
                        "step 1"):
            self.attempt(command)

    def visit(self):
        """From the chooser to home, the store, home, a club's screen, home, the leagues' page (the
        event open from the first level), home and the chooser again."""
        self.past_popup("tap Back")
        for panel, button in (("Store", "StoreButton"), ("TeamMainPanel", "Body/Room/TeamButton"),
                              ("LeaguesMultiPanel", "LeagueButton")):
            self.past_popup("wait New Home")
            self.do("step 2")
            self.past_popup(f"tap {button}")
            self.do(f"wait {panel}")
            self.do("step 1")
            self.do("back")
        self.past_popup("wait New Home")
        self.do("step 2")
        self.past_popup("tap Play")
        self.past_popup("wait ChooseTablePanel")
        self.do("step 1")

    def quit(self):
        self.process.stdin.close()
        self.process.wait()

    def past_popup(self, command):
        """The command, once what came by itself and stands in the way is answered: the sign-in's
        popup after a match, the phone's question of notifications, or the first run's walk to
        the clubs and through them."""
        for _ in range(12):
            if self.attempt(command) is not None:
                return
            for answer in ("tap-now Close", "tap-now Next", "tap-now SayHello", "tap-now GoToTeams",
                           "tap-now Decline", "tap-now Back"):
                if self.attempt(answer) is not None:
                    break
            else:
                self.do("back")
            self.do("step 1")
        self.do(command)

    def clear_home(self):
        """Home, once every popup that opened over it by itself has been closed."""
        for _ in range(20):
            self.past_popup("wait New Home")
            self.do("step 2")
            screen = self.do("screen")
            covered = any("SystemDialog" in entry["path"] for entry in screen["tappable"])
            if screen["panels"] == ["New Home"] and not covered:
                return
            for answer in ("tap-now Close", "tap-now Decline", "tap-now Next"):
                if self.attempt(answer) is not None:
                    break
            else:
                self.do("back")
            self.do("step 1")
        raise RuntimeError("home stays covered")

    def play_match(self, seen):
        """From home or the chooser back to the chooser, noting the figures of the table in `seen`."""
        # The frames of the chooser, up to the tap on the table, are left out.
        self.past_popup(f"choose {TABLE}")
        self.do("stats")
        self.do("move")
        seen["draw calls"] = max(seen.get("draw calls", 0), self.do("stats")["drawCalls"])
        while not self.do("hand")["finished"]:
            self.do("tap Choices/Continue")
        self.do("tap Choices/Leave")
        self.do("gone GameTablePanel")
        self.do("step 1")
        return self.do("stats")


def report(name, figure, unit, limit, cpu=None):
    """`cpu` is the main thread's processor time beside a frame's time by the clock, which other
    work on the machine lengthens. The verdict goes by the clock."""
    verdict = "holds" if figure <= limit else "OVER"
    beside = "" if cpu is None else f", CPU {cpu:g} {unit}"
    print(f"{name}: {figure:g} {unit}{beside} (at most {limit:g}) {verdict}")


def report_tap_to_last_row(game, name, button, rows, last=None):
    """From the tap on `button` to the last of `rows` drawn, by the clock; given `last`, a test of
    the game, until it also holds, a frame at a time."""
    begin = time.perf_counter()
    game.do(f"tap {button}")
    for row in rows:
        game.do(f"wait {row}")
    for _ in range(600):
        if last is None or last(game):
            break
        game.do("step 1")
    else:
        raise RuntimeError(f"{name}: its last row never showed")
    report(f"{name}, tap to its last row", round((time.perf_counter() - begin) * 1000), "ms", 100)


def start(profile):
    """Start to home on a used profile, in processor time of all threads."""
    game = Game(profile)
    game.home()
    game.play_match({})
    game.quit()
    game = Game(profile)
    # Without a window, the first frame stands for the first window; window_bench.py has the real one.
    report("start to the first frame, used profile, CPU", game.do("stats")["cpuSeconds"], "s", 0.15)
    report("start to home, used profile, CPU", game.do("home") and game.do("stats")["cpuSeconds"],
           "s", 0.25)
    game.quit()


def describe(frame):
    """What the worst frames spent, and when, with the steps of the frame that took the most."""
    steps = sorted(frame.get("steps", {}).items(), key=lambda step: -step[1])
    spent = ", ".join(f"{name} {ms:g}" for name, ms in steps[:3] if ms >= 0.05)
    return (f"{frame['ms']:g} ms by the clock, {frame['cpuMs']:g} ms CPU, {frame['waits']} waits, "
            f"{frame['preemptions']} preemptions, during \"{frame['command']}\""
            + (f"; of it {spent} ms" if spent else ""))


def worse(frame, than, key):
    return frame if than is None or frame[key] > than[key] else than


def match(profile):
    """A four-seat match, from the tap on its table until it has closed."""
    game = Game(profile)
    game.home()
    seen = {}
    frames = game.play_match(seen)
    report("four-seat match frame, median", frames["frameMsMedian"], "ms", 0.5,
           frames["frameCpuMsMedian"])
    report("four-seat match frame, worst", frames["frameMsWorst"], "ms", 8,
           frames["frameCpuMsWorst"])
    print(f"  worst by the clock: {describe(frames['worstFrame'])}")
    print(f"  worst by CPU: {describe(frames['worstCpuFrame'])}")
    report("draw calls at the table", seen["draw calls"], "", 20)
    game.quit()


def matches(profile, count):
    """Memory without the graphics driver (no picture is taken), and its growth over matches and
    as many visits to the store, a club's screen and the leagues' page."""
    game = Game(profile)
    game.home()
    game.play_match({})
    game.visit()
    first = game.do("stats")
    worst = worst_cpu = None
    # Where each worst frame stood: at the table, or on the visits' screens.
    worst_of = {"table": (None, None), "visits": (None, None)}
    for played in range(count):
        stats = game.play_match({})
        game.visit()
        # The visits' frames count too.
        visits = game.do("stats")
        for place, frames in (("table", stats), ("visits", visits)):
            worst = worse(frames["worstFrame"], worst, "ms")
            worst_cpu = worse(frames["worstCpuFrame"], worst_cpu, "cpuMs")
            clock, cpu = worst_of[place]
            worst_of[place] = (worse(frames["worstFrame"], clock, "ms"),
                               worse(frames["worstCpuFrame"], cpu, "cpuMs"))
    stats = game.do("stats")
    report("memory without the graphics driver", stats["rssMb"], "MB", 100)
    # The pages of the program and its libraries leave and come back as the machine needs memory:
    # what grows is what the game wrote itself.
    report(f"its growth over {count} matches and {count} store, club and league visits",
           round(stats["anonymousMb"] - first["anonymousMb"], 1), "MB", 5)
    print(f"  written by the game {first['anonymousMb']} MB, then {stats['anonymousMb']} MB; "
          f"all resident {first['rssMb']} MB, then {stats['rssMb']} MB; live objects "
          f"{first['liveObjects']}, then {stats['liveObjects']}")
    report(f"worst frame over {count} matches", worst["ms"], "ms", 8, worst_cpu["cpuMs"])
    print(f"  worst by the clock: {describe(worst)}")
    print(f"  worst by CPU: {describe(worst_cpu)}")
    for place, (clock, cpu) in worst_of.items():
        print(f"  {place}, worst by the clock: {describe(clock)}; by CPU: {describe(cpu)}")
    game.quit()


def pages(profile):
    """The store's page, the clubs' page and the leagues' page, from the tap on home's button until the last of their
    rows shows, with the built-in server. The frames are stepped, so the figure is the game's own
    work, panel transitions included, and none of its waiting."""
    game = Game(profile)
    game.home()
    game.do("back")
    game.clear_home()
    # The rows of each, in any order: the gift shop's offers below the store's packs, and the
    # server's three clubs that it suggests to a player without one.
    clubs = ["I Settebelli", "Asso Pigliatutto", "Circolo del Tresk"]
    for name, button, rows in [
            ("store page", "StoreButton",
             ["coins_1/Card/Buy", "tokens_3/Card/Buy", "gift_team_coins/Card/Foot/Gift"]),
            ("clubs page", "Body/Room/TeamButton",
             [f"Body/SuggestionsPage/Teams/Content/Team_{club}" for club in clubs]),
            # A player without a league's points yet is shown its rules, ending on the way to play.
            ("league page", "LeagueButton", ["Rules/Content/NoMatches/Intro/PlayNow"])]:
        report_tap_to_last_row(game, name, button, rows)
        game.do("back")
        game.clear_home()
    game.quit()


# What the first levels lock, opened at once for `screens`, with the first run's walk off.
UNLOCKED = ("teams", "leagues", "tickets", "metagames", "specialEvents", "foodTruck", "bar",
            "specialEventsHome", "specialEvents_aycw", "foodTruckMarketAssistant")


def open_everything(profile):
    """Points the profile's built-in server at configuration that unlocks every feature."""
    config = os.path.join(profile, "server-config")
    os.makedirs(config)
    with open(os.path.join(profile, "settings.json"), "w") as settings:
        json.dump({"server.config": config}, settings)
    files = {"first_run_off": {"type": "ftueConfig", "tags": ["startup"], "content": {
        "enabled": False, "joinVersion": "1.0.0", "ftueMode": "ftue_2020",
        "ftueModeJoinVersions": []}},
        "meet_your_team_off": {"type": "meetYourTeam", "tags": ["startup"],
                               "content": {"enabled": False}}}
    for feature in UNLOCKED:
        files[f"unlocked_{feature}"] = {
            "type": "lockedFeatures", "name": feature, "tags": ["startup"],
            "content": {"featureId": feature, "version": "99.0.0", "level": 1}}
    for name, content in files.items():
        with open(os.path.join(config, name + ".json"), "w") as file:
            json.dump(content, file)


def open_every_lock(profile):
    """As open_everything, with every lock of the catalogue at the first level and tokens enough
    to found a club, for the events' pages (pages_window.py)."""
    open_everything(profile)
    config = os.path.join(profile, "server-config")
    locks = os.path.join(os.path.dirname(DRIVE), "../assets/server/config/ftue/locks")
    for name in sorted(os.listdir(locks)):
        with open(os.path.join(locks, name)) as file:
            lock = json.load(file)
        lock["content"].update({"level": 1, "version": "99.0.0"})
        with open(os.path.join(config, f"unlocked_{lock['name']}.json"), "w") as file:
            json.dump(lock, file)
    with open(os.path.join(os.path.dirname(DRIVE), "../assets/server/config/players/new_player.json")) as file:
        player = json.load(file)
    player["content"]["currencies"]["tokens"] = 500
    with open(os.path.join(config, "new_player.json"), "w") as file:
        json.dump(player, file)


LEAGUE_ROWS = "GroupPage/Leaderboard/Content/LeagueRow"


def win_a_league_match(game):
    """Wins a match at a paid table through the server's own calls, as the game reports one, so
    that its coins are the player's first league points of the week and seat it in a group. The
    player's name as the group lists it; a guest's is shown with its word for "player" in place of
    the server's placeholder, so only its number is kept."""
    match = {"matchConfigKey": "Table_1", "matchId": "bench-league-1"}
    game.do("call StartMatch " + json.dumps(match))
    match["matchResult"] = {"result": 1, "teamId": 0, "matchScore": [11, 4]}
    game.do("call EndMatch " + json.dumps(match))
    group = json.loads(game.do('call League_GetLeaderboard {"previous": false}')["answer"])
    own = [row for row in group["leaderboard"] if not row["userId"].startswith("server-")]
    if len(group["leaderboard"]) < 2 or len(own) != 1:
        raise RuntimeError(f"the win seated the player in no group: {group}")
    return own[0]["user"]["name"].replace("$GUEST$", "").strip()


def screens(profile):
    """A frame on each screen that a button of home opens, every feature unlocked: the median and
    the worst of the frames from the tap until it has stood for three seconds."""
    open_every_lock(profile)
    game = Game(profile)
    game.do("offer-popups off")
    game.do("invitations off")
    game.do("home")
    game.clear_home()
    buttons = [entry["path"].split("/Screen/", 1)[1] for entry in game.do("screen")["tappable"]
               if entry["path"].startswith("Home/Panels/New Home/Screen/")]
    for button in buttons:
        game.clear_home()
        game.do("stats")
        if game.attempt(f"tap {button}") is None:
            continue
        game.do("step 3")
        frames = game.do("stats")
        opened = [panel for panel in game.do("screen")["panels"] if panel != "New Home"]
        own = [part for part in button.split("/") if part != "Button"][-1]
        name = f"{own} ({', '.join(opened) or 'nothing opens'})"
        report(f"{name}: frame, median", frames["frameMsMedian"], "ms", 0.5,
               frames["frameCpuMsMedian"])
        report(f"{name}: frame, worst", frames["frameMsWorst"], "ms", 8,
               frames["frameCpuMsWorst"])
        print(f"  worst by the clock: {describe(frames['worstFrame'])}")
        for _ in range(4):
            if game.attempt("wait New Home") and not opened:
                break
            game.attempt("tap-now Close") or game.do("back")
            game.do("step 1")
            opened = [panel for panel in game.do("screen")["panels"] if panel != "New Home"]
            if not opened:
                break
    game.quit()


def main():
    with tempfile.TemporaryDirectory() as profile:
        bench = sys.argv[1]
        if bench == "start":
            start(profile)
        elif bench == "match":
            match(profile)
        elif bench == "matches":
            matches(profile, int(sys.argv[2]))
        elif bench == "pages":
            pages(profile)
        elif bench == "screens":
            screens(profile)
        else:
            sys.exit(__doc__)


if __name__ == "__main__":
    main()
