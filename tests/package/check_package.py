#!/usr/bin/env python3
"""Checks the release zips that scripts/package.sh wrote, as a Windows user would receive them.

    check_package.py PACKAGE_DIR DIST_DIR VERSION

For each of Dravex-VERSION-x64.zip and Dravex-VERSION-x86.zip: the folder holds what dist/ holds,
unchanged, and the three programs, nothing else (no stand-in, no test tools); the user text is Shift-JIS
with CR LF; every program is a GUI program of the zip's architecture that imports only DLLs that every
Windows from 7 on has, and none of the functions that came after Windows 7; it carries the version
resource, the application manifest and an icon.  Prints "ok NAME" or "FAIL NAME: why" per check and
exits 1 when one failed."""
import os
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile

PROGRAMS = ["Dravex.exe", "KvSaveOK4.exe", "KvSaveOK4sub.exe"]
# The user's minimum of the program folder, whatever else dist/ comes to hold.
REQUIRED = ["plot.ini", "BottonSets/base.ini", "help/Dravexhelp.html", "Drawing1.dwg", "Readme.txt"]
TOP = "Dravex/"

# System DLLs present on every Windows from 7 on (names compared in lower case).
ALLOWED_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "comdlg32.dll", "shell32.dll",
    "shlwapi.dll", "ole32.dll", "oleaut32.dll", "advapi32.dll", "winspool.drv", "msvcrt.dll",
    "version.dll", "uxtheme.dll",
}
# Functions of those DLLs that Windows 7 lacks and that toolchains or code written for newer systems
# pull in; a program importing one does not start on Windows 7.
AFTER_WINDOWS_7 = {
    "GetSystemTimePreciseAsFileTime", "CreateFile2", "GetCurrentThreadStackLimits", "SetThreadDescription",
    "GetThreadDescription", "WaitOnAddress", "WakeByAddressSingle", "WakeByAddressAll",
    "SetDefaultDllDirectories", "AddDllDirectory", "GetDpiForWindow", "GetDpiForSystem",
    "SetProcessDpiAwarenessContext", "SetThreadDpiAwarenessContext", "GetSystemMetricsForDpi",
    "AdjustWindowRectExForDpi", "EnableNonClientDpiScaling", "GetPackageFamilyName",
    "GetCurrentPackageFullName", "PathCchCombine", "CompareObjectHandles",
}
# DLLs Dravex loads on first use (delay-loaded): its first window needs none of them, and each
# imported directly would cost every start its loading.
LOADED_ON_FIRST_USE = {"ole32.dll", "oleaut32.dll", "shell32.dll", "comdlg32.dll", "winspool.drv"}
MACHINES = {"x64": 0x8664, "x86": 0x14C}
RT_ICON_GROUP, RT_VERSION, RT_MANIFEST = 14, 16, 24
ASM = "{urn:schemas-microsoft-com:asm.v1}"
ASM3 = "{urn:schemas-microsoft-com:asm.v3}"


class Pe:
    """The parts of a PE image the checks read: machine, subsystem, imports and resources."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ image")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        self.machine, sections, _, _, _, optSize, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", data, opt)[0]
        self.pe64 = magic == 0x20B
        self.subsystem = struct.unpack_from("<H", data, opt + 68)[0]
        dirs = opt + (112 if self.pe64 else 96)
        self.dirs = [struct.unpack_from("<II", data, dirs + 8 * i) for i in range(16)]
        self.sections = []
        for i in range(sections):
            s = opt + optSize + 40 * i
            vsize, va, rawSize, raw = struct.unpack_from("<IIII", data, s + 8)
            self.sections.append((va, max(vsize, rawSize), raw))

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError("address 0x%x is in no section" % rva)

    def cstr(self, rva):
        o = self.offset(rva)
        return self.data[o:self.data.index(b"\0", o)].decode("ascii")

    def imports(self):
        """{dll name: [function names]}."""
        rva, _ = self.dirs[1]
        out = {}
        o = self.offset(rva)
        while True:
            lookup, _, _, name, first = struct.unpack_from("<IIIII", self.data, o)
            if name == 0:
                return out
            functions = []
            thunk = self.offset(lookup or first)
            step, flag = (8, 1 << 63) if self.pe64 else (4, 1 << 31)
            while True:
                entry = struct.unpack_from("<Q" if self.pe64 else "<I", self.data, thunk)[0]
                if entry == 0:
                    break
                if not entry & flag:
                    functions.append(self.cstr((entry & 0x7FFFFFFF) + 2))
                thunk += step
            out[self.cstr(name)] = functions
            o += 20

    def resources(self):
        """{(type id, name id): data} of the resources named by number."""
        base, _ = self.dirs[2]
        if base == 0:
            return {}
        root = self.offset(base)

        def entries(at):
            named, ids = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + ids):
                ident, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                yield ident, target

        out = {}
        for kind, t in entries(root):
            if kind & 0x80000000 or not t & 0x80000000:
                continue
            for name, n in entries(root + (t & 0x7FFFFFFF)):
                if name & 0x80000000 or not n & 0x80000000:
                    continue
                for _, leaf in entries(root + (n & 0x7FFFFFFF)):
                    if leaf & 0x80000000:
                        continue
                    rva, size = struct.unpack_from("<II", self.data, root + leaf)
                    o = self.offset(rva)
                    out.setdefault((kind, name), self.data[o:o + size])
        return out


def versionInfo(block):
    """(file version, {string name: value}) of a VS_VERSIONINFO resource."""

    def node(at):
        length, valueLength, kind = struct.unpack_from("<HHH", block, at)
        end = block.index(b"\0\0", at + 6)
        while (end - at - 6) % 2:
            end = block.index(b"\0\0", end + 1)
        key = block[at + 6:end].decode("utf-16-le")
        value = (end + 2 + 3) & ~3
        children = (value + (valueLength * 2 if kind == 1 else valueLength) + 3) & ~3
        return length, valueLength, kind, key, value, children

    length, valueLength, _, key, value, child = node(0)
    if key != "VS_VERSION_INFO" or valueLength < 52:
        raise ValueError("no VS_VERSION_INFO")
    ms, ls = struct.unpack_from("<II", block, value + 8)
    version = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    strings = {}
    while child < length:
        clen, _, _, ckey, _, tables = node(child)
        if ckey == "StringFileInfo":
            table = tables
            while table < child + clen:
                tlen, _, _, _, _, s = node(table)
                while s < table + tlen:
                    slen, svlen, _, skey, sval, _ = node(s)
                    strings[skey] = block[sval:sval + 2 * svlen].decode("utf-16-le").rstrip("\0")
                    s = (s + slen + 3) & ~3
                table = (table + tlen + 3) & ~3
        child = (child + clen + 3) & ~3
    return version, strings


class Report:
    def __init__(self):
        self.failed = 0

    def check(self, name, problems):
        if problems:
            self.failed += 1
            print("FAIL %s: %s" % (name, "; ".join(problems)))
        else:
            print("ok %s" % name)


def distFiles(dist):
    out = {}
    for folder, _, files in os.walk(dist):
        for f in files:
            path = os.path.join(folder, f)
            out[os.path.relpath(path, dist).replace(os.sep, "/")] = open(path, "rb").read()
    return out


def checkContents(names, z, dist):
    problems = []
    outside = [n for n in names if not n.startswith(TOP)]
    if outside:
        problems.append("outside the folder %s: %s" % (TOP, outside))
    files = {n[len(TOP):] for n in names if n.startswith(TOP) and not n.endswith("/")}
    expected = set(dist) | set(PROGRAMS)
    if files - expected:
        problems.append("not shipped: %s" % sorted(files - expected))
    if expected - files:
        problems.append("missing: %s" % sorted(expected - files))
    missingRequired = [r for r in REQUIRED if r not in files]
    if missingRequired:
        problems.append("the program folder lacks %s" % missingRequired)
    for name in sorted(set(dist) & files):
        if z.read(TOP + name) != dist[name]:
            problems.append("%s differs from dist/" % name)
    for n in names:
        if not all(0x20 <= ord(c) < 0x7F for c in n):
            problems.append("%r: a name that is not ASCII reads garbled in older unzip tools" % n)
    return problems


def checkUserText(data):
    problems = []
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError as e:
        return ["not Shift-JIS: %s" % e]
    if data.startswith(b"\xef\xbb\xbf"):
        problems.append("starts with a UTF-8 byte order mark")
    if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
        problems.append("line ends other than CR LF")
    for word in ["Dravex", "環境設定", "AutoCAD設定", "ﾌﾟﾛｯﾀ用紙取得", "アンインストール", "印刷結果", "エラーで止めずに続ける"]:
        if word not in text:
            problems.append("does not mention %s" % word)
    return problems


def checkProgram(name, data, arch, version):
    problems = []
    try:
        pe = Pe(data)
        if pe.machine != MACHINES[arch]:
            problems.append("machine 0x%x, not %s" % (pe.machine, arch))
        if pe.subsystem != 2:
            problems.append("subsystem %d, not a GUI program" % pe.subsystem)
        for dll, functions in sorted(pe.imports().items()):
            if dll.lower() not in ALLOWED_DLLS:
                problems.append("imports %s" % dll)
            if name.endswith("Dravex.exe") and dll.lower() in LOADED_ON_FIRST_USE:
                problems.append("imports %s at start; it is loaded on first use" % dll)
            late = sorted(set(functions) & AFTER_WINDOWS_7)
            if late:
                problems.append("imports %s from %s, which Windows 7 lacks" % (late, dll))
        res = pe.resources()
        problems += checkManifest(res.get((RT_MANIFEST, 1)))
        problems += checkVersion(res.get((RT_VERSION, 1)), name, version)
        if not any(kind == RT_ICON_GROUP for kind, _ in res):
            problems.append("no icon")
    except (ValueError, struct.error) as e:
        problems.append("unreadable image: %s" % e)
    return problems


def checkManifest(data):
    if data is None:
        return ["no application manifest (resource 24/1)"]
    problems = []
    root = ET.fromstring(data)
    comctl = [a for a in root.iter(ASM + "assemblyIdentity")
              if a.get("name") == "Microsoft.Windows.Common-Controls" and a.get("version") == "6.0.0.0"]
    if not comctl:
        problems.append("manifest: no common controls 6")
    levels = [e.get("level") for e in root.iter(ASM3 + "requestedExecutionLevel")]
    if levels != ["asInvoker"]:
        problems.append("manifest: execution level %s, not asInvoker" % levels)
    settings = {e.tag.split("}")[1]: (e.text or "").strip() for e in root.iter() if "WindowsSettings" in e.tag}
    # Fixed-pixel windows: left to Windows' scaling, drawn sharp by GDI scaling.
    if settings.get("dpiAware", "false").lower() != "false" or "dpiAwareness" in settings:
        problems.append("manifest: DPI aware, but the windows are laid out in fixed pixels")
    if settings.get("gdiScaling") != "true":
        problems.append("manifest: no GDI scaling")
    return problems


def checkVersion(data, name, version):
    if data is None:
        return ["no version resource"]
    fixed, strings = versionInfo(data)
    problems = []
    want = tuple(int(x) for x in version.split(".")) + (0,) * (4 - len(version.split(".")))
    if fixed != want:
        problems.append("file version %s" % ".".join(map(str, fixed)))
    for key, value in [("ProductName", "Dravex"), ("FileVersion", version), ("ProductVersion", version),
                       ("OriginalFilename", name)]:
        if strings.get(key) != value:
            problems.append("%s is %r, not %r" % (key, strings.get(key), value))
    description = strings.get("FileDescription", "")
    if not any(0x3040 <= ord(c) <= 0x9FFF for c in description):
        problems.append("description %r is not Japanese" % description)
    return problems


def main():
    package, dist, version = sys.argv[1:4]
    dist = distFiles(dist)
    report = Report()
    for arch in ["x64", "x86"]:
        path = os.path.join(package, "Dravex-%s-%s.zip" % (version, arch))
        if not os.path.isfile(path):
            report.check("%s zip" % arch, ["%s is missing" % path])
            continue
        with zipfile.ZipFile(path) as z:
            bad = z.testzip()
            names = z.namelist()
            report.check("%s contents" % arch, (["damaged entry %s" % bad] if bad else []) + checkContents(names, z, dist))
            if TOP + "Readme.txt" in names:
                report.check("%s user text" % arch, checkUserText(z.read(TOP + "Readme.txt")))
            for program in PROGRAMS:
                if TOP + program in names:
                    report.check("%s %s" % (arch, program),
                                 checkProgram(program, z.read(TOP + program), arch, version))
    sys.exit(1 if report.failed else 0)


if __name__ == "__main__":
    main()
