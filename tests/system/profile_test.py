"""The survey document and the friction profile, from the outside: the executable as it is run.

Usage: profile_test.py <path to musurvey>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import scripted

PROGRAM = None
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"
SESSION = b"09L\nDRY\nF\n\nS\n60\n50\n60\nX\nY\nN\n"
SURVEY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "survey", "golden",
                      "small_survey.csv.golden")


def run(arguments, directory, answers=b"", environment=None):
    return subprocess.run([PROGRAM] + arguments, cwd=directory, input=answers,
                          capture_output=True, timeout=60, env=environment)


def without_fonts(folder):
    """An environment whose font folders are all in an empty folder."""
    environment = dict(os.environ)
    environment.update({"HOME": folder, "XDG_DATA_HOME": folder, "XDG_DATA_DIRS": folder})
    return environment


class MissingFontTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name
        self.empty = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.directory.cleanup()
        self.empty.cleanup()

    def test_the_program_starts_without_them_says_so_once_and_saves_the_report(self):
        # It once stopped with status 69 before its first screen: an installation without the
        # fonts could not save a report at all.
        with open(os.path.join(self.path, "HEADER"), "wb") as header:
            header.write(HEADER)
        result = run([], self.path, b"\n\n" + SESSION + b"D\nN\n", without_fonts(self.empty.name))
        screens = result.stdout.decode("utf-8", "replace")
        self.assertEqual(result.returncode, 0, result.stderr.decode() + screens[-2000:])
        self.assertEqual(screens.count("NO SURVEY DOCUMENT CAN BE DRAWN:"), 1)
        self.assertIn("DejaVuSansMono.ttf", screens)
        self.assertNotIn("THE SURVEY DOCUMENT CANNOT BE DRAWN", screens)  # nothing at the save
        saved = sorted(os.listdir(os.path.join(self.path, "MUDATA")))
        self.assertEqual([name for name in saved if name.endswith(".csv")], [saved[1] + ".csv"])
        self.assertEqual([name for name in saved if name.endswith(".pdf")], [])
        self.assertEqual(len(saved), 3)  # the counter, the report, its survey file

    def missing_font_message(self):
        return (b"musurvey: the font DejaVu Sans Mono (DejaVuSansMono.ttf, Debian package "
                b"fonts-dejavu-core) is not in " + self.empty.name.encode() + b"/fonts\n")

    def test_plot_and_the_document_of_evaluate_say_so_and_write_nothing(self):
        shutil.copy(SURVEY, os.path.join(self.path, "survey.csv"))
        for arguments in (["plot", "survey.csv", "-o", "profile.png"],
                          ["evaluate", "--report", "r.txt", "--pdf", "d.pdf", "survey.csv"]):
            with self.subTest(arguments[0]):
                result = run(arguments, self.path, environment=without_fonts(self.empty.name))
                self.assertEqual(result.returncode, 69)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr, self.missing_font_message())
                self.assertEqual(os.listdir(self.path), ["survey.csv"])

    def test_evaluate_without_a_document_needs_no_font(self):
        shutil.copy(SURVEY, os.path.join(self.path, "survey.csv"))
        result = run(["evaluate", "survey.csv"], self.path,
                     environment=without_fonts(self.empty.name))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b"RUNWAY 09L", result.stdout)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
