"""The rules of `musurvey history` in plain Python: the survey files of folders read with the
csv module, each survey summarized, the surveys grouped per airport and runway with identical
files set aside, each third's maintenance cycle (no runway log: a rise of 8 Mu starts it) and
its trend judged on the as-of date, and the table, the --csv and the --trend files.

A straightforward model for the benchmark (bench/history_bench.py), which times it against the
program on the same files and checks that both write the same --csv and --trend bytes. It reads
well-formed survey files only: it is no checker.

Usage: history_model.py FOLDER... --as-of YYYY-MM-DD --csv FILE --trend FILE [> table.txt]
"""

import argparse
import csv
import datetime
import decimal
import io
import math
import os
import struct
import sys

EPOCH = datetime.date(1970, 1, 1)
FLAGS = {"": 0, "*": 1, "**": 2, "!!": 3}


def single(value):
    """The value rounded to single precision, as the survey file stores its numbers."""
    return struct.unpack("f", struct.pack("f", value))[0]


def file_number(value):
    """The shortest decimal text that reads back as the same single-precision value, in fixed
    notation: 500, 41.5."""
    value = single(value)
    for digits in range(1, 10):
        text = "%.*g" % (digits, value)
        if single(float(text)) == value:
            break
    text = format(decimal.Decimal(text), "f")
    return text


def rounded(value, decimals):
    text = "%.*f" % (decimals, value)
    if text.startswith("-") and set(text) <= set("-0."):
        text = text[1:]
    return text


def csv_field(text):
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def read_survey(path):
    """The identification and the rows of one survey file."""
    with open(path, "rb") as file:
        text = file.read().decode("utf-8")
    if text.startswith("\ufeff"):
        text = text[1:]
    records = csv.reader(io.StringIO(text, newline=""))
    header = next(records)
    at = {name: i for i, name in enumerate(header)}

    def field(record, name):
        return record[at[name]] if name in at else ""

    rows, locations = [], {}
    identity = None
    for record in records:
        if not record:
            continue
        if identity is None:
            year, month, day = (int(part) for part in field(record, "date").split("-"))
            identity = {
                "airport": field(record, "airport"),
                "runway": field(record, "runway"),
                "device": field(record, "device"),
                "note": field(record, "note"),
                "device_number": int(float(field(record, "device_number"))),
                "speed": field(record, "speed"),
                "interval_ft": int(float(field(record, "interval_ft"))),
                "test_type": field(record, "test_type"),
                "planning": float(field(record, "maintenance_planning_level")),
                "minimum": float(field(record, "minimum_level")),
                "date": datetime.date(year, month, day),
            }
        run = int(float(field(record, "run")))
        locations.setdefault(run, field(record, "location").strip(" "))
        average = field(record, "average").strip(" \t")
        rows.append((run, int(float(field(record, "point"))), float(field(record, "from_ft")),
                     float(field(record, "to_ft")), float(field(record, "reading")),
                     float(average) if average else None, FLAGS[field(record, "flag")]))
    return identity, rows, locations


def summarize(identity, rows, path):
    start = min(row[2] for row in rows)
    end = max(row[3] for row in rows)
    length = end - start
    sums, counts = [0.0, 0.0, 0.0], [0, 0, 0]
    lowest, lowest_from = None, 0.0
    points = {}
    for run, point, from_ft, to_ft, reading, average, flag in rows:
        known = points.setdefault(point, [from_ft, to_ft, 0])
        known[2] = max(known[2], flag)
        if reading == 0:
            continue
        thrice = 3 * ((from_ft + to_ft) / 2 - start)
        third = 2 if thrice >= 2 * length else 1 if thrice >= length else 0
        sums[third] += reading
        counts[third] += 1
        if average is not None and (lowest is None or average < lowest):
            lowest, lowest_from = average, from_ft
    flagged = [0.0, 0.0, 0.0, 0.0]
    for point in sorted(points):
        from_ft, to_ft, worst = points[point]
        if worst:
            flagged[worst] += to_ft - from_ft
    averages = [sums[t] / counts[t] if counts[t] else None for t in range(3)]
    return {
        "identity": identity, "path": path, "from": start, "to": end,
        "runs": len({row[0] for row in rows}), "averages": averages,
        "margins": [None if a is None else a - identity["planning"] for a in averages],
        "lowest": lowest, "lowest_from": lowest_from,
        "immediate": flagged[3], "corrective": flagged[2], "marginal": flagged[1],
        "days": (identity["date"] - EPOCH).days,
    }


RISE_MU = 8.0


def add_months(date, months):
    index = date.year * 12 + date.month - 1 + months
    year, month = index // 12, index % 12 + 1
    last = (datetime.date(year + (month == 12), month % 12 + 1, 1) - datetime.timedelta(days=1)).day
    return datetime.date(year, month, min(date.day, last))


def alongside(survey, newest):
    return (survey["identity"]["speed"] == newest["identity"]["speed"]
            and survey["identity"]["device_number"] == newest["identity"]["device_number"])


def cycle(surveys, third):
    """Where the third's cycle starts without a runway log: the latest rise of RISE_MU or more
    from one survey to the next (both of the newest survey's speed and device)."""
    newest = surveys[-1]
    result = {"start": None, "by": "", "at_speed": {}, "of_device": {}}
    later = None
    for survey in reversed(surveys):
        if not alongside(survey, newest) or survey["margins"][third] is None:
            continue
        if later is not None:
            rise = later["margins"][third] - survey["margins"][third]
            if rise >= RISE_MU:
                result.update(start=later["days"], by="rise of %s Mu" % rounded(rise, 1))
                break
        later = survey
    for survey in surveys:
        if result["start"] is not None and survey["days"] < result["start"]:
            continue
        if survey["margins"][third] is None:
            continue
        if survey["identity"]["speed"] != newest["identity"]["speed"]:
            result["at_speed"][survey["identity"]["speed"]] = 1 + result["at_speed"].get(
                survey["identity"]["speed"], 0)
        elif survey["identity"]["device_number"] != newest["identity"]["device_number"]:
            result["of_device"][survey["identity"]["device_number"]] = 1 + result[
                "of_device"].get(survey["identity"]["device_number"], 0)
    return result


def trend(surveys, third, as_of):
    span = cycle(surveys, third)
    fitted = []
    for survey in reversed(surveys):
        if len(fitted) == 6 or (span["start"] is not None and survey["days"] < span["start"]):
            break
        if alongside(survey, surveys[-1]) and survey["margins"][third] is not None:
            fitted.append(survey)
    result = {"surveys": len(fitted), "first": None, "last": None, "slope": None,
              "newest": None, "planning": None, "minimum": None, "cycle": span}
    if not fitted:
        return result
    newest = fitted[0]
    result.update(first=fitted[-1]["identity"]["date"], last=newest["identity"]["date"],
                  newest=newest["margins"][third])
    if len(fitted) < 3 or newest["days"] - fitted[-1]["days"] < 30:
        return result
    oldest_first = list(reversed(fitted))
    mean_day = sum(float(s["days"]) for s in oldest_first) / len(fitted)
    mean_margin = sum(s["margins"][third] for s in oldest_first) / len(fitted)
    products = squares = 0.0
    for s in oldest_first:
        dx = float(s["days"]) - mean_day
        products += dx * (s["margins"][third] - mean_margin)
        squares += dx * dx
    slope = products / squares
    result["slope"] = slope * 365.25
    if slope >= 0:
        return result

    furthest = (add_months(as_of, 60) - EPOCH).days
    earliest = (as_of - EPOCH).days - 100 * 365.25

    def day_at(level):
        day = math.floor(mean_day + (level - mean_margin) / slope + 0.5)
        if day > furthest:
            return None  # not within 5 years of the as-of date
        return EPOCH + datetime.timedelta(days=max(day, earliest))

    levels = newest["identity"]
    average = newest["averages"][third]
    if average > levels["planning"]:
        result["planning"] = day_at(0.0)
    if average > levels["minimum"]:
        result["minimum"] = day_at(levels["minimum"] - levels["planning"])
    return result


def key_text(text):
    return text.strip(" \t").upper()


def histories(folders, as_of):
    groups = {}
    for folder in folders:
        names = sorted(name for name in os.listdir(folder) if name.endswith(".csv")
                       and os.path.isfile(os.path.join(folder, name)))
        prefix = folder if folder.endswith("/") else folder + "/"
        for name in names:
            path = prefix + name
            identity, rows, locations = read_survey(path)
            key = (key_text(identity["airport"]).encode(), key_text(identity["runway"]).encode())
            same = (tuple(sorted(identity.items())), tuple(sorted(locations.items())), tuple(rows))
            groups.setdefault(key, {}).setdefault(same, []).append(
                summarize(identity, rows, path))
    result = []
    for key in sorted(groups):
        surveys, duplicates = [], []
        for copies in groups[key].values():
            copies.sort(key=lambda s: s["path"].encode())
            surveys.append(copies[0])
            duplicates += [s["path"] for s in copies[1:]]
        surveys.sort(key=lambda s: (s["days"], s["path"].encode()))
        speed = surveys[-1]["identity"]["speed"]
        result.append({"airport": key[0].decode(), "runway": key[1].decode(),
                       "surveys": surveys, "duplicates": sorted(duplicates), "speed": speed,
                       "trends": [trend(surveys, t, as_of) for t in range(3)]})
    return result


def optional(value, form):
    return "" if value is None else form(value)


def surveys_csv(runways):
    lines = ["airport,runway,date,speed,device_number,interval_ft,test_type,runs,from_ft,to_ft,"
             "first_third_mu,middle_third_mu,last_third_mu,first_third_margin,"
             "middle_third_margin,last_third_margin,lowest_average,lowest_average_from_ft,"
             "immediate_action_ft,corrective_action_ft,marginal_ft,survey_file"]
    for runway in runways:
        for s in runway["surveys"]:
            i = s["identity"]
            fields = [i["airport"], i["runway"], i["date"].isoformat(), i["speed"],
                      str(i["device_number"]), str(i["interval_ft"]), i["test_type"],
                      str(s["runs"]), file_number(s["from"]), file_number(s["to"])]
            fields += [optional(a, lambda v: rounded(v, 1)) for a in s["averages"]]
            fields += [optional(m, lambda v: rounded(v, 1)) for m in s["margins"]]
            fields += [optional(s["lowest"], file_number),
                       "" if s["lowest"] is None else file_number(s["lowest_from"]),
                       file_number(s["immediate"]), file_number(s["corrective"]),
                       file_number(s["marginal"]), s["path"]]
            lines.append(",".join(csv_field(f) for f in fields))
    return "".join(line + "\r\n" for line in lines)


def trend_csv(runways):
    lines = ["airport,runway,speed,third,surveys,first_date,last_date,slope_per_year,"
             "newest_margin,estimated_planning_level_date,estimated_minimum_level_date,"
             "cycle_start,cycle_start_by,left_out"]
    for runway in runways:
        for third, t in zip(("first", "middle", "last"), runway["trends"]):
            span = t["cycle"]
            left_out = sum(span["at_speed"].values()) + sum(span["of_device"].values())
            fields = [runway["airport"], runway["runway"], runway["speed"], third,
                      str(t["surveys"]),
                      optional(t["first"], datetime.date.isoformat),
                      optional(t["last"], datetime.date.isoformat),
                      optional(t["slope"], lambda v: rounded(v, 2)),
                      optional(t["newest"], lambda v: rounded(v, 1)),
                      optional(t["planning"], datetime.date.isoformat),
                      optional(t["minimum"], datetime.date.isoformat),
                      optional(span["start"],
                               lambda day: (EPOCH + datetime.timedelta(days=day)).isoformat()),
                      span["by"], str(left_out)]
            lines.append(",".join(csv_field(f) for f in fields))
    return "".join(line + "\r\n" for line in lines)


def table(runways):
    out = []
    for runway in runways:
        first = runway["surveys"][0]["identity"]
        out.append("%s, runway %s: %d surveys" % (first["airport"], first["runway"],
                                                 len(runway["surveys"])))
        for s in runway["surveys"]:
            out.append("%-10s %2d %-5s %4d %-11s %s %s" % (
                s["identity"]["date"].isoformat(), s["identity"]["device_number"],
                s["identity"]["speed"], s["runs"],
                file_number(s["from"]) + "-" + file_number(s["to"]),
                " ".join("%6s" % optional(a, lambda v: rounded(v, 1)) for a in s["averages"]),
                " ".join("%6s" % file_number(s[k])
                         for k in ("immediate", "corrective", "marginal"))))
        for third, t in zip(("first", "middle", "last"), runway["trends"]):
            out.append("  %s third: %s" % (third, "too few surveys" if t["slope"] is None
                                           else rounded(t["slope"], 2) + " Mu/year"))
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folders", nargs="+")
    parser.add_argument("--csv", required=True)
    parser.add_argument("--trend", required=True)
    parser.add_argument("--as-of", required=True, type=datetime.date.fromisoformat)
    arguments = parser.parse_args()
    runways = histories(arguments.folders, arguments.as_of)
    with open(arguments.csv, "w", encoding="utf-8", newline="") as out:
        out.write(surveys_csv(runways))
    with open(arguments.trend, "w", encoding="utf-8", newline="") as out:
        out.write(trend_csv(runways))
    sys.stdout.write(table(runways))


if __name__ == "__main__":
    main()
