#!/usr/bin/env python3
"""Makes the example surveys of doc/examples/runway-history: one runway surveyed eight times
over two years, with a rubber removal between the fifth and the sixth survey. Each survey is
typed as readings, then evaluated by the program itself (`musurvey evaluate`), which writes its
disk report and its survey file beside it as the interactive program names them. Beside them
stands the runway log, runway-log.csv: the removal and the runway's traffic.

The readings come from a fixed seed, so the same program makes the same files again:
  python3 scripts/make_example_surveys.py build/debug/musurvey
"""

import datetime
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "..", "doc", "examples", "runway-history")
AIRPORT, RUNWAY, DEVICE = "LAKESIDE REGIONAL", "09", 2  # 2: the Mu-meter, levels 52 and 42
LOCATIONS = ["10'L", "C/L", "10'R"]
POINTS, INTERVAL = 16, 500  # 0 to 8000 ft
SURVEYS = [datetime.date(2025, 1, 15), datetime.date(2025, 4, 14), datetime.date(2025, 7, 14),
           datetime.date(2025, 10, 13), datetime.date(2026, 1, 12),
           # the rubber is removed on 2026-02-02
           datetime.date(2026, 3, 9), datetime.date(2026, 7, 13), datetime.date(2026, 11, 16)]
REMOVAL = datetime.date(2026, 2, 2)
LANDINGS_PER_DAY = 45  # turbojet landings a day at the runway end, the whole time
LOG_HEADER = "airport,runway,date,work,from_ft,to_ft,landings_per_day,note"
COLUMNS = ("airport,device_number,speed,interval_ft,date,runway,note,test_type,run,location,"
           "point,from_ft,to_ft,reading")


def readings(date, rng):
    """The readings of every run at every point: the touchdown zones (the first and the last
    third) lose Mu as rubber builds up, about 5 a quarter; the middle hardly does."""
    since = REMOVAL if date > REMOVAL else SURVEYS[0] - datetime.timedelta(days=30)
    quarters = (date - since).days / 91.0
    runs = []
    for run in range(len(LOCATIONS)):
        values = []
        for point in range(1, POINTS + 1):
            touchdown = point <= 5 or point >= 12
            wear = (5.0 if touchdown else 0.8) * quarters
            side = 2 if run != 1 else 0  # the centre line wears first
            values.append(max(20, round(68 - wear + side + rng.gauss(0, 1.5))))
        runs.append(values)
    return runs


def survey_text(date, rng):
    note = "AFTER RUBBER REMOVAL" if SURVEYS[SURVEYS.index(date) - 1] < REMOVAL < date else "DRY"
    lines = [COLUMNS]
    for run, values in enumerate(readings(date, rng), start=1):
        for point, reading in enumerate(values, start=1):
            start = (point - 1) * INTERVAL
            lines.append(",".join([AIRPORT, str(DEVICE), "FORTY", str(INTERVAL),
                                   date.isoformat(), RUNWAY, note, "M", str(run),
                                   LOCATIONS[run - 1], str(point), str(start),
                                   str(start + INTERVAL), str(reading)]))
    return "\r\n".join(lines) + "\r\n"


def log_text():
    """The runway log: the traffic from before the first survey, and the removal on the whole
    runway (both touchdown zones were worn, and the contractor swept the middle too)."""
    lines = [LOG_HEADER,
             ",".join([AIRPORT, RUNWAY, datetime.date(2024, 12, 1).isoformat(), "traffic", "",
                       "", str(LANDINGS_PER_DAY), "from the movement statistics"]),
             ",".join([AIRPORT, RUNWAY, REMOVAL.isoformat(), "rubber removal", "", "", "",
                       "whole runway by high-pressure water"])]
    return "\r\n".join(lines) + "\r\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = os.path.abspath(sys.argv[1])
    os.makedirs(FOLDER, exist_ok=True)
    rng = random.Random(2025)
    with tempfile.TemporaryDirectory() as scratch:
        for date in SURVEYS:
            typed = os.path.join(scratch, "typed.csv")
            with open(typed, "w", encoding="utf-8", newline="") as out:
                out.write(survey_text(date, rng))
            report = os.path.join(FOLDER, date.strftime("%m%d%y") + "01." + RUNWAY)
            done = subprocess.run([program, "evaluate", "--report", report, "--csv",
                                   report + ".csv", typed], cwd=scratch, capture_output=True,
                                  text=True)
            if done.returncode != 0:
                sys.exit("musurvey evaluate ended with %d: %s" % (done.returncode, done.stderr))
            print(os.path.relpath(report + ".csv"))
    log = os.path.join(FOLDER, "runway-log.csv")
    with open(log, "w", encoding="utf-8", newline="") as out:
        out.write(log_text())
    print(os.path.relpath(log))


if __name__ == "__main__":
    main()
