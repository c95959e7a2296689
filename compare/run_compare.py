#!/usr/bin/env python3
"""Runs the comparisons of scripts/compare on a built tree and writes the
table with the machine's description.

    run_compare.py BUILD_DIR OUT.md

Every comparison is short (a few seconds). Whole-process figures are CPU
times (user + system) of the child, best of three runs taken in turn;
in-process figures come from the comparison programs, which time CPU too.
"""
import os
import platform
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The published WMM-2000 coefficients (WMM.COF layout), which the program's
# own table was generated from (tools/gen_wmm2000_table.py).
WMM_COF = os.environ.get("GLIDEX_WMM_COF", "/work/shared/data/wmm2000.cof")

# The MAP view's chart sets: (label, function preparing a device in a folder
# and returning it, latitude, longitude). A further prepared device is one
# more entry here; the big charts are BIG_CHART_SIDES.
def demo_charts(work, build):
    return make_demo_device(os.path.join(work, "demo-device"), build)


MAP_CHART_SETS = [
    ("demo charts", demo_charts, 51.10, -0.68),
]

# The big charts' sides in pixels (8-bit BMP, square), each flown in a process
# of its own so that its peak memory is that chart's alone.
BIG_CHART_SIDES = [4000, 12000, 20000]


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def cpu_seconds(cmd, stdin_path=None):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(stdin_path or os.devnull, "rb") as stdin:
        run(cmd, stdin=stdin, stdout=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)


def wall_seconds(cmd, env):
    return wall_and_cpu_seconds(cmd, env)[0]


def wall_and_cpu_seconds(cmd, env):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)


def row(what, ours, peer, ratio, target, met, note=""):
    verdict = ("yes" if met else "**no**") + (f"; {note}" if note else "")
    return f"| {what} | {ours} | {peer} | {ratio:.2f} | {target} | {verdict} |"


def make_demo_device(folder, build):
    env = dict(os.environ, GLIDEXCTL=os.path.join(build, "src/shell/glidexctl"), GLIDEX="/nonexistent")
    run([os.path.join(ROOT, "scripts/demo-device"), folder], env=env, stdout=subprocess.DEVNULL)
    return folder


def nmea_rows(work, build):
    # The recorded demo flight repeated to 400 000 sentences.
    with open(os.path.join(ROOT, "demo/gps/GpsData_southern_england.txt"), "rb") as f:
        flight = f.read().splitlines(keepends=True)
    log = os.path.join(work, "flight-400k.nmea")
    with open(log, "wb") as out:
        out.writelines((flight * (400000 // len(flight) + 1))[:400000])
    ctl = os.path.join(build, "src/shell/glidexctl")
    gpsdecode = shutil.which("gpsdecode")
    ours, peer = [], []
    for _ in range(3):
        ours.append(cpu_seconds([ctl, "nmea", log]))
        peer.append(cpu_seconds([gpsdecode], stdin_path=log))
    o, p = min(ours), min(peer)
    rows = [row("NMEA: `glidexctl nmea` vs `gpsdecode`, 400 000 sentences, whole process (CPU)",
                f"{o:.3f} s CPU", f"{p:.3f} s CPU", p / o, "≥ 5× less CPU", p / o >= 5)]
    out = subprocess.run([os.path.join(build, "compare/glidex_compare"), "rmc", log], check=True,
                         capture_output=True, text=True).stdout
    return rows + out.splitlines()


def program_rows(build, *args):
    return subprocess.run([os.path.join(build, "compare/glidex_compare"), *args], check=True,
                          capture_output=True, text=True).stdout.splitlines()


def view_rows(build, *args):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([os.path.join(build, "compare/glidex_compare_views"), *args], check=True,
                          capture_output=True, text=True, env=env).stdout.splitlines()


def big_chart_sides_text():
    """BIG_CHART_SIDES as the table's text says them: "4 000, 12 000 or 20 000"."""
    sides = [f"{side:,}".replace(",", " ") for side in BIG_CHART_SIDES]
    return " or ".join([", ".join(sides[:-1]), sides[-1]] if len(sides) > 1 else sides)


def big_chart_rows(build):
    """The MAP view over each big chart: first frame after a chart switch,
    warm frames at every zoom and scale, and the process's peak memory."""
    rows = []
    for side in BIG_CHART_SIDES:
        rows += view_rows(build, "bigmap", str(side))
    return rows


def startup_rows(work, build):
    glidex = os.path.join(build, "src/shell/ui/glidex")
    ctl = os.path.join(build, "src/shell/glidexctl")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    demo = make_demo_device(os.path.join(work, "startup-device"), build)
    png = os.path.join(work, "view.png")

    def median_of(device, view, runs=5):
        """Medians of the wall-clock and CPU times of a warm run."""
        cmd = [glidex, "--root", device, "--screenshot", view, png]
        wall_seconds(cmd, env)  # warm
        times = [wall_and_cpu_seconds(cmd, env) for _ in range(runs)]
        return statistics.median(t[0] for t in times), statistics.median(t[1] for t in times)

    plan, plan_cpu = median_of(demo, "plan")
    rows = [row("Start-up: process start to the first painted PLAN view, demo device, warm (whole run)",
                f"{plan * 1e3:.0f} ms", "—", plan / 0.3, "< 300 ms (ratio to 300 ms)", plan < 0.3,
                f"an upper bound: the run also writes the picture and exits; CPU {plan_cpu * 1e3:.0f} ms")]
    # The same device with 100 000 waypoints in the current database.
    big = make_demo_device(os.path.join(work, "startup-device-100k"), build)
    csv = os.path.join(work, "waypoints-100k.csv")
    run([os.path.join(build, "compare/glidex_compare"), "waypoints-csv", csv, "100000"])
    run([ctl, "--root", big, "navdb", "import", "Big", csv], stdout=subprocess.DEVNULL)
    run([ctl, "--root", big, "navdb", "use", "Big"], stdout=subprocess.DEVNULL)
    plan_big, plan_big_cpu = median_of(big, "plan")
    hsi_big, hsi_big_cpu = median_of(big, "hsi")
    entry = max(hsi_big - plan_big, 0.0)
    entry_cpu = max(hsi_big_cpu - plan_big_cpu, 0.0)
    rows.append(row("Start-up: entering HSI and its first frame, 100 000 waypoints (HSI run − PLAN run)",
                    f"{entry * 1e3:.0f} ms", "—", entry / 0.3, "< 300 ms (ratio to 300 ms)", entry < 0.3,
                    "loads the navigation arrays (all 100 000 records read) and the airspace, composes "
                    f"and paints; CPU {entry_cpu * 1e3:.0f} ms"))
    return rows


def machine():
    lscpu = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
    info = {}
    for line in lscpu.splitlines():
        key, _, value = line.partition(":")
        info[key.strip()] = value.strip()
    with open("/proc/meminfo") as f:
        mem_kb = int(f.readline().split()[1])
    return (f"{info.get('Model name', '?')}, {info.get('CPU(s)', '?')} CPUs "
            f"({info.get('Core(s) per socket', '?')} cores per socket, {info.get('Thread(s) per core', '?')} "
            f"thread per core), {mem_kb / 1048576:.1f} GiB, {platform.system()} {platform.release()}")


def main():
    build, out_path = os.path.abspath(sys.argv[1]), sys.argv[2]
    cmake_cache = open(os.path.join(build, "CMakeCache.txt")).read()
    build_type = next((l.split("=", 1)[1] for l in cmake_cache.splitlines()
                       if l.startswith("CMAKE_BUILD_TYPE:")), "?")
    load_before = os.getloadavg()[0]
    rows = []
    with tempfile.TemporaryDirectory(prefix="glidex-compare-") as work:
        rows += nmea_rows(work, build)
        rows += program_rows(build, "course")
        wmm = os.path.join(work, "magnetic")
        os.makedirs(wmm)
        rows += program_rows(build, "magvar", WMM_COF, wmm)
        rows += program_rows(build, "navdb", os.path.join(work, "navdb"))
        rows += view_rows(build, "instruments")
        for label, prepare, lat, lon in MAP_CHART_SETS:
            rows += view_rows(build, "map", label, prepare(work, build), str(lat), str(lon))
        rows += big_chart_rows(build)
        rows += startup_rows(work, build)
    load_after = os.getloadavg()[0]
    text = f"""# Performance, side by side

Regenerate with `./scripts/compare` (it installs the peers when missing,
builds optimised in `build-compare` and rewrites this file).

- Machine: {machine()}
- Build: {build_type}, GCC {subprocess.run(['gcc', '-dumpfullversion'], capture_output=True, text=True).stdout.strip()}
- Taken: {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}; load average {load_before:.1f} before and
  {load_after:.1f} after: other work shared the machine, so CPU times are quoted
  (best of three) rather than wall-clock, and ratios rather than single times.

Ratios: for a peer, how many times less time (or CPU) Glidex needs (higher is
better); for a budget or a difference, the measured figure divided by it
(below 1 meets it); for the loading, Glidex's time divided by the scan's.

| Comparison | Glidex | Peer / other | Ratio | Target | Met |
|---|---|---|---|---|---|
""" + "\n".join(rows) + """

How each figure is taken:

- NMEA: the recorded demo flight (`demo/gps/GpsData_southern_england.txt`)
  repeated to 400 000 sentences; `glidexctl nmea LOG` and `gpsdecode < LOG`,
  output discarded, CPU of the whole process. The per-sentence figures time
  `ParseRmcSentence` alone in one process.
- Course and distance: 4 096 legs (mostly within 4°, one in eight up to 60°,
  latitudes within 80°), against `GeographicLib::Rhumb` on a sphere of radius
  10 800/π nm. Legs along one meridian are left out of the difference: there
  the documented nudge of 1e-5 radian applies.
- Magnetic variation: the shared `wmm2000.cof` converted into the peer's own
  model format (`compare/wmm_convert.cpp`), evaluated by
  `GeographicLib::MagneticModel` on the same ellipsoid (a = 6378.16 km,
  f = 1/298.25), 1 024 places and dates from 2000 to 2010.
- Loading: 100 000 waypoints; `LoadNavArrays` into fresh arrays each time,
  as the window rebuilds them, with a box holding all of them (each record's
  entry fields read, all kept, put in name order) against opening the
  same volume with SQLite and stepping through the same rows, once in
  storage order (the plain scan) and once in name order; the keystroke
  mounts, seeks and reads up to 80 keys.
- Frames: CPU time of composing and painting each frame, 40 frames after
  two unmeasured ones; the slowest is compared with the budget.
  MAP on the demo charts at a fixed place.
- Big charts (`glidex_compare_views bigmap SIDE`, one process per chart):
  a square 8-bit BMP of """ + big_chart_sides_text() + """ pixels a side, written
  sparse (two real rows in every 64, the rest a hole that reads as one
  colour) into a temporary device and registered with a 4° by 4°
  calibration over southern England, a route across it. The first frame
  after a chart switch is entering MAP (the chart chosen and opened again,
  its first tiles built) plus the frame's update and paint, at three places
  on the diagonal at zooms 1 and 0.25; the worst CPU time of the six is
  compared with 150 ms, the wall-clock worst beside it. Then the aircraft
  flies corner to corner in 400 frames at each zoom (0.25 to 4) and scale
  (1 and 3), each frame updated and painted; a frame that built no tile is
  warm, and the slowest warm frame is compared with the frame budget, the
  median beside it (the note counts the frames that built tiles and gives
  the slowest of them). Memory is the whole program's peak resident size
  (`VmHWM`, Qt included) after all of that, against 150 MB
  (1 MB = 10^6 bytes).
- Start-up: `glidex --screenshot plan` on the demo device, warm, median of
  five wall-clock runs (the CPU time beside it shows how much of it was
  waiting for the shared machine); the HSI entry is the HSI run less the PLAN run on the
  same device with 100 000 waypoints in its current database.
"""
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "w") as f:
        f.write(text)
    print(text)


if __name__ == "__main__":
    main()
