#!/usr/bin/env python3
"""The include structure of src/: every #include "..." of a unit goes to a unit
of the same layer or a lower one, and no units include each other in a circle
(apart from the pairs allowed below).

A unit is a header and its source file (src/gfx/draw.h and src/gfx/draw.cpp).
Its layer is that of the top folder it lives in under src/.

Usage: check_layers.py SRC_DIR
"""
import os
import re
import sys

# From the bottom up, one folder an entry: a unit may include units of its own
# folder and of the folders listed before it. Platform choice: the folders are
# layers rather than the original's subsystems, so that the tree shows what
# may use what.
LAYERS = [
    "platform",   # the layer in place of the operating system
    "base",       # types, arithmetic, field lists, state dump, error log
    "core",       # the state every layer reads: game record, data files, scene sequencer, window
    "sound",
    "gfx",
    "input",
    "actors",
    "game",       # the game scene and the head-up display
    "menus",
    "app",        # entry, frame driver, launcher, start-up
]

# Pairs of units that may include each other.
ALLOWED_CIRCLES = [{"gfx/display", "gfx/surfaces"}]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def unit_of(path):
    return os.path.splitext(path)[0]


def layer_of(unit):
    folder = unit.split("/")[0]
    return LAYERS.index(folder) if folder in LAYERS else None


def read_graph(src):
    graph = {}
    for root, _, files in os.walk(src):
        for f in files:
            if not f.endswith((".h", ".cpp")):
                continue
            full = os.path.join(root, f)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            unit = unit_of(rel)
            edges = graph.setdefault(unit, {})
            with open(full, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = unit_of(m.group(1))
                    if target != unit and os.path.exists(os.path.join(src, m.group(1))):
                        edges.setdefault(target, f"{rel}:{number}")
    return graph


def circles(graph):
    """Strongly connected components with more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.add(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(component)

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "src"
    graph = read_graph(src)
    problems = []
    for unit in sorted(graph):
        mine = layer_of(unit)
        if mine is None:
            problems.append(f"{unit}: in no layer; add its folder to LAYERS")
            continue
        for target, where in sorted(graph[unit].items()):
            theirs = layer_of(target)
            if theirs is not None and theirs > mine:
                problems.append(f"{where}: {unit} ({LAYERS[mine]}) includes {target} ({LAYERS[theirs]}), a higher layer")
    for component in circles(graph):
        if component not in ALLOWED_CIRCLES:
            problems.append("units in a circle: " + " ".join(sorted(component)))
    for p in problems:
        print(p)
    print(f"{len(graph)} units, {sum(len(e) for e in graph.values())} includes, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
