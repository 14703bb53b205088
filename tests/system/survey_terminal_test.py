"""A whole survey typed into musurvey in a real terminal (a pty of 80x25 read through pyte): the
setup, an 11-run data set of 48 readings a run, the disk report, then "Y", a second small data
set, and "N".

The terminal swaps the case of typed letters (the program keeps Caps Lock on), so letters are
typed in lower case to arrive as capitals.

Usage: survey_terminal_test.py <path to musurvey>
"""

import os
import re
import shlex
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted  # noqa: E402
from terminal_test import Session, Tmux  # noqa: E402

PROGRAM = None
DISTANCES = [0, 10, 20, 30, 40, 50]
LABELS = ["50'L", "40'L", "30'L", "20'L", "10'L", " C/L",
          "10'R", "20'R", "30'R", "40'R", "50'R"]
POINTS = 48
REVIEW_PROMPT = "ENTER 'Y' TO ACCEPT DATA FOR NOW, OR 'N' TO REENTER SINGLE DATA POINTS"


def reading(run, point):
    """The reading typed for a run (0 to 10) at a point (0 to 47): two digits, 20 to 79."""
    return 20 + (run * 7 + point * 3) % 60


def run_description(label):
    if label == " C/L":
        return "C/L - ALONG CENTERLINE"
    side = "LEFT OF CENTERLINE" if label.endswith("L") else "RIGHT OF CENTERLINE"
    return label[:-2] + "' " + side


class SurveyTerminalTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.session = Session([PROGRAM], self.directory.name)

    def tearDown(self):
        self.session.stop()
        self.directory.cleanup()

    def shows(self, text):
        return any(text in line for line in self.session.screen.display)

    def answer(self, question, keys):
        self.session.wait_for(lambda: self.shows(question), question)
        self.session.type(keys)

    def cursor(self):
        return self.session.screen.cursor.y + 1, self.session.screen.cursor.x + 1

    def at(self, row, column, text):
        """The text shown at row and column (both from 1)."""
        return self.session.row(row)[column - 1:column - 1 + len(text)] == text

    def enter_run(self, run):
        s = self.session
        description = run_description(LABELS[run])
        s.wait_for(lambda: s.row(2)[9:].rstrip() == description and s.row(6)[19:].strip() == "",
                   "the entry screen of run %s" % LABELS[run])
        s.type("".join("%d\r" % reading(run, p) for p in range(POINTS)))
        s.wait_for(lambda: self.at(23, 5, REVIEW_PROMPT), "the review of run %s" % LABELS[run])

    def answer_setup(self):
        """Device 2 (levels 52 / 42 at FORTY), 500-foot intervals, data in c:\\mudata."""
        self.answer("ENTER THE AIRPORT NAME.", "kennedy\r")
        self.answer("FRICTION MEASURING DEVICE USED.", "2\r")
        self.answer("AVERAGING INTERVAL CODE.", "b\r")
        self.answer("PRINTER PORT NUMBER", "1\r")
        self.answer("ENTER THE PATH FOR FRICTION DATA.", "c:\\mudata\r")
        self.answer("IS THIS INFORMATION CORRECT?", "\r")

    def test_eleven_runs_of_48_readings_then_a_second_data_set(self):
        s = self.session
        self.answer_setup()
        self.answer("ENTER THE NUMBER OF THE RUNWAY TESTED.", "09l\r")
        self.answer("ENTER OPERATOR'S NOTE.", "dry\r")
        self.answer("TEST SPEED", "f\r")
        self.answer("START POINT.", "\r")
        self.answer("TYPE OF TEST TO BE EVALUATED.", "m\r")
        # Six distances with the centerline end the layout by themselves: 11 runs.
        self.answer("ENTER 0 IF A RUN WAS MADE ALONG CENTERLINE.",
                    "".join("%d\r" % d for d in DISTANCES))

        self.enter_run(0)
        # The three column blocks of the full entry screen, and the review prompt on row 23.
        self.assertEqual(s.row(1)[9:].rstrip(),
                         "ENTER MU DATA FOR  500 ' INTERVALS IN WHOLE NUMBERS.")
        self.assertEqual(s.row(3)[9:].rstrip(), "STRIKE 'RETURN' WHEN FINISHED ENTERING DATA.")
        for point, row, base in ((1, 6, 10), (16, 21, 10), (17, 6, 33), (33, 6, 58),
                                 (48, 21, 58)):
            start = 500 * point
            line = s.row(row)
            with self.subTest(point=point):
                # Number, start and end distance end in columns C-7, C-1 and C+7 of the
                # block's base column C, the "-" stands in C+1 and the reading from C+10.
                self.assertEqual(line[base - 7 - len(str(point)) - 1:base - 7], " %d" % point)
                self.assertEqual(line[base - 1 - len(str(start)) - 1:base - 1], " %d" % start)
                self.assertEqual(line[base], "-")
                self.assertEqual(line[base + 7 - len(str(start + 500)) - 1:base + 7],
                                 " %d" % (start + 500))
                self.assertEqual(line[base + 9:base + 12], "%d " % reading(0, point - 1))
        self.assertEqual(s.row(23)[:4], "    ")
        self.assertEqual(self.cursor(), (23, 76))
        s.type("y\r")
        for run in range(1, len(LABELS)):
            self.enter_run(run)
            s.type("y\r")

        self.answer("DO YOU NEED TO REENTER ANY DATA?", "n\r")
        s.wait_for(lambda: self.shows("SEND DATA TO:"), "the destination screen")
        self.assertTrue(self.at(10, 31, "SEND DATA TO:"))
        self.assertTrue(self.at(12, 35, "D - DISK"))
        self.assertTrue(self.at(14, 35, "P - PRINTER"))
        self.assertTrue(self.at(16, 35, "B - BOTH"))
        s.wait_for(lambda: self.cursor() == (17, 3), "the answer field on row 17")
        s.type("d\r")
        self.answer("DO YOU WANT TO EVALUATE ANOTHER DATA SET?", "y\r")

        self.check_report("09L", LABELS, [[reading(r, p) for p in range(POINTS)]
                                          for r in range(len(LABELS))])

        # A second, small data set with the same settings.
        self.answer("ENTER THE NUMBER OF THE RUNWAY TESTED.", "27r\r")
        self.answer("ENTER OPERATOR'S NOTE.", "wet\r")
        self.answer("TEST SPEED", "s\r")
        self.answer("START POINT.", "\r")
        self.answer("TYPE OF TEST TO BE EVALUATED.", "s\r")
        s.wait_for(lambda: s.row(2)[9:].rstrip() == "SINGLE TEST RUN", "the single run")
        s.type("40\r45\rx\r")
        s.wait_for(lambda: self.at(23, 5, REVIEW_PROMPT), "the review of the single run")
        self.assertEqual(s.row(8)[19:21], "XX")
        s.type("y\r")
        self.answer("DO YOU NEED TO REENTER ANY DATA?", "n\r")
        self.answer("SEND DATA TO:", "d\r")
        self.answer("DO YOU WANT TO EVALUATE ANOTHER DATA SET?", "n\r")
        self.assertEqual(s.wait_for_end(), 0)
        # At SIXTY, RETURN on the start distance gives 1000 feet.
        self.check_report("27R", ["       "], [[40, 45]], start=1000)

    def test_the_destination_screen_shows_what_the_evaluation_found(self):
        s = self.session
        self.answer_setup()
        self.answer("ENTER THE NUMBER OF THE RUNWAY TESTED.", "04\r")
        self.answer("ENTER OPERATOR'S NOTE.", "\r")
        self.answer("TEST SPEED", "f\r")
        self.answer("START POINT.", "\r")
        self.answer("TYPE OF TEST TO BE EVALUATED.", "s\r")
        s.wait_for(lambda: s.row(2)[9:].rstrip() == "SINGLE TEST RUN", "the single run")
        s.type("60\r50\r40\r50\r60\r120\rx\r")
        self.answer(REVIEW_PROMPT, "y\r")
        self.answer("DO YOU NEED TO REENTER ANY DATA?", "n\r")
        expected = {
            2: "RUNWAY 04  FORTY MPH  LEVELS 52 / 42  1 RUN  500-3500 FT",
            4: "!! IMMEDIATE ACTION   1500 FT  1000-2500",
            5: "** CORRECTIVE ACTION     0 FT",
            6: "*  MARGINAL              0 FT",
            7: "LOWEST 500-FOOT AVERAGE 40 AT 1500-2000",
            8: "1 READING OUTSIDE 0 TO 99: 3000-3500 120",
        }
        s.wait_for(lambda: self.shows("SEND DATA TO:") and self.cursor() == (17, 3),
                   "the destination question")
        # Drawn with the question, and again with it after an answer that is not D, P or B:
        # the typed X was echoed, and the screen drawn anew has none.
        for keys in ("x\r", "d\r"):
            for row, text in expected.items():
                with self.subTest(keys=keys, row=row):
                    self.assertEqual(s.row(row), " " * 9 + text.ljust(71))
            for row in (1, 3, 9):
                self.assertEqual(s.row(row).strip(), "")
            mark = len(s.output)
            s.type(keys)
            if keys == "x\r":
                s.wait_for(lambda: b"X" in s.output[mark:] and s.row(17).rstrip() == "?"
                           and self.cursor() == (17, 3), "the question drawn again")
        self.answer("DO YOU WANT TO EVALUATE ANOTHER DATA SET?", "n\r")
        self.assertEqual(s.wait_for_end(), 0)
        # The reading that row 8 named is the one the report marks with "%".
        folder = os.path.join(self.directory.name, "MUDATA")
        names = [n for n in os.listdir(folder) if n.endswith(".04")]
        self.assertEqual(len(names), 1, os.listdir(folder))
        with open(os.path.join(folder, names[0]), "rb") as f:
            self.assertRegex(f.read(), rb"3000 -  3500    %120")

    def check_report(self, runway, labels, readings, start=500):
        """The one report of the runway in the data path: its run columns and one row per point
        (from the start distance on) with each run's reading."""
        folder = os.path.join(self.directory.name, "MUDATA")
        names = [n for n in os.listdir(folder) if n.endswith("." + runway)]
        self.assertEqual(len(names), 1, os.listdir(folder))
        with open(os.path.join(folder, names[0]), "rb") as f:
            lines = f.read().decode("ascii").split("\r\n")
        self.assertIn("RUNWAY " + runway, "\n".join(lines))
        if labels[0].strip():
            heading = next(line for line in lines if "C/L" in line)
            self.assertEqual(heading.split(), [label.strip() for label in labels])
        rows = {}
        for line in "\r".join(lines).split("\r"):
            match = re.match(r"\s+(\d+) - +(\d+)((?:\s+\d+(?:!!|\*\*|\*)?)+)\s*$", line)
            if match:
                rows[int(match.group(1))] = [int(re.match(r"\d+", v).group())
                                             for v in match.group(3).split()]
        self.assertEqual(len(rows), len(readings[0]))
        for point in range(len(readings[0])):
            distance = start + 500 * point
            self.assertEqual(rows.get(distance), [run[point] for run in readings],
                             "the row of %d feet" % distance)


class DestinationInTmuxTest(unittest.TestCase):
    """The evaluation's rows under tmux, which clears a screen by writing blanks: drawn with the
    destination question, and drawn again with it after an answer that is not D, P or B."""

    SURVEY = [
        ("ENTER THE AIRPORT NAME.", "kennedy"), ("FRICTION MEASURING DEVICE USED.", "2"),
        ("AVERAGING INTERVAL CODE.", "b"), ("PRINTER PORT NUMBER", "1"),
        ("ENTER THE PATH FOR FRICTION DATA.", "c:\\mudata"), ("IS THIS INFORMATION CORRECT?", ""),
        ("ENTER THE NUMBER OF THE RUNWAY TESTED.", "04"), ("ENTER OPERATOR'S NOTE.", ""),
        ("TEST SPEED", "f"), ("START POINT.", ""), ("TYPE OF TEST TO BE EVALUATED.", "s"),
        ("SINGLE TEST RUN", "60 50 40 50 60 120 130 140 150 x"), (REVIEW_PROMPT, "y"),
        ("DO YOU NEED TO REENTER ANY DATA?", "n"),
    ]
    EXPECTED = {
        2: "RUNWAY 04  FORTY MPH  LEVELS 52 / 42  1 RUN  500-5000 FT",
        4: "!! IMMEDIATE ACTION   1500 FT  1000-2500",
        5: "** CORRECTIVE ACTION     0 FT",
        6: "*  MARGINAL              0 FT",
        7: "LOWEST 500-FOOT AVERAGE 40 AT 1500-2000",
        8: "4 READINGS OUTSIDE 0 TO 99: 3000-3500 120, 3500-4000 130, ...",
    }

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.tmux = Tmux(self.folder.name)

    def tearDown(self):
        self.tmux.stop()
        self.folder.cleanup()

    def type(self, answer):
        for word in answer.split(" ") if answer else [""]:
            if word:
                self.tmux.run("send-keys", "-l", word)
            self.tmux.run("send-keys", "Enter")

    def assert_evaluation_rows(self, lines):
        for row, text in self.EXPECTED.items():
            self.assertEqual(lines[row - 1].rstrip(), " " * 9 + text, "row %d" % row)
        for row in (1, 3, 9):
            self.assertEqual(lines[row - 1].strip(), "", "row %d" % row)

    def test_the_rows_stand_above_the_question_each_time_it_is_drawn(self):
        tmux = self.tmux
        tmux.start("exec env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 %s"
                   % shlex.quote(PROGRAM), self.folder.name, 80, 25)
        for question, answer in self.SURVEY:
            tmux.wait_for(lambda lines: any(question in line for line in lines), question)
            self.type(answer)
        question_asked = (lambda lines: any("SEND DATA TO:" in line for line in lines)
                          and lines[16].rstrip() == "?" and tmux.cursor() == (17, 3))
        tmux.wait_for(question_asked, "the destination question")
        self.assert_evaluation_rows(tmux.lines())
        tmux.run("send-keys", "-l", "x")
        tmux.wait_for(lambda lines: lines[16].rstrip() == "? X", "the X typed")
        tmux.run("send-keys", "Enter")
        tmux.wait_for(question_asked, "the destination question drawn again")
        self.assert_evaluation_rows(tmux.lines())
        self.type("d")
        tmux.wait_for(lambda lines: any("DO YOU WANT TO EVALUATE ANOTHER DATA SET?" in line
                                        for line in lines), "the next question")


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
