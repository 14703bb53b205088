"""A survey that has been typed is never dropped, seen through the real program: a current
directory that is full or read-only with the data path inside it, a current directory renamed or
deleted while a survey is typed.

Usage: typed_survey_test.py <path to musurvey>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted  # noqa: E402
from journal_lines import answers_of  # noqa: E402
from scripted import lines  # noqa: E402

PROGRAM = None
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"
SURVEY = ["09L", "DRY", "F", "", "S", "60", "50", "60", "X", "Y", "N"]
NOT_SENT = "THE DATA SET HAS NOT BEEN SAVED OR PRINTED."
ANOTHER = "DO YOU WANT TO EVALUATE ANOTHER DATA SET?"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def waiting_for_an_answer(pid):
    """Whether the process is in a read of its standard input."""
    with open("/proc/%d/syscall" % pid) as call:
        fields = call.read().split()
    return len(fields) > 1 and fields[0] == "0" and int(fields[1], 16) == 0


class Running:
    """The program started on a command line, typed into bit by bit; its screens go to a file."""

    def __init__(self, command, cwd):
        self.screens = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, cwd=cwd, stdin=subprocess.PIPE,
                                        stdout=self.screens, stderr=subprocess.PIPE)

    def type(self, text):
        self.process.stdin.write(text.encode())
        self.process.stdin.flush()

    def wait_for_an_answer(self, shown):
        """Waits until the program asks for an answer on a screen that shows `shown`. A screen is
        written before its answer is read; a read alone may be the one of the screen before."""
        deadline = time.monotonic() + 20
        while shown not in self.output() or not waiting_for_an_answer(self.process.pid):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise AssertionError("never asked on a screen with " + shown + self.output()[-2000:])
            time.sleep(0.02)

    def wait_for_journal(self, journal, count):
        deadline = time.monotonic() + 20
        while not os.path.exists(journal) or len(answers_of(read(journal)) or []) < count:
            if time.monotonic() > deadline:
                raise AssertionError("%s never held %d answers" % (journal, count))
            time.sleep(0.02)

    def end(self, text=""):
        """Types the rest, then returns (status, screens, standard error)."""
        try:
            self.process.stdin.write(text.encode())
            self.process.stdin.close()
            error = self.process.stderr.read().decode("utf-8", "replace")
            self.process.wait(timeout=30)
        finally:
            if self.process.poll() is None:
                self.process.kill()
                self.process.wait()
            self.process.stderr.close()
        screens = self.output()
        self.close()
        return self.process.returncode, screens, error

    def output(self):
        self.screens.seek(0)
        return self.screens.read().decode("utf-8", "replace")

    def close(self):
        self.screens.close()


def mount_namespace_missing():
    probe = subprocess.run(["unshare", "-m", "true"], capture_output=True)
    return probe.returncode != 0


class UnsavedSurveyTest(unittest.TestCase):
    """A save that ends in a fatal report or in a failure inside the trap, with no journal to keep
    the data set, brings the destination screen back for it."""

    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.directory = os.path.join(self.root.name, "work")
        os.mkdir(self.directory)
        self.printed = os.path.join(self.root.name, "printed")
        self.header = os.path.join(self.root.name, "HEADER")
        with open(self.header, "wb") as f:
            f.write(HEADER)
        self.devices = os.path.join(self.root.name, "DEVICES")
        with open(self.devices, "wb") as f:
            f.write(b"LPT1: " + self.printed.encode() + b"\n")

    def tearDown(self):
        self.root.cleanup()

    def test_the_destination_screen_comes_back_until_the_data_set_is_sent(self):
        if mount_namespace_missing():
            self.skipTest("no mount namespace here")
        counter = time.strftime("%m%d%y") + "00."
        tmpfs = 'mount -t tmpfs -o size=256k tmpfs "$1"'
        fill = '{ dd if=/dev/zero of=FILLER bs=1k 2>/dev/null; true; }'
        read_only = 'mount --bind "$1" "$1"'
        cases = [
            # (what, mount, then in the directory, failure shown, the second destination)
            ("a full disk", tmpfs, fill, "Disk full in 8720", "D"),
            ("a full disk with the day's counter", tmpfs,
             "printf '1\\r\\n' > MUDATA/" + counter + " && " + fill, "LINE NUMBER  =  7630", "D"),
            ("a read-only directory", read_only, 'mount -o remount,bind,ro "$1"',
             "Permission denied in 8700",
             "P"),
        ]
        for what, mount, then, failure, second in cases:
            with self.subTest(what):
                for name in os.listdir(self.directory):
                    shutil.rmtree(os.path.join(self.directory, name))
                if os.path.exists(self.printed):
                    os.remove(self.printed)
                # The files go in before a read-only mount is made so.
                script = ('%s && cd "$1" && cp "$3" HEADER && cp "$4" DEVICES && mkdir MUDATA && '
                          '%s && exec "$2"') % (mount, then)
                program = Running(["unshare", "-m", "sh", "-c", script, "sh", self.directory,
                                   PROGRAM, self.header, self.devices], self.root.name)
                # The journal cannot be kept: its notice follows the first answer.
                program.type("\n" + lines(SURVEY[:1]) + "\n" + lines(SURVEY[1:]) + "D\n")
                program.wait_for_an_answer(NOT_SENT)
                if second == "D":
                    # Room is made on the disk from outside, through the program's own directory.
                    os.remove("/proc/%d/cwd/FILLER" % program.process.pid)
                    saved = "/proc/%d/cwd/MUDATA" % program.process.pid
                    program.type("\nD\n")
                    program.wait_for_an_answer(ANOTHER)
                    reports = [n for n in os.listdir(saved) if n.endswith(".09L")]
                    self.assertEqual(len(reports), 1, os.listdir(saved))
                    self.assertIn(b"KENNEDY", read(os.path.join(saved, reports[0])))
                status, screens, error = program.end(("N\n" if second == "D" else "\nP\nN\n"))
                self.assertEqual(status, 0, error + screens[-2000:])
                self.assertIn(failure, screens)
                self.assertEqual(screens.count(NOT_SENT), 1, screens[-3000:])
                after = screens[screens.index(NOT_SENT):]
                self.assertIn("SEND DATA TO:", after)
                self.assertIn(ANOTHER, after)
                self.assertNotIn("PROGRAM ENDED", screens)
                if second == "P":
                    self.assertIn(b"KENNEDY", read(self.printed))

    def test_a_failure_inside_the_trap_at_the_start_still_ends_the_program(self):
        # Nothing has been typed there: the program ends as it did.
        if mount_namespace_missing():
            self.skipTest("no mount namespace here")
        script = ('mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && cd "$1" && '
                  'exec "$2"')
        result = subprocess.run(["unshare", "-m", "sh", "-c", script, "sh", self.directory,
                                 PROGRAM], input=b"\n", capture_output=True, timeout=30)
        screens = result.stdout.decode("utf-8", "replace")
        self.assertEqual(result.returncode, 1, screens[-2000:])
        self.assertIn("PROGRAM ENDED", screens)
        self.assertNotIn(NOT_SENT, screens)


class MovedDirectoryTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.directory = scripted.configured_directory(self.root.name, "work", HEADER)

    def tearDown(self):
        self.root.cleanup()

    def test_a_renamed_directory_stays_the_one_the_program_works_in(self):
        # A second program starts in a new directory under the old name: each keeps its own
        # journal and saves into its own directory.
        first = Running([PROGRAM], self.directory)
        second = None
        try:
            first.type("\n" + lines(["09L"]))
            moved = self.directory + ".moved"
            first.wait_for_journal(os.path.join(self.directory, "DATASET.JNL"), 1)
            os.rename(self.directory, moved)
            scripted.configured_directory(self.root.name, "work", HEADER)
            second = Running([PROGRAM], self.directory)
            second.type("\n" + lines(["27R", "DRY", "F"]))
            second.wait_for_journal(os.path.join(self.directory, "DATASET.JNL"), 3)
            first.type(lines(["DRY"]))
            first.wait_for_journal(os.path.join(moved, "DATASET.JNL"), 2)
            self.assertEqual(answers_of(read(os.path.join(self.directory, "DATASET.JNL"))),
                             ["27R", "DRY", "F"])
            self.assertEqual(answers_of(read(os.path.join(moved, "DATASET.JNL"))), ["09L", "DRY"])
            results = [second.end(lines(SURVEY[3:]) + "D\nN\n"),
                       first.end(lines(SURVEY[2:]) + "D\nN\n")]
        finally:
            for program in (first, second):
                if program is not None and program.process.poll() is None:
                    program.end()
        for status, screens, error in results:
            self.assertEqual(status, 0, error + screens[-2000:])
        for folder, runway in ((moved, ".09L"), (self.directory, ".27R")):
            names = os.listdir(os.path.join(folder, "MUDATA"))
            self.assertEqual(len([n for n in names if n.endswith(runway)]), 1, names)
            self.assertFalse(os.path.exists(os.path.join(folder, "DATASET.JNL")))

    def test_a_renamed_directory_keeps_its_printer_file(self):
        # A printer file named relative in DEVICES is a file of the directory the program works
        # in: after a rename the report is printed there, never into the directory made under the
        # old name.
        with open(os.path.join(self.directory, "DEVICES"), "wb") as f:
            f.write(b"LPT1: printed\n")
        program = Running([PROGRAM], self.directory)
        program.type("\n" + lines(SURVEY))
        program.wait_for_an_answer("SEND DATA TO:")
        moved = self.directory + ".moved"
        os.rename(self.directory, moved)
        scripted.configured_directory(self.root.name, "work", HEADER)
        status, screens, error = program.end("P\nN\n")
        self.assertEqual(status, 0, error + screens[-2000:])
        self.assertEqual(os.listdir(self.directory), ["HEADER"])
        self.assertIn(b"KENNEDY", read(os.path.join(moved, "printed")))

    def test_a_deleted_directory_asks_for_another_data_path(self):
        data = os.path.join(self.root.name, "data")
        os.mkdir(data)
        with open(os.path.join(self.directory, "DEVICES"), "wb") as f:
            f.write(b"D: " + data.encode() + b"\n")
        program = Running([PROGRAM], self.directory)
        program.type("\n" + lines(SURVEY[:3]))
        program.wait_for_journal(os.path.join(self.directory, "DATASET.JNL"), 3)
        shutil.rmtree(self.directory)
        # The journal's notice follows the next answer; the new path is given at the save.
        status, screens, error = program.end(
            lines(SURVEY[3:4]) + "\n" + lines(SURVEY[4:]) + "D\nD:\\MUDATA\nN\n")
        self.assertEqual(status, 0, error + screens[-2000:])
        self.assertIn("ENTER NEW PATH", screens)
        self.assertNotIn("DISK NOT READY", screens)
        self.assertEqual(len([n for n in os.listdir(os.path.join(data, "MUDATA"))
                              if n.endswith(".09L")]), 1)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
