"""The lines a session ends with in scripted mode: one per file saved and per report printed, on
standard error, while standard output holds the screens alone and they are those of a session
without the lines.

Usage: session_end_test.py <path to musurvey>
"""

import datetime
import os
import sys
import tempfile
import unittest

import scripted

PROGRAM = None
SETUP = ["KENNEDY", "2", "B", "1", "C:\\MUDATA", ""]


def data_set(runway, destination):
    """One single pass of two readings, accepted, sent to `destination`."""
    return [runway, "DRY", "F", "", "S", "60", "50", "X", "Y", "N", destination]


class SessionEndTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.path = os.path.realpath(scratch.name)
        with open(os.path.join(self.path, "DEVICES"), "w") as f:
            f.write("LPT1: printed.txt\n")

    def test_every_file_saved_and_report_printed_in_the_order_of_the_session(self):
        answers = SETUP + data_set("09L", "B") + ["Y"] + data_set("27R", "P") + ["Y"] + \
            data_set("09R", "D") + ["N"]
        status, screens, errors = scripted.run(PROGRAM, self.path, scripted.lines(answers))
        self.assertEqual(status, 0, errors)
        data = os.path.join(self.path, "MUDATA")
        day = datetime.date.today().strftime("%m%d%y")
        names = sorted(name for name in os.listdir(data) if not name.endswith("00."))
        self.assertEqual(len(names), 6, names)
        first, second = (os.path.join(data, day + n) for n in ("01.09L", "02.09R"))
        if not os.path.exists(first):  # the session crossed midnight: read the day from the name
            first, second = (os.path.join(data, names[i]) for i in (0, 3))
        printed = "musurvey: printed the report on LPT1: the file %s/printed.txt" % self.path
        self.assertEqual(errors.splitlines(), [
            printed,
            "musurvey: saved the report " + first,
            "musurvey: saved the survey file " + first + ".csv",
            "musurvey: saved the survey document " + first + ".pdf",
            printed,
            "musurvey: saved the report " + second,
            "musurvey: saved the survey file " + second + ".csv",
            "musurvey: saved the survey document " + second + ".pdf",
        ])
        # Standard output is the screens alone, the last of them the closing question.
        self.assertTrue(screens.startswith("\f"))
        self.assertNotIn("musurvey:", screens)
        self.assertIn("DO YOU WANT TO EVALUATE ANOTHER DATA SET?", screens.split("\f")[-1])

    def test_no_lines_when_the_session_ends_otherwise(self):
        # Input that ends before the closing question is no normal end: only its own message.
        answers = SETUP + data_set("09L", "D")
        status, _, errors = scripted.run(PROGRAM, self.path, scripted.lines(answers))
        self.assertEqual(status, 3)
        self.assertEqual(errors, "musurvey: input ended while an answer was awaited\n")

    def test_a_report_printed_alone_is_one_line(self):
        answers = SETUP + ["09L", "", "F", "", "S", "X", "Y", "N", "P", "N"]
        status, _, errors = scripted.run(PROGRAM, self.path, scripted.lines(answers))
        self.assertEqual(status, 0, errors)
        self.assertEqual(errors, "musurvey: printed the report on LPT1: the file %s/printed.txt\n"
                         % self.path)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
