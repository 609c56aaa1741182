#!/usr/bin/env python3
"""Drop sets of the drop benchmark, made once in DEST (kept between runs):
drop1000/ and drop10000/ (folders of 50 drawings each) and zip2000.zip (2 000 drawings in 40 folders)."""
import os
import sys
import zipfile

dest, sample = sys.argv[1], sys.argv[2]
body = open(sample, "rb").read()


def folder_set(name, count):
    root = os.path.join(dest, name)
    done = os.path.join(dest, name + ".done")
    if os.path.exists(done):
        return
    for i in range(count):
        sub = os.path.join(root, "棟%03d" % (i // 50))
        os.makedirs(sub, exist_ok=True)
        with open(os.path.join(sub, "A1-%05d.dwg" % i), "wb") as f:
            f.write(body)
    open(done, "w").close()


folder_set("drop1000", 1000)
folder_set("drop10000", 10000)
zpath = os.path.join(dest, "zip2000.zip")
if not os.path.exists(zpath):
    with zipfile.ZipFile(zpath + ".part", "w", zipfile.ZIP_DEFLATED) as z:
        for i in range(2000):
            z.writestr("plans/%02d/A1-%05d.dwg" % (i // 50, i), body)
    os.rename(zpath + ".part", zpath)
