#!/usr/bin/python3
"""How fast ribscan-window puts its window on the screen, and how much memory
it keeps, against the least a Qt Widgets program needs (bench_empty_window: an
empty window of the main window's size).

The programs (the window program, the empty window and the two yardsticks
below) are started in turn, several rounds, each round starting with the
next program, so that none always runs first or last. Each is timed from the
start of the process to the first MapNotify of a top-level window of theirs
as the X server reports it: the program itself is not asked, so nothing in
it is changed for the measurement. Once the window is mapped and the program
has settled, its resident memory (VmRSS) is read from /proc. The medians,
their ratios to the empty window and the goals are printed:

  start-up time  <= 1.3 x the empty window
  resident       <= 1.5 x the empty window

Two more yardsticks are measured alongside, for information (no goal):

  bench_child_window  the empty window with one bare child widget. Showing a
                      window's children starts Qt's accessibility bridge,
                      which connects to the session bus (and, where none
                      runs, has libdbus try to start one) before the window
                      maps; the empty window has no child and starts it only
                      after. A window with anything in it pays this, unless
                      it connects the bus ahead, beside its main thread, and
                      where no bus can be found or started (as here: no bus
                      runs and dbus-launch is not installed) does not have
                      libdbus fork itself to try, as the two programs below
                      do.
  bench_text_window   the same window with one line of text in the program's
                      own font, started as the program starts (the session
                      bus and the fonts read ahead): what every window that
                      shows a word pays. The ratio to it tells the program's
                      own start-up work apart from that.

Runs under the X server in DISPLAY (or --display); with none, it starts its
own Xvfb on a free display. The whole run is in a mount namespace of its own
with /dev/ttyS0 (the system console) masked by /dev/null, so that nothing the
program does with its serial ports can reach the console; this needs root.
ribscan-window gets a channel table made beforehand in a temporary folder
(a missing one would first show the "New database created" box), runs in
that folder and keeps its settings there (XDG_CONFIG_HOME), so that neither
the last session's port nor anything else of the operator's changes what is
measured, and it leaves nothing behind.

  bench/startup.py [--build DIR] [--rounds N] [--settle-ms MS] [--display :N]
                   [--window PATH]... [--empty PATH] [--child PATH] [--text PATH]

Several --window give several builds of the window program (before and after
a change), measured in the same rounds, so that the machine's load of the
moment weighs on all of them alike. The programs are built beforehand (the
targets ribscan, ribscan-window, bench_empty_window, bench_child_window and
bench_text_window);
this builds nothing.
The exit status is 0 when every window program meets both goals, 1 when one
misses one. On a machine busy with other work the times scatter: run as
`chrt -f 10 bench/startup.py ...`, the programs measured (and the Xvfb it
starts) go before that work, and the times come close to an idle machine's.

While it measures, it keeps the processors out of their idle states (zero
latency asked of the kernel through /dev/cpu_dma_latency, as latency
measurements do). A start waits on the X server well over a hundred times;
on a processor gone idle every wake-up costs what waking it costs, and on a
virtual machine that is a trip through the host, tens of microseconds to a
millisecond each: it can double the empty window's time, scatter every
figure, and, being the same for all programs, flatter the ratios. With
--let-processors-idle the processors idle as usual.
"""

import argparse
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

MASKED_ENV = "RIBSCAN_STARTUP_CONSOLE_MASKED"
TIME_GOAL = 1.3
RESIDENT_GOAL = 1.5
MAP_TIMEOUT_S = 20.0
PAUSE_S = 0.2
CHILD_WINDOW = "window with a child"
TEXT_WINDOW = "window with text"
YARDSTICKS = ("empty window", CHILD_WINDOW, TEXT_WINDOW)


def reexec_with_debian_python():
    """python3-xlib is Debian's: a python3 first in PATH may not have it."""
    try:
        import Xlib  # noqa: F401
    except ImportError:
        if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
            os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
        sys.exit("bench/startup.py needs python3-xlib (scripts/deps.sh installs it)")


def reexec_with_console_masked():
    if os.environ.get(MASKED_ENV) == "1":
        return
    if os.geteuid() != 0:
        sys.exit("bench/startup.py masks /dev/ttyS0 in a mount namespace of its own: run it as root")
    os.environ[MASKED_ENV] = "1"
    os.execvp("unshare", [
        "unshare", "-m", "sh", "-c", 'mount --bind /dev/null /dev/ttyS0 && exec "$0" "$@"',
        sys.executable, os.path.abspath(__file__)
    ] + sys.argv[1:])


def keep_processors_awake():
    """An open handle that keeps the processors from idling until closed,
    or None (and a note) where the kernel offers none."""
    try:
        handle = os.open("/dev/cpu_dma_latency", os.O_WRONLY)
        os.write(handle, struct.pack("i", 0))
        return handle
    except OSError as error:
        print(f"note: the processors may idle while measuring: /dev/cpu_dma_latency: "
              f"{error.strerror}")
        return None


def start_xvfb():
    """Xvfb on a display it finds free itself (-displayfd)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    ready, _, _ = select.select([read_end], [], [], 15)
    while ready:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
        if number.endswith(b"\n"):
            break
        ready, _, _ = select.select([read_end], [], [], 15)
    os.close(read_end)
    if not number.strip():
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number.decode().strip()


class MapWatch:
    """Top-level windows being mapped on the X server, as it reports them."""

    def __init__(self, display_name):
        from Xlib import X, display
        self.X = X
        self.display = display.Display(display_name)
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        self.display.sync()

    def drain(self):
        while self.display.pending_events():
            self.display.next_event()

    def window_pid(self, window):
        try:
            prop = window.get_full_property(self.pid_atom, self.X.AnyPropertyType)
        except Exception:
            return None
        return int(prop.value[0]) if prop and len(prop.value) else None

    def wait_for_map(self, pid, deadline):
        """The time of the first MapNotify of a top-level window of pid, and
        the window's size; None when it does not come by the deadline."""
        fd = self.display.fileno()
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                now = time.monotonic()
                if event.type != self.X.MapNotify or event.override:
                    continue
                owner = self.window_pid(event.window)
                if owner is not None and owner != pid:
                    continue
                geometry = event.window.get_geometry()
                return now, (geometry.width, geometry.height)
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([fd], [], [], min(left, 0.05))


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def run_once(watch, command, env, cwd, settle_s, log_path):
    # The X server first finishes with the program measured before.
    time.sleep(PAUSE_S)
    watch.drain()
    with open(log_path, "ab") as log:
        started = time.monotonic()
        process = subprocess.Popen(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=log)
    try:
        mapped = watch.wait_for_map(process.pid, started + MAP_TIMEOUT_S)
        if mapped is None:
            raise RuntimeError(f"{command[0]} mapped no window within {MAP_TIMEOUT_S:.0f} s "
                               f"(exit status {process.poll()}); see {log_path}")
        mapped_at, size = mapped
        time.sleep(settle_s)
        if process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended early; see {log_path}")
        rss = resident_kb(process.pid)
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    return (mapped_at - started) * 1000.0, rss / 1024.0, size


def make_table(launcher, folder, env):
    """A one-channel table, made by the program's own --import."""
    csv_path = os.path.join(folder, "one.csv")
    with open(csv_path, "w") as csv:
        csv.write("Location,Name,Frequency\n0,test,433.1\n")
    table = os.path.join(folder, "channel.dbf")
    subprocess.run([launcher, "--import", csv_path, "--table", table], cwd=folder, env=env,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return table


def report(programs, times, resident, sizes, args, kept_awake):
    print(f"{args.rounds} rounds, alternating, the order turned each round; time from "
          f"process start to the first window mapped, resident memory {args.settle_ms} ms "
          f"after it; the processors {'kept from idling' if kept_awake else 'left to idle'}")
    width = max(len(name) for name in programs) + 2
    for name in programs:
        shown = ", ".join(f"{w}x{h}" for w, h in sorted(sizes[name]))
        print(f"  {name:{width}s} window {shown}; ms: {' '.join(f'{t:.0f}' for t in times[name])}")
    print(f"  {'':{width}s}{'median time':>14s}{'median VmRSS':>16s}")
    all_met = True
    empty_ms = statistics.median(times["empty window"])
    empty_mb = statistics.median(resident["empty window"])
    for name in programs:
        print(f"  {name:{width}s}{statistics.median(times[name]):11.1f} ms"
              f"{statistics.median(resident[name]):13.1f} MB")
    text_ms = statistics.median(times[TEXT_WINDOW])
    text_mb = statistics.median(resident[TEXT_WINDOW])
    met = lambda ratio, goal: "met" if ratio <= goal else "NOT met"
    for name in list(programs)[1:]:
        time_ratio = statistics.median(times[name]) / empty_ms
        rss_ratio = statistics.median(resident[name]) / empty_mb
        print(f"  {name:{width}s}{time_ratio:12.2f} x{rss_ratio:14.2f} x   ratio to the empty window")
        if name in YARDSTICKS:
            continue
        all_met = all_met and time_ratio <= TIME_GOAL and rss_ratio <= RESIDENT_GOAL
        print(f"  {'':{width}s}{'<= %.1f x' % TIME_GOAL:>14s}{'<= %.1f x' % RESIDENT_GOAL:>16s}   goal")
        print(f"  {'':{width}s}{met(time_ratio, TIME_GOAL):>14s}"
              f"{met(rss_ratio, RESIDENT_GOAL):>16s}")
        print(f"  {'':{width}s}{statistics.median(times[name]) / text_ms:12.2f} x"
              f"{statistics.median(resident[name]) / text_mb:14.2f} x   "
              f"ratio to the window with text (no goal)")
    if len(set().union(*sizes.values())) != 1:
        print("  warning: the windows differ in size; the comparison is not fair")
    return all_met


def main():
    reexec_with_debian_python()
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(here, "..", "build"),
                        help="the build folder (default: build/ beside bench/)")
    parser.add_argument("--rounds", type=int, default=21, help="measured rounds (default 21)")
    parser.add_argument("--settle-ms", type=int, default=300,
                        help="wait after the map before reading VmRSS (default 300)")
    parser.add_argument("--display", help="an X server to use instead of DISPLAY or an own Xvfb")
    parser.add_argument("--window", action="append",
                        help="a window program to measure; may be given several times "
                        "(default: BUILD/ribscan-window)")
    parser.add_argument("--empty", help="the empty window (default: BUILD/bench_empty_window)")
    parser.add_argument("--child", help="the window with one child widget "
                        "(default: BUILD/bench_child_window)")
    parser.add_argument("--text", help="the window with one line of text "
                        "(default: BUILD/bench_text_window)")
    parser.add_argument("--let-processors-idle", action="store_true",
                        help="let the processors idle between the programs' wake-ups")
    args = parser.parse_args()
    reexec_with_console_masked()

    build = os.path.abspath(args.build)
    windows = [os.path.abspath(w) for w in args.window or [os.path.join(build, "ribscan-window")]]
    empty = os.path.abspath(args.empty or os.path.join(build, "bench_empty_window"))
    child = os.path.abspath(args.child or os.path.join(build, "bench_child_window"))
    text = os.path.abspath(args.text or os.path.join(build, "bench_text_window"))
    launcher = os.path.join(build, "ribscan")
    for path in windows + [empty, child, text, launcher]:
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: build the project first")

    awake = None if args.let_processors_idle else keep_processors_awake()
    server = None
    display_name = args.display or os.environ.get("DISPLAY")
    if not display_name:
        server, display_name = start_xvfb()
    folder = tempfile.mkdtemp(prefix="ribscan-startup-")
    try:
        watch = MapWatch(display_name)
        # Settings of its own: no port or window place of the operator's.
        env = dict(os.environ, DISPLAY=display_name, QT_QPA_PLATFORM="xcb",
                   XDG_CONFIG_HOME=os.path.join(folder, "config"))
        env.pop(MASKED_ENV, None)
        table = make_table(launcher, folder, env)
        programs = {"empty window": [empty], CHILD_WINDOW: [child], TEXT_WINDOW: [text]}
        for window in windows:
            name = "ribscan-window" if len(windows) == 1 else window
            programs[name] = [window, "--table", table]
        settle = args.settle_ms / 1000.0
        times = {name: [] for name in programs}
        resident = {name: [] for name in programs}
        sizes = {name: set() for name in programs}
        # One round unmeasured, so that both start from a warm page cache.
        order = list(programs.items())
        for round_ in range(args.rounds + 1):
            # Each round starts one program further on: what a start leaves
            # behind (in the X server, the caches) weighs on every program
            # alike.
            turned = order[round_ % len(order):] + order[:round_ % len(order)]
            for name, command in turned:
                log = os.path.join(folder, f"{list(programs).index(name)}.log")
                ms, mb, size = run_once(watch, command, env, folder, settle, log)
                if round_ == 0:
                    continue
                times[name].append(ms)
                resident[name].append(mb)
                sizes[name].add(size)
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(folder, ignore_errors=True)
        if awake is not None:
            os.close(awake)

    sys.exit(0 if report(programs, times, resident, sizes, args, awake is not None) else 1)


if __name__ == "__main__":
    main()
