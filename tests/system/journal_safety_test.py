"""The journal and the lock only protect the operator's work, so they never stop it: seen
through the real program on a host whose current directory is read-only, is deleted while a
survey is typed, holds a DATASET.JNL or DATASET.BAK that is no regular file; the lock that no
name in the directory can stand in for; and standard streams the program was started without.

Usage: journal_safety_test.py <path to musurvey>
"""

import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted  # noqa: E402
from journal_lines import answers_of  # noqa: E402
from scripted import lines, snapshot  # noqa: E402

PROGRAM = None
# The data path is on drive D, outside the current directory: once the settings are confirmed,
# nothing has to be written in the current directory but the journal.
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nD:\\MUDATA\r\n 500 \r\n1\r\n"
SURVEY = ["09L", "DRY", "F", "", "S", "60", "50", "60", "X", "Y", "N"]
NOTICE = "THE DATA SET CANNOT BE KEPT IN DATASET.JNL:"
LOST = "IF THE PROGRAM IS INTERRUPTED, THIS DATA SET IS LOST."
ALREADY_RUNNING = 75


def remove(path):
    """Removes what stands under the path, whatever it is, if anything does."""
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)


def with_notice_after(answers, count):
    """The answers with RETURN for the notice after the first `count` of them."""
    return lines(answers[:count]) + "\n" + lines(answers[count:])


class JournalSafetyTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.directory = os.path.join(self.root.name, "work")
        self.data = os.path.join(self.root.name, "data")
        os.mkdir(self.directory)
        os.mkdir(self.data)
        self.write("HEADER", HEADER)
        self.write("DEVICES", b"D: " + self.data.encode() + b"\n")

    def tearDown(self):
        self.root.cleanup()

    def write(self, name, data):
        with open(os.path.join(self.directory, name), "wb") as f:
            f.write(data)

    def reports(self):
        folder = os.path.join(self.data, "MUDATA")
        if not os.path.isdir(folder):
            return []
        return [name for name in os.listdir(folder) if name.endswith(".09L")]

    def expect_one_notice(self, screens, reason):
        shown = [screen for screen in screens.split("\f") if NOTICE in screen]
        self.assertEqual(len(shown), 1, screens[-3000:])
        self.assertIn(reason, shown[0])
        self.assertIn(LOST, shown[0])
        self.assertNotIn("FATAL ERROR", screens)
        self.assertNotIn("STRIKE 'ENTER' AFTER CHECKING DISK", screens)

    def test_a_journal_name_that_is_no_regular_file_is_left_alone(self):
        target = os.path.join(self.root.name, "elsewhere")
        with open(target, "wb") as f:
            f.write(b"NOT TO BE TOUCHED\r\n")

        def fifo(path):
            os.mkfifo(path)

        def oversized(path):
            with open(path, "wb") as f:
                f.truncate((16 << 20) + 1)  # sparse: one byte more than any journal

        cases = [
            ("a link to a file", lambda path: os.symlink(target, path)),
            ("a link that leads nowhere", lambda path: os.symlink(target + ".gone", path)),
            ("a directory", os.mkdir),
            ("a FIFO", fifo),
            ("a file larger than any journal", oversized),
        ]
        journal = os.path.join(self.directory, "DATASET.JNL")
        for what, make in cases:
            with self.subTest(what):
                remove(journal)  # what an earlier case that failed left
                remove(os.path.join(self.data, "MUDATA"))
                make(journal)
                before = os.lstat(journal)
                status, screens, error = scripted.run(
                    PROGRAM, self.directory,
                    "\n" + with_notice_after(SURVEY, 1) + "D\nN\n", timeout=30)
                self.assertEqual(status, 0, error + screens[-2000:])
                self.expect_one_notice(screens, "DATASET.JNL IS NOT A REGULAR FILE")
                self.assertNotIn("RESUME IT?", screens)
                after = os.lstat(journal)
                self.assertEqual((after.st_ino, stat.S_IFMT(after.st_mode), after.st_size),
                                 (before.st_ino, stat.S_IFMT(before.st_mode), before.st_size))
                with open(target, "rb") as f:
                    self.assertEqual(f.read(), b"NOT TO BE TOUCHED\r\n")
                self.assertEqual(len(self.reports()), 1)
                self.assertFalse(os.path.lexists(os.path.join(self.directory, "DATASET.BAK")))

    def test_a_set_aside_name_that_cannot_be_replaced_gives_way_to_a_numbered_one(self):
        damaged = b"MUSURVEY DATA SET JOURNAL VERSION 1\r\nDATE garbled\r\n"
        cases = [("a directory", os.mkdir), ("a FIFO", os.mkfifo)]
        for what, make in cases:
            with self.subTest(what):
                for name in ("DATASET.BAK", "DATASET.B01"):
                    remove(os.path.join(self.directory, name))
                remove(os.path.join(self.data, "MUDATA"))
                self.write("DATASET.JNL", damaged)
                make(os.path.join(self.directory, "DATASET.BAK"))
                status, screens, error = scripted.run(
                    PROGRAM, self.directory, "\n\n" + lines(SURVEY) + "D\nN\n", timeout=30)
                self.assertEqual(status, 0, error + screens[-2000:])
                self.assertIn("AN UNREADABLE UNFINISHED DATA SET WAS SET ASIDE AS DATASET.B01.",
                              screens)
                files = snapshot_without_fifos(self.directory)
                self.assertEqual(files["DATASET.B01"], damaged)
                self.assertNotIn("DATASET.JNL", files)
                self.assertEqual(len(self.reports()), 1)

    def test_a_read_only_current_directory_gives_one_notice_and_the_report(self):
        # A read-only bind mount of the directory, in a mount namespace of its own: root passes
        # over the permission bits, but not over a read-only mount.
        probe = subprocess.run(["unshare", "-m", "true"], capture_output=True)
        if probe.returncode != 0:
            self.skipTest("no mount namespace here: " + probe.stderr.decode())
        script = ('mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && cd "$1" && '
                  'exec "$2"')
        result = subprocess.run(
            ["unshare", "-m", "sh", "-c", script, "sh", self.directory, PROGRAM],
            input=("\n" + with_notice_after(SURVEY, 1) + "D\nN\n").encode(),
            capture_output=True, timeout=60)
        screens = result.stdout.decode("utf-8", "replace")
        self.assertEqual(result.returncode, 0, result.stderr.decode() + screens[-2000:])
        self.expect_one_notice(screens, "THE DIRECTORY IS WRITE-PROTECTED")
        self.assertEqual(len(self.reports()), 1)
        self.assertEqual(sorted(os.listdir(self.directory)), ["DEVICES", "HEADER"])

    def test_a_journal_write_cut_short_by_the_host(self):
        scripted.require_tool(self, "strace")
        # The journal's first line is its first pwrite64 and fdatasync.
        cases = [
            # (what, the failure given, the notice's reason or None)
            ("a sync cut short by a signal", "fdatasync:error=EINTR:when=1", None),
            ("a first line the disk refuses", "pwrite64:error=ENOSPC:when=1", "THE DISK IS FULL"),
        ]
        journal = os.path.join(self.directory, "DATASET.JNL")
        for what, failure, reason in cases:
            with self.subTest(what):
                remove(journal)
                remove(os.path.join(self.data, "MUDATA"))
                answers = with_notice_after(SURVEY, 1) if reason else lines(SURVEY)
                with tempfile.NamedTemporaryFile() as log:
                    status, screens, error = scripted.run(
                        PROGRAM, self.directory, "\n" + answers + "D\nN\n",
                        strace=[log.name, "-e", "trace=pwrite64,fdatasync", "-e",
                                "inject=" + failure], timeout=30)
                    calls = read(log.name).decode()
                self.assertIn(failure.split(":")[1].split("=")[1], calls)  # the failure was given
                self.assertEqual(status, 0, error + screens[-2000:])
                if reason:
                    self.expect_one_notice(screens, reason)
                else:
                    self.assertNotIn(NOTICE, screens)
                self.assertEqual(len(self.reports()), 1)
                # Kept or refused, no journal stays behind once the data set is reported.
                self.assertFalse(os.path.lexists(journal))

    def test_a_read_only_journal_set_aside_is_offered_once(self):
        # A data set left unfinished (the answers ran out), whose journal is then made read-only:
        # neither deleted nor emptied after "N", it is not offered again before the next data set.
        status, _, _ = scripted.run(PROGRAM, self.directory, "\n" + lines(SURVEY[:3]))
        self.assertEqual(status, 3)
        journal = os.path.join(self.directory, "DATASET.JNL")
        kept = read(journal)
        self.assertEqual(answers_of(kept), SURVEY[:3])
        os.chmod(journal, 0o444)
        one = with_notice_after(SURVEY, 1) + "D\n"
        status, screens, error = scripted.run(PROGRAM, self.directory,
                                              "\nN\n" + one + "Y\n" + one + "N\n", timeout=30)
        self.assertEqual(status, 0, error + screens[-2000:])
        self.assertEqual(screens.count("RESUME IT?"), 1, screens[-3000:])
        self.assertEqual(len(self.reports()), 2)
        self.assertEqual(read(journal), kept)
        self.assertEqual(read(os.path.join(self.directory, "DATASET.BAK")), kept)

    def test_a_current_directory_deleted_during_the_survey_gives_one_notice_and_the_report(self):
        program = subprocess.Popen([PROGRAM], cwd=self.directory, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            program.stdin.write(("\n" + lines(SURVEY[:3])).encode())
            program.stdin.flush()
            journal = os.path.join(self.directory, "DATASET.JNL")
            deadline = time.monotonic() + 15
            while not os.path.exists(journal) or len(answers_of(read(journal)) or []) < 3:
                self.assertLess(time.monotonic(), deadline, "the program never journaled")
                time.sleep(0.02)
            shutil.rmtree(self.directory)
            program.stdin.write(with_notice_after(SURVEY[3:], 1).encode() + b"D\nN\n")
            program.stdin.close()
            screens = program.stdout.read().decode("utf-8", "replace")
            error = program.stderr.read().decode()
            program.wait(timeout=30)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
            program.stdout.close()
            program.stderr.close()
        self.assertEqual(program.returncode, 0, error + screens[-2000:])
        self.expect_one_notice(screens, "THE DIRECTORY OR THE JOURNAL IS GONE")
        self.assertEqual(len(self.reports()), 1)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def snapshot_without_fifos(directory):
    return {name: read(os.path.join(directory, name)) for name in os.listdir(directory)
            if stat.S_ISREG(os.lstat(os.path.join(directory, name)).st_mode)}


class DirectoryLockTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.directory = self.root.name
        with open(os.path.join(self.directory, "HEADER"), "wb") as f:
            f.write(HEADER.replace(b"D:\\MUDATA", b"C:\\MUDATA"))

    def tearDown(self):
        self.root.cleanup()

    def test_no_name_in_the_directory_lets_a_second_program_in(self):
        lock_file = os.path.join(self.directory, "MUSURVEY.LCK")
        elsewhere = os.path.join(self.directory, "ELSEWHERE")

        def symlink(path):
            with open(elsewhere, "wb"):
                pass
            os.symlink(elsewhere, path)

        def replace(path):
            with open(path, "wb"):
                pass

        def delete(path):
            if os.path.lexists(path):
                os.remove(path)

        tamperings = [("deleted", delete), ("replaced", replace), ("a link", symlink)]
        for what, tamper in tamperings:
            with self.subTest(what):
                first = subprocess.Popen([PROGRAM], cwd=self.directory, stdin=subprocess.PIPE,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    first.stdin.write(b"\n09L\n")
                    first.stdin.flush()
                    journal = os.path.join(self.directory, "DATASET.JNL")
                    deadline = time.monotonic() + 15
                    # The journal is made before its first line is written: wait for the runway.
                    while not os.path.exists(journal) or not answers_of(read(journal)):
                        self.assertLess(time.monotonic(), deadline, "the first never journaled")
                        time.sleep(0.02)
                    self.assertFalse(os.path.lexists(lock_file))  # no lock file is made
                    tamper(lock_file)
                    kept = read(journal)
                    status, screens, error = scripted.run(PROGRAM, self.directory, "\n\n")
                    self.assertEqual(status, ALREADY_RUNNING, screens)
                    self.assertEqual(error,
                                     "musurvey: musurvey is already running in this directory\n")
                    self.assertEqual(read(journal), kept)  # the first one's journal stays
                finally:
                    first.stdin.close()
                    first.wait(timeout=15)
                    for name in ("MUSURVEY.LCK", "ELSEWHERE", "DATASET.JNL"):
                        remove(os.path.join(self.directory, name))

    def test_a_process_that_a_printer_command_leaves_running_holds_nothing_of_the_directory(self):
        # A spooler that forks: the command ends at once, the process it started goes on with
        # every descriptor the program let it inherit. Were the lock one of them, the next start
        # in the directory would be refused while that process lives.
        spooler = os.path.join(self.directory, "spool.sh")
        pid_file = os.path.join(self.directory, "spooler.pid")
        with open(spooler, "w") as f:
            f.write('#!/bin/sh\ncat > "%s"\nsleep 120 </dev/null >/dev/null 2>&1 &\n'
                    'echo $! > "%s"\n' % (os.path.join(self.directory, "printed.txt"), pid_file))
        os.chmod(spooler, 0o755)
        with open(os.path.join(self.directory, "DEVICES"), "w") as f:
            f.write("LPT1: |%s\n" % spooler)
        status, screens, error = scripted.run(PROGRAM, self.directory,
                                              "\n" + lines(SURVEY) + "P\nN\n")
        self.assertEqual(status, 0, error + screens[-2000:])
        with open(pid_file) as f:
            lingering = int(f.read())
        try:
            self.assertIn(b"RUNWAY 09L", read(os.path.join(self.directory, "printed.txt")))
            descriptors = "/proc/%d/fd" % lingering
            held = [os.readlink(os.path.join(descriptors, fd)) for fd in os.listdir(descriptors)]
            inside = [path for path in held
                      if path == self.directory or path.startswith(self.directory + os.sep)]
            self.assertEqual(inside, [], held)
            status, screens, error = scripted.run(PROGRAM, self.directory, "\n")
            self.assertNotEqual(status, ALREADY_RUNNING, error)
            self.assertNotIn("already running", error)
        finally:
            os.kill(lingering, signal.SIGKILL)


    def test_where_the_directory_cannot_be_locked_a_lock_file_keeps_a_second_program_out(self):
        scripted.require_tool(self, "strace")
        # The failures of a network file system, whose emulated lock needs a file open for
        # writing, given to the directory's own lock (the first flock) by strace.
        lock_file = os.path.join(self.directory, "MUSURVEY.LCK")
        journal = os.path.join(self.directory, "DATASET.JNL")
        environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")

        def started(failure):
            return subprocess.Popen(
                ["strace", "-qq", "-o", "/dev/null", "-e", "trace=flock",
                 "-e", "inject=flock:error=%s:when=1" % failure, "--", PROGRAM],
                cwd=self.directory, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                stderr=subprocess.PIPE, env=environment)

        def wait_for_answers(count):
            deadline = time.monotonic() + 15
            while not os.path.exists(journal) or len(answers_of(read(journal)) or []) < count:
                self.assertLess(time.monotonic(), deadline, "the journal never held %d" % count)
                time.sleep(0.02)

        def second_is_kept_out(failure):
            second = started(failure)
            _, error = second.communicate(b"\n\n", timeout=30)
            self.assertEqual(second.returncode, ALREADY_RUNNING, error)

        def replace(path):
            os.remove(path)
            with open(path, "wb"):
                pass

        for failure in ("ENOLCK", "EBADF"):
            with self.subTest(failure):
                first = started(failure)
                try:
                    first.stdin.write(b"\n09L\n")
                    first.stdin.flush()
                    wait_for_answers(1)
                    second_is_kept_out(failure)
                    # A name deleted or replaced is taken again at the holder's next answer.
                    for count, (answer, tamper) in enumerate(
                            ((b"DRY\n", os.remove), (b"F\n", replace)), start=2):
                        tamper(lock_file)
                        first.stdin.write(answer)
                        first.stdin.flush()
                        wait_for_answers(count)
                        second_is_kept_out(failure)
                    self.assertEqual(answers_of(read(journal)), ["09L", "DRY", "F"])
                    first.stdin.write(lines(SURVEY[3:]).encode() + b"D\nN\n")
                    first.stdin.close()
                    error = first.stderr.read().decode()
                    first.wait(timeout=30)
                    self.assertEqual(first.returncode, 0, error)
                    self.assertFalse(os.path.exists(journal))
                finally:
                    if first.poll() is None:
                        first.kill()
                        first.wait()
                    first.stderr.close()
                    for name in ("MUSURVEY.LCK", "DATASET.JNL", "MUDATA"):
                        remove(os.path.join(self.directory, name))


class StandardStreamsTest(unittest.TestCase):
    def test_a_closed_standard_stream_is_opened_on_dev_null_first(self):
        # Started without standard output or error, the program would give the first file it
        # opens that number, and write its screens or messages into it.
        for number in (1, 2):
            with self.subTest(number), tempfile.TemporaryDirectory() as directory:
                with open(os.path.join(directory, "HEADER"), "wb") as f:
                    f.write(HEADER.replace(b"D:\\MUDATA", b"C:\\MUDATA"))
                program = subprocess.Popen(
                    [PROGRAM], cwd=directory, stdin=subprocess.PIPE,
                    stdout=subprocess.DEVNULL if number == 2 else None,
                    stderr=subprocess.DEVNULL if number == 1 else None,
                    preexec_fn=lambda: os.close(number))
                try:
                    program.stdin.write(("\n" + lines(SURVEY[:2])).encode())
                    program.stdin.flush()
                    journal = os.path.join(directory, "DATASET.JNL")
                    deadline = time.monotonic() + 15
                    while not os.path.exists(journal) or len(answers_of(read(journal)) or []) < 2:
                        self.assertLess(time.monotonic(), deadline, "the program never journaled")
                        time.sleep(0.02)
                    self.assertEqual(os.readlink("/proc/%d/fd/%d" % (program.pid, number)),
                                     "/dev/null")
                finally:
                    program.stdin.close()
                    program.wait(timeout=15)
                self.assertEqual(sorted(os.listdir(directory)), ["DATASET.JNL", "HEADER", "MUDATA"])

    def test_a_closed_standard_input_reads_as_no_answers(self):
        with tempfile.TemporaryDirectory() as directory:
            with open(os.path.join(directory, "HEADER"), "wb") as f:
                f.write(HEADER.replace(b"D:\\MUDATA", b"C:\\MUDATA"))
            result = subprocess.run([PROGRAM], cwd=directory, capture_output=True,
                                    preexec_fn=lambda: os.close(0), timeout=30)
            self.assertEqual(result.returncode, 3, result.stderr)
            self.assertIn(b"input ended", result.stderr)
            self.assertNotIn("DATASET.JNL", os.listdir(directory))


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
