#!/usr/bin/env python3
"""Sets keys of one section of a Windows profile (INI) file as Dravex reads it: Shift-JIS, CR LF.

    ini_set.py FILE SECTION KEY=VALUE...

Everything else in the file stays as it is; a missing file or section is created.  Keys and sections
are matched without regard to letter case, and every earlier line of a key that is set goes."""
import os
import re
import sys


def main():
    path, section, pairs = sys.argv[1], sys.argv[2], [a.split("=", 1) for a in sys.argv[3:]]
    text = open(path, "rb").read().decode("cp932", "surrogateescape") if os.path.exists(path) else ""
    lines = text.splitlines()
    at = next((i for i, l in enumerate(lines) if l.strip().lower() == "[%s]" % section.lower()), None)
    if at is None:
        lines.append("[%s]" % section)
        at = len(lines) - 1
    end = next((i for i in range(at + 1, len(lines)) if lines[i].lstrip().startswith("[")), len(lines))
    names = {k.strip().lower() for k, _ in pairs}
    body = [l for l in lines[at + 1:end]
            if not re.match(r"\s*([^=]*?)\s*=", l) or re.match(r"\s*([^=]*?)\s*=", l).group(1).lower() not in names]
    lines[at + 1:end] = ["%s=%s" % (k, v) for k, v in pairs] + body
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932", "surrogateescape"))


if __name__ == "__main__":
    main()
