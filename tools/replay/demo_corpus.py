#!/usr/bin/env python3
"""The demo corpus, checked frame by frame against its committed digests.

    tools/replay/demo_corpus.py check  [DEMO...] [--runner PROGRAM] [--assets DIR] [--jobs N]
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


def play(runner, assets, name, extra=()):
    """Plays one demo with --digests; returns (digest text, error or None)."""
    folder = Folder(assets, name)
    try:
        digests = folder.path("run.digests")
        result = folder.run(runner, ["--script", os.path.join(DEMOS, name + ".txt"), "--digests", digests] + list(extra))
        if result.returncode != 0:
            return None, "the runner failed (status %d): %s" % (result.returncode, result.stderr.strip())
        with open(digests) as f:
            return f.read(), None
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


def check_one(runner, assets, name):
    """(ok, message) for one demo."""
    path = os.path.join(DEMOS, name + ".digests")
    if not os.path.isfile(path):
        return False, "demos/%s.txt: no digests file demos/%s.digests (record it: %s record %s)" % (
            name, name, script_path(), name)
    text, error = play(runner, assets, name)
    if error:
        return False, "demos/%s.txt: %s" % (name, error)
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


def record_one(runner, assets, name):
    text, error = play(runner, assets, name)
    if error:
        return False, "demos/%s.txt: %s" % (name, error)
    path = os.path.join(DEMOS, name + ".digests")
    old = open(path).read() if os.path.isfile(path) else None
    with open(path, "w") as f:
        f.write(text)
    frames = len(read_digests(text)[1])
    return True, "demos/%s.digests: %d frames, %s" % (name, frames, "unchanged" if old == text else "written")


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
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda n: work(args.runner, args.assets, n), names))
    for ok, message in results:
        print(message, file=sys.stdout if ok else sys.stderr)
    failed = sum(1 for ok, _ in results if not ok)
    print("%d passed, %d failed" % (len(names) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
