#!/usr/bin/env python3
"""Hamlib's own client against the headless program on the simulated radio.

Starts `ribscan --headless --port SIM --rigctld PORT` on a free loopback port
and drives it with `rigctl -m 2` (Hamlib NET rigctl): frequency set and read,
rounding onto the channel raster, a frequency outside the band, PTT on and
off with the bytes on the simulated wire, squelch level, mode and passband,
DCD while a simulated carrier is on; no widget or network library loaded, a
box as one line on stderr, and status 0 on SIGTERM.
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

program = os.path.abspath(sys.argv[1])
failures = []


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + (f": {detail}" if detail and not ok else ""))
    if not ok:
        failures.append(what)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def sent_frames():
    """What the program has written to the simulated radio so far."""
    with open(wire) as f:
        return [line.split(" ", 2)[2].strip() for line in f if " tx " in line]


def wait_for(condition, seconds=5):
    """Polls until the condition holds or the seconds have passed."""
    deadline = time.time() + seconds
    while not condition():
        if time.time() > deadline:
            return False
        time.sleep(0.05)
    return True


def last_keying(sent):
    """Where the last PTT on is among the frames sent; -1 if there is none."""
    return len(sent) - 1 - sent[::-1].index("05 01 01 57 DA") if "05 01 01 57 DA" in sent else -1


def power_frame_after_last_keying():
    sent = sent_frames()
    on = last_keying(sent)
    return on >= 0 and "00 01 1E 56 E9" in sent[on + 1:]


def rigctl(*args):
    done = subprocess.run(["rigctl", "-m", "2", "-r", f"127.0.0.1:{port}", *args],
                          capture_output=True, text=True, timeout=30)
    return done.stdout + done.stderr


work = tempfile.mkdtemp(prefix="ribscan-rigctl-")
wire = os.path.join(work, "wire.log")
port = free_port()
env = dict(os.environ, RIBSCAN_WIRE_LOG=wire)
env.pop("DISPLAY", None)  # headless needs none
server = subprocess.Popen(
    [program, "--headless", "--port", "SIM", "--band", "uhf", "--rigctld", str(port),
     "--table", os.path.join(work, "channel.dbf")],
    cwd=work, env=env, stderr=subprocess.PIPE, text=True)
try:
    deadline = time.time() + 10
    started = False
    while time.time() < deadline and not started:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            started = True
        except OSError:
            time.sleep(0.1)
    check("the server listens", started)
    with open(f"/proc/{server.pid}/maps") as f:
        maps = f.read()
    check("no widget library is loaded", "libQt6Widgets" not in maps and "libQt6Core" in maps)
    # The port is the program's own sockets: QtNetwork, and Kerberos and
    # libproxy behind it, cost every start and are never loaded.
    check("no network library is loaded",
          not any(name in maps for name in ("libQt6Network", "libgssapi", "libkrb5", "libproxy")))

    out = rigctl("F", "433050000", "f")
    check("F then f", out.split() == ["433050000"], out)
    out = rigctl("F", "433052000", "f")
    check("a frequency off the raster is rounded", out.split() == ["433050000"], out)
    out = rigctl("F", "145000000")
    check("a frequency outside the band is refused", "Invalid parameter" in out, out)
    out = rigctl("f")
    check("... and nothing was tuned", out.split() == ["433050000"], out)

    out = rigctl("F", "433050000", "f", "T", "1", "t", "T", "0", "t")
    check("F f T 1 t T 0 t in one run", out.split() == ["433050000", "1", "0"], out)
    # Keyed by one run and left keyed: the next run finds it so and unkeys it.
    out = rigctl("T", "1")
    # The power frame waits for the radio's report of the keying; the next
    # run goes once it is out, however long that took.
    wait_for(power_frame_after_last_keying)
    out += rigctl("t", "T", "0", "t")
    check("keyed by one run, unkeyed by the next", out.split() == ["1", "0"], out)
    wait_for(lambda: sent_frames().count("05 01 00 57 B3") >= 2)
    sent = sent_frames()
    check("the tuning pair went out", "03 24 48 3F 81" in sent and "02 24 48 3F 57" in sent, sent)
    # The second keying lasted long enough for its deferred power frame.
    on = last_keying(sent)
    check("PTT on, then its power frame, then PTT off",
          on >= 0 and sent[on + 1:on + 3] == ["00 01 1E 56 E9", "05 01 00 57 B3"], sent[on:on + 3])
    check("each keying has its PTT off", sent.count("05 01 01 57 DA") == 2
          and sent.count("05 01 00 57 B3") == 2, sent)

    out = rigctl("L", "SQL", "0.5", "l", "SQL")
    check("squelch level", out.split() == ["0.523810"], out)
    out = rigctl("M", "FM", "12500", "m")
    check("mode and passband", out.split() == ["FM", "12500"], out)

    # 433.5 MHz carries a signal 4 s of every 8 in the simulated radio.
    rigctl("F", "433500000")
    seen = set()
    deadline = time.time() + 12
    while time.time() < deadline and seen != {"0", "1"}:
        seen.update(rigctl("get_dcd").split())
        time.sleep(0.3)
    check("DCD follows the simulated carrier", seen == {"0", "1"}, seen)
finally:
    server.send_signal(signal.SIGTERM)
    try:
        code = server.wait(timeout=10)
    except subprocess.TimeoutExpired:
        server.kill()
        code = None
    errors = server.stderr.read()
    check("SIGTERM ends the program with status 0", code == 0, f"{code}: {errors}")
    # The box a new table brings is one line on standard error.
    check("a box is one line on stderr", "ribscan: warning: New database created\n" in errors, errors)

if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("all checks passed")
