#!/usr/bin/env python3
"""The C and C++ lines the working tree changed since a base commit, as .clang-format writes them.

  format_changed.py BASE          shows each changed line that clang-format writes otherwise, as a
                                  diff; exit status 1 when there is one
  format_changed.py BASE --fix    rewrites those lines in place

A changed line is one that `git diff -M BASE` adds (committed, staged or not).  A file that was moved
or renamed counts with the lines its move changed, not whole: moving a file leaves its old lines as
they were.  Files not yet added to git are the caller's.
"""
import difflib
import re
import subprocess
import sys

EXTENSIONS = (".c", ".cc", ".cpp", ".h", ".hpp")
HUNK = re.compile(r"^@@ -\d+(?:,\d+)? \+(\d+)(?:,(\d+))? @@")


def changed_lines(base: str) -> dict[str, list[tuple[int, int]]]:
    """file -> the ranges (first, last) of its added lines, numbered in the working tree."""
    diff = subprocess.run(
        ["git", "-c", "core.quotePath=false", "diff", "-M", "-U0", "--no-color", "--no-ext-diff",
         "--diff-filter=d", base, "--"],
        check=True, capture_output=True).stdout.decode("utf-8", "replace")
    ranges: dict[str, list[tuple[int, int]]] = {}
    path = None
    for line in diff.splitlines():
        if line.startswith("+++ "):
            path = line[6:] if line.startswith("+++ b/") and line.endswith(EXTENSIONS) else None
        elif path and (m := HUNK.match(line)):
            first, count = int(m.group(1)), int(m.group(2) or "1")
            if count:
                ranges.setdefault(path, []).append((first, first + count - 1))
    return ranges


def clang_format(path: str, ranges: list[tuple[int, int]], in_place: bool) -> bytes:
    args = ["clang-format", "--style=file"] + [f"--lines={a}:{b}" for a, b in ranges]
    return subprocess.run(args + (["-i"] if in_place else []) + [path], check=True, capture_output=True).stdout


def main() -> int:
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "--fix"):
        print(__doc__, file=sys.stderr)
        return 2
    base, fix = sys.argv[1], len(sys.argv) == 3
    bad = False
    for path, ranges in sorted(changed_lines(base).items()):
        if fix:
            clang_format(path, ranges, in_place=True)
            continue
        with open(path, "rb") as f:
            now = f.read().decode("utf-8", "replace").splitlines(keepends=True)
        wanted = clang_format(path, ranges, in_place=False).decode("utf-8", "replace").splitlines(keepends=True)
        if now != wanted:
            bad = True
            sys.stdout.writelines(difflib.unified_diff(now, wanted, f"a/{path}", f"b/{path}"))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
