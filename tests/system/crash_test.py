"""Kills musurvey (SIGKILL) in scripted mode at the entry of its file system calls, one point per
run, and checks that every file is either its old or its new whole content and that the next
start works.

strace delivers the signal when the program enters the N-th call of one kind (open, write, sync,
rename, unlink, mkdir, close), so the kill points are exact and the same on every run; a recording
run of the same session tells how many calls of each kind there are.

Usage: crash_test.py <path to musurvey>
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import scripted
from journal_lines import answers_of
from scripted import snapshot

PROGRAM = None
CALLS = ("openat", "write", "fsync", "rename", "renameat2", "unlink", "mkdir", "close")
TEMPORARY = re.compile(r"\.tmp-[A-Za-z0-9]{6}$")
SETUP = "KENNEDY\n2\nB\n1\nC:\\MUDATA\n\n"
SURVEY = "09L\nDRY\nF\n\nS\n60\n50\n60\nX\nY\nN\nD\n"
# The answers of the survey that the data set journal keeps: all but the destination.
JOURNALED = SURVEY.split("\n")[:11]


def run(directory, answers, strace=None):
    """Runs the program in `directory` on the answers; returns (status, screens output)."""
    status, screens, _ = scripted.run(PROGRAM, directory, answers, strace, timeout=30)
    return status, screens


def recorded_calls(directory, answers):
    """The calls of each kind that the session makes, in order, as strace shows them, each with
    its number among the calls of its kind; only those from the first one that reaches into the
    directory on, since what comes before (the loader, the sanitizers) writes no file of ours."""
    log = os.path.join(directory, "..", "trace.log")
    run(directory, answers, [log, "-e", "trace=" + ",".join(CALLS)])
    counts = {kind: 0 for kind in CALLS}
    calls = []
    reached = False
    with open(log) as lines:
        for line in lines:
            match = re.match(r"(\w+)\((.*)", line)
            if not match or match.group(1) not in counts:
                continue
            kind, arguments = match.groups()
            counts[kind] += 1
            reached = reached or os.path.realpath(directory) in arguments
            if reached:
                calls.append((kind, counts[kind], arguments))
    os.remove(log)
    return calls


def kill_points(calls):
    """(kind, N) for every call, but of the writes into a file only the first and last few and
    every third, and of the screen writes (fd 1) only some."""
    file_writes = [(k, n) for k, n, a in calls if k == "write" and not a.startswith("1,")]
    screen_writes = [(k, n) for k, n, a in calls if k == "write" and a.startswith("1,")]
    chosen = set(file_writes[:4] + file_writes[-4:] + file_writes[::3] + screen_writes[::10])
    return [(k, n) for k, n, _ in calls if k != "write" or (k, n) in chosen]


class CrashTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.figures = {"points": 0, "killed": 0, "temporaries left": 0}

    def tearDown(self):
        self.root.cleanup()

    def directory(self, name, template=None):
        path = os.path.join(self.root.name, name)
        if os.path.exists(path):
            shutil.rmtree(path)
        if template:
            shutil.copytree(template, path)
        else:
            os.makedirs(path)
        return path

    def next_start(self, directory, configured, journaled):
        """Starts the program again where a run was killed and finishes a data set: the
        unfinished one of the journal, resumed with "Y" and its remaining answers, or a new one.
        Returns the reports that were there before, its status, its screens and the files after."""
        before = reports_in(snapshot(directory))
        answers = ("\n" if configured else SETUP)
        if journaled:
            answers += "Y\n" + scripted.lines(SURVEY.split("\n")[len(journaled):-1])
        else:
            answers += SURVEY
        status, screens = run(directory, answers + "N\n")
        return before, status, screens, snapshot(directory)

    def check_next_start(self, next_run, configured, journaled, report):
        """The next start reaches the confirmation (or the setup) and finishes a data set whose
        report, for a resumed one, is byte for byte the one of the session that was not killed."""
        before, status, screens, after = next_run
        self.assertEqual(status, 0, screens[-2000:])
        first = screens.split("\f")[1]
        expected = "IS THIS INFORMATION CORRECT?" if configured else "ENTER THE AIRPORT NAME."
        self.assertIn(expected, first)
        self.assertEqual("AN UNFINISHED DATA SET WAS FOUND." in screens, bool(journaled))
        new = [name for name in reports_in(after) if name not in before]
        if journaled:
            # Resumed, the data set has one report: one that the killed save had put in place
            # is completed beside it, never written a second time.
            ours = [name for name in reports_in(after) if after[name] == report]
            self.assertEqual(len(ours), 1, ours)
            self.assertIn(ours[0] + ".csv", after)
            self.assertIn(ours[0] + ".pdf", after)
            self.assertLessEqual(len(new), 1)
        else:
            self.assertEqual(len(new), 1)
        self.assertNotIn("DATASET.JNL", after)
        self.assertNotIn("DATASET.BAK", after)
        # What the killed run left beside HEADER went at the start; one beside a report, in
        # the data path, is younger than a day and stays.
        self.assertEqual([name for name in after if TEMPORARY.search(name) and "/" not in name],
                         [])

    def killed_run(self, template, answers, kind, number):
        """A copy of `template`, the session killed at the call, and the next start on what it
        left: (status, the files left, what the journal holds, the next start). The journal's
        answers are None when it is unreadable, and then there is no next start."""
        work = self.directory("work-%s-%d" % (kind, number), template)
        status, _ = run(work, answers, ["/dev/null"] + scripted.killed_at(kind, number))
        remains = snapshot(work)
        journaled = answers_of(remains["DATASET.JNL"]) if "DATASET.JNL" in remains else None
        next_run = None
        if journaled is not None or "DATASET.JNL" not in remains:
            configured = remains.get("HEADER", b"").startswith(b"1\r\n")
            next_run = self.next_start(work, configured, journaled)
        shutil.rmtree(work)
        return status, remains, journaled, next_run

    def sweep(self, template, answers, check):
        """Kills the session at every point on a copy of `template` and checks the remains. The
        kill points run on a pool; each is compared with an uninterrupted session of its day."""
        recording = self.directory("recording", template)
        calls = recorded_calls(recording, answers)
        old = snapshot(template)
        old.pop("MUSURVEY.LCK", None)

        def uninterrupted():
            reference = self.directory("reference-" + scripted.today(), template)
            status, _ = run(reference, answers)
            new = snapshot(reference)
            new.pop("MUSURVEY.LCK", None)
            return status, new

        references = scripted.DailyReference(uninterrupted)
        points = kill_points(calls)
        results = scripted.on_pool(
            lambda point: scripted.on_one_day(
                lambda: self.killed_run(template, answers, *point), references),
            points)
        for (kind, number), ((reference_status, new), killed) in zip(points, results):
            with self.subTest(kill="%s #%d" % (kind, number)):
                self.assertEqual(reference_status, 0)
                status, remains, journaled, next_run = killed
                self.figures["points"] += 1
                self.figures["killed"] += status != 0
                self.assertNotEqual(status, 0, "the program outlived its kill point")
                for name in list(remains):
                    if TEMPORARY.search(name):
                        self.figures["temporaries left"] += 1
                        del remains[name]
                self.assertEqual(remains.pop("MUSURVEY.LCK", b""), b"")
                # A journal left behind holds the first answers of the survey, whole.
                if "DATASET.JNL" in remains:
                    remains.pop("DATASET.JNL")
                    self.assertIsNotNone(journaled, "the journal is unreadable")
                    self.assertEqual(journaled, JOURNALED[:len(journaled)])
                for name, content in remains.items():
                    # What the trap writes for a missing HEADER or counter file is whole too.
                    whole = {old.get(name), new.get(name), created_content(name)}
                    self.assertIn(content, whole,
                                  "%s is neither its old nor its new content" % name)
                check(remains, old, new)
                self.check_next_start(next_run, remains.get("HEADER", b"").startswith(b"1\r\n"),
                                      journaled, new[sorted(reports_in(new))[-1]])
        print("\n%s: %d kill points, %d killed, %d temporary files left" % (
            self._testMethodName, self.figures["points"], self.figures["killed"],
            self.figures["temporaries left"]), file=sys.stderr)

    def test_first_start(self):
        """No files yet: the trap creates HEADER, the setup rewrites it, the first report."""
        template = self.directory("first")

        def check(remains, old, new):
            self.assertLessEqual(set(remains), set(new))

        self.sweep(template, SETUP + SURVEY + "N\n", check)

    def test_changed_settings_and_a_second_report(self):
        """HEADER is rewritten with a new airport, the counter advanced, a second report made."""
        template = self.directory("second")
        self.assertEqual(run(template, SETUP + SURVEY + "N\n")[0], 0)
        answers = "N\nLOGAN\n2\nB\n1\nC:\\MUDATA\n\n" + SURVEY + "N\n"

        def check(remains, old, new):
            self.assertEqual(set(old) - set(remains), set(), "a file of the old state is gone")
            counter = counter_of(remains)
            # The counter moves on before the report is created, never after.
            if len(reports_in(remains)) > len(reports_in(old)):
                self.assertEqual(remains[counter], new[counter])

        self.sweep(template, answers, check)


class TwoProgramsTest(unittest.TestCase):
    """Two programs, each in its own directory (its own HEADER and lock), whose drive D is one
    shared data folder, as two machines on a network folder: they save at the same moment. Each
    schedule delays one kind of call in both (or kills one of them at a call), so that their steps
    interleave in many ways. Never fewer reports than saves, every report whole, never a counter
    behind a report. (The second of two saves once replaced the first's report: both had read the
    counter before either wrote it.)"""

    CONFIRMED = "1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nD:\\MUDATA\r\n 500 \r\n1\r\n"
    SAVES = 2  # data sets saved by each program
    ANSWERS = "\n" + (SURVEY + "Y\n") * (SAVES - 1) + SURVEY + "N\n"

    def setUp(self):
        self.root = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.root.cleanup()

    def programs_in(self, name):
        """A shared data folder and two program directories that use it as drive D."""
        base = os.path.join(self.root.name, name)
        shared = os.path.join(base, "shared")
        os.makedirs(shared)
        directories = []
        for program in ("one", "two"):
            directory = os.path.join(base, program)
            os.makedirs(directory)
            with open(os.path.join(directory, "DEVICES"), "w") as f:
                f.write("D: %s\n" % shared)
            with open(os.path.join(directory, "HEADER"), "wb") as f:
                f.write(self.CONFIRMED.encode())
            directories.append(directory)
        return shared, directories

    @staticmethod
    def start(directory, strace_options):
        command = [PROGRAM]
        if strace_options:
            command = ["strace", "-qq", "-f", "-o", "/dev/null"] + strace_options + ["--", PROGRAM]
        # LeakSanitizer cannot run under ptrace: an asan build would end with status 1 at its exit.
        environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        return subprocess.Popen(command, cwd=directory, stdin=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                env=environment)

    def save_at_once(self, name, options_one, options_two):
        """Both programs get their answers at the same moment; returns the shared folder's files
        and the exit statuses."""
        shared, directories = self.programs_in(name)
        programs = [self.start(directories[0], options_one),
                    self.start(directories[1], options_two)]
        for program in programs:
            try:
                program.stdin.write(self.ANSWERS.encode())
                program.stdin.close()
            except BrokenPipeError:
                pass  # killed at a point before it read its answers
        statuses = [program.wait(timeout=60) for program in programs]
        return snapshot(shared), statuses

    def check_shared_folder(self, files, saves):
        reports = sorted(name for name in files if re.search(r"^MUDATA/\d{6}\d\d\.09L$", name))
        self.assertGreaterEqual(len(reports), saves, "a report is missing: %s" % reports)
        for report in reports:
            content = files[report]
            self.assertIn(b"RUNWAY 09L\r\n", content, report)
            self.assertTrue(content.endswith(b"Reading not obtained.\r\n"), report)
        counter = next(name for name in files if re.search(r"^MUDATA/\d{6}00\.$", name))
        value = int(files[counter].strip())
        highest = max(int(report[-6:-4]) for report in reports)
        self.assertGreater(value, highest, "the counter %d is behind report %02d" % (value, highest))

    def test_two_programs_saving_at_once(self):
        delays = {"no delay": None}
        for call in ("openat", "fcntl", "read", "fsync", "rename", "renameat2", "close"):
            delays["%s delayed" % call] = ["-e", "trace=" + call,
                                           "-e", "inject=%s:delay_enter=30000" % call]
        # The schedules run on a pool, each pair of programs in folders of its own.
        outcomes = scripted.on_pool(
            lambda item: self.save_at_once(item[0].replace(" ", "-"), item[1], item[1]),
            delays.items())
        for what, (files, statuses) in zip(delays, outcomes):
            with self.subTest(what):
                self.assertEqual(statuses, [0, 0])
                self.check_shared_folder(files, 2 * self.SAVES)

    def counter_lock(self):
        """The number of the fcntl call that takes the counter's lock in a program's first save
        (the calls before it, on the standard streams and the folders, vary with the program)."""
        _, directories = self.programs_in("recording")
        log = os.path.join(self.root.name, "fcntl.log")
        status, _ = run(directories[0], self.ANSWERS, [log, "-e", "trace=fcntl"])
        self.assertEqual(status, 0)
        with open(log) as trace:
            calls = [line for line in trace if line.startswith("fcntl(")]
        return 1 + next(i for i, call in enumerate(calls) if "F_OFD_SETLK" in call)

    def test_one_of_two_programs_killed_while_both_save(self):
        """The other program's saves all stand, whatever the killed one left."""
        # The counter held, written, the first report claimed (its survey file and document
        # follow), the second save's counter and report, and a sync among the journal's lines.
        points = (("fcntl", self.counter_lock()), ("rename", 1), ("renameat2", 1),
                  ("rename", 2), ("renameat2", 4), ("fsync", 10))
        outcomes = scripted.on_pool(
            lambda point: self.save_at_once("killed-%s-%d" % point,
                                            scripted.killed_at(*point), None),
            points)
        for (call, number), (files, statuses) in zip(points, outcomes):
            with self.subTest(kill="%s #%d" % (call, number)):
                self.assertNotEqual(statuses[0], 0, "the program outlived its kill point")
                self.assertEqual(statuses[1], 0)
                self.check_shared_folder(files, self.SAVES)


def created_content(name):
    if name == "HEADER":
        return b"0\r\n"
    return b"1\r\n" if re.search(r"\d{6}00\.$", name) else None


def reports_in(files):
    return [name for name in files if re.search(r"MUDATA/\d{6}(0[1-9]|[1-9]\d)\.09L$", name)]


def counter_of(files):
    return next(name for name in files if re.search(r"MUDATA/\d{6}00\.$", name))


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
