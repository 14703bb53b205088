"""Follows the README literally: the walkthrough "A survey, start to finish" typed into the real
program in a terminal (a pty of 80x25), key for key as its table shows the answers, with the
files and the report it promises; and the example of "Scripted mode" run as it is written.

Usage: readme_test.py <path to musurvey>
"""

import datetime
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted  # noqa: E402
from terminal_test import Session, airport_screen_shown  # noqa: E402

PROGRAM = None
README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
ROW = re.compile(r"^ +\d+ - +\d+ ")


def section(text, title):
    start = text.index("\n## " + title + "\n")
    end = text.index("\n## ", start + 1)
    return text[start:end]


def typed_answers(walkthrough):
    """The answers of the table's "Typed" column in order: each `...` is one answer, the word
    RETURN an empty one."""
    answers = []
    rows = [line for line in walkthrough.splitlines() if line.startswith("| ")]
    for row in rows[1:]:  # after the heading row
        typed = row.split("|")[2]
        for match in re.finditer(r"`([^`]*)`|RETURN", typed):
            answers.append(match.group(1) if match.group(1) is not None else "")
    return answers


def code_blocks(text):
    return re.findall(r"```[a-z]*\n(.*?)```", text, re.S)


class ReadmeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(README, encoding="utf-8") as f:
            cls.readme = f.read()

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name
        self.session = None

    def tearDown(self):
        if self.session is not None:
            self.session.stop()
        self.directory.cleanup()

    def test_the_walkthrough_typed_as_shown(self):
        walkthrough = section(self.readme, "A survey, start to finish")
        devices_line = re.search(r"a `DEVICES` file with the line\s+`([^`]+)`", walkthrough)
        with open(os.path.join(self.path, "DEVICES"), "w") as f:
            f.write(devices_line.group(1) + "\n")
        answers = typed_answers(walkthrough)
        self.assertEqual(answers[:2], ["kennedy international", "2"])

        started = datetime.date.today()
        self.session = Session([PROGRAM], self.path)
        s = self.session
        s.wait_for(lambda: airport_screen_shown(s), "the airport name screen")
        s.type("".join(answer + "\r" for answer in answers))
        self.assertEqual(s.wait_for_end(seconds=60), 0, s.text())
        ended = datetime.date.today()

        # "the program ends; the last screen stays"
        self.assertIn("DO YOU WANT TO EVALUATE ANOTHER DATA SET?", s.text())

        # "HEADER is written with the seven settings lines", the letters in capitals.
        with open(os.path.join(self.path, "HEADER"), "rb") as f:
            header = f.read().decode("ascii")
        self.assertTrue(header.endswith("\r\n"))
        self.assertEqual(header.split("\r\n")[:-1], [
            "1", "KENNEDY INTERNATIONAL", "ML AVIATION MU-METER", " 2 ", "C:\\MUDATA", " 500 ",
            "1"])

        # The data directory, named with the start-up date, and the counter file's content.
        day = started.strftime("%m%d%y")
        data = os.path.join(self.path, "MUDATA")
        listed = re.search(r"holds the counter file `MMDDYY00\.`.*?here `([^`]+)` and CR LF\), "
                           r"the report `MMDDYY01\.09L` and beside it its survey file\s+"
                           r"`MMDDYY01\.09L\.csv`.*?and its document\s+`MMDDYY01\.09L\.pdf`",
                           walkthrough, re.S)
        self.assertIsNotNone(listed, "the README's sentence on the data directory")
        self.assertEqual(sorted(os.listdir(data)),
                         sorted([day + "00.", day + "01.09L", day + "01.09L.csv",
                                 day + "01.09L.pdf"]))
        with open(os.path.join(data, day + "00."), "rb") as f:
            self.assertEqual(f.read(), listed.group(1).encode() + b"\r\n")

        # The report: the README's text with the day's date, every line ended by CR LF and
        # each table row followed by a lone CR.
        shown = next(block for block in code_blocks(walkthrough) if "RUNWAY 09L" in block)
        with open(os.path.join(data, day + "01.09L"), "rb") as f:
            report = f.read().decode("ascii")
        dates = {started.strftime("%m-%d-%Y"), ended.strftime("%m-%d-%Y")}
        expected = {self.disk_bytes(shown, date) for date in dates}
        self.assertIn(report, expected)

        # "Survey files": the walkthrough's survey file as shown there, with the day's date, and
        # evaluated by the first command shown, the report again byte for byte.
        surveys = section(self.readme, "Survey files")
        shown_survey = next(block for block in code_blocks(surveys)
                            if block.startswith("airport,"))
        with open(os.path.join(data, day + "01.09L.csv"), "rb") as f:
            survey = f.read().decode("utf-8")
        iso_dates = {started.isoformat(), ended.isoformat()}
        self.assertIn(survey, {shown_survey.replace("2026-12-22", date).replace("\n", "\r\n")
                               for date in iso_dates})
        commands = next(block for block in code_blocks(surveys) if "musurvey evaluate" in block)
        first = commands.splitlines()[0].split("  #")[0].strip().split()
        self.assertEqual(first[:2], ["musurvey", "evaluate"])
        again = subprocess.run([PROGRAM] + first[1:-1] + [first[-1].replace("122226", day)],
                               cwd=self.path, capture_output=True, timeout=30)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(again.stdout.decode("ascii"), report)

        # "on paper each row is followed by an empty line": the printer's bytes in printed.txt.
        with open(os.path.join(self.path, "printed.txt"), "rb") as f:
            printed = f.read().decode("ascii")
        self.assertTrue(printed.startswith("\r\n") and printed.endswith("\f\r\n"))
        printed_lines = printed.split("\r\n")
        shown_rows = [line for line in shown.splitlines() if ROW.match(line)]
        printed_rows = [i for i, line in enumerate(printed_lines) if ROW.match(line)]
        self.assertEqual([printed_lines[i] for i in printed_rows], shown_rows)
        for i in printed_rows:
            self.assertEqual(printed_lines[i + 1], "")
        # "the report goes to the printer, then to disk"
        self.assertLessEqual(os.stat(os.path.join(self.path, "printed.txt")).st_mtime_ns,
                             os.stat(os.path.join(data, day + "01.09L")).st_mtime_ns)

    @staticmethod
    def disk_bytes(shown, date):
        lines = shown.splitlines()
        lines[0] = re.sub(r"\d\d-\d\d-\d{4}", date, lines[0])
        return "".join(line + "\r\n" + ("\r" if ROW.match(line) else "") for line in lines)

    def test_the_scripted_example_as_written(self):
        scripted = section(self.readme, "Scripted mode")
        example = next(block for block in code_blocks(scripted) if "musurvey" in block)
        commands = [line.split("  #")[0].strip() for line in example.splitlines() if line.strip()]
        first = commands[0].replace("build/release/musurvey", PROGRAM)
        run = subprocess.run(["bash", "-c", first], cwd=self.path, capture_output=True,
                             timeout=30)
        # "exit status 3: the input ends early", with the message the README quotes.
        self.assertEqual(run.returncode, 3)
        message = re.search(r"the message `([^`]+)`", scripted).group(1)
        self.assertEqual(run.stderr.decode(), message + "\n")
        last = subprocess.run(["bash", "-c", commands[1]], cwd=self.path, capture_output=True,
                              timeout=30)
        screen = last.stdout.decode()
        self.assertEqual(screen.count("\f"), 1)
        self.assertIn("ENTER THE NUMBER OF THE FRICTION MEASURING DEVICE USED.", screen)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    unittest.main(argv=sys.argv[:1], verbosity=2)
