#!/usr/bin/env python3
"""The layer rule of ARCHITECTURE.md, checked on every #include.

Each module may include its own headers and those of the modules below it,
never one above it; nothing outside the `ui` folders may include a Qt
header. Prints each offending include as FILE:LINE: reason and exits 1 when
there is any, 0 when the tree keeps the rule.

    tools/check_layers.py [SRC_DIR]      (default: src beside this folder)
"""
import os
import re
import sys

# Module -> the modules it may include (besides itself). Keep in step with
# the table in ARCHITECTURE.md: a module listed here may use every module
# below it that it names, and nothing else.
CORE = {
    "platform": [],
    "navmath": ["platform"],
    "gps": ["navmath", "platform"],
    "store": ["platform"],
    "utils": ["navmath", "platform"],
    "planning": ["gps", "store", "navmath", "platform"],
    "aircraft": ["planning", "gps", "store", "navmath", "platform"],
    "maps": ["store", "navmath", "platform"],
    "airspace": ["maps", "planning", "gps", "store", "navmath", "platform"],
    "navigation": ["planning", "gps", "store", "navmath", "platform"],
    "display": ["navigation", "airspace", "maps", "planning", "gps", "store", "navmath",
                "platform"],
    "chartpin": ["maps", "store", "navmath", "platform"],
}
ALL_CORE = sorted(CORE)
CORE["shell"] = [m for m in ALL_CORE]
LAYERS = dict(CORE)
# The Qt layers, keyed by their folder.
LAYERS["display/ui"] = ALL_CORE + ["shell", "display/ui"]
LAYERS["shell/ui"] = ALL_CORE + ["shell", "display/ui", "shell/ui"]
# Chartpin's window: its calibration core and what that core uses, nothing
# of Glidex's window, store above the maps, or GPS.
LAYERS["chartpin/ui"] = ["chartpin", "maps", "store", "navmath", "platform", "chartpin/ui"]
QT_LAYERS = {"display/ui", "shell/ui", "chartpin/ui"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r'^(Q[A-Za-z]+|Qt[A-Za-z]*/.*)$')


def module_of_path(rel):
    """The layer a source file (relative to src) belongs to."""
    parts = rel.split("/")
    if len(parts) >= 3 and parts[1] == "ui":
        return parts[0] + "/ui"
    return parts[0]


def module_of_include(name):
    parts = name.split("/")
    if len(parts) >= 3 and parts[1] == "ui":
        return parts[0] + "/ui"
    return parts[0] if len(parts) > 1 else None


def check(src):
    faults = []
    for root, _dirs, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, f)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            layer = module_of_path(rel)
            if layer not in LAYERS:
                faults.append(f"{rel}:1: folder '{layer}' is not in the layer table")
                continue
            with open(path, encoding="utf-8", errors="replace") as fh:
                for n, line in enumerate(fh, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, name = m.groups()
                    if kind == "<":
                        if QT_HEADER.match(name) and layer not in QT_LAYERS:
                            faults.append(f"{rel}:{n}: Qt header <{name}> in the Qt-free "
                                          f"module '{layer}'")
                        continue
                    target = module_of_include(name)
                    if target is None or target == layer:
                        continue
                    if target not in LAYERS:
                        faults.append(f"{rel}:{n}: \"{name}\" names no known module")
                    elif target not in LAYERS[layer]:
                        faults.append(f"{rel}:{n}: '{layer}' may not include \"{name}\" "
                                      f"('{target}' is not below it)")
    return faults


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    if not os.path.isdir(src):
        print(f"check_layers: no folder {src}", file=sys.stderr)
        return 2
    faults = check(src)
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) break the layer rule", file=sys.stderr)
        return 1
    print("layer rule kept")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
