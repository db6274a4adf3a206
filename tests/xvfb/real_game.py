#!/usr/bin/env python3
"""The real game under a private Xvfb: what it puts on the screen and what it
records, held against the replay runner.

    real_game.py CASE --game PROGRAM --runner PROGRAM --assets DIR --demos DIR [--keep DIR]

window      --playdemo demos/first-play.txt in a window: the picture presented
            at each of the demo's Print Screen frames (--grab-presented) is the
            runner's screenshot of that frame, pixel for pixel, inside the
            window's 4:3 picture rectangle and black around it; the game's own
            screenshots land in the player's Log_Shot/ and equal the
            runner's; no data file of the player's is written
fullscreen  the same in full screen on a 1280 x 1024 screen: the picture is
            the screenshot scaled to the largest 4:3 rectangle, centred on
            black bars
record      --record with keys sent by xdotool (the launcher's OK, START, the
            curtain and countdown, driving, the machine gun, a main shot, the
            pause and its quit): the runner replays the recording identically,
            and --timedemo plays it as recorded and prints its figures; a
            recorded game ended by SIGTERM leaves its whole recording
bonus       --playdemo --record of the arsenal up to its bonus payout, on the
            real clock, which the countdown sees move less and more than 17 ms
            a frame: the runner replays the recording identically (150 s)

Exit status 0 when the case holds, 1 when not, 77 when Xvfb or xdotool is
missing (scripts/deps.sh installs both).
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

FAILED = []


def check(ok, message):
    print(("ok: " if ok else "FAILED: ") + message)
    if not ok:
        FAILED.append(message)
    return ok


def read_bmp(path):
    """(width, height, bits, rows) with rows top-down, each a list of (r, g, b)."""
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise ValueError("%s: no bitmap" % path)
    offset = struct.unpack_from("<I", data, 10)[0]
    header = struct.unpack_from("<I", data, 14)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    masks = None
    if compression == 3:  # bit fields, after the header (or inside a larger one)
        masks = struct.unpack_from("<III", data, 54 if header == 40 else 14 + 40)
    top_down = height < 0
    height = abs(height)
    stride = (width * bits // 8 + 3) & ~3
    rows = []
    for y in range(height):
        row_start = offset + (y if top_down else height - 1 - y) * stride
        row = []
        for x in range(width):
            p = row_start + x * bits // 8
            if bits == 24:
                b, g, r = data[p], data[p + 1], data[p + 2]
            elif bits == 32:
                b, g, r = data[p], data[p + 1], data[p + 2]
            elif bits == 16:
                v = data[p] | data[p + 1] << 8
                if masks == (0xF800, 0x07E0, 0x001F):
                    r, g, b = (v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3
                else:
                    r, g, b = ((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3
            else:
                raise ValueError("%s: %d bits per pixel" % (path, bits))
            row.append((r, g, b))
        rows.append(row)
    return width, height, bits, rows


def letterbox(width, height, out_w, out_h):
    """The largest rectangle of the picture's shape inside out_w x out_h, centred."""
    if out_w * height >= out_h * width:
        h = out_h
        w = out_h * width // height
    else:
        w = out_w
        h = out_w * height // width
    x, y = (out_w - w) // 2, (out_h - h) // 2
    return x, y, w, h


def compare_presented(presented_path, shot_path):
    """None when the presented picture is the screenshot scaled into its 4:3
    rectangle on black (nearest neighbour, at the screenshot's precision),
    else what differs."""
    pw, ph, _, present = read_bmp(presented_path)
    sw, sh, bits, shot = read_bmp(shot_path)
    bx, by, bw, bh = letterbox(sw, sh, pw, ph)
    if bw % sw != 0 or bh % sh != 0:
        return "the picture rectangle %dx%d is no whole multiple of %dx%d" % (bw, bh, sw, sh)
    scale = bw // sw
    keep = 0xF8 if bits == 16 else 0xFF  # a 16-bit screenshot keeps 5 bits a channel
    bad, first = 0, None
    for y in range(ph):
        prow = present[y]
        inside_y = by <= y < by + bh
        srow = shot[(y - by) // scale] if inside_y else None
        for x in range(pw):
            if inside_y and bx <= x < bx + bw:
                want = srow[(x - bx) // scale]
                got = prow[x]
                same = all((a & keep) == (b & keep) for a, b in zip(got, want))
            else:
                want, got = (0, 0, 0), prow[x]
                same = got == want
            if not same:
                bad += 1
                if first is None:
                    first = (x, y, got, want)
    if bad:
        return "%d pixels differ, the first at (%d, %d): %s instead of %s" % ((bad,) + first)
    return None


class Screen:
    """A private Xvfb of the given size on a display number it picks itself."""

    def __init__(self, size):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24",
                                         "-nolisten", "tcp"],
                                        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.time() + 20
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            raise SystemExit("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


class Folders:
    """The player's data folder (assets linked, Log_Shot/), a runtime folder
    for the lock, and a folder for what the case keeps."""

    def __init__(self, assets, keep):
        self.root = tempfile.mkdtemp(prefix="zor-xvfb-")
        self.keep = keep
        self.data = self.game_folder("data")
        self.runtime = os.path.join(self.root, "runtime")
        os.makedirs(self.runtime, mode=0o700)

    def game_folder(self, name):
        folder = os.path.join(self.root, name)
        os.makedirs(os.path.join(folder, "Log_Shot"))
        for d in ("BitMap", "Se", "Mid"):
            os.symlink(os.path.join(ARGS.assets, d), os.path.join(folder, d))
        return folder

    def path(self, name):
        return os.path.join(self.root, name)

    def close(self):
        if self.keep:
            shutil.rmtree(self.keep, ignore_errors=True)
            shutil.copytree(self.root, self.keep, symlinks=True)
        shutil.rmtree(self.root, ignore_errors=True)


def env_for(folders, screen):
    env = dict(os.environ, DISPLAY=screen.display, SDL_AUDIODRIVER="dummy", XDG_RUNTIME_DIR=folders.runtime,
               XDG_DATA_HOME=folders.path("xdg"))
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("SDL_VIDEODRIVER", None)
    # Under a sanitized build the real game also loads the desktop's own
    # libraries (GTK for the launcher, D-Bus, fontconfig, the X client), which
    # keep some allocations of theirs until the process ends; LeakSanitizer
    # would fail every run on them. The game's own memory is checked for leaks
    # by the runner and the soak, which load none of these.
    env["ASAN_OPTIONS"] = "detect_leaks=0" + (":" + env["ASAN_OPTIONS"] if env.get("ASAN_OPTIONS") else "")
    return env


def runner_screenshots(folders, demo, screen_mode):
    folder = folders.game_folder("runner-" + screen_mode)
    result = subprocess.run([ARGS.runner, "--script", demo, "--screen", screen_mode], cwd=folder,
                            env=dict(os.environ, XDG_RUNTIME_DIR=folders.runtime), capture_output=True, text=True)
    check(result.returncode == 0, "the runner played %s (%s)" % (os.path.basename(demo), result.stderr.strip()))
    shots = os.path.join(folder, "Log_Shot")
    return [os.path.join(shots, f) for f in sorted(os.listdir(shots), key=shot_order)]


def shot_order(name):
    number = name[len("Dorvint"):-len(".bmp")]
    return int(number) if number else 0


def play_demo(size, screen_mode):
    demo = os.path.join(ARGS.demos, "first-play.txt")
    folders = Folders(ARGS.assets, ARGS.keep)
    screen = Screen(size)
    try:
        want = runner_screenshots(folders, demo, screen_mode)
        grabs = folders.path("presented")
        os.makedirs(grabs)
        started = time.time()
        result = subprocess.run([ARGS.game, "--playdemo", demo, "--screen", screen_mode, "--grab-presented", grabs],
                                cwd=folders.data, env=env_for(folders, screen), capture_output=True, text=True,
                                timeout=240)
        check(result.returncode == 0, "--playdemo ended with status 0 (%d: %s)" % (result.returncode,
                                                                                 result.stderr.strip()))
        # At the game's own pace: 1416 frames of 17 ms take 24 s at least.
        took = time.time() - started
        check(took > 23, "--playdemo played at the game's pace (%.1f s)" % took)
        got = sorted(os.path.join(grabs, f) for f in os.listdir(grabs))
        check(len(got) == len(want) and len(want) == 4,
              "a presented picture for each of the %d screenshots (%d)" % (len(want), len(got)))
        for presented, shot in zip(got, want):
            difference = compare_presented(presented, shot)
            check(difference is None, "%s is %s as presented on a %s screen (%s)" % (
                os.path.basename(presented), os.path.basename(shot), size, difference or "pixel for pixel"))
        own = os.path.join(folders.data, "Log_Shot")
        mine = sorted(os.listdir(own), key=shot_order)
        check([open(os.path.join(own, f), "rb").read() for f in mine] == [open(f, "rb").read() for f in want],
              "the game's own screenshots landed in the player's Log_Shot/ and are the runner's")
        left = sorted(f for f in os.listdir(folders.data) if f not in ("BitMap", "Se", "Mid", "Log_Shot"))
        check(left == [], "no file of the player's data folder was written (%s)" % (" ".join(left) or "none"))
    finally:
        screen.close()
        folders.close()


def xdotool(env, *args):
    return subprocess.run(["xdotool"] + list(args), env=env, capture_output=True, text=True, timeout=30)


def visible_window(env, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = xdotool(env, "search", "--onlyvisible", "--class", "zorumina").stdout.split()
        if found:
            return found[-1]
        time.sleep(0.1)
    return None


def press(env, key, hold=0.1):
    """A key held longer than a frame: the game polls the keyboard."""
    xdotool(env, "keydown", key)
    time.sleep(hold)
    xdotool(env, "keyup", key)


def record_session():
    folders = Folders(ARGS.assets, ARGS.keep)
    screen = Screen("1024x768")
    recording = folders.path("session.rec")
    try:
        env = env_for(folders, screen)
        game = subprocess.Popen([ARGS.game, "--record", recording], cwd=folders.data, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        launcher = visible_window(env)
        check(launcher is not None, "the launcher opened")
        xdotool(env, "windowfocus", "--sync", launcher)
        press(env, "Return")  # OK: a window, music and effects on
        time.sleep(1)
        window = visible_window(env)
        check(window is not None and window != launcher, "the game window opened")
        xdotool(env, "windowfocus", "--sync", window)
        time.sleep(5.5)          # the intro, the menu slides in (227 frames)
        press(env, "z")          # START
        time.sleep(3.5)          # the curtain, the instruction panel (150 frames)
        press(env, "z")          # the countdown
        time.sleep(4.5)          # 3, 2, 1 and the start banner (204 frames)
        xdotool(env, "keydown", "x")       # the machine gun
        press(env, "Right", 1.0)           # drive
        press(env, "Left", 0.6)
        xdotool(env, "keyup", "x")
        press(env, "z")                    # a main shot
        time.sleep(0.5)
        press(env, "Escape")               # pause
        time.sleep(0.5)
        press(env, "Down")                 # QUIT
        time.sleep(0.3)
        press(env, "z")
        try:
            out, err = game.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            game.kill()
            out, err = game.communicate()
        check(game.returncode == 0, "the game quit from the pause menu with status 0 (%s: %s)" % (game.returncode,
                                                                                               err.strip()))
        check(os.path.isfile(recording), "the recording was written")
        text = open(recording).read() if os.path.isfile(recording) else ""
        for key in ("Right", "Left", "X", "Z", "Escape", "Down"):
            check(any(key in line.split()[1].split("+") for line in text.splitlines()
                      if line[:1].isdigit() and len(line.split()) > 1), "the recording holds %s" % key)
        replay = folders.game_folder("replay")
        state = folders.path("replay.json")
        result = subprocess.run([ARGS.runner, "--script", recording, "--state", state], cwd=replay,
                                env=dict(os.environ, XDG_RUNTIME_DIR=folders.runtime), capture_output=True,
                                text=True)
        print(result.stdout.strip())
        check(result.returncode == 0 and "the recording replayed identically" in result.stdout,
              "the runner replayed the recording identically (%s)" % (result.stdout + result.stderr).strip())
        # The real program plays the recording too, on its recorded clock,
        # as fast as it goes, and checks its digests on the way.
        frames = next((line.split()[1] for line in text.splitlines() if line.startswith("end ")), "?")
        timed = subprocess.run([ARGS.game, "--timedemo", recording], cwd=folders.data, env=env,
                               capture_output=True, text=True, timeout=120)
        check(timed.returncode == 0 and timed.stdout.startswith("frames %s seconds " % frames) and " fps " in timed.stdout,
              "--timedemo played the recording as recorded (%s%s)" % (timed.stdout.strip(), timed.stderr.strip()))
        if os.path.isfile(state):
            import json
            end = json.load(open(state))
            check(end["quit"] and end["SceneSequence"]["scene"][1] == 5 and end["PlayState"]["GamePaused"] == 1,
                  "the replay ended in the paused play it quit from")
        # A game ended by SIGTERM ends as a closed window does: the
        # recording is written whole, up to its last frame.
        killed = folders.path("killed.rec")
        game = subprocess.Popen([ARGS.game, "--record", killed], cwd=folders.data, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        launcher = visible_window(env)
        if launcher is not None:
            xdotool(env, "windowfocus", "--sync", launcher)
            press(env, "Return")
        time.sleep(1)
        window = visible_window(env)
        if window is not None:
            xdotool(env, "windowfocus", "--sync", window)
        time.sleep(3)
        game.terminate()
        try:
            game.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            game.kill()
            game.communicate()
        text = open(killed).read() if os.path.isfile(killed) else ""
        frames = next((int(line.split()[1]) for line in text.splitlines() if line.startswith("end ")), 0)
        check(game.returncode == 0 and frames > 120 and frames % 300 != 0,
              "SIGTERM ended the game (status %s) and its recording holds its %d frames" % (game.returncode, frames))
        replay = folders.game_folder("replay-killed")
        result = subprocess.run([ARGS.runner, "--script", killed], cwd=replay,
                                env=dict(os.environ, XDG_RUNTIME_DIR=folders.runtime), capture_output=True, text=True)
        check(result.returncode == 0 and "the recording replayed identically" in result.stdout,
              "the runner replayed it identically (%s)" % (result.stdout + result.stderr).strip())
    finally:
        screen.close()
        folders.close()


def bonus_time():
    """--playdemo --record of the arsenal's play up to its bonus payout, on the
    real clock: the countdown reads it as the machine runs, less and more
    than 17 ms from one frame to the next, and the runner replays it."""
    folders = Folders(ARGS.assets, ARGS.keep)
    screen = Screen("1024x768")
    try:
        # The arsenal up to frame 8850, just after the payout (about 8780).
        demo = folders.path("bonus.txt")
        left, lines = 8850, []
        for line in open(os.path.join(ARGS.demos, "arsenal.txt")):
            words = line.split("#")[0].split()
            if not words or left <= 0:
                continue
            count = min(int(words[0]), left)
            left -= count
            lines.append(" ".join([str(count)] + words[1:]))
        open(demo, "w").write("\n".join(lines) + "\n")
        shutil.copytree(os.path.join(ARGS.demos, "arsenal.start"), folders.path("bonus.start"))
        recording = folders.path("bonus.rec")
        result = subprocess.run([ARGS.game, "--playdemo", demo, "--record", recording], cwd=folders.data,
                                env=env_for(folders, screen), capture_output=True, text=True, timeout=280)
        check(result.returncode == 0, "the demo played and was recorded (%d: %s)" % (result.returncode,
                                                                                   result.stderr.strip()))
        replay = folders.game_folder("replay")
        trace = folders.path("trace.jsonl")
        result = subprocess.run([ARGS.runner, "--script", recording, "--trace", trace], cwd=replay,
                                env=dict(os.environ, XDG_RUNTIME_DIR=folders.runtime), capture_output=True, text=True)
        print(result.stdout.strip())
        check(result.returncode == 0 and "the recording replayed identically: 8850 frames" in result.stdout,
              "the runner replayed the recording identically (%s)" % (result.stdout + result.stderr).strip())
        import json
        bonus = [json.loads(line)["GameRecord"]["BonusTime"] for line in open(trace) if line.startswith("{")]
        if not check(1 in bonus and bonus[-1] == 0, "a bonus time started and was paid"):
            return
        first, last = bonus.index(1), len(bonus) - 1 - bonus[::-1].index(1)
        # Each frame's first reading is the countdown's (before the pacing's).
        readings, previous = [], None
        for line in open(recording):
            if not line.startswith("clock "):
                continue
            for word in line.split()[1:]:
                frame = []
                for part in ([] if word == "-" else word.split(",")):
                    previous = int(part) if previous is None else (previous + int(part)) & 0xFFFFFFFF
                    frame.append(previous)
                readings.append(frame)
        steps = [(readings[f][0] - readings[f - 1][0]) & 0xFFFFFFFF for f in range(first + 1, last + 1)]
        check(any(step < 17 for step in steps) and any(step > 17 for step in steps),
              "the countdown's clock moved less and more than 17 ms a frame in the bonus time (%d to %d ms)" % (
                  min(steps), max(steps)))
    finally:
        screen.close()
        folders.close()


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("case", choices=["window", "fullscreen", "record", "bonus"])
    parser.add_argument("--game", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--demos", required=True)
    parser.add_argument("--keep")
    ARGS = parser.parse_args()
    for name in ("game", "runner", "assets", "demos"):
        setattr(ARGS, name, os.path.abspath(getattr(ARGS, name)))
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("%s is missing: scripts/deps.sh installs it" % tool)
            return 77
    if ARGS.case == "window":
        play_demo("1024x768", "window")
    elif ARGS.case == "fullscreen":
        play_demo("1280x1024", "full")
    elif ARGS.case == "record":
        record_session()
    else:
        bonus_time()
    print("%d checks failed" % len(FAILED) if FAILED else "every check held")
    return 1 if FAILED else 0


if __name__ == "__main__":
    sys.exit(main())
