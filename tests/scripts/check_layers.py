#!/usr/bin/env python3
"""Checks every include of the program's sources against the build's link graph.

The build writes layers.txt: for every library (and the two programs' files) what it links, what
it links publicly and its sources. A file may include the headers of its own library and of the
libraries its library reaches: those it links, and further those that they link publicly. The
include roots already make any other include fail to compile; this test says which arrow is
missing, and also holds what the compiler cannot see: a Qt module's header (all modules share
one include root) only where the library links that module, and every source of a layer's folder
in a library.

Usage: check_layers.py BUILD_DIR SOURCE_DIR
"""
import glob
import os
import re
import sys

build, source = sys.argv[1], os.path.realpath(sys.argv[2])
# The Qt modules whose headers a library may include only when it links them, and what linking
# one brings with it.
QT_MODULES = {
    "QtCore": "Qt6::Core", "QtGui": "Qt6::Gui", "QtWidgets": "Qt6::Widgets",
    "QtNetwork": "Qt6::Network", "QtPrintSupport": "Qt6::PrintSupport", "QtDBus": "Qt6::DBus",
    "QtConcurrent": "Qt6::Concurrent", "QtTest": "Qt6::Test",
}
QT_BRINGS = {
    "Qt6::Gui": ["Qt6::Core"], "Qt6::Widgets": ["Qt6::Gui"],
    "Qt6::PrintSupport": ["Qt6::Widgets"], "Qt6::Network": ["Qt6::Core"],
    "Qt6::DBus": ["Qt6::Core"], "Qt6::Concurrent": ["Qt6::Core"], "Qt6::Test": ["Qt6::Core"],
}
# Folders without the program's code, or with code of its own build rules.
NOT_LAYERS = {"build", "tools", "tests", "bench", "cmake", "demo", "docs", "packaging",
              "resources", "scripts", "share", "translations"}

QT_INCLUDE_ROOTS = glob.glob("/usr/include/*/qt6") + glob.glob("/usr/include/qt6")

targets = {}
with open(os.path.join(build, "layers.txt"), encoding="utf-8") as graph:
    for line in graph:
        line = line.rstrip("\n")
        if not line:
            continue
        name, folder, linked, public, sources = line.split("|")
        targets[name] = {
            "folder": None if folder.endswith("NOTFOUND") else folder,
            "linked": linked.split(), "public": public.split(),
            "sources": [os.path.realpath(s) for s in sources.split()],
        }


def public_closure(name, seen):
    """What `name` gives its users: itself and its public links, their public links, ..."""
    if name in seen:
        return
    seen.add(name)
    for dep in targets.get(name, {}).get("public", []):
        public_closure(dep, seen)
    for dep in QT_BRINGS.get(name, []):
        public_closure(dep, seen)


def reachable(name):
    seen = set()
    public_closure(name, seen)
    for dep in targets[name]["linked"]:
        public_closure(dep, seen)
    return seen


# Which library each file of a layer belongs to; the headers each library publishes.
owner = {}
published = {}
for name, target in targets.items():
    for path in target["sources"]:
        owner.setdefault(path, name)
        if path.endswith(".h") and target["folder"] and name != "Natalis" and name != "natalis-gui":
            published[os.path.relpath(path, source)] = name

failures = []
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
layer_folders = {t["folder"].split("/")[0] for t in targets.values() if t["folder"]}
for top in sorted(os.listdir(source)):
    folder = os.path.join(source, top)
    # A build folder of its own (scripts/tsan.sh's build-tsan) holds generated code.
    if (not os.path.isdir(folder) or top.startswith(".") or top in NOT_LAYERS
            or os.path.exists(os.path.join(folder, "CMakeCache.txt"))):
        continue
    for root, _dirs, files in os.walk(folder):
        for file in sorted(files):
            if not file.endswith((".cpp", ".h")):
                continue
            path = os.path.realpath(os.path.join(root, file))
            relative = os.path.relpath(path, source)
            name = owner.get(path)
            if name is None:
                failures.append(f"{relative} belongs to no library of the build")
                continue
            allowed = reachable(name)
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = include.match(line)
                    if not match:
                        continue
                    kind, included = match.groups()
                    where = f"{relative}:{number} ({name})"
                    if kind == "<":
                        module = included.split("/")[0] if "/" in included else None
                        if module is None:
                            # <QWidget>: find the module by the header's own file.
                            module = next((m for m in QT_MODULES for r in QT_INCLUDE_ROOTS
                                           if os.path.exists(f"{r}/{m}/{included}")), None)
                        if module in QT_MODULES and QT_MODULES[module] not in allowed:
                            failures.append(f"{where} includes <{included}> of {module}, "
                                            f"which {name} does not link")
                        continue
                    if "/" not in included:
                        continue  # beside the file
                    if included.split("/")[0] not in layer_folders:
                        continue  # generated, or a tool's
                    if included == relative:
                        continue
                    library = published.get(included)
                    if library is None:
                        failures.append(f"{where} includes {included}, which no library publishes")
                    elif library not in allowed:
                        failures.append(f"{where} includes {included} of {library}, "
                                        f"which {name} does not link")
    if top not in layer_folders and any(
            f.endswith(".cpp") for _r, _d, fs in os.walk(folder) for f in fs):
        failures.append(f"{top}/ holds code but no library of the build")

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print(f"ok: {len(owner)} files of {len(targets)} libraries include only what they link")
sys.exit(1 if failures else 0)
