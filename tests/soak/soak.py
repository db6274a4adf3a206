#!/usr/bin/env python3
"""Plays the game for hours through its replay runner and checks what it saves.

    tests/soak/soak.py --frames N [--runner PROGRAM] [--assets DIR] [--folder DIR]
                       [--seed S] [--finished K] [--gold G] [--fresh] [--keep]
                       [--report FILE] [--single] [--quiet]

A soak is a sequence of runner runs in one game folder, each run one session
of a player: the program starts, the title comes up, and a key script plays
the shop, the option screen, the staff roll or plays of the game. The files a
run saves are the files the next run loads. The sessions follow each other in
a fixed rotation, their details drawn from the seed; the last run is cut to
the frame count.

Scripts are open-loop: a play is a random pattern of driving, the machine
gun, the main weapon, weapon switches and left or right followed by the
confirm button, so that whatever the play does it fights, and at the
game-over menu picks a retry or a quit and confirms, then confirms the
ranking and starts again from the title. After its fighting time a play run
winds down: the tank no longer shoots, each game-over menu is quit, the
ranking confirmed and the title's EXIT chosen, which ends the run.

After each run:
  - the runner ended with status 0 and its closing line, wrote nothing on
    standard error (no sanitizer report, no failed save, no message box) and
    recorded no message box;
  - the state's values are in their ranges and its actor lists hold no
    more than play ever has;
  - the folder holds only the game's own files, each whole (its size), every
    value in its range, and no error log;
  - where the run ended at a point where everything the state holds has been
    saved (any menu scene, or a play's opening before its countdown is over),
    the files hold exactly the state's gold, weapon stock, gun upgrade,
    finished plays and ranking; elsewhere the files hold the state's ranking,
    gun upgrade and finished plays (those are saved whenever they change) and
    the rest is only checked for its range;
  - a shop session bought exactly what it ordered and could pay for, an
    option session left the settings it chose, a staff roll session showed
    the roll once, and a session that neither plays nor buys changed no file.

With --single the whole soak is one play session in one process, fighting
through its plays, retries and quits for all the frames: memory that grows
with play shows there.

Prints one line per run and a summary: frames, wall time, runs, plays, game
overs, retries, quits, staff rolls, the peak resident set size of the runs,
the resident set size of the last run near its end, the actors alive in the
last state, and how the memory of the longest run went. Exit status 0 when every check held, 1 when one failed (the
folder is then kept), 2 for a usage error.
"""

import argparse
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time

FRAME_MS = 17

STOCK_LIMITS = [99, 50, 45, 10, 30, 20]
DEFAULT_STOCK = [50, 10, 5, 2, 0, 0]
GOLD_LIMIT = 12000
FINISHED_LIMIT = 25
CHAIN_LIMIT = 9999
KILLS_LIMIT = 99999
# The shop's rows: the six weapons and the gun upgrade, with their prices.
SHOP_PRICES = [2, 15, 40, 80, 80, 150, 1500]
SHOP_BUY_ROW = 7
SHOP_EXIT_ROW = 8

SCENE_TITLE, SCENE_SHOP, SCENE_OPTION, SCENE_RANKING, SCENE_STAFFROLL, SCENE_GAME = range(6)
SCENE_NAMES = ["title", "shop", "option", "ranking", "staff roll", "game"]

# Music pieces, and the effect of the countdown's "3" and "2".
PIECE_MENUS, PIECE_PLAY, PIECE_GAME_OVER, PIECE_BONUS, PIECE_STAFF_ROLL = range(5)
EFFECT_COUNTDOWN = 12

# The title menu's entries.
TITLE_START, TITLE_SHOP, TITLE_OPTION, TITLE_RANKING, TITLE_EXIT, TITLE_STAFF = range(6)

# Far more actors than any moment of play has (a few dozen): more would mean
# they pile up from play to play.
ACTORS_LIMIT = 1000

GAME_FILES = {"Config.dat", "Shot.dat", "Gold.dat", "Ranking.dat"}
ASSET_FOLDERS = ["BitMap", "Se", "Mid"]

# Frames the scripts wait, with a margin, for what the game shows first.
MENU_READY = 240          # start-up: the intro, the logo and the menu slide in
TITLE_READY = 110         # the title again: logo and menu slide in
SHOP_OPEN = 150           # title slide-out, then the shop's panel opens
SHOP_CLOSED = 100         # the panel closes
OPTION_READY = 110        # title slide-out, then the value column arrives
OPTION_CLOSED = 55        # the captions slide out and the choices apply
RANKING_READY = 130       # title slide-out, then the five lines arrive
RANKING_CLOSED = 55       # the lines and the logo slide out
START_WIPE = 70           # the black wipe from START or STAFF
STAFF_CURTAIN_OPEN = 190  # the staff roll's curtain opens
STAFF_CLOSED = 320        # the curtain closes and wipes away
STAFF_WHOLE = 7760        # the whole roll, to the tank's arrival and the wipe

# A play's wind-down: each cycle brings the title cursor to EXIT (up five,
# down four), then right and confirm (the game-over menu's QUIT; nothing on
# the title but the confirm), then drives without shooting for a while.
WIND_DOWN_DRIVE = 200
WIND_DOWN_LIMIT = 40000   # frames a wind-down may take before the run is cut


# --------------------------------------------------------------------------
# Key scripts


class Script:
    """A runner script: steps of COUNT KEYS, with comments."""

    def __init__(self):
        self.lines = []
        self.frames = 0

    def note(self, text):
        self.lines.append("# " + text)

    def hold(self, count, keys="-"):
        if count <= 0:
            return
        if self.lines and not self.lines[-1].startswith("#"):
            last_count, last_keys = self.lines[-1].split(" ", 1)
            if last_keys == keys:
                self.lines[-1] = "%d %s" % (int(last_count) + count, keys)
                self.frames += count
                return
        self.lines.append("%d %s" % (count, keys))
        self.frames += count

    def tap(self, keys, times=1):
        # A press, then two empty frames: the release shows in the first of
        # them, and latched menus take the next step only after an input
        # word of 0.
        for _ in range(times):
            self.hold(1, keys)
            self.hold(2)

    def text(self):
        return "\n".join(self.lines) + "\n"


def title_move(script, cursor, entry):
    """Taps the title cursor from one entry to another; returns the entry."""
    if entry > cursor:
        script.tap("Down", entry - cursor)
    elif entry < cursor:
        script.tap("Up", cursor - entry)
    return entry


def fight(script, rng, frames):
    """Random fighting for about this many frames (see the module comment)."""
    end = script.frames + frames
    while script.frames < end:
        kind = rng.random()
        if kind < 0.40:
            script.hold(rng.randint(15, 90), rng.choice(["X+Left", "X+Right"]))
        elif kind < 0.52:
            script.hold(rng.randint(10, 60), rng.choice(["Left", "Right", "X"]))
        elif kind < 0.70:
            script.hold(1, "X+Z")
            script.hold(2, "X")
        elif kind < 0.78:
            script.tap("C")
        elif kind < 0.95:
            # At the game-over menu: RETRY (left) or QUIT (right), confirmed.
            script.tap(rng.choice(["Left", "Right"]))
            script.tap("Z")
        else:
            script.hold(rng.randint(5, 30))


def wind_down(script):
    script.note("wind-down: no more shooting; QUIT at the game-over menu, the "
                "ranking confirmed, EXIT on the title")
    end = script.frames + WIND_DOWN_LIMIT
    while script.frames < end:
        script.tap("Up", 5)
        script.tap("Down", 4)
        script.tap("Right")
        script.tap("Z")
        script.hold(WIND_DOWN_DRIVE // 2, "Left")
        script.hold(WIND_DOWN_DRIVE - WIND_DOWN_DRIVE // 2, "Right")


# --------------------------------------------------------------------------
# The data files


def read_ints(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return None
    whole = len(data) // 4 * 4
    return list(struct.unpack("<%di" % (whole // 4), data[:whole])), len(data)


def write_ints(path, values):
    with open(path, "wb") as f:
        f.write(struct.pack("<%di" % len(values), *values))


class Files:
    """The game folder's data files as the game would load them."""

    def __init__(self, folder):
        self.raw = {}
        for name in GAME_FILES:
            self.raw[name] = read_ints(os.path.join(folder, name))

    def values(self, name):
        entry = self.raw[name]
        return None if entry is None else entry[0]

    def size(self, name):
        entry = self.raw[name]
        return None if entry is None else entry[1]

    def loaded(self):
        """What a start-up makes of the files (damaged values aside)."""
        shot = self.values("Shot.dat")
        if shot is None:
            stock, gun, finished = list(DEFAULT_STOCK), 0, 0
        else:
            shot = shot + [0] * (8 - len(shot))
            stock = [min(max(v, 0), limit) for v, limit in zip(shot[:6], STOCK_LIMITS)]
            gun = min(max(shot[6], 0), 1)
            finished = min(max(shot[7], 0), FINISHED_LIMIT)
        gold_values = self.values("Gold.dat") or [0]
        gold = min(max(gold_values[0], 0), GOLD_LIMIT)
        ranking = (self.values("Ranking.dat") or []) + [0] * 15
        ranking = ranking[:15]
        for i in range(5):
            if ranking[i] == 0:
                ranking[i] = 10000 - 100 * i
        return {"stock": stock, "gun": gun, "finished": finished, "gold": gold, "ranking": ranking}


# --------------------------------------------------------------------------
# Sessions: a script and what the run must show


class Session:
    def __init__(self, kind, script, limit, screen):
        self.kind = kind
        self.script = script
        self.planned = limit        # frames the script would take at most
        self.limit = limit          # frames the run may take: less when the soak's end cuts it
        self.screen = screen
        self.expect = {}            # further checks for this kind
        self.music_restarts = 0     # menu music started again by the option screen
        self.changes_files = True


def plan_shop(rng, files, screen, visit):
    s = Script()
    state = files.loaded()
    stock, gun, gold = list(state["stock"]), state["gun"], state["gold"]
    s.note("the intro plays, the menu slides in")
    s.hold(MENU_READY)
    s.note("SHOP")
    cursor = title_move(s, 0, TITLE_SHOP)
    s.tap("Z")
    s.hold(SHOP_OPEN)

    orders = [0] * 7
    row = 0
    purchases = []
    for _ in range(rng.randint(1, 3)):
        rows = [r for r in range(7) if (STOCK_LIMITS[r] if r < 6 else 1) > (stock[r] if r < 6 else gun)]
        if not rows:
            break
        # Mostly what the gold pays for; now and then more than it does (the
        # shop then sells nothing and keeps the order), or more than fits
        # (the shop holds the order to the room).
        afford = rng.random() < 0.8
        budget = gold - sum(price * order for price, order in zip(SHOP_PRICES, orders))
        plan = {}
        for r in rng.sample(rows, min(len(rows), rng.randint(1, 3))):
            room = (STOCK_LIMITS[r] - stock[r]) if r < 6 else 1 - gun
            most = min(room, 15) + (2 if rng.random() < 0.2 else 0)
            if afford:
                most = min(most, budget // SHOP_PRICES[r])
            if most < 1:
                continue
            plan[r] = rng.randint(1, most)
            budget -= SHOP_PRICES[r] * min(plan[r], room)
        if not plan:
            continue
        s.note("order %s, then BUY" % ", ".join("%d of row %d" % (q, r) for r, q in sorted(plan.items())))
        for r, q in sorted(plan.items()):
            if r > row:
                s.tap("Down", r - row)
            elif r < row:
                s.tap("Up", row - r)
            row = r
            tens, units = divmod(q, 10)
            s.tap("Right")                 # the tens digit
            s.tap("Up", tens)
            s.tap("Right")                 # the units digit
            s.tap("Up", units)
            s.tap("Left", 2)               # back to moving the row cursor
            room = (STOCK_LIMITS[r] - stock[r]) if r < 6 else 1 - gun
            orders[r] = min(orders[r] + q, room)
        s.tap("Down", SHOP_BUY_ROW - row)
        row = SHOP_BUY_ROW
        s.tap("Z")
        total = sum(price * order for price, order in zip(SHOP_PRICES, orders))
        if gold >= total:
            for r in range(6):
                stock[r] += orders[r]
            gun += orders[6]
            gold -= total
            purchases.append(total)
            orders = [0] * 7
        s.hold(5)

    # One visit in three (the second, the fifth, ...) ends the run in the
    # shop, after its purchases: what was bought must be in the files then.
    stay = visit % 3 == 1
    if stay:
        s.note("the run ends in the shop, after the purchases")
        s.hold(30)
    else:
        s.note("EXIT")
        s.tap("Down", SHOP_EXIT_ROW - row)
        s.tap("Z")
        s.hold(SHOP_CLOSED + TITLE_READY)
        if rng.random() < 0.5:
            s.note("RANKING, confirmed")
            cursor = title_move(s, cursor, TITLE_RANKING)
            s.tap("Z")
            s.hold(RANKING_READY)
            s.tap("Z")
            s.hold(RANKING_CLOSED + TITLE_READY)
        s.note("EXIT")
        title_move(s, cursor, TITLE_EXIT)
        s.tap("Z")
        s.hold(5)
    session = Session("shop", s, s.frames, screen)
    session.expect = {"stock": stock, "gun": gun, "gold": gold, "purchases": len(purchases),
                      "scene": SCENE_SHOP if stay else SCENE_TITLE, "quit": not stay}
    return session


def plan_play(rng, files, screen, option_visit=False, fighting=None):
    s = Script()
    s.note("the intro plays, the menu slides in")
    s.hold(MENU_READY)
    cursor = 0
    session_expect = {}
    music_restarts = 0
    if option_visit:
        # First visit: the other screen mode, sound effects and music off.
        # Second visit: effects and music on again; the play that follows
        # runs in the other mode.
        s.note("OPTION: the other screen mode, SE OFF, MUSIC OFF, EXIT")
        cursor = title_move(s, cursor, TITLE_OPTION)
        s.tap("Z")
        s.hold(OPTION_READY)
        s.tap("Right" if screen == "full" else "Left")   # MODE: WINDOW / FULL
        s.tap("Down")
        s.tap("Right")                                  # SE OFF
        s.tap("Down")
        s.tap("Right")                                  # MUSIC OFF
        s.tap("Down")
        s.tap("Z")                                      # EXIT
        s.hold(OPTION_CLOSED + TITLE_READY)
        s.note("a look at the shop with sound and music off")
        cursor = title_move(s, cursor, TITLE_SHOP)
        s.tap("Z")
        s.hold(SHOP_OPEN)
        s.tap("Down", SHOP_EXIT_ROW)
        s.tap("Z")
        s.hold(SHOP_CLOSED + TITLE_READY)
        s.note("OPTION: SE ON, MUSIC ON, EXIT")
        cursor = title_move(s, cursor, TITLE_OPTION)
        s.tap("Z")
        s.hold(OPTION_READY)
        s.tap("Down")
        s.tap("Left")                                   # SE ON
        s.tap("Down")
        s.tap("Left")                                   # MUSIC ON
        s.tap("Down")
        s.tap("Z")
        s.hold(OPTION_CLOSED + TITLE_READY)
        music_restarts = 1
        session_expect = {"fullscreen": 0 if screen == "full" else 1}
    s.note("START")
    title_move(s, cursor, TITLE_START)
    s.tap("Z")
    # Mostly a play or two before the wind-down, now and then several.
    if fighting is None:
        fighting = rng.randint(500, 8000) if rng.random() < 0.6 else rng.randint(8000, 30000)
    s.note("fighting for %d frames: plays, game overs, retries and quits" % fighting)
    fight(s, rng, fighting)
    wind_down(s)
    session = Session("option" if option_visit else "play", s, s.frames, screen)
    # The wind-down ends every play with EXIT on the title.
    session.expect = dict(session_expect, scene=SCENE_TITLE, quit=True)
    session.music_restarts = music_restarts
    return session


def plan_staff_roll(rng, files, screen):
    s = Script()
    s.note("the intro plays, the menu slides in")
    s.hold(MENU_READY)
    s.note("STAFF")
    title_move(s, 0, TITLE_STAFF)
    s.tap("Z")
    s.hold(START_WIPE)
    if rng.random() < 0.5:
        wait = STAFF_CURTAIN_OPEN + rng.randint(0, 1500)
        s.note("the roll, confirmed after %d frames" % wait)
        s.hold(wait)
        s.tap("Z")
        s.hold(STAFF_CLOSED + TITLE_READY)
    else:
        s.note("the whole roll")
        s.hold(STAFF_WHOLE + TITLE_READY)
    s.note("EXIT")
    title_move(s, TITLE_STAFF, TITLE_EXIT)
    s.tap("Z")
    s.hold(5)
    session = Session("staff roll", s, s.frames, screen)
    session.expect = {"staff rolls": 1, "scene": SCENE_TITLE, "quit": True}
    session.changes_files = False
    return session


def plan_ranking(rng, files, screen):
    s = Script()
    s.note("the intro plays, the menu slides in")
    s.hold(MENU_READY)
    s.note("RANKING, confirmed")
    title_move(s, 0, TITLE_RANKING)
    s.tap("Z")
    s.hold(RANKING_READY + rng.randint(0, 300))
    s.tap("Z")
    s.hold(RANKING_CLOSED + TITLE_READY)
    s.note("EXIT")
    title_move(s, TITLE_RANKING, TITLE_EXIT)
    s.tap("Z")
    s.hold(5)
    session = Session("ranking", s, s.frames, screen)
    session.expect = {"scene": SCENE_TITLE, "quit": True}
    session.changes_files = False
    return session


ROTATION = ["shop", "play", "option", "play", "staff roll", "play"]


def plan_session(number, rng, files, single_run_frames=None):
    kind = ROTATION[number % len(ROTATION)]
    visit = number // len(ROTATION)
    screen = "full" if rng.random() < 0.3 else "window"
    if single_run_frames is not None:
        return plan_play(rng, files, screen, fighting=single_run_frames)
    if kind == "shop":
        return plan_shop(rng, files, screen, visit)
    if kind == "option":
        return plan_play(rng, files, screen, option_visit=True)
    if kind == "staff roll":
        if files.loaded()["finished"] >= FINISHED_LIMIT:
            return plan_staff_roll(rng, files, screen)
        return plan_ranking(rng, files, screen)
    return plan_play(rng, files, screen)


# --------------------------------------------------------------------------
# Running the runner


def memory_kb(pid, program):
    """The process's resident set size now and its peak so far, in kB; none
    before it has become the program."""
    now = peak = None
    try:
        if os.path.realpath("/proc/%d/exe" % pid) != program:
            return None, None
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    now = int(line.split()[1])
                elif line.startswith("VmHWM:"):
                    peak = int(line.split()[1])
    except (OSError, ValueError, IndexError):
        pass
    return now, peak


def run_runner(runner, game, runtime, args, out_path, err_path):
    """Runs the runner in the game folder; returns (status, peak RSS in kB,
    the last RSS seen in kB, wall seconds, RSS samples). The figures are sampled from
    /proc while it runs: the rusage of a child also counts the memory of
    the forked copy of this script before the runner replaced it."""
    env = dict(os.environ)
    env["XDG_RUNTIME_DIR"] = runtime
    # Sanitizer reports end the run with a failure status and stay on
    # standard error; leaks are looked for at the end of every run.
    # Mended: the memory figures used to grow with AddressSanitizer's
    # quarantine of freed memory (up to 256 MB) and read like a leak that was
    # not there; a small one keeps them to what the game really holds.
    # Options of the caller's own come after these and win.
    ours = "detect_leaks=1:quarantine_size_mb=4"
    env["ASAN_OPTIONS"] = ours + (":" + env["ASAN_OPTIONS"] if env.get("ASAN_OPTIONS") else "")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    program = os.path.realpath(runner)
    start = time.monotonic()
    peak = last = None
    samples = []   # (seconds, RSS in kB), one a second
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        child = subprocess.Popen([runner] + args, cwd=game, env=env, stdin=subprocess.DEVNULL,
                                 stdout=out, stderr=err)
        while True:
            pid, status = os.waitpid(child.pid, os.WNOHANG)
            if pid != 0:
                break
            now, high = memory_kb(child.pid, program)
            if now is not None:
                last = now
                elapsed = time.monotonic() - start
                if not samples or elapsed - samples[-1][0] >= 1.0:
                    samples.append((round(elapsed, 2), now))
            if high is not None:
                peak = high if peak is None else max(peak, high)
            time.sleep(0.02)
        child.returncode = os.waitstatus_to_exitcode(status)  # reaped here, not by Popen
    wall = time.monotonic() - start
    code = os.WEXITSTATUS(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status)
    return code, peak, last, wall, samples


def parse_closing_line(text):
    """The runner's last line: frames N quit yes|no exit C wall S.SSS s fps F."""
    for line in reversed(text.splitlines()):
        parts = line.split()
        if len(parts) >= 8 and parts[0] == "frames" and parts[2] == "quit" and parts[4] == "exit" \
                and parts[6] == "wall":
            try:
                return {"frames": int(parts[1]), "quit": parts[3] == "yes", "exit": int(parts[5]),
                        "wall": float(parts[7])}
            except ValueError:
                return None
    return None


# --------------------------------------------------------------------------
# The checks after a run


def current_scene(state):
    sequence = state["SceneSequence"]
    phase = sequence["phase"]
    return sequence["scene"][phase] if 0 <= phase < 4 else None


def all_saved(state):
    """Whether the run ended where the game has saved everything its state
    holds: in a menu scene, or in a play's opening or countdown (nothing of
    the play has been spent or earned yet; a retry has saved the last one)."""
    scene = current_scene(state)
    record = state["GameRecord"]
    if scene in (SCENE_TITLE, SCENE_SHOP, SCENE_OPTION, SCENE_RANKING, SCENE_STAFFROLL):
        return True
    return scene == SCENE_GAME and record["GameOver"] == 0 and record["ScenePhase"] == 0


def state_progress(state):
    record = state["GameRecord"]
    return {"stock": list(record["WeaponStock"]), "gun": record["GunUpgrade"],
            "finished": record["GamesFinished"], "gold": record["Gold"],
            "ranking": list(record["RankScore"]) + list(record["RankChain"]) + list(record["RankKills"])}


def in_range(value, low, high):
    return isinstance(value, int) and low <= value <= high


def check_state_ranges(state, failures):
    record = state["GameRecord"]
    for name in ("HullHealth", "CannonHealth", "GunHealth"):
        if not in_range(record[name], 0, 100):
            failures.append("state: %s %r out of 0..100" % (name, record[name]))
    for i, (value, limit) in enumerate(zip(record["WeaponStock"], STOCK_LIMITS)):
        if not in_range(value, 0, limit):
            failures.append("state: WeaponStock[%d] %r out of 0..%d" % (i, value, limit))
    checks = [("Gold", 0, GOLD_LIMIT), ("GunUpgrade", 0, 1), ("GamesFinished", 0, FINISHED_LIMIT),
              ("Kills", 0, KILLS_LIMIT), ("KillMilestone", 0, KILLS_LIMIT), ("HitChain", 0, CHAIN_LIMIT),
              ("BestChain", 0, CHAIN_LIMIT), ("SelectedWeapon", 0, 6)]
    for name, low, high in checks:
        if not in_range(record[name], low, high):
            failures.append("state: %s %r out of %d..%d" % (name, record[name], low, high))
    check_ranking("state", record["RankScore"] + record["RankChain"] + record["RankKills"], failures)
    for name in ("FullScreen", "DisplayFullScreen", "MusicOff", "EffectsOff"):
        if state["Settings"][name] not in (0, 1):
            failures.append("state: Settings %s %r is not 0 or 1" % (name, state["Settings"][name]))


def check_ranking(where, values, failures):
    scores, chains, kills = values[0:5], values[5:10], values[10:15]
    if scores != sorted(scores, reverse=True) or any(score <= 0 for score in scores):
        failures.append("%s: ranking scores %r are not positive and best first" % (where, scores))
    if not all(in_range(v, 0, CHAIN_LIMIT) for v in chains):
        failures.append("%s: ranking chains %r out of 0..%d" % (where, chains, CHAIN_LIMIT))
    if not all(in_range(v, 0, KILLS_LIMIT) for v in kills):
        failures.append("%s: ranking kills %r out of 0..%d" % (where, kills, KILLS_LIMIT))


def check_folder(game, session, failures):
    # zorumina.cfg: the game's own settings, written with their defaults on a
    # first start; the single-instance lock lives in the game folder.
    allowed = set(ASSET_FOLDERS) | {"Log_Shot", "zorumina.cfg", "ゾルミナ.lock"} | GAME_FILES
    for name in sorted(os.listdir(game)):
        if name not in allowed:
            failures.append("folder: unexpected file %s" % name)
    shots = os.listdir(os.path.join(game, "Log_Shot"))
    if shots:
        failures.append("folder: Log_Shot holds %s" % ", ".join(sorted(shots)))
    files = Files(game)
    sizes = {"Config.dat": (12,), "Shot.dat": (32,), "Gold.dat": (4,), "Ranking.dat": (20, 60)}
    for name, allowed_sizes in sizes.items():
        size = files.size(name)
        if size is None:
            if name in ("Config.dat", "Ranking.dat"):
                failures.append("files: %s is missing" % name)
        elif size not in allowed_sizes:
            failures.append("files: %s is %d bytes, not %s" % (name, size, " or ".join(map(str, allowed_sizes))))
    config = files.values("Config.dat")
    if config is not None and len(config) == 3:
        expected_mode = 1 if session.screen == "full" else 0
        if config != [expected_mode, 0, 0]:
            failures.append("files: Config.dat holds %r, not %r" % (config, [expected_mode, 0, 0]))
    shot = files.values("Shot.dat")
    if shot is not None and len(shot) == 8:
        for i, limit in enumerate(STOCK_LIMITS):
            if not in_range(shot[i], 0, limit):
                failures.append("files: Shot.dat stock %d is %d, out of 0..%d" % (i, shot[i], limit))
        if not in_range(shot[6], 0, 1):
            failures.append("files: Shot.dat gun upgrade %d out of 0..1" % shot[6])
        if not in_range(shot[7], 0, FINISHED_LIMIT):
            failures.append("files: Shot.dat finished plays %d out of 0..%d" % (shot[7], FINISHED_LIMIT))
    gold = files.values("Gold.dat")
    if gold is not None and len(gold) == 1 and not in_range(gold[0], 0, GOLD_LIMIT):
        failures.append("files: Gold.dat holds %d, out of 0..%d" % (gold[0], GOLD_LIMIT))
    ranking = files.values("Ranking.dat")
    if ranking is not None and len(ranking) in (5, 15):
        check_ranking("files: Ranking.dat", (ranking + [0] * 10)[:15], failures)
    return files


def compare_files(files, state, strict, failures):
    saved = files.loaded()
    held = state_progress(state)
    names = ["stock", "gun", "finished", "gold", "ranking"] if strict else ["gun", "finished", "ranking"]
    for name in names:
        if saved[name] != held[name]:
            failures.append("files: the saved %s is %r, the state holds %r" % (name, saved[name], held[name]))


def count_run(session, state):
    """What the run played, from the state's music and effect counts (music
    and effects are on in every play): each countdown sounds twice, each
    game over starts its music once."""
    pieces = state["Music"]["PieceStarts"]
    effects = state["Sound"]["EffectStarts"]
    record = state["GameRecord"]
    counts = {
        "plays": (effects[EFFECT_COUNTDOWN] + 1) // 2,
        "game overs": pieces[PIECE_GAME_OVER],
        "staff rolls": pieces[PIECE_STAFF_ROLL],
        "bonus times": pieces[PIECE_BONUS],
    }
    # The menu music starts at start-up, again in the ranking after each
    # quit (the quit stops the play's music), after each staff roll, and
    # where the option screen switches music back on.
    counts["quits"] = max(0, pieces[PIECE_MENUS] - 1 - counts["staff rolls"] - session.music_restarts)
    pending = 1 if record["GameOver"] == 1 else 0
    counts["retries"] = counts["game overs"] - counts["quits"] - pending
    return counts


def check_run(session, status, closing, state, err_text, files_before, game, failures):
    if status != 0:
        failures.append("runner: exit status %d" % status)
    if closing is None:
        failures.append("runner: no closing line")
    lines = [line for line in err_text.splitlines() if line.strip() and not line.startswith("=====")]
    reports = [line for line in lines if "Sanitizer" in line or "runtime error" in line]
    if reports:
        failures.append("runner: a sanitizer report on standard error: %s" % reports[0].strip())
    elif lines:
        failures.append("runner: standard error is not empty: %s" % lines[0].strip())
    if state is None:
        failures.append("runner: no state written")
        return None, False
    if state["frame"] > session.limit:
        failures.append("runner: %d frames run, more than the %d asked for" % (state["frame"], session.limit))
    if closing is not None and (closing["frames"] != state["frame"] or closing["quit"] != state["quit"]):
        failures.append("runner: the closing line %r does not match the state" % closing)
    if state["Messages"]:
        failures.append("runner: message boxes %r" % state["Messages"])
    if state["exitCode"] != 0:
        failures.append("runner: the game's exit code is %r" % state["exitCode"])

    check_state_ranges(state, failures)
    if actors_alive(state) > ACTORS_LIMIT:
        failures.append("state: %d actors alive, more than a play ever holds" % actors_alive(state))
    files = check_folder(game, session, failures)
    strict = all_saved(state)
    compare_files(files, state, strict, failures)

    counts = count_run(session, state)
    if session.limit < session.planned:
        # Cut by the soak's end: the session's own plan may be unfinished.
        counts["retries"] = max(0, counts["retries"])
        return counts, strict

    settings = state["Settings"]
    if settings["MusicOff"] != 0 or settings["EffectsOff"] != 0:
        failures.append("state: music or effects left off: %r" % settings)
    fullscreen = session.expect.get("fullscreen", 1 if session.screen == "full" else 0)
    if settings["FullScreen"] != fullscreen or settings["DisplayFullScreen"] != fullscreen:
        failures.append("state: the screen mode is %r, not %d" % (settings, fullscreen))

    record = state["GameRecord"]
    expect = session.expect
    if "stock" in expect:
        got = {"stock": list(record["WeaponStock"]), "gun": record["GunUpgrade"], "gold": record["Gold"]}
        want = {"stock": expect["stock"], "gun": expect["gun"], "gold": expect["gold"]}
        if got != want:
            failures.append("shop: bought %r, expected %r" % (got, want))
    if "scene" in expect and current_scene(state) != expect["scene"]:
        failures.append("%s: ended in scene %r, not the %s" % (session.kind, current_scene(state),
                                                                 SCENE_NAMES[expect["scene"]]))
    if "quit" in expect and state["quit"] != expect["quit"]:
        failures.append("%s: quit is %r, expected %r" % (session.kind, state["quit"], expect["quit"]))
    if "staff rolls" in expect and counts["staff rolls"] != expect["staff rolls"]:
        failures.append("staff roll: the roll's music started %d times" % counts["staff rolls"])
    if not session.changes_files and files.loaded() != files_before.loaded():
        failures.append("%s: the files changed: %r -> %r" % (session.kind, files_before.loaded(), files.loaded()))
    if state["quit"] and counts["retries"] < 0:
        failures.append("counts: %d game overs but %d quits" % (counts["game overs"], counts["quits"]))
    counts["retries"] = max(0, counts["retries"])
    return counts, strict


# --------------------------------------------------------------------------


def actors_alive(state):
    return sum(len(actors) for actors in state.get("Actors", {}).values())


def tenth_sample(samples):
    """The RSS sampled after a tenth of a run's time (the first sample of a
    short run)."""
    if not samples:
        return None
    end = samples[-1][0]
    return next(rss for seconds, rss in samples if seconds >= end / 10)


def megabytes(kb):
    return "-" if kb is None else "%.1f MB" % (kb / 1024.0)


def prepare_folder(root, assets, fresh, finished, gold):
    game = os.path.join(root, "game")
    runtime = os.path.join(root, "runtime")
    runs = os.path.join(root, "runs")
    for path in (game, os.path.join(game, "Log_Shot"), runtime, runs):
        os.makedirs(path, exist_ok=True)
    os.chmod(runtime, 0o700)
    for name in ASSET_FOLDERS:
        link = os.path.join(game, name)
        if not os.path.lexists(link):
            os.symlink(os.path.join(assets, name), link)
    if not fresh:
        # A player's save: the first stock, some gold, and some finished
        # plays, so that a soak of half an hour also reaches the staff roll.
        write_ints(os.path.join(game, "Shot.dat"), DEFAULT_STOCK + [0, finished])
        write_ints(os.path.join(game, "Gold.dat"), [gold])
    return game, runtime, runs


def main(argv):
    parser = argparse.ArgumentParser(description="Plays the game for a given number of frames through the "
                                     "replay runner and checks the data files after every run.")
    parser.add_argument("--frames", type=int, required=True, help="frames of game time to play (17 ms each)")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--runner", default=os.path.join(here, "..", "..", "build", "game", "zorumina-replay"),
                        help="the replay runner (default: build/game/zorumina-replay)")
    parser.add_argument("--assets", help="folder with BitMap/, Se/ and Mid/ (default: the runner's folder)")
    parser.add_argument("--folder", help="the soak's folder, new or empty (default: a temporary one, removed "
                        "afterwards unless a check fails or --keep is given)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the sessions' random choices")
    parser.add_argument("--finished", type=int, default=22, help="finished plays in the first save")
    parser.add_argument("--gold", type=int, default=3000, help="gold in the first save")
    parser.add_argument("--fresh", action="store_true", help="start without any data file")
    parser.add_argument("--keep", action="store_true", help="keep the soak's folder")
    parser.add_argument("--report", help="write the summary and every run's figures to this JSON file")
    parser.add_argument("--single", action="store_true", help="one run: a play session that fights for all "
                        "the frames, through its retries, quits and new plays, in one process")
    parser.add_argument("--quiet", action="store_true", help="print only the summary")
    try:
        args = parser.parse_args(argv)
    except SystemExit as e:
        return 0 if e.code == 0 else 2
    runner = os.path.abspath(args.runner)
    if not (os.path.isfile(runner) and os.access(runner, os.X_OK)):
        print("soak: no runner at %s" % runner, file=sys.stderr)
        return 2
    assets = os.path.abspath(args.assets or os.path.dirname(runner))
    if not all(os.path.isdir(os.path.join(assets, name)) for name in ASSET_FOLDERS):
        print("soak: %s holds no BitMap/, Se/ and Mid/ (use --assets)" % assets, file=sys.stderr)
        return 2
    if args.frames <= 0 or not 0 <= args.finished <= FINISHED_LIMIT or not 0 <= args.gold <= GOLD_LIMIT:
        print("soak: --frames must be positive, --finished 0..25, --gold 0..12000", file=sys.stderr)
        return 2
    if args.folder:
        root = os.path.abspath(args.folder)
        if os.path.exists(root) and os.listdir(root):
            print("soak: %s is not empty" % root, file=sys.stderr)
            return 2
        os.makedirs(root, exist_ok=True)
        temporary = False
    else:
        root = tempfile.mkdtemp(prefix="zor-soak-")
        temporary = True
    game, runtime, runs = prepare_folder(root, assets, args.fresh, args.finished, args.gold)

    rng = random.Random(args.seed)
    totals = {"plays": 0, "game overs": 0, "retries": 0, "quits": 0, "staff rolls": 0, "bonus times": 0}
    kinds = {}
    records = []
    frames = 0
    strict_runs = 0
    peak = None
    last_rss = None
    last_state = None
    failed = False
    start = time.monotonic()
    number = 0
    purchases = 0
    most_actors = 0
    while frames < args.frames:
        files_before = Files(game)
        session = plan_session(number, rng, files_before, args.frames if args.single else None)
        session.limit = min(session.limit, args.frames - frames)
        limit = session.limit
        stem = os.path.join(runs, "%04d" % (number + 1))
        with open(stem + ".txt", "w") as f:
            f.write("# run %d of the soak with seed %d: %s\n" % (number + 1, args.seed, session.kind))
            f.write(session.script.text())
        # The files the run starts from, to play it again by hand.
        os.makedirs(stem + ".before", exist_ok=True)
        for name in GAME_FILES:
            if os.path.exists(os.path.join(game, name)):
                shutil.copy(os.path.join(game, name), stem + ".before")
        runner_args = ["--script", stem + ".txt", "--state", stem + ".json", "--frames", str(limit),
                       "--screen", session.screen]
        status, run_peak, run_last, wall, samples = run_runner(runner, game, runtime, runner_args, stem + ".out",
                                                      stem + ".err")
        with open(stem + ".out", errors="replace") as f:
            closing = parse_closing_line(f.read())
        with open(stem + ".err", errors="replace") as f:
            err_text = f.read()
        try:
            with open(stem + ".json") as f:
                state = json.load(f)
        except (OSError, ValueError):
            state = None

        failures = []
        counts, strict = check_run(session, status, closing, state, err_text, files_before, game, failures)
        ran = state["frame"] if state is not None else (closing["frames"] if closing else 0)
        frames += ran
        if run_peak is not None:
            peak = run_peak if peak is None else max(peak, run_peak)
        last_rss = run_last
        last_state = state
        kinds[session.kind] = kinds.get(session.kind, 0) + 1
        if counts:
            for name in totals:
                totals[name] += counts[name]
        purchases += session.expect.get("purchases", 0) if session.limit == session.planned else 0
        if state is not None:
            most_actors = max(most_actors, actors_alive(state))
        strict_runs += 1 if strict else 0
        ending = "?"
        if state is not None:
            scene = current_scene(state)
            ending = ("quit on the %s" if state["quit"] else "cut in the %s") % (
                SCENE_NAMES[scene] if scene is not None and 0 <= scene < 6 else "?")
        record = {"run": number + 1, "kind": session.kind, "screen": session.screen, "frames": ran,
                  "limit": limit, "ending": ending, "checks": "strict" if strict else "weak",
                  "counts": counts, "peak_rss_kb": run_peak, "last_rss_kb": run_last, "wall": round(wall, 3),
                  "actors": actors_alive(state) if state else None, "rss_samples": samples,
                  "failures": failures}
        records.append(record)
        if not args.quiet or failures:
            line = "run %3d %-10s %-6s frames %6d %-22s %-6s" % (number + 1, session.kind, session.screen, ran,
                                                                ending, record["checks"])
            if counts:
                line += " plays %d game overs %d retries %d quits %d" % (
                    counts["plays"], counts["game overs"], counts["retries"], counts["quits"])
                for name in ("staff rolls", "bonus times"):
                    if counts[name]:
                        line += " %s %d" % (name, counts[name])
            if "purchases" in session.expect:
                line += " purchases %d" % session.expect["purchases"]
            line += "  actors %s  peak %s  %.1f s" % (record["actors"], megabytes(run_peak), wall)
            print(line, flush=True)
        for failure in failures:
            print("  FAILED: %s" % failure, flush=True)
        if failures:
            print("  script %s.txt, state %s.json, the files it started from in %s.before/" % (stem, stem, stem))
            failed = True
            break
        if ran == 0:
            print("  FAILED: the run played no frame", flush=True)
            failed = True
            break
        number += 1
    wall = time.monotonic() - start

    longest = max(records, key=lambda r: r["frames"]) if records else None
    summary = {
        "frames": frames, "game_minutes": round(frames * FRAME_MS / 60000.0, 1), "wall_seconds": round(wall, 1),
        "runs": len(records), "sessions": kinds, "strict_runs": strict_runs,
        "plays": totals["plays"], "game_overs": totals["game overs"], "retries": totals["retries"],
        "quits": totals["quits"], "staff_rolls": totals["staff rolls"], "bonus_times": totals["bonus times"],
        "purchases": purchases,
        "most_actors_at_a_run_end": most_actors,
        "peak_rss_kb": peak, "final_rss_kb": last_rss,
        "actors_alive": actors_alive(last_state) if last_state else None,
        "longest_run": None if longest is None else {
            "run": longest["run"], "frames": longest["frames"], "peak_rss_kb": longest["peak_rss_kb"],
            "rss_after_a_tenth_kb": tenth_sample(longest["rss_samples"]), "last_rss_kb": longest["last_rss_kb"]},
        "runner": runner, "seed": args.seed, "passed": not failed,
    }
    print("soak: %d frames (%.1f minutes of game time) in %d runs, wall %.1f s" % (
        frames, summary["game_minutes"], len(records), wall))
    print("soak: plays %d, game overs %d, retries %d, quits %d, staff rolls %d, bonus times %d, purchases %d; "
          "sessions %s" % (summary["plays"], summary["game_overs"], summary["retries"], summary["quits"],
                           summary["staff_rolls"], summary["bonus_times"], purchases, ", ".join("%s %d" % item for item in sorted(kinds.items()))))
    print("soak: %d runs checked strictly, %d weakly; peak RSS %s, final RSS %s, actors alive at the end %s" % (
        strict_runs, len(records) - strict_runs, megabytes(peak), megabytes(last_rss), summary["actors_alive"]))
    if longest is not None:
        print("soak: the longest run, %d with %d frames: RSS %s after a tenth of it, %s near its end, peak %s" % (
            longest["run"], longest["frames"], megabytes(tenth_sample(longest["rss_samples"])),
            megabytes(longest["last_rss_kb"]), megabytes(longest["peak_rss_kb"])))
    if args.report:
        with open(args.report, "w") as f:
            json.dump({"summary": summary, "runs": records}, f, indent=1)
            f.write("\n")
    if failed or args.keep:
        print("soak: the folder is kept: %s" % root)
    elif temporary:
        shutil.rmtree(root, ignore_errors=True)
    print("soak: %s" % ("FAILED" if failed else "passed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
