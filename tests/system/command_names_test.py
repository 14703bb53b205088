"""File names that the commands print, on standard error and in their tables: a name holding a
terminal's escape sequence (one that writes the clipboard, say) shows its control bytes as "?",
as the lines the interactive program ends with do, so that nothing of it acts on the terminal.

Usage: command_names_test.py <path to musurvey>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import scripted

PROGRAM = None
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "doc")
HISTORY = os.path.join(SOURCE, "examples", "runway-history")
# Writes "hello" to the clipboard of a terminal that allows it.
HOSTILE = "\x1b]52;c;aGVsbG8=\x07"
SHOWN = "?]52;c;aGVsbG8=?"


def control_bytes(text):
    return sorted({hex(ord(c)) for c in text if (ord(c) < 32 and c != "\n") or 127 <= ord(c) < 160})


class CommandNamesTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name
        self.surveys = os.path.join(self.path, "surveys")
        shutil.copytree(HISTORY, self.surveys)
        self.first = os.path.join(self.surveys, "01152501.09.csv")
        self.second = os.path.join(self.surveys, "04142501.09.csv")

    def tearDown(self):
        self.directory.cleanup()

    def test_a_name_with_an_escape_sequence_shows_its_control_bytes(self):
        # Sorted after the files it copies, so that it is the duplicate the table names.
        hostile_file = os.path.join(self.surveys, "z" + HOSTILE + ".csv")
        missing = os.path.join(self.path, "missing", HOSTILE)
        cases = [
            ("history, a file skipped", lambda: self.write(hostile_file, b"no survey\n"),
             ["history", self.surveys], "stderr", 0),
            ("history, a file a copy of another", lambda: shutil.copy(self.first, hostile_file),
             ["history", self.surveys], "stdout", 0),
            ("history, a folder that cannot be read", None,
             ["history", os.path.join(self.path, HOSTILE)], "stderr", 66),
            ("history, an output over a file read", lambda: shutil.copy(self.first, hostile_file),
             ["history", self.surveys, "--csv", hostile_file], "stderr", 2),
            ("history, an output that cannot be written", None,
             ["history", self.surveys, "--trend", missing + ".csv"], "stderr", 73),
            ("evaluate, a survey file that is not there", None,
             ["evaluate", hostile_file], "stderr", 66),
            ("evaluate, a survey file of bad data", lambda: self.write(hostile_file, b"x\n"),
             ["evaluate", hostile_file], "stderr", 65),
            ("evaluate, two outputs, the second not written", None,
             ["evaluate", "--report", os.path.join(self.path, HOSTILE + ".txt"), "--csv",
              missing + ".csv", self.first], "stderr", 73),
            ("plot, an output that cannot be written", None,
             ["plot", self.first, "-o", missing + ".svg"], "stderr", 73),
            ("compare, a survey file that is not there", None,
             ["compare", hostile_file, self.second], "stderr", 66),
            ("compare, an output that cannot be written", None,
             ["compare", self.first, self.second, "-o", missing + ".txt"], "stderr", 73),
            ("a usage error naming the file", None,
             ["plot", self.first, "-o", HOSTILE + ".doc"], "stderr", 2),
        ]
        for what, prepare, arguments, stream, status in cases:
            with self.subTest(what):
                if os.path.lexists(hostile_file):
                    os.remove(hostile_file)
                if prepare:
                    prepare()
                result = subprocess.run([PROGRAM] + arguments, cwd=self.path,
                                        capture_output=True, timeout=60)
                out = result.stdout.decode("utf-8", "replace")
                err = result.stderr.decode("utf-8", "replace")
                self.assertEqual(result.returncode, status, err)
                self.assertIn(SHOWN, out if stream == "stdout" else err)
                self.assertEqual(control_bytes(err), [])
                if arguments[0] != "evaluate":  # evaluate's standard output is the report
                    self.assertEqual(control_bytes(out), [])

    def write(self, path, data):
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
