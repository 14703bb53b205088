"""Kills musurvey (SIGKILL) at every rename, sync and unlink of a save in scripted mode, starts
it again and resumes the data set: afterwards there is exactly one report of the data set, with
its survey file and its document beside it, and the counter past it. (A save killed once its
report was in place and before the journal went was once reported a second time, under the next
number.)

strace delivers the signal when the program enters the N-th call of one kind, so the kill points
are exact; a recording run tells which calls the save makes. The kill points run on a pool.

Usage: save_crash_test.py <path to musurvey>
"""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted  # noqa: E402
from journal_lines import answers_of, save_of  # noqa: E402
from scripted import lines, snapshot  # noqa: E402

PROGRAM = None
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"
SURVEY = ["09L", "DRY", "F", "", "S", "60", "50", "60", "X", "Y", "N"]
CALLS = ("rename", "renameat2", "fsync", "fdatasync", "unlink", "unlinkat")
REPORT = re.compile(r"^MUDATA/(\d{6})(\d\d)\.09L$")


def reports_in(files):
    return sorted(name for name in files if REPORT.match(name))


def without_date(report):
    """The report without its first line, the date: a sweep may cross midnight."""
    return report.split(b"\r\n", 1)[1]


class SaveCrashTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.root.cleanup()

    def directory(self, name):
        return scripted.configured_directory(self.root.name, name, HEADER)

    def save_calls(self):
        """(kind, N) of every rename, sync and unlink from the save's first call in the data path
        on: the report's counter, the report, its survey file and document, the journal's save
        line and the journal's removal."""
        work = self.directory("recording")
        log = os.path.join(self.root.name, "trace.log")
        status, _, _ = scripted.run(PROGRAM, work, "\n" + lines(SURVEY) + "D\nN\n",
                                    [log, "-y", "-e", "trace=" + ",".join(CALLS)])
        self.assertEqual(status, 0)
        counts, points, reached = {}, [], False
        data = os.path.join(os.path.realpath(work), "MUDATA")
        with open(log) as trace:
            for line in trace:
                match = re.match(r"(\w+)\((.*)", line)
                if not match or match.group(1) not in CALLS:
                    continue
                kind = match.group(1)
                counts[kind] = counts.get(kind, 0) + 1
                reached = reached or data in match.group(2)
                if reached:
                    points.append((kind, counts[kind]))
        return points

    def kill_and_resume(self, kind, number):
        """Kills the session at the point, resumes it; returns what is wrong, or None."""
        work = self.directory("work-%s-%d" % (kind, number))
        status, _, _ = scripted.run(PROGRAM, work, "\n" + lines(SURVEY) + "D\nN\n",
                                    ["/dev/null"] + scripted.killed_at(kind, number))
        if status == 0:
            return "the program outlived its kill point"
        journal = snapshot(work).get("DATASET.JNL", b"")
        kept = answers_of(journal)
        if kept is None:
            return "the journal is unreadable"
        resume = "Y\n" if kept else ""
        status, screens, _ = scripted.run(
            PROGRAM, work, "\n" + resume + lines(SURVEY[len(kept or []):]) + "D\nN\n")
        if status != 0:
            return "the resume ended with %d: %s" % (status, screens[-1500:])
        files = snapshot(work)
        reports = reports_in(files)
        if len(reports) != 1:
            return "reports after the resume: %s (save line %s)" % (reports, save_of(journal))
        report = reports[0]
        for beside in (".csv", ".pdf"):
            if report + beside not in files:
                return "%s is missing beside %s" % (beside, report)
        stamp, sequence = REPORT.match(report).groups()
        counter = files.get("MUDATA/%s00." % stamp)
        if counter is None or int(counter.strip()) <= int(sequence):
            return "the counter %r is not past report %s" % (counter, sequence)
        if "DATASET.JNL" in files:
            return "the journal stayed"
        self.reference_parts.add(without_date(files[report]))
        return None

    def test_killed_at_every_rename_sync_and_unlink_of_the_save(self):
        reference = self.directory("reference")
        status, _, _ = scripted.run(PROGRAM, reference, "\n" + lines(SURVEY) + "D\nN\n")
        self.assertEqual(status, 0)
        (report,) = reports_in(snapshot(reference))
        points = self.save_calls()
        # The counter, the report, its survey file, its document and the journal at least.
        self.assertGreaterEqual(sum(kind in ("rename", "renameat2") for kind, _ in points), 4)
        self.assertTrue(any(kind in ("unlink", "unlinkat") for kind, _ in points))
        self.reference_parts = set()
        problems = scripted.on_pool(lambda point: self.kill_and_resume(*point), points)
        for (kind, number), problem in zip(points, problems):
            with self.subTest(kill="%s #%d" % (kind, number)):
                self.assertIsNone(problem)
        # Every resumed report is the one of the session that was never killed.
        self.assertEqual(self.reference_parts,
                         {without_date(snapshot(reference)[report])})
        print("\n%d kill points in the save" % len(points), file=sys.stderr)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
