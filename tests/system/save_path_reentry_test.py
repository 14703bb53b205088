"""A path given anew while a file beside the report is saved, through the real program: strace
makes the host refuse the temporary file of the survey file or of the document with "no such
file" (its folder gone), the path screen asks, and the new path, which does not exist yet, is made
and gets the file and those after it; the path screen does not come back.

Usage: save_path_reentry_test.py <path to musurvey>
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
ANSWERS = "\n09L\nDRY\nF\n\nS\n60\n50\n60\nX\nY\nN\nD\nC:\\NEWDATA\nN\n"


def run(directory, strace_options):
    # LeakSanitizer cannot run under ptrace: an asan build would end with status 1 at its exit.
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    with tempfile.NamedTemporaryFile(suffix=".strace") as log:
        result = subprocess.run(["strace", "-f", "-qq", "-o", log.name, "-e", "trace=openat"]
                                + strace_options + ["--", PROGRAM], cwd=directory,
                                input=ANSWERS.encode(), capture_output=True, timeout=60,
                                env=environment)
        with open(log.name) as f:
            calls = f.read().splitlines()
    return result, calls


class SavePathReentryTest(unittest.TestCase):
    def setUp(self):
        scripted.require_tool(self, "strace")

    def test_a_new_path_at_the_survey_file_or_document_is_made_and_gets_it(self):
        # The files from the refused one on go to the new path; the report stays where it is.
        for suffix, moved_files in ((".csv", [".csv", ".pdf"]), (".pdf", [".pdf"])):
            with self.subTest(suffix), tempfile.TemporaryDirectory() as directory:
                with open(os.path.join(directory, "HEADER"), "wb") as f:
                    f.write(HEADER)
                _, calls = run(directory, [])
                # The program's own calls: the document is drawn in a process of its own, whose
                # calls strace counts apart.
                program = calls[0].split()[0]
                opens = [c for c in calls if c.split()[0] == program and "openat(" in c
                         and "resumed>" not in c]
                at = next(i for i, c in enumerate(opens) if suffix + ".tmp-" in c) + 1
                for name in os.listdir(directory):  # all but HEADER, for the run again
                    path = os.path.join(directory, name)
                    if os.path.isdir(path):
                        shutil.rmtree(path)
                    elif name != "HEADER":
                        os.remove(path)
                result, _ = run(directory, ["-e", "inject=openat:error=ENOENT:when=%d" % at])
                screens = result.stdout.decode("utf-8", "replace")
                self.assertEqual(result.returncode, 0, screens[-1500:])
                self.assertEqual(screens.count("UNABLE TO CREATE DIRECTORY"), 1)
                report = os.path.join(directory, "MUDATA")
                moved = os.path.join(directory, "NEWDATA")
                name = next(n for n in os.listdir(report) if n.endswith(".09L"))
                self.assertEqual(sorted(os.listdir(moved)), [name + s for s in moved_files])
                self.assertNotIn(name + suffix, os.listdir(report))
                self.assertFalse(os.path.exists(os.path.join(directory, "DATASET.JNL")))


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
