"""A save cut short leaves its data path in the journal's save line. When that path can no longer
be used on the resume (its drive mapped elsewhere, the line edited by hand), the recorded path
holds no report: the data set is saved in the data path in force, once, and the program does not
ask for a new path again and again.

Usage: recorded_path_test.py <path to musurvey>
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted  # noqa: E402
from journal_lines import SAVE, answers_of, check, save_of  # noqa: E402
from scripted import lines, snapshot  # noqa: E402

PROGRAM = None
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"
SURVEY = ["09L", "DRY", "F", "", "S", "60", "50", "60", "X", "Y", "N"]


def with_save_path(journal, path):
    """The journal with the data path of its save line replaced, its check made anew."""
    out = []
    for line in journal.split(b"\r\n"):
        save = SAVE.match(line)
        if save:
            checked = b"%s %s %s" % (save.group(3), save.group(4), path)
            line = b"SAVE " + check(checked) + b" " + checked
        out.append(line)
    return b"\r\n".join(out)


class RecordedPathTest(unittest.TestCase):
    def cut_short_with_a_save_line(self, root):
        """A directory whose save was killed as it claimed the report's name (the second
        renameat2 in a new directory; the first makes the day's counter), with its save line in
        the journal and no report in place; and the journal."""
        work = scripted.configured_directory(root, "work", HEADER)
        status, _, _ = scripted.run(PROGRAM, work, "\n" + lines(SURVEY) + "D\nN\n",
                                    ["/dev/null"] + scripted.killed_at("renameat2", 2))
        self.assertNotEqual(status, 0, "the program outlived its kill point")
        with open(os.path.join(work, "DATASET.JNL"), "rb") as f:
            journal = f.read()
        self.assertIsNotNone(save_of(journal))
        self.assertEqual([name for name in snapshot(work) if name.endswith(".09L")], [])
        return work, journal

    def test_a_recorded_path_that_cannot_be_used_holds_no_report(self):
        scripted.require_tool(self, "strace")
        # The recorded path, and what the program asks about it: a folder that is gone holds no
        # report; a drive that is none, or a name that is refused, brings the path re-entry
        # once, where RETURN keeps the data path in force.
        cases = ((b"C:\\GONE\\MUDATA", ""), (b"Q:\\MUDATA", "\n"), (b"C:\\MUDATA\\..\\..\\X", "\n"))
        for path, reentry in cases:
            with self.subTest(path=path), tempfile.TemporaryDirectory() as root:
                work, journal = self.cut_short_with_a_save_line(root)
                journal_name = os.path.join(work, "DATASET.JNL")
                with open(journal_name, "wb") as f:
                    f.write(with_save_path(journal, path))
                kept = answers_of(journal)
                status, screens, _ = scripted.run(
                    PROGRAM, work, "\nY\n" + lines(SURVEY[len(kept):]) + "D\n" + reentry + "N\n",
                    timeout=30)
                self.assertEqual(status, 0, screens[-3000:])
                reports = [name for name in snapshot(work)
                           if name.startswith("MUDATA/") and name.endswith(".09L")]
                self.assertEqual(len(reports), 1, reports)
                self.assertLessEqual(screens.count("ENTER NEW PATH"), 1)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
