#!/usr/bin/env python3
"""Writes the ZIP archives the archive tests read into the folder given as the only argument.

Contents are simple and deterministic so that the tests can check them byte for byte:
member NAME holds "content of NAME\n" unless said otherwise."""
import fcntl
import hashlib
import io
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib


def content(name):
    return ("content of %s\n" % name).encode("utf-8")


def big_text():
    return "".join("line %d of the drawing list\n" % i for i in range(20000)).encode("ascii")


class Unseekable(io.RawIOBase):
    """Makes zipfile write data descriptors (flag bit 3), as streaming tools do."""

    def __init__(self, f):
        self.f = f

    def writable(self):
        return True

    def write(self, b):
        return self.f.write(b)

    def flush(self):
        self.f.flush()


def raw_zip(path, members, zip64=False):
    """Writes a ZIP by hand. members: dicts with raw name bytes, data, and optional flags,
    method, extra (central and local), external attributes and version made by."""
    out = bytearray()
    central = bytearray()
    for m in members:
        data = m["data"]
        method = m.get("method", 0)
        packed = data if method == 0 else zlib.compress(data)[2:-4]
        if m.get("damage"):
            packed = bytearray(packed)
            packed[len(packed) // 2] ^= 0x55
            packed = bytes(packed)
        crc = zlib.crc32(data)
        flags = m.get("flags", 0)
        name = m["name"]
        extra = m.get("extra", b"")
        offset = len(out)
        if zip64:
            local_extra = struct.pack("<HHQQ", 1, 16, len(data), len(packed)) + extra
            out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, flags, method, 0, 0x5A21, crc,
                               0xFFFFFFFF, 0xFFFFFFFF, len(name), len(local_extra))
            out += name + local_extra
        else:
            out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, flags, method, 0, 0x5A21, crc,
                               len(packed), len(data), len(name), len(extra))
            out += name + extra
        out += packed
        made_by = m.get("made_by", 0) << 8 | 20
        attr = m.get("attr", 0)
        if zip64:
            cextra = struct.pack("<HHQQQ", 1, 24, len(data), len(packed), offset) + extra
            central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, made_by, 45, flags, method, 0,
                                   0x5A21, crc, 0xFFFFFFFF, 0xFFFFFFFF, len(name), len(cextra), 0,
                                   0, 0, attr, 0xFFFFFFFF)
            central += name + cextra
        else:
            central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, made_by, 20, flags, method, 0,
                                   0x5A21, crc, len(packed), len(data), len(name), len(extra), 0,
                                   0, 0, attr, offset)
            central += name + extra
    cd_offset = len(out)
    out += central
    n = len(members)
    if zip64:
        end64 = len(out)
        out += struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, n, n, len(central), cd_offset)
        out += struct.pack("<IIQI", 0x07064B50, 0, end64, 1)
        out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    else:
        out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, n, n, len(central), cd_offset, 0)
    with open(path, "wb") as f:
        f.write(out)


def member(name, **kw):
    raw = name if isinstance(name, bytes) else name.encode("utf-8")
    text = name if isinstance(name, str) else name.decode("cp932", "replace")
    d = {"name": raw, "data": content(text)}
    d.update(kw)
    return d


def unicode_extra(raw_name, utf8_name, good=True):
    crc = zlib.crc32(raw_name) ^ (0 if good else 1)
    body = struct.pack("<BI", 1, crc) + utf8_name.encode("utf-8")
    return struct.pack("<HH", 0x7075, len(body)) + body


def main(out):
    os.makedirs(out, exist_ok=True)
    j = lambda n: os.path.join(out, n)

    with zipfile.ZipFile(j("stored.zip"), "w", zipfile.ZIP_STORED) as z:
        z.writestr("a.txt", content("a.txt"))
        z.writestr("sub/b.txt", content("sub/b.txt"))
        z.writestr("sub/empty/", b"")

    with zipfile.ZipFile(j("deflate.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("big.txt", big_text())
        z.writestr("a.txt", content("a.txt"))

    with open(j("descriptor.zip"), "wb") as f:
        with zipfile.ZipFile(Unseekable(f), "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr("big.txt", big_text())
            z.writestr("a.txt", content("a.txt"))

    raw_zip(j("zip64.zip"), [member("a.txt"), member("sub/b.txt", method=8)], zip64=True)

    with zipfile.ZipFile(j("utf8.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("図面/平面図.dwg", content("図面/平面図.dwg"))

    # Names as Japanese Windows writes them: CP932 bytes without the UTF-8 flag; "\" separators,
    # and 表 and ソ end in the byte of "\".
    raw_zip(j("cp932.zip"), [
        member("図面\\表ソ.dwg".encode("cp932")),
        member("能力/表.txt".encode("cp932"), method=8),
    ])

    raw = "旧名.txt".encode("cp932")
    raw_zip(j("unicode_extra.zip"), [
        {"name": raw, "data": content("ユニコード.txt"), "extra": unicode_extra(raw, "ユニコード.txt")},
        {"name": raw.replace(b".txt", b"2.txt"), "data": content("旧名2.txt"),
         "extra": unicode_extra(raw.replace(b".txt", b"2.txt"), "別名.txt", good=False)},
    ])

    # Encrypted members: made by Info-ZIP's zip when it is there, by hand otherwise.
    enc = j("encrypted.zip")
    if shutil.which("zip"):
        with tempfile.TemporaryDirectory() as t:
            for n in ("secret.txt", "plain.txt"):
                with open(os.path.join(t, n), "wb") as f:
                    f.write(content(n))
            subprocess.run(["zip", "-q", "-P", "pass", enc, "secret.txt"], cwd=t, check=True)
            subprocess.run(["zip", "-q", enc, "plain.txt"], cwd=t, check=True)
    else:
        raw_zip(enc, [member("secret.txt", flags=1), member("plain.txt")])

    # Info-ZIP's zip with CP932 file names from disk (stored as they are, no UTF-8 flag).
    if shutil.which("zip"):
        with tempfile.TemporaryDirectory() as t:
            d = os.path.join(t.encode(), "能力".encode("cp932"))
            os.mkdir(d)
            with open(os.path.join(d, "表ソ.txt".encode("cp932")), "wb") as f:
                f.write(content("能力/表ソ.txt"))
            env = dict(os.environ, LANG="C", LC_ALL="C")
            subprocess.run(["zip", "-q", "-r", j("cp932_zip.zip").encode(), "能力".encode("cp932")],
                           cwd=t, check=True, env=env)

    unix_link = (0o120777 << 16)
    raw_zip(j("traversal.zip"), [
        member("../evil1.txt"),
        member("/abs/evil2.txt"),
        member("C:/drive/evil3.txt"),
        member("a/../../evil4.txt"),
        member("sub\\..\\..\\evil5.txt"),
        member("CON.txt"),
        member("aux"),
        member("dots..."),
        member("blank "),
        member("x:stream.txt"),
        member("ctrl\x01.txt"),
        member("link", made_by=3, attr=unix_link),
        member("ok.txt"),
    ])

    raw_zip(j("links.zip"), [member("sub/inside.txt"), member("y.txt")])

    raw_zip(j("duplicate.zip"), [member("a/x.txt"), member("b/X.txt"), member("c/y.txt")])

    # The members after the damaged one are deflated too: the inflater goes on from a failure.
    raw_zip(j("corrupt.zip"), [
        {"name": b"broken.txt", "data": big_text(), "method": 8, "damage": True},
        member("good.txt", method=8),
        {"name": b"big.txt", "data": big_text(), "method": 8},
    ])

    with open(j("deflate.zip"), "rb") as f:
        whole = f.read()
    with open(j("truncated.zip"), "wb") as f:
        f.write(whole[: len(whole) // 2])

    raw_zip(j("many.zip"), [member("m%02d.txt" % i) for i in range(10)])

    # Bombs: one member of 100 MiB of zeros, and twenty members of 1 MiB each.
    with zipfile.ZipFile(j("bomb.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        with z.open("zeros.bin", "w", force_zip64=True) as w:
            block = bytes(1 << 20)
            for _ in range(100):
                w.write(block)
    with zipfile.ZipFile(j("bomb_many.zip"), "w", zipfile.ZIP_DEFLATED) as z:
        for i in range(20):
            z.writestr("zeros%02d.bin" % i, bytes(1 << 20))


def main_once(out):
    """Test processes run in parallel: the first makes the fixtures, the others wait and reuse
    them; a changed script makes them anew."""
    os.makedirs(out, exist_ok=True)
    with open(__file__, "rb") as f:
        stamp = hashlib.sha256(f.read()).hexdigest()
    stamp_path = os.path.join(out, ".stamp")
    with open(os.path.join(out, ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(stamp_path) and open(stamp_path).read() == stamp:
            return
        main(out)
        with open(stamp_path, "w") as f:
            f.write(stamp)


if __name__ == "__main__":
    main_once(sys.argv[1])
