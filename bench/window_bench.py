#!/usr/bin/env python3
"""Runs the release game in a real window under Xvfb, with Mesa's software GL, at 720x1280, and
prints its figures against their goals: processor time and memory to the first window, and frames
and processor time idle at home, in the store and a club's screen left alone, during a deal at a
table, and at home signed in to a server of its own, also while that is slow to answer a request.
The memory is told by mapping, beside that of a bare window with the same context. PokerTH,
a card game of Debian's, is measured beside it on a display of its own with the same GL driver: its
processor time to its first window, and its memory at its main screen, by the same mappings.

window_bench.py [--bin DIR] [--shots DIR]

Frames are counted by the game, which notes each frame that it shows in the file that the setting
"window.framesFile" names; the processor time is that of all the game's threads, read when the X
server maps the game's window. Taps are real
mouse clicks, at the places that tresk_drive reports at the same size.
"""
import argparse
import ctypes
import ctypes.util
import datetime
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

SIZE = (720, 1280)
BANNER = (40, 1265)  # a pixel of the advertising banner under home and the table chooser
TICKS = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")


# What only the GL driver maps: the software rasterizer, its compiler and the dispatch around them.
DRIVER_LIBRARIES = re.compile(r"libLLVM|/dri/|libGLX|libGL\.so|libGLdispatch|libglapi|libEGL|libgbm|"
                              r"libdrm|libz3|libelf|libsensors|libxshmfence|libxcb-(glx|dri|present|sync)")


# What the program maps at home once its start order is recorded afresh is 8.6-8.8 MB.
PROGRAM_AT_HOME = 9.5


def report(name, figure, unit, limit):
    verdict = "holds" if figure <= limit else "OVER"
    print(f"{name}: {figure:g} {unit} (at most {limit:g}) {verdict}", flush=True)


def report_least(name, figure, unit, least):
    verdict = "holds" if figure >= least else "UNDER"
    print(f"{name}: {figure:g} {unit} (at least {least:g}) {verdict}", flush=True)


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def rss_mb(pid):
    with open(f"/proc/{pid}/statm") as statm:
        return int(statm.read().split()[1]) * PAGE / 2**20


def memory_by_mapping(pid, program):
    """Resident MB by what holds it. The heap and anonymous memory hold the driver's textures and
    compiled programs beside the game's own. Pages read from files and left clean are shared with
    whatever else maps them, and the system takes them back when it runs short; the dirty ones stay
    (there is no swap here)."""
    parts = dict.fromkeys(("the GL driver's libraries", "the window's image", "heap and anonymous",
                           "the program itself", "other libraries", "dirty, of all these"), 0.0)
    part = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if "-" in fields[0] and not fields[0].endswith(":"):
                path = fields[5] if len(fields) > 5 else ""
                if DRIVER_LIBRARIES.search(path):
                    part = "the GL driver's libraries"
                elif path.startswith("/SYSV"):
                    part = "the window's image"
                elif not path.startswith("/"):
                    part = "heap and anonymous"
                elif os.path.realpath(path) == os.path.realpath(program):
                    part = "the program itself"
                else:
                    part = "other libraries"
            elif fields[0] == "Rss:":
                parts[part] += int(fields[1]) / 1024
            elif fields[0] in ("Private_Dirty:", "Shared_Dirty:"):
                parts["dirty, of all these"] += int(fields[1]) / 1024
    return parts


def bare_window_mb(display, program):
    """A window with the game's context that draws one frame with one small program: its resident
    MB, and of them the GL driver's libraries. Mesa's software GL compiles what a program draws
    with, so its compiler's code is among them (some 11 MB beyond a context that draws nothing)."""
    bare = subprocess.Popen([program, "--seconds", "2", "--hold"],
                            env={**os.environ, "DISPLAY": display.name}, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    answer = bare.stdout.readline().strip()
    driver = memory_by_mapping(bare.pid, program)["the GL driver's libraries"] if answer else 0
    bare.stdin.close()
    bare.wait()
    return (float(answer), driver) if answer else None


class Display:
    """An X server of its own, which stops with the benchmark."""

    def __init__(self):
        # TRESK_BENCH_DISPLAY (":97") keeps it on one number, where machines share a few.
        fixed = os.environ.get("TRESK_BENCH_DISPLAY")
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb"] + ([fixed] if fixed else []) +
            ["-displayfd", str(write), "-screen", "0", f"{SIZE[0]}x{SIZE[1]}x24",
             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            self.name = ":" + numbers.readline().strip()

    def run(self, *command):
        return subprocess.run(command, env={**os.environ, "DISPLAY": self.name}, check=False,
                              capture_output=True, text=True).stdout

    def click(self, point):
        self.run("xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1")

    def shot(self, path):
        self.run("import", "-window", "root", path)

    def pixel(self, point):
        return self.run("import", "-window", "root", "-crop", f"1x1+{point[0]}+{point[1]}",
                        "txt:-").splitlines()[-1].split()[2]

    def wait_for_change(self, point, timeout):
        """Until the pixel there is no longer what it is now."""
        before, start = self.pixel(point), time.monotonic()
        while self.pixel(point) == before:
            if time.monotonic() - start > timeout:
                sys.exit("the screen did not change")
            time.sleep(0.02)

    def back(self):
        self.run("xdotool", "key", "Escape")

    def close(self):
        self.process.terminate()
        self.process.wait()


def prepare_profile(drive, profile, server=None):
    """A used profile, past the first start's questions, and where home's taps land."""
    now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    drive = [drive, "--profile", profile, "--size", f"{SIZE[0]}x{SIZE[1]}", "--clock", now]
    if server:
        drive += ["--server", server]
    commands = "home\ncheck Play\ncheck StoreButton\ncheck Body/Room/TeamButton\ntap Play\n"
    commands += "wait ChooseTablePanel\nstep 2\ncheck Table_1/PlayNow\ncheck Arrows/Next\n"
    answers = subprocess.run(
        drive, input=commands, capture_output=True, text=True, check=True).stdout
    rects = [json.loads(line)["rect"] for line in answers.splitlines()
             if line.startswith("{") and "rect" in line]
    # The second start shows the popup about ads, which the first run's own popups held back, and
    # the chooser its tips: they are answered here, so that home is still in the measured window
    # and its taps reach the table. A tip that is not there is no failure. So is the popup of the
    # season's offer, which then waits an hour or more.
    later = "home\nstep 2\ntap-now Close\nhome\ntap Play\nwait ChooseTablePanel\nstep 2\n"
    later += "tap Balloon1\nstep 1\ntap Dimmer\nstep 1\ntap Dimmer\nstep 1\n"
    subprocess.run(
        drive, input=later, capture_output=True, text=True, check=False)
    # From the second start on, home offers the day's bonus, whose lights run while it is up. A
    # player claims it once a day, declines its video and collects it: the later starts of that day
    # come home with nothing over it, and home is measured so.
    claim = "home\nwait DailyBonusPopup\nstep 3\ntap Indicator\nwait VideoPanel/NoThanks\n"
    claim += "step 60\ntap NoThanks\nstep 60\ntap Collect\nstep 30\nhome\nstep 3\n"
    claimed = subprocess.run(
        drive, input=claim, capture_output=True, text=True, check=False).stdout
    if '"ok":false' in claimed:
        sys.exit("the day's bonus could not be claimed: " + claimed)
    # And it has been played in a window: the GL driver then keeps the programs that it compiled
    # for the game in its cache, as it does for a player. It plays until home has rested, for the
    # window compiles some of them only then; a start that quit sooner, as a busy machine makes a
    # fixed wait do, left those for the measured start to compile, which then held the compiler's
    # pages (some 6-10 MB more) at home.
    display = Display()
    with tempfile.TemporaryDirectory() as frames:
        game = Game(os.path.join(os.path.dirname(drive[0]), "tresk"), profile, display, frames,
                    server)
        wait_for_window(display, game)
        game.wait_still(10)
        game.quit()
    display.close()
    return [(x + w // 2, y + h // 2) for x, y, w, h in rects]


def choose_table(display, table, next_arrow):
    """Taps the table, once the chooser has brought it into view: it may open on another."""
    while table[0] >= SIZE[0]:
        display.click(next_arrow)
        time.sleep(1.5)
        table = (table[0] - SIZE[0] * 17 // 24, table[1])
    display.click(table)


class Game:
    def __init__(self, program, profile, display, frames, server=None):
        self.frames = os.path.join(frames, "shown")
        env = {**os.environ, "DISPLAY": display.name, "SDL_AUDIODRIVER": "dummy",
               "TRESK_WINDOW_FRAMESFILE": self.frames}
        env.pop("SDL_VIDEODRIVER", None)
        self.watch = MapWatch(display)  # before the game starts, so as to miss nothing
        self.process = subprocess.Popen(
            [program, "--profile", profile, "--size", f"{SIZE[0]}x{SIZE[1]}"] +
            (["--server", server] if server else []), env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = self.process.pid

    def frames_shown(self):
        try:
            with open(self.frames) as lines:
                return sum(1 for _ in lines)
        except FileNotFoundError:
            return 0

    def on_beat(self, period, timeout, count=8):
        """Waits until the last few frames came a period apart, the last of them just now: what
        moves then steps on that beat alone. Says whether they did in time."""
        start = time.monotonic()
        while time.monotonic() - start < timeout:
            try:
                with open(self.frames) as lines:
                    times = [float(line.split()[0]) for line in lines.readlines()[-count - 1:]]
            except FileNotFoundError:
                times = []
            if (len(times) == count + 1 and time.monotonic() - times[-1] < 2 * period and
                    all(0.7 * period < b - a < 1.3 * period for a, b in zip(times, times[1:]))):
                return True
            time.sleep(0.05)
        return False

    def measure(self, seconds):
        """Frames a second, and processor time: a frame's and the share of one core."""
        frames, cpu, start = self.frames_shown(), cpu_seconds(self.pid), time.monotonic()
        time.sleep(seconds)
        frames = self.frames_shown() - frames
        cpu, wall = cpu_seconds(self.pid) - cpu, time.monotonic() - start
        return frames / wall, cpu / wall, (cpu / frames * 1000 if frames else 0)

    def wait_still(self, least, quiet=2, most=40):
        """At least that long, then until no frame has been shown for `quiet` seconds: a window
        that has gone still has rested, giving back what drawing no longer needs (the shader
        compiler among it, some 8 MB), which a busy machine can put off past a fixed wait. Gives
        the seconds waited."""
        start = time.monotonic()
        time.sleep(least)
        while time.monotonic() - start < most:
            shown = self.frames_shown()
            time.sleep(quiet)
            if self.frames_shown() == shown:
                break
        return time.monotonic() - start

    def quit(self):
        self.process.terminate()
        self.process.wait()
        self.watch.close()


def wait_for_window(display, game):
    game.watch.wait(game)


class MapEvent(ctypes.Structure):
    """Xlib's XMapEvent, padded to the size of any event."""
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int),
                ("rest", ctypes.c_long * 24)]


class MapWatch:
    """Hears from the X server itself when a window is mapped on the display, so that the game's
    processor time is read at that moment: a search run every few milliseconds by another program
    would count what the game does meanwhile, and more so the busier the machine."""

    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XDefaultRootWindow", "XPending"):
            getattr(self.x11, name).argtypes = [ctypes.c_void_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                        ctypes.POINTER(ctypes.c_char_p)]
        self.connection = self.x11.XOpenDisplay(display.name.encode())
        if not self.connection:
            sys.exit("cannot watch the display " + display.name)
        # The game's window is a child of the root: no window manager runs here.
        self.x11.XSelectInput(self.connection, self.x11.XDefaultRootWindow(self.connection),
                              self.SUBSTRUCTURE_NOTIFY_MASK)
        self.x11.XSync(self.connection, 0)

    def wait(self, game, name="Tresk"):
        """Until a window whose name begins so is mapped."""
        event = MapEvent()
        while True:
            while self.x11.XPending(self.connection):
                self.x11.XNextEvent(self.connection, ctypes.byref(event))
                if event.type == self.MAP_NOTIFY and (self.name(event.window) or "").startswith(name):
                    return
            if game.process.poll() is not None:
                sys.exit("the game ended before its window showed")
            time.sleep(0.0005)

    def name(self, window):
        title = ctypes.c_char_p()
        if not self.x11.XFetchName(self.connection, window, ctypes.byref(title)):
            return None
        name = title.value.decode(errors="replace")
        self.x11.XFree(title)
        return name

    def close(self):
        self.x11.XCloseDisplay(self.connection)


PEER = "/usr/games/pokerth"


class Peer:
    """PokerTH at its main screen, its settings in a home of its own. Its sound, like the game's,
    goes nowhere."""

    def __init__(self, display, home):
        env = {**os.environ, "DISPLAY": display.name, "HOME": home, "SDL_AUDIODRIVER": "dummy",
               "XDG_RUNTIME_DIR": home}
        env.pop("SDL_VIDEODRIVER", None)
        self.watch = MapWatch(display)
        self.process = subprocess.Popen([PEER], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.pid = self.process.pid

    def quit(self):
        self.process.terminate()
        self.process.wait()
        self.watch.close()


def measure_peer(work):
    """PokerTH's processor time to its first window on its second start, once its first has
    written its settings, and its memory with its main screen up as long as the game's is."""
    if not os.path.exists(PEER):
        print("PokerTH is not installed (scripts/setup installs it): nothing to measure beside",
              flush=True)
        return None
    home = os.path.join(work, "peer")
    os.mkdir(home)
    display = Display()
    try:
        for start in ("first", "used"):
            peer = Peer(display, home)
            try:
                peer.watch.wait(peer, "PokerTH")
                cpu = cpu_seconds(peer.pid)
                time.sleep(10)
                rss, parts = rss_mb(peer.pid), memory_by_mapping(peer.pid, PEER)
            finally:
                peer.quit()
        return cpu, rss, parts
    finally:
        display.close()


class Server:
    """A game server on loopback with its data in `work`, the players' limits lifted as the relay
    bench lifts them."""

    def __init__(self, program, work):
        config = os.path.join(work, "config")
        os.makedirs(config)
        with open(os.path.join(config, "rate_limits.json"), "w") as limits:
            limits.write('{"type": "rateLimits", "serverOnly": true, "content": {}}')
        self.process = subprocess.Popen(
            [program, "--listen", "127.0.0.1:0", "--data", work, "--config", config],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        for line in self.process.stdout:
            if line.startswith("Listening on"):
                self.address = line.split()[-1]
                return
        sys.exit("the game server did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait()


class SlowServer:
    """Stands between the game and its server on loopback, and keeps the analytics collector's
    requests from the server, as a server that is slow to answer them: each waits until its own
    time is up."""

    HELD = b"POST /collector/"

    def __init__(self, upstream):
        self.upstream = ("127.0.0.1", int(upstream.rsplit(":", 1)[1]))
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.address = f"http://127.0.0.1:{self.listener.getsockname()[1]}"
        self.held = 0
        self.stopping = threading.Event()
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
                server = socket.create_connection(self.upstream)
            except OSError:
                if self.stopping.is_set():
                    return
                continue
            threading.Thread(target=self.pump, args=(client, server, True), daemon=True).start()
            threading.Thread(target=self.pump, args=(server, client, False), daemon=True).start()

    def pump(self, source, sink, asked):
        try:
            while data := source.recv(65536):
                if asked and data.startswith(self.HELD):
                    self.held += 1
                    self.stopping.wait()
                    return
                sink.sendall(data)
        except OSError:
            pass
        finally:
            for end in (source, sink):
                try:
                    end.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    def stop(self):
        self.stopping.set()
        self.listener.close()


def measure_online_home(binaries, work):
    """Home left alone while signed in to a server: its open connection is heard without a frame
    being stepped for it."""
    server = Server(os.path.join(binaries, "tresk_server"), os.path.join(work, "server"))
    profile, frames = os.path.join(work, "online"), os.path.join(work, "online-frames")
    os.mkdir(frames)
    try:
        prepare_profile(os.path.join(binaries, "tresk_drive"), profile, server.address)
        display = Display()
        game = Game(os.path.join(binaries, "tresk"), profile, display, frames, server.address)
        try:
            wait_for_window(display, game)
            time.sleep(10)
            rate, core, _ = game.measure(5)
            print(f"idle at home, signed in to a server: {rate:.1f} frames a second", flush=True)
            report("idle at home, signed in to a server, share of one core", round(core * 100, 1),
                   "%", 5)
        finally:
            game.quit()
            display.close()
        # The same, while the game's analytics wait for a server that is slow to answer them.
        slow = SlowServer(server.address)
        display = Display()
        game = Game(os.path.join(binaries, "tresk"), profile, display, frames, slow.address)
        try:
            wait_for_window(display, game)
            time.sleep(10)
            held = slow.held
            rate, core, _ = game.measure(5)
            if not held:
                print("idle at home while a request waits: no request was held", flush=True)
            print(f"idle at home while a request waits on a slow server: {rate:.1f} frames a "
                  "second", flush=True)
            report("idle at home while a request waits on a slow server, share of one core",
                   round(core * 100, 1), "%", 5)
        finally:
            game.quit()
            display.close()
            slow.stop()
    finally:
        server.stop()


def beside(figure, peer):
    return f"; PokerTH's {peer:g}, ours {figure / peer:.2f} times" if peer else ""


def main():
    options = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    options.add_argument("--bin", default="build/release/bin")
    options.add_argument("--shots", help="saves pictures of home and of the table here")
    options = options.parse_args()
    with tempfile.TemporaryDirectory() as work:
        profile, frames = os.path.join(work, "profile"), os.path.join(work, "frames")
        os.mkdir(frames)
        play, store, club, table, next_arrow = prepare_profile(
            os.path.join(options.bin, "tresk_drive"), profile)
        peer = measure_peer(work)
        peer_cpu, peer_rss, peer_parts = peer if peer else (None, None, None)
        display = Display()
        bare = bare_window_mb(display, os.path.join(options.bin, "tresk_bare_window"))
        game = Game(os.path.join(options.bin, "tresk"), profile, display, frames)
        try:
            wait_for_window(display, game)
            cpu = round(cpu_seconds(game.pid), 3)
            report("CPU to the first window, used profile", cpu, "s", peer_cpu or 0.15)
            if peer:
                print(f"  {beside(cpu, peer_cpu)[2:]}", flush=True)
            # Home comes in, and whatever it shows by itself, and the window rests.
            waited = game.wait_still(10)
            rss = round(rss_mb(game.pid), 1)
            report("memory once the window is up at home", rss, "MB",
                   round(peer_rss, 1) if peer else 110)
            print(f"  {waited:.0f} s after the window showed, once it had gone still", flush=True)
            parts = memory_by_mapping(game.pid, os.path.join(options.bin, "tresk"))
            print("  of which " + ", ".join(f"{name} {mb:.1f}" for name, mb in parts.items()),
                  flush=True)
            if peer:
                print(f"  {beside(rss, round(peer_rss, 1))[2:]}; of its, " +
                      ", ".join(f"{name} {mb:.1f}" for name, mb in peer_parts.items()), flush=True)
            # The start's code lies together only while src/main/start_order.txt names what the
            # start runs; renamed and new functions spread it over the program again.
            program = round(parts["the program itself"], 1)
            report("the program itself, resident at home", program, "MB", PROGRAM_AT_HOME)
            if program > PROGRAM_AT_HOME:
                print("  its start order has gone stale: scripts/order-start records it again",
                      flush=True)
            if bare:
                driver = parts["the GL driver's libraries"]
                print(f"a bare window with the same context, one frame of one program: {bare[0]:.1f}"
                      f" MB, of which the GL driver's libraries {bare[1]:.1f} (the game's {driver:.1f})",
                      flush=True)
            # Home left alone is still: it should draw nothing and cost next to no processor time.
            rate, core, frame = game.measure(5)
            print(f"idle at home: {rate:.1f} frames a second", flush=True)
            report("idle at home, share of one core", round(core * 100, 1), "%", 5)
            if options.shots:
                display.shot(os.path.join(options.shots, "window-home.png"))
            # The store and a club's screen, left alone once they have come in: what draws the eye
            # as a screen opens rests after a few plays, as the store's piggy bobs its eyes three
            # times (5.4 s).
            for name, button in (("store", store), ("club", club)):
                display.click(button)
                time.sleep(7)
                rate, core, _ = game.measure(3)
                print(f"the {name}, left alone: {rate:.1f} frames a second", flush=True)
                report(f"the {name}, left alone, share of one core", round(core * 100, 1), "%", 5)
                if options.shots:
                    display.shot(os.path.join(options.shots, f"window-{name}.png"))
                display.back()
                if name == "club":
                    # A club's first visit shows its tour card, which the back key closes first.
                    time.sleep(1)
                    display.back()
                time.sleep(2)
            display.click(play)
            time.sleep(2)
            # The table has no advertising banner at the bottom: it shows when that goes. Then the
            # stake flies and the cards are dealt, in about two seconds.
            choose_table(display, table, next_arrow)
            display.wait_for_change(BANNER, 30)
            rate, core, frame = game.measure(2)
            report_least("during a deal at the table", round(rate, 1), "frames a second", 60)
            print(f"during a deal, CPU a frame: {frame:.1f} ms", flush=True)
            print(f"during a deal, share of one core: {core * 100:.0f} %", flush=True)
            # The bot plays its first card; then the player's turn runs for 20 s, its ring stepping
            # 8 times a second. In the first matches, from 40% of the turn on, the card that the
            # hint suggests pulses too, 16 steps a second, and the ring steps with it.
            if not game.on_beat(1 / 8, 30):
                sys.exit("the player's turn did not come")
            rate, core, _ = game.measure(3)
            print(f"the table in the player's turn, only its ring moving: {rate:.1f} frames a "
                  "second", flush=True)
            report("the table in the player's turn, only its ring moving, share of one core",
                   round(core * 100, 1), "%", 15)
            if game.on_beat(1 / 16, 15):
                rate, core, _ = game.measure(5)
                print(f"the same with the hint's card pulsing (the first matches): {rate:.1f} "
                      f"frames a second, {core * 100:.1f}% of one core", flush=True)
            if options.shots:
                display.shot(os.path.join(options.shots, "window-table.png"))
        finally:
            game.quit()
            display.close()
        measure_online_home(options.bin, work)


if __name__ == "__main__":
    if not shutil.which("Xvfb"):
        sys.exit("window_bench.py needs Xvfb, xdotool and ImageMagick's import")
    main()
