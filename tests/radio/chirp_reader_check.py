#!/usr/bin/env python3
"""Loads ribscan's CHIRP export with CHIRP's own generic CSV reader.

Usage: chirp_reader_check.py EXPORTED.csv [--chirp-path DIR]

EXPORTED.csv is the sample the radio tests write when RIBSCAN_CHIRP_EXPORT
names a path (ChirpExportSample in chirp_csv_test.cpp); EXPECTED below holds
the same channels written out by hand. The script checks that CHIRP reads the
file without a complaint, that every memory has the frequency, name, duplex,
offset and skip we meant, with neutral tone, mode and step, and that CHIRP,
saving the memories again, writes the same values in every column it knows.

Exit status: 0 when everything matches, 1 with the differences on stderr,
77 when no CHIRP can be imported (CTest's SKIP_RETURN_CODE).
"""

import argparse
import builtins
import csv
import io
import logging
import os
import sys
import tempfile

DEBIAN_SITE = "/usr/lib/python3/dist-packages"

# (location, name, frequency Hz, duplex, offset Hz, skip), as in kRoundTrip.
EXPECTED = [
    (0, "Simplex UHF", 433012500, "", 0, ""),
    (1, 'Repeater, "Plus"', 145600000, "+", 600000, ""),
    (2, "Минус", 439125000, "-", 7600000, ""),
    (3, "Cross band", 145800000, "split", 435300000, "S"),
    (4, "Київ-2 скан", 446006250, "", 0, "S"),
    (5, "", 136000000, "+", 70000000, ""),
    (6, "Up 70.000001", 136000000, "split", 206000001, ""),
    (7, "Thirty-two characters, exactly!!", 469999999, "", 0, ""),
    (8, '"Quoted"', 177999999, "split", 0, ""),
    (9, "Ёж №1 «А»", 403000000, "split", 999999999, ""),
]

# The values our export puts in the columns the channel table does not keep.
NEUTRAL = {"tmode": "", "rtone": 88.5, "ctone": 88.5, "dtcs": 23,
           "dtcs_polarity": "NN", "mode": "FM", "tuning_step": 5.0,
           "comment": ""}


def import_chirp(chirp_path):
    """CHIRP's chirp_common and generic_csv modules, or None."""
    if chirp_path:
        sys.path.insert(0, chirp_path)
    for attempt in range(2):
        try:
            from chirp import chirp_common
            from chirp.drivers import generic_csv
            return chirp_common, generic_csv
        except ImportError:
            # Debian's package lives outside the site of a Python of its own
            # (a virtual environment, pyenv).
            if attempt == 0 and DEBIAN_SITE not in sys.path:
                sys.path.append(DEBIAN_SITE)
    return None


def allow_legacy_open_mode():
    """CHIRP before 2023 opens its CSV files with mode "rU", which Python
    3.11 refuses; "r" is what "rU" always meant in Python 3. CHIRP since then
    opens them with newline='' and UTF-8, which the legacy call gets too."""
    real_open = builtins.open

    def open_without_u(file, mode="r", *args, **kwargs):
        if isinstance(mode, str) and "U" in mode:
            mode = mode.replace("U", "")
            if not args:
                kwargs.setdefault("encoding", "utf-8")
                kwargs.setdefault("newline", "")
        return real_open(file, mode, *args, **kwargs)

    builtins.open = open_without_u
    # Newer CHIRP marks its messages for translation with _().
    if not hasattr(builtins, "_"):
        builtins._ = lambda text: text


class Complaints(logging.Handler):
    """Every error CHIRP logs while it reads the file."""

    def __init__(self):
        super().__init__(logging.ERROR)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def read_memories(generic_csv, path, problems):
    complaints = Complaints()
    logging.getLogger().addHandler(complaints)
    try:
        radio = generic_csv.CSVRadio(path)
    except Exception as e:  # CHIRP refuses a file by raising
        problems.append("CHIRP refused the file: %s" % e)
        return None, []
    finally:
        logging.getLogger().removeHandler(complaints)
    messages = list(getattr(radio, "errors", [])) + complaints.messages
    for message in dict.fromkeys(str(m) for m in messages):
        problems.append("CHIRP complained: %s" % message)
    low, high = radio.get_features().memory_bounds
    memories = []
    for number in range(low, high + 1):
        memory = radio.get_memory(number)
        if not memory.empty:
            memories.append(memory)
    return radio, memories


def check_memories(generic_csv, memories, problems):
    got = [(m.number, m.name, m.freq, m.duplex, m.offset, m.skip)
           for m in memories]
    if len(got) != len(EXPECTED):
        problems.append("CHIRP read %d memories, expected %d"
                        % (len(got), len(EXPECTED)))
    for want, have in zip(EXPECTED, got):
        if want != have:
            problems.append("memory %d: expected %r, CHIRP read %r"
                            % (want[0], want, have))
    reads_power = "Power" in generic_csv.CSVRadio.ATTR_MAP
    for m in memories:
        for attr, value in NEUTRAL.items():
            if getattr(m, attr) != value:
                problems.append("memory %d: %s is %r, expected %r"
                                % (m.number, attr, getattr(m, attr), value))
        if reads_power and str(m.power) != "50W":
            problems.append("memory %d: power is %s, expected 50W"
                            % (m.number, m.power))


def rows_of(data):
    text = data.decode("utf-8")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    return rows[0], rows[1:]


def check_resave(radio, exported, problems):
    """CHIRP saves the memories it read; in every column CHIRP writes, its
    values must be ours, and so must its line ends."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "resaved.csv")
        radio.save(path)
        with builtins.open(path, "rb") as f:
            resaved = f.read()
    if resaved == exported:
        return "CHIRP's own save of these memories is byte for byte our file"
    def line_ends(data):
        return "CRLF" if data.count(b"\r\n") == data.count(b"\n") else "LF"

    if line_ends(exported) != line_ends(resaved):
        problems.append("we end lines with %s, CHIRP with %s"
                        % (line_ends(exported), line_ends(resaved)))
    our_header, our_rows = rows_of(exported)
    their_header, their_rows = rows_of(resaved)
    missing = [name for name in their_header if name not in our_header]
    if missing:
        problems.append("CHIRP writes columns we do not: %s" % ", ".join(missing))
    if len(their_rows) != len(our_rows):
        problems.append("CHIRP saved %d rows, we wrote %d"
                        % (len(their_rows), len(our_rows)))
    shared = [name for name in their_header if name in our_header]
    for ours, theirs in zip(our_rows, their_rows):
        for name in shared:
            a = ours[our_header.index(name)]
            b = theirs[their_header.index(name)]
            if a != b:
                problems.append("row %s, column %s: we wrote %r, CHIRP writes %r"
                                % (ours[0], name, a, b))
    return ("CHIRP's own save matches ours in its %d columns (%s); it does "
            "not write %s" % (len(shared), ",".join(shared),
                              ", ".join(n for n in our_header
                                        if n not in their_header) or "-"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exported", help="the CSV file ribscan exported")
    parser.add_argument("--chirp-path",
                        help="a folder holding the chirp package to use")
    args = parser.parse_args()

    modules = import_chirp(args.chirp_path)
    if modules is None:
        print("CHIRP is not installed (apt-get install chirp), nothing checked",
              file=sys.stderr)
        return 77
    chirp_common, generic_csv = modules
    allow_legacy_open_mode()
    version = getattr(sys.modules.get("chirp"), "CHIRP_VERSION", "?")

    with builtins.open(args.exported, "rb") as f:
        exported = f.read()
    problems = []
    radio, memories = read_memories(generic_csv, args.exported, problems)
    resave = ""
    if radio is not None:
        check_memories(generic_csv, memories, problems)
        resave = check_resave(radio, exported, problems)

    if problems:
        print("CHIRP %s does not read %s as expected:" % (version, args.exported),
              file=sys.stderr)
        for problem in problems:
            print("  " + problem, file=sys.stderr)
        return 1
    print("OK: CHIRP %s (%s) read %d memories as expected; %s"
          % (version, os.path.dirname(chirp_common.__file__), len(memories),
             resave))
    return 0


if __name__ == "__main__":
    sys.exit(main())
