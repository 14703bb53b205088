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

    def test_the_program_says_so_before_its_first_screen(self):
        result = run([], self.path, b"N\n", without_fonts(self.empty.name))
        self.assertEqual(result.returncode, 69)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(
            result.stderr,
            b"musurvey: the font DejaVu Sans Mono (DejaVuSansMono.ttf, Debian package "
            b"fonts-dejavu-core) is not in " + self.empty.name.encode() + b"/fonts\n")
        self.assertEqual(os.listdir(self.path), [])  # not even HEADER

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
