#!/usr/bin/env python3
"""The demo corpus, checked frame by frame against its committed digests.

    tools/replay/demo_corpus.py check  [DEMO...] [--events] [--runner PROGRAM] [--assets DIR] [--jobs N]
    tools/replay/demo_corpus.py record [DEMO...] [--runner PROGRAM] [--assets DIR] [--jobs N]
    tools/replay/demo_corpus.py show   DEMO FRAME [OBJECT...] [--runner PROGRAM] [--against PROGRAM]

Every demo is a key script demos/NAME.txt. Beside it, demos/NAME.digests
holds the state digests of each of its frames as the runner's --digests
writes them (the format is described in src/base/digests.h), and a demo
that needs prepared progress carries its start files in demos/NAME.start/
(copied into the demo's fresh game folder before it plays). A DEMO argument
is a name (game-over), a script path or a digests path; none means every demo.

check    plays each demo in a fresh game folder and compares its digests
         with the committed ones. On a difference it names the demo, the
         first differing frame and the objects that differ there, and the
         `show` command that prints the states. Exit status 1 then.
         With --events it also reads each demo's --trace and checks that the
         demos together reach every event of EVENTS below (every enemy, each
         main weapon and the thunder gun, a bonus time and its payout, a speed
         item collected, a retry, a quit to the ranking, a purchase in the
         shop, the end of the staff roll), naming where each was first seen.
record   plays each demo and writes its digests file anew: run it after an
         intended change of play (and say in the commit what changed).
show     prints the named objects (default: those that changed) of the
         demo's state after FRAME - 1 and after FRAME frames, as a diff.
         With --against, the state after FRAME frames of both runners
         instead: a build that gives other digests against one that agrees
         with the record (for example one built from the commit that
         recorded them).

--runner defaults to build/game/zorumina-replay of this checkout, --assets
to the runner's own folder (which holds BitMap/, Se/ and Mid/), --demos to
this checkout's demos/.
"""

import argparse
import concurrent.futures
import difflib
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEMOS = os.path.join(ROOT, "demos")  # --demos
MAGIC = "zorumina-digests 1"


def demo_names(args):
    if not args:
        return sorted(f[:-4] for f in os.listdir(DEMOS) if f.endswith(".txt"))
    names = []
    for a in args:
        base = os.path.basename(a)
        for suffix in (".txt", ".digests"):
            if base.endswith(suffix):
                base = base[: -len(suffix)]
        if not os.path.isfile(os.path.join(DEMOS, base + ".txt")):
            raise SystemExit("demo_corpus: no demo demos/%s.txt" % base)
        names.append(base)
    return names


def read_digests(text):
    """The objects and, per frame, every object's hash; raises ValueError."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) < 2 or lines[0] != MAGIC or not lines[1].startswith("objects "):
        raise ValueError("not a digest file")
    objects = lines[1].split()[1:]
    frames, current = [], [None] * len(objects)
    for number, line in enumerate(lines[2:], start=3):
        words = line.split()
        if not words or words[0] != str(len(frames) + 1):
            raise ValueError("digest line %d: expected frame %d" % (number, len(frames) + 1))
        for word in words[1:]:
            place, _, value = word.partition(":")
            current[int(place)] = value
        if None in current:
            raise ValueError("digest line %d: the first frame lacks an object" % number)
        frames.append(list(current))
    return objects, frames


def first_difference(recorded, run):
    """None, or (frame, [objects], message) for the first frame that differs."""
    (objects, want), (run_objects, got) = recorded, run
    if objects != run_objects:
        return 1, [], "other objects: recorded %s, run %s" % (" ".join(objects), " ".join(run_objects))
    for i in range(min(len(want), len(got))):
        if want[i] != got[i]:
            differ = [o for o, a, b in zip(objects, want[i], got[i]) if a != b]
            parts = ["%s (recorded %s, run %s)" % (o, a, b) for o, a, b in zip(objects, want[i], got[i]) if a != b]
            return i + 1, differ, "frame %d differs in %s" % (i + 1, ", ".join(parts))
    if len(want) != len(got):
        return min(len(want), len(got)) + 1, [], "the run has %d frames, the record %d" % (len(got), len(want))
    return None


def scene(t):
    sequence = t["SceneSequence"]
    return sequence["scene"][sequence["phase"]]


def actors(t, list_name, behaviour):
    return any(a["behaviour"] == behaviour for a in t["Actors"][list_name])


def tank_speed(t):
    tanks = t["Actors"]["PlayerList"]
    return tanks[0]["vx"] if tanks else None


SCENE_SHOP, SCENE_RANKING, SCENE_STAFF_ROLL, SCENE_GAME, SCENE_TITLE = 1, 3, 4, 5, 0

# What the corpus must reach, each a test of the trace objects of one frame
# and the frame before it (both parsed --trace lines).
EVENTS = [
    ("the slow enemy", lambda p, t: actors(t, "EnemyList", 2)),
    ("the fire-trail enemy", lambda p, t: actors(t, "EnemyList", 5)),
    ("the alert enemy", lambda p, t: actors(t, "EnemyList", 7)),
    ("the accelerating enemy", lambda p, t: actors(t, "EnemyList", 20)),
    ("the shell", lambda p, t: t["GameRecord"]["SelectedWeapon"] == 0 and actors(t, "PlayerShotList", 1)),
    ("the beam", lambda p, t: t["GameRecord"]["SelectedWeapon"] == 1 and actors(t, "PlayerShotList", 12)),
    ("the twin flame", lambda p, t: t["GameRecord"]["SelectedWeapon"] == 2 and actors(t, "PlayerShotList", 13)),
    ("the quad flame", lambda p, t: t["GameRecord"]["SelectedWeapon"] == 3 and actors(t, "PlayerShotList", 13)),
    ("the fire bomb's bomblets", lambda p, t: actors(t, "PlayerShotList", 19)),
    ("the orb volley", lambda p, t: actors(t, "PlayerShotList", 22)),
    ("the thunder gun", lambda p, t: actors(t, "PlayerShotList", 17)),
    ("a bonus time", lambda p, t: p["GameRecord"]["BonusTime"] == 0 and t["GameRecord"]["BonusTime"] == 1),
    ("a bonus time's payout", lambda p, t: p["GameRecord"]["BonusTime"] == 1 and t["GameRecord"]["BonusTime"] == 0
     and t["GameRecord"]["GameOver"] == 0 and t["Globals"]["RoundTimer"] == 0),
    ("a speed item collected", lambda p, t: tank_speed(t) == 3.5 and tank_speed(p) == 1.5),
    ("a retry", lambda p, t: p["GameRecord"]["GameOver"] == 1 and t["GameRecord"]["GameOver"] == 0
     and scene(t) == SCENE_GAME and t["GameRecord"]["Kills"] == 0 and t["GameRecord"]["Score"] == 0),
    ("a quit to the ranking", lambda p, t: scene(p) == SCENE_GAME and scene(t) == SCENE_RANKING),
    ("a purchase in the shop", lambda p, t: scene(p) == SCENE_SHOP and scene(t) == SCENE_SHOP
     and t["GameRecord"]["Gold"] < p["GameRecord"]["Gold"]),
    ("the end of the staff roll", lambda p, t: scene(p) == SCENE_STAFF_ROLL and scene(t) == SCENE_TITLE),
]


def scan_events(lines):
    """{event: frame first reached} over the trace lines of one run."""
    reached, previous = {}, None
    for line in lines:
        if not line.startswith("{"):
            continue  # the closing line
        t = json.loads(line)
        if previous is not None:
            for name, test in EVENTS:
                if name not in reached and test(previous, t):
                    reached[name] = t["frame"]
        previous = t
    return reached


class Folder:
    """A fresh game folder for one run: the assets linked, the demo's start
    files copied, a runtime folder of its own for the instance lock."""

    def __init__(self, assets, name):
        self.root = tempfile.mkdtemp(prefix="zor-corpus-")
        self.game = os.path.join(self.root, "game")
        self.runtime = os.path.join(self.root, "runtime")
        os.makedirs(os.path.join(self.game, "Log_Shot"))
        os.makedirs(self.runtime, mode=0o700)
        for d in ("BitMap", "Se", "Mid"):
            os.symlink(os.path.join(assets, d), os.path.join(self.game, d))
        start = os.path.join(DEMOS, name + ".start")
        if os.path.isdir(start):
            for f in sorted(os.listdir(start)):
                shutil.copyfile(os.path.join(start, f), os.path.join(self.game, f))

    def run(self, runner, args):
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        return subprocess.run([runner] + args, cwd=self.game, env=env, capture_output=True, text=True)

    def path(self, name):
        return os.path.join(self.root, name)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def play(runner, assets, name, events=False):
    """Plays one demo with --digests (and, for events, --trace read as it
    is written); returns (digest text, events reached, error or None)."""
    folder = Folder(assets, name)
    try:
        digests = folder.path("run.digests")
        args = [runner, "--script", os.path.join(DEMOS, name + ".txt"), "--digests", digests]
        reached = {}
        with open(folder.path("err.txt"), "w+") as err:
            env = dict(os.environ, XDG_RUNTIME_DIR=folder.runtime)
            if events:
                # The trace on the runner's standard output, one object a
                # line, then its closing line.
                runner_process = subprocess.Popen(args + ["--trace", "/dev/stdout"], cwd=folder.game, env=env,
                                                  stdout=subprocess.PIPE, stderr=err, text=True)
                reached = scan_events(runner_process.stdout)
                status = runner_process.wait()
            else:
                status = subprocess.run(args, cwd=folder.game, env=env, stdout=subprocess.DEVNULL,
                                        stderr=err).returncode
            err.seek(0)
            message = err.read().strip()
        if status != 0:
            return None, reached, "the runner failed (status %d): %s" % (status, message)
        with open(digests) as f:
            return f.read(), reached, None
    finally:
        folder.remove()


def script_path():
    return os.path.relpath(os.path.join(HERE, "demo_corpus.py"), os.getcwd())


DEFAULT_RUNNER = os.path.join(ROOT, "build", "game", "zorumina-replay")


def show_command(runner, name, frame, objects):
    words = [script_path(), "show", name, str(frame)] + objects
    if runner != DEFAULT_RUNNER:
        words += ["--runner", os.path.relpath(runner, os.getcwd())]
    if DEMOS != os.path.join(ROOT, "demos"):
        words += ["--demos", DEMOS]
    return " ".join(words)


def check_one(runner, assets, name, events=False):
    """(ok, message, events reached) for one demo."""
    path = os.path.join(DEMOS, name + ".digests")
    if not os.path.isfile(path):
        return False, "demos/%s.txt: no digests file demos/%s.digests (record it: %s record %s)" % (
            name, name, script_path(), name), {}
    text, reached, error = play(runner, assets, name, events)
    if error:
        return False, "demos/%s.txt: %s" % (name, error), reached
    ok, message = compare(runner, name, path, text)
    return ok, message, reached


def compare(runner, name, path, text):
    try:
        with open(path) as f:
            recorded = read_digests(f.read())
        run = read_digests(text)
    except ValueError as e:
        return False, "demos/%s.digests: %s" % (name, e)
    d = first_difference(recorded, run)
    if d is None:
        return True, "demos/%s.txt: %d frames agree" % (name, len(run[1]))
    frame, objects, message = d
    return False, "demos/%s.txt: %s\n  to see the states: %s" % (name, message, show_command(runner, name, frame, objects))


def record_one(runner, assets, name, events=False):
    text, _, error = play(runner, assets, name)
    if error:
        return False, "demos/%s.txt: %s" % (name, error), {}
    path = os.path.join(DEMOS, name + ".digests")
    old = open(path).read() if os.path.isfile(path) else None
    with open(path, "w") as f:
        f.write(text)
    frames = len(read_digests(text)[1])
    return True, "demos/%s.digests: %d frames, %s" % (name, frames, "unchanged" if old == text else "written"), {}


def state_after(runner, assets, name, frames):
    folder = Folder(assets, name)
    try:
        state = folder.path("state.json")
        result = folder.run(runner, ["--script", os.path.join(DEMOS, name + ".txt"), "--frames", str(frames),
                                     "--state", state])
        if result.returncode != 0:
            raise SystemExit("demo_corpus: the runner failed: %s" % result.stderr.strip())
        with open(state) as f:
            return json.load(f)
    finally:
        folder.remove()


def show(args):
    name = demo_names([args.demo])[0]
    frame = args.frame
    if args.against:
        a, b = state_after(args.runner, args.assets, name, frame), state_after(args.against, args.assets, name, frame)
        labels = ("%s, frame %d" % (args.runner, frame), "%s, frame %d" % (args.against, frame))
    else:
        a, b = state_after(args.runner, args.assets, name, frame - 1), state_after(args.runner, args.assets, name, frame)
        labels = ("frame %d" % (frame - 1), "frame %d" % frame)
    objects = args.objects or [k for k in b if a.get(k) != b.get(k)]
    if not objects:
        print("%s and %s: the same state" % labels)
    for o in objects:
        left = json.dumps(a.get(o), indent=1, sort_keys=False).splitlines()
        right = json.dumps(b.get(o), indent=1, sort_keys=False).splitlines()
        print("== %s" % o)
        diff = list(difflib.unified_diff(left, right, labels[0], labels[1], n=3, lineterm=""))
        print("\n".join(diff) if diff else "(the same)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["check", "record", "show"])
    parser.add_argument("rest", nargs="*")
    parser.add_argument("--runner", default=DEFAULT_RUNNER)
    parser.add_argument("--assets")
    parser.add_argument("--against")
    parser.add_argument("--jobs", type=int, default=min(2, os.cpu_count() or 1))
    parser.add_argument("--demos")
    parser.add_argument("--events", action="store_true")
    args = parser.parse_args()
    if args.demos:
        global DEMOS
        DEMOS = os.path.abspath(args.demos)
    args.runner = os.path.abspath(args.runner)
    args.assets = os.path.abspath(args.assets or os.path.dirname(args.runner))
    if args.command == "show":
        if len(args.rest) < 2 or not args.rest[1].isdigit() or int(args.rest[1]) < 1:
            parser.error("show takes DEMO FRAME [OBJECT...], FRAME counting from 1")
        args.demo, args.frame, args.objects = args.rest[0], int(args.rest[1]), args.rest[2:]
        if args.against:
            args.against = os.path.abspath(args.against)
        return show(args)
    names = demo_names(args.rest)
    work = check_one if args.command == "check" else record_one
    events = args.command == "check" and args.events
    # The longest demos first, so that the jobs end together.
    order = sorted(names, key=lambda n: -os.path.getsize(os.path.join(DEMOS, n + ".txt")))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        done = dict(zip(order, pool.map(lambda n: work(args.runner, args.assets, n, events), order)))
    results = [done[n] for n in names]
    for ok, message, _ in results:
        print(message, file=sys.stdout if ok else sys.stderr)
    failed = sum(1 for ok, _, _ in results if not ok)
    passed = len(names) - failed
    if events:
        missing = 0
        for event, _ in EVENTS:
            where = [(n, done[n][2][event]) for n in names if event in done[n][2]]
            if where:
                print("reached %s: demos/%s.txt frame %d" % (event, where[0][0], where[0][1]))
            else:
                print("not reached by any demo: %s" % event, file=sys.stderr)
                missing += 1
        if missing:
            failed += 1
            print("%d of %d events not reached" % (missing, len(EVENTS)), file=sys.stderr)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
