#!/usr/bin/env python3
"""Draws the folder graph of src/ from its #include lines and fails on an edge that runs up.

The layers and their order, lowest first, are the add_subdirectory lines of src/CMakeLists.txt.  A
file belongs to the longest layer folder that holds it (src/scale/export/win32/x.cpp: scale/export).
An include may reach its own layer or one listed before it.  Inside a layer, the folder's own files
(the logic) include neither its win32/ nor its fake/ files.  Any cycle between folders fails too.

  scripts/check_layers.py            the check; prints every edge that runs up, ends "ok layers"
  scripts/check_layers.py --graph    the folder graph, one edge per line with its include count
"""
import re
import sys
from collections import defaultdict
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SUBDIR = re.compile(r"^\s*add_subdirectory\(\s*([\w/]+)\s*\)", re.M)


def layers(src: Path) -> list[str]:
    return SUBDIR.findall((src / "CMakeLists.txt").read_text(encoding="utf-8"))


def layer_of(folder: str, order: list[str]) -> str | None:
    best = None
    for layer in order:
        if (folder == layer or folder.startswith(layer + "/")) and (best is None or len(layer) > len(best)):
            best = layer
    return best


def edges(src: Path) -> dict[tuple[str, str], list[str]]:
    """(from folder, to folder) -> the includes that make the edge, as "file: target"."""
    out: dict[tuple[str, str], list[str]] = defaultdict(list)
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".rc") or not path.is_file():
            continue
        rel = path.relative_to(src)
        here = rel.parent.as_posix()
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if "/" not in target:
                continue  # beside the file (resource ids), or a system header in quotes
            if not (src / target).is_file():
                continue
            there = Path(target).parent.as_posix()
            if there != here:
                out[(here, there)].append(f"{rel.as_posix()}: {target}")
    return out


def cycles(graph: dict[str, set[str]]) -> list[list[str]]:
    """The strongly connected components of more than one folder (Tarjan)."""
    index: dict[str, int] = {}
    low: dict[str, int] = {}
    stack: list[str] = []
    on_stack: set[str] = set()
    found: list[list[str]] = []
    counter = [0]

    def visit(v: str) -> None:
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def check(src: Path) -> list[str]:
    order = layers(src)
    rank = {layer: i for i, layer in enumerate(order)}
    problems = []
    graph: dict[str, set[str]] = defaultdict(set)
    for (here, there), why in sorted(edges(src).items()):
        graph[here].add(there)
        a, b = layer_of(here, order), layer_of(there, order)
        if a is None or b is None:
            problems.append(f"{here} -> {there}: not in a layer of src/CMakeLists.txt ({why[0]})")
        elif rank[b] > rank[a]:
            problems.append(f"{here} -> {there} runs up ({', '.join(why)})")
        elif a == b and here == a and there != a:
            problems.append(f"{here} -> {there}: the logic includes its own window or fake files ({', '.join(why)})")
    for component in cycles(graph):
        problems.append("cycle between folders: " + " <-> ".join(component))
    return problems


def main() -> int:
    src = Path(__file__).resolve().parent.parent / "src"
    if len(sys.argv) > 1 and sys.argv[1] == "--graph":
        for (here, there), why in sorted(edges(src).items()):
            print(f"{here} -> {there} ({len(why)})")
        return 0
    problems = check(src)
    for p in problems:
        print(p)
    if problems:
        print(f"FAIL layers: {len(problems)} edge(s) out of order")
        return 1
    print("ok layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
