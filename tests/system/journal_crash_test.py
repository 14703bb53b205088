"""Kills musurvey (SIGKILL) while a data set is typed in scripted mode, starts it again, answers
"Y" to the resume screen and types the rest: the report is byte for byte the one of a session
that was never interrupted, and the journal that the kill left holds every answer whose write
had completed, the one under way at most besides, and never anything that fails to resume.

As in crash_test.py, strace delivers the signal when the program enters the N-th call of one
kind, so the kill points are exact: every call on the journal file of a small data set (its
opens, stats, writes, syncs and closes), and many of the writes and syncs of an eleven-run data
set of 48 readings a run.

Usage: journal_crash_test.py <path to musurvey>
"""

import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted  # noqa: E402
from journal_lines import answers_of  # noqa: E402
from scripted import lines, snapshot  # noqa: E402

PROGRAM = None
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"
SMALL = ["09L", "DRY", "F", "", "M", "10", "0", "", "60", "50", "X", "Y", "62", "", "N", "1",
         "58", "Y", "70", "Y", "Y", "C/L", "64", "", "Y", "N"]
DISTANCES = ["0", "10", "20", "30", "40", "50"]  # eleven runs


def large():
    answers = ["09L", "DRY", "F", "", "M"] + DISTANCES
    for run in range(11):
        answers += [str(20 + (run * 7 + point * 3) % 60) for point in range(48)] + ["Y"]
    return answers + ["N"]


def reports_of(files):
    return [files[name] for name in sorted(files) if re.search(r"MUDATA/\d{8}\.09L$", name)]


class JournalCrashTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.figures = {"kill points": 0, "resumed": 0}

    def tearDown(self):
        self.root.cleanup()

    def directory(self, name):
        return scripted.configured_directory(self.root.name, name, HEADER)

    def references(self, answers):
        """The report of the session never interrupted, made for each day a run is made on."""
        def uninterrupted():
            work = self.directory("reference-" + scripted.today())
            status, _, _ = scripted.run(PROGRAM, work, "\n" + lines(answers) + "D\nN\n")
            return status, reports_of(snapshot(work))

        return scripted.DailyReference(uninterrupted)

    def recorded(self, answers):
        """The calls on the journal file, in order, each with its number among the calls of its
        kind, and how many journal syncs had returned before it."""
        work = self.directory("recording")
        log = os.path.join(self.root.name, "trace.log")
        scripted.run(PROGRAM, work, "\n" + lines(answers) + "D\nN\n",
                     [log, "-P", os.path.join(work, "DATASET.JNL")])
        calls, counts, synced = [], {}, 0
        with open(log) as trace:
            for line in trace:
                match = re.match(r"(\w+)\(", line)
                if not match:
                    continue
                kind = match.group(1)
                counts[kind] = counts.get(kind, 0) + 1
                calls.append((kind, counts[kind], synced))
                synced += kind == "fdatasync"
        return calls

    def killed_and_resumed(self, answers, kind, number):
        """The session killed at the call, then started again and finished, resumed when the
        journal holds answers: (status, reports and journal's answers left by the kill, status,
        screens and files of the next start). The answers are None when the journal is
        unreadable, and then there is no next start."""
        work = self.directory("work-%s-%d" % (kind, number))
        journal = os.path.join(work, "DATASET.JNL")
        status, _, _ = scripted.run(
            PROGRAM, work, "\n" + lines(answers) + "D\nN\n",
            ["/dev/null", "-P", journal] + scripted.killed_at(kind, number))
        remains = snapshot(work)
        kept = answers_of(remains.get("DATASET.JNL", b""))
        resumed = None
        if kept is not None:
            resume = "Y\n" if kept else ""
            again, screens, _ = scripted.run(
                PROGRAM, work, "\n" + resume + lines(answers[len(kept):]) + "D\nN\n")
            resumed = again, screens, snapshot(work)
        shutil.rmtree(work)
        return status, reports_of(remains), kept, resumed

    def kill_and_resume(self, answers, points):
        """Kills the session at every (kind, number, syncs returned before it) of `points`, on a
        pool, and checks what each left and its resumption against the uninterrupted session of
        its day."""
        references = self.references(answers)
        results = scripted.on_pool(
            lambda point: scripted.on_one_day(
                lambda: self.killed_and_resumed(answers, point[0], point[1]), references),
            points)
        for (kind, number, synced), ((reference_status, references_made), killed) in zip(
                points, results):
            with self.subTest(kill="%s #%d" % (kind, number)):
                self.assertEqual(reference_status, 0)
                self.assertEqual(len(references_made), 1)
                report = references_made[0]
                status, _, kept, resumed = killed
                self.figures["kill points"] += 1
                self.assertNotEqual(status, 0, "the program outlived its kill point")
                self.assertIsNotNone(kept, "the journal is unreadable")
                # Every answer whose sync returned is there, the one being written at most
                # besides; the save line's sync follows the last answer's.
                synced = min(synced, len(answers))
                self.assertIn(len(kept), (synced, synced + 1))
                self.assertEqual(kept, answers[:len(kept)])
                self.figures["resumed"] += bool(kept)
                again, screens, files = resumed
                self.assertEqual(again, 0, screens[-2000:])
                self.assertEqual("AN UNFINISHED DATA SET WAS FOUND." in screens, bool(kept))
                # Killed after its report was put in place and before the journal went, the
                # data set is offered once more, and resumed it keeps its one report.
                self.assertEqual(reports_of(files), [report])
                self.assertNotIn("DATASET.JNL", files)

    def report_figures(self):
        print("\n%s: %d kill points, %d resumed" % (
            self._testMethodName, self.figures["kill points"], self.figures["resumed"]),
            file=sys.stderr)

    def test_killed_at_every_call_on_the_journal_of_a_small_data_set(self):
        calls = self.recorded(SMALL)
        # One sync per answer, and one for the save line before the report is put in place.
        self.assertEqual(sum(kind == "fdatasync" for kind, _, _ in calls), len(SMALL) + 1)
        self.kill_and_resume(SMALL, calls)
        self.report_figures()

    def test_killed_at_many_writes_of_an_eleven_run_data_set(self):
        answers = large()
        count = len(answers)  # one write and one sync per answer
        numbers = sorted({1, 2, 3, count - 1, count} | set(range(5, count, 37)))
        self.kill_and_resume(answers, [(kind, number, number - 1) for number in numbers
                                       for kind in ("pwrite64", "fdatasync")])
        self.report_figures()


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
