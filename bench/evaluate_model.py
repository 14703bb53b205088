"""A plain Python model of `musurvey evaluate`: the same rules for reading a survey file, for
averaging and flagging its runs, and for laying out the disk report, written the straightforward
way, as someone would who reads the rules and writes them down. The batch benchmark
(evaluate_batch_bench.py) runs it beside the program on the same files and checks that both give
the same report bytes.

Usage: evaluate_model.py FILE.csv... > reports.txt
"""

import csv
import io
import struct
import sys
from decimal import ROUND_HALF_UP, Decimal

MAX_RUNS, MAX_POINTS = 11, 48

# Device number: (stored name, (MPL, MIN) at FORTY, (MPL, MIN) at SIXTY).
DEVICES = {
    1: ("AIRPORT SURFACE FRICTION TESTER (SAAB)", (60, 50), (47, 34)),
    2: ("ML AVIATION MU-METER", (52, 42), (38, 26)),
    3: ("K. J. LAW RUNWAY FRICTION TESTER", (60, 50), (54, 41)),
    4: ("SAFEGATE FRICTION TESTER (SAAB)", (60, 50), (47, 34)),
    5: ("FINDLAY, IRVINE, LTD. GRIPTESTER", (53, 43), (36, 24)),
    6: ("NORSEMETER RUNAR", (52, 45), (42, 32)),
    7: ("TATRA FRICTION TESTER", (57, 48), (52, 42)),
    8: ("AIRPORT EQUIPMENT COMPANY SKIDDOMETER", (60, 50), (47, 34)),
}

REQUIRED = ["device_number", "speed", "interval_ft", "runway", "test_type", "run", "location",
            "point", "from_ft", "to_ft", "reading"]
SAME_ON_EVERY_ROW = ["airport", "device_number", "speed", "interval_ft", "date", "runway", "note",
                     "test_type"]

LEGEND = [
    "          !! - Below minimum value - Immediate corrective action required.",
    "          ** - Below minimum value - Corrective action required.",
    "          *  - Marginal - Close monitoring required.",
    "          0  - Reading not obtained.",
]
FLAG_TEXT = {0: "", 1: "*", 2: "**", 3: "!!"}
NONE, MARGINAL, CORRECTIVE, IMMEDIATE = 0, 1, 2, 3


def single(value):
    """The value rounded to single precision, as the program stores every number."""
    return struct.unpack("f", struct.pack("f", value))[0]


class SurveyError(Exception):
    pass


def number(row, column):
    try:
        value = single(float(row[column].strip(" \t")))
    except (ValueError, OverflowError):
        raise SurveyError("%s %r is not a number" % (column, row[column]))
    if value != value or value in (float("inf"), float("-inf")):
        raise SurveyError("%s %r is not a number" % (column, row[column]))
    return value


def whole(row, column, low, high):
    value = number(row, column)
    if value != int(value) or not low <= value <= high:
        raise SurveyError("%s %r is out of range" % (column, row[column]))
    return int(value)


def read_survey(text):
    """The survey of a survey file's text: settings, identification, distances and readings."""
    if text.startswith("\ufeff"):
        text = text[1:]
    rows = list(csv.reader(io.StringIO(text, newline="")))
    rows = [r for r in rows if r]
    header, body = rows[0], rows[1:]
    for column in REQUIRED:
        if column not in header:
            raise SurveyError("column %r is missing" % column)
    if not body:
        raise SurveyError("no rows follow the header row")
    rows = [dict(zip(header, r)) for r in body]
    first = rows[0]
    device = whole(first, "device_number", 1, 8)
    interval = number(first, "interval_ft")
    if interval not in (250, 500):
        raise SurveyError("interval_ft is not 250 or 500")
    speed = first["speed"]
    if speed not in ("FORTY", "SIXTY"):
        raise SurveyError("speed is not FORTY or SIXTY")
    test_type = first["test_type"]
    if test_type not in ("S", "M"):
        raise SurveyError("test_type is not S or M")
    name, forty, sixty = DEVICES[device]
    mpl, minimum = sixty if speed == "SIXTY" else forty
    date = first.get("date", "")
    year, month, day = date.split("-")
    survey = {
        "airport": first.get("airport", ""), "device": name, "interval": interval,
        "speed": speed, "single": test_type == "S", "runway": first["runway"],
        "note": first.get("note", ""), "date": "%s-%s-%s" % (month, day, year),
        "mpl": single(mpl), "min": single(minimum),
        "reading": [[0.0] * 51 for _ in range(12)], "start": [0.0] * 51, "end": [0.0] * 51,
        "labels": [""] * 12,
    }
    seen = set()
    distances = {}
    locations = {}
    for row in rows:
        for column in SAME_ON_EVERY_ROW:
            if column in header and row[column] != first[column]:
                raise SurveyError("%s differs from the first row" % column)
        run = whole(row, "run", 1, MAX_RUNS)
        if survey["single"] and run != 1:
            raise SurveyError("run is not 1, the only run of a single-pass test")
        point = whole(row, "point", 1, MAX_POINTS)
        if (run, point) in seen:
            raise SurveyError("run %d point %d is given twice" % (run, point))
        seen.add((run, point))
        if not survey["single"]:
            location = row["location"].strip(" \t")
            if not location:
                raise SurveyError("location is empty")
            if locations.setdefault(run, location) != location:
                raise SurveyError("location differs for run %d" % run)
        span = (number(row, "from_ft"), number(row, "to_ft"))
        if distances.setdefault(point, span) != span:
            raise SurveyError("distances differ for point %d" % point)
        survey["reading"][run][point] = number(row, "reading")
    runs = max(run for run, _ in seen)
    points = max(distances)
    for run in range(1, runs + 1):
        if not any(r == run for r, _ in seen):
            raise SurveyError("run %d has no rows" % run)
        location = locations.get(run, "")
        survey["labels"][run] = location.rjust(4)
    for point in range(1, points + 1):
        if point not in distances:
            raise SurveyError("point %d has no row in any run" % point)
        survey["start"][point], survey["end"][point] = distances[point]
    survey["runs"], survey["points"] = runs, points
    return survey


def evaluate_run(reading, points, s, minimum, mpl):
    """The flags of one run's intervals, by the averaging and flagging rules in their order."""
    reading = list(reading)
    reading[0] = 1000.0  # the lead-in reading
    average = [0.0] * 51
    flag = [NONE] * 51
    for p in range(1, points + s + 1):
        total = reading[p - 1] + reading[p] if s == 2 else reading[p]
        average[p] = single(total / s)

    def present(i):
        return reading[i] != 0

    def gap(first, last):
        return any(not present(i) for i in range(max(first, 0), last + 1))

    def complete(first, last):
        return first >= 1 and not gap(first, last)

    def write(first, last, value):
        for i in range(max(first, 1), last + 1):
            flag[i] = value

    for p in range(1, points + 1):
        first = p - s + 1
        if not gap(first, p):
            a = average[p]
            if a < minimum:
                write(first, p, CORRECTIVE)
            elif a < minimum + 3.0:
                write(first, p, MARGINAL)
            if minimum < a < mpl:
                serious = (p >= 2 * s and complete(p - 2 * s + 1, p - s)
                           and complete(p + 1, p + s)
                           and (average[p - s] < mpl or average[p + s] < mpl))
                write(first, p, CORRECTIVE if serious else MARGINAL)
            if p >= 2 * s and complete(p - 2 * s + 1, p):
                mean = (average[p] + average[p - s]) / 2
                if mean < mpl:
                    write(p - 2 * s + 1, p, CORRECTIVE)
                elif mean < mpl + 3.0:
                    for i in range(p - 2 * s + 1, p + 1):
                        if flag[i] != CORRECTIVE:
                            flag[i] = MARGINAL
        for i in range(max(first, 1), p + 1):
            if not present(i):
                flag[i] = NONE
    for p in range(1, points + 1):
        if (average[p] < minimum and complete(p - 2 * s + 1, p + s)
                and average[p - s] < mpl and average[p + s] < mpl):
            write(p - 2 * s + 1, p + s, IMMEDIATE)
    return flag


def numeric_field(value, positions):
    """The value to seven significant digits, rounded at the units away from zero, right-aligned;
    a "%" in front when it needs more places."""
    exact = Decimal(value)
    if exact != 0:
        seventh = exact.adjusted() - 6
        exact = exact.quantize(Decimal(1).scaleb(seventh), rounding=ROUND_HALF_UP)
    digits = str(int(exact.quantize(Decimal(1), rounding=ROUND_HALF_UP)))
    if len(digits) > positions:
        return "%" + digits
    return digits.rjust(positions)


def text_field(text):
    return text[:5].ljust(5)


def centring_column(span, length):
    twice = span - length
    if twice % 2 == 0:
        return twice // 2
    below = (twice - 1) // 2
    return below if below % 2 == 0 else below + 1


def blanks_to(column):
    """The blanks that take a line from column 1 to `column`."""
    return " " * ((max(column, 1) - 1) % 255)


def disk_report(survey):
    """The bytes of the disk report of an evaluated survey."""
    s = 2 if survey["interval"] == 250 else 1
    runs, points = survey["runs"], survey["points"]
    flags = [None] + [evaluate_run(survey["reading"][r], points, s, survey["min"], survey["mpl"])
                      for r in range(1, runs + 1)]
    airport = survey["airport"].encode("cp437")
    device = survey["device"].encode("cp437")
    lines = [
        b"     " + survey["date"].encode(), b"",
        blanks_to(centring_column(92, len(airport))).encode() + airport, b"",
        b"                                        RUNWAY " + survey["runway"].encode("cp437"),
        b"", b"",
        blanks_to(centring_column(81, len(device))).encode() + device + b" MU READINGS", b"",
        b"                           FRICTION EVALUATION FOR " + survey["speed"].encode()
        + b" MPH DATA", b"",
        b"     " + survey["note"].encode("cp437"), b"",
        b"     Distance from", b"     Threshold (ft)",
    ]
    if survey["single"]:
        lines += [b"                                Single Test Run", b"", b"", b""]
    else:
        labels = "".join(text_field(survey["labels"][r]) + "  " for r in range(1, runs + 1))
        lines += [(" " * 22 + labels).encode("cp437"), b"", b""]
    report = b"".join(line + b"\r\n" for line in lines)
    # The farthest interval first; after each row a lone carriage return.
    for p in range(points, 0, -1):
        row = "     " + numeric_field(survey["start"][p], 5) + " - " + \
            numeric_field(survey["end"][p], 5) + "    "
        for r in range(1, runs + 1):
            row += numeric_field(survey["reading"][r][p], 2) + text_field(FLAG_TEXT[flags[r][p]])
        report += row.encode() + b"\r\n\r"
    return report + b"".join(line.encode() + b"\r\n" for line in LEGEND)


def main(names):
    out = sys.stdout.buffer
    status = 0
    for name in names:
        with open(name, encoding="utf-8", newline="") as file:
            text = file.read()
        try:
            out.write(disk_report(read_survey(text)))
        except SurveyError as problem:
            print("%s: %s" % (name, problem), file=sys.stderr)
            status = 65
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
