"""The extension of an output file chooses what plot, history and compare write, in any case:
OUT.PDF is a PDF as OUT.pdf is, for every command alike.

Usage: output_extension_test.py <path to musurvey>
"""

import os
import subprocess
import sys
import tempfile
import unittest

import scripted

PROGRAM = None
SURVEY = scripted.EXAMPLE_SURVEY
HISTORY = scripted.EXAMPLE_HISTORY
BEFORE = scripted.EXAMPLE_BEFORE
AFTER = scripted.EXAMPLE_AFTER

PDF = b"%PDF-"
PNG = b"\x89PNG\r\n\x1a\n"

# The command with OUT for its output, the name given, and what the file begins with.
WRITTEN = [
    (["plot", SURVEY, "-o", "OUT"], "a.PDF", PDF),
    (["plot", SURVEY, "-o", "OUT"], "a.Png", PNG),
    (["history", HISTORY, "-o", "OUT"], "h.PDF", PDF),
    (["history", HISTORY, "-o", "OUT"], "h.PNG", PNG),
    (["history", HISTORY, "-o", "OUT"], "h.Svg", b"<?xml"),
    (["history", HISTORY, "-o", "OUT"], "h.HTML", b"<!DOCTYPE html>"),
    (["compare", BEFORE, AFTER, "-o", "OUT"], "c.PDF", PDF),
    (["compare", BEFORE, AFTER, "-o", "OUT"], "c.html", b"<!DOCTYPE html>"),
]


def named(arguments, name):
    return [name if argument == "OUT" else argument for argument in arguments]


def run(arguments, directory):
    return subprocess.run([PROGRAM] + arguments, cwd=directory, capture_output=True, timeout=60)


class OutputExtensionTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name

    def tearDown(self):
        self.directory.cleanup()

    def test_the_extension_in_any_case_chooses_the_format(self):
        for arguments, name, start in WRITTEN:
            with self.subTest(command=arguments[0], output=name):
                result = run(named(arguments, name), self.path)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                with open(os.path.join(self.path, name), "rb") as written:
                    self.assertTrue(written.read().startswith(start), name)

    def test_a_text_extension_in_capitals_writes_the_table(self):
        for arguments in (["history", HISTORY], ["compare", BEFORE, AFTER]):
            with self.subTest(command=arguments[0]):
                table = run(arguments, self.path)
                self.assertEqual(table.returncode, 0, table.stderr.decode())
                result = run(arguments + ["-o", "table.TXT"], self.path)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                with open(os.path.join(self.path, "table.TXT"), "rb") as written:
                    self.assertEqual(written.read(), table.stdout)

    def test_another_extension_is_a_usage_error_and_writes_nothing(self):
        for arguments, name in ((["plot", SURVEY, "-o", "OUT"], "a.html"),
                                (["plot", SURVEY, "-o", "OUT"], "a.pdf.d/chart"),
                                (["history", HISTORY, "-o", "OUT"], "h.doc"),
                                (["compare", BEFORE, AFTER, "-o", "OUT"], "c.pdfx")):
            with self.subTest(command=arguments[0], output=name):
                os.makedirs(os.path.join(self.path, "a.pdf.d"), exist_ok=True)
                result = run(named(arguments, name), self.path)
                self.assertEqual(result.returncode, 2, result.stderr.decode())
                self.assertIn(b"the format follows the extension", result.stderr)
                self.assertFalse(os.path.exists(os.path.join(self.path, name)))


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
