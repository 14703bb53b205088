"""Printing through the real executable: to a real CUPS scheduler that the test starts in a
temporary directory (the default destination of a workstation without /dev/lp0, a queue named in
DEVICES, a scheduler that is down and comes back, a queue that is missing until it is added),
and to a plain file that stops taking the report part of the way.

Each job must arrive once, holding exactly the printer bytes of the report.

Usage: printing_test.py <path to musurvey>
"""

import ctypes
import datetime
import os
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import scripted

PROGRAM = None
PROMPT = "STRIKE 'ENTER' AFTER CHECKING PRINTER"
CLOSING_QUESTION = "DO YOU WANT TO EVALUATE ANOTHER DATA SET?"


def setup_answers(port):
    return ["KENNEDY INTERNATIONAL", "2", "B", port, "C:\\MUDATA", ""]


# One single run of four readings; "X" ends it, "Y" accepts it, "N" to the re-entry question.
SURVEY = ["09L", "DRY, 22 C", "F", "", "S", "60", "50", "40", "76", "X", "Y", "N"]


def printed_report(date):
    """The bytes of the survey's report on the printer: every line ended by CR LF, each table row
    followed by an empty line (the lone CR and its line feed), the form feed at the end."""
    lines = [
        "",
        "     " + date,
        "",
        "                                   KENNEDY INTERNATIONAL",
        "",
        "                                        RUNWAY 09L",
        "",
        "",
        "                             ML AVIATION MU-METER MU READINGS",
        "",
        "                        FRICTION EVALUATION FOR FORTY MPH DATA",
        "",
        "     DRY, 22 C",
        "",
        "     Distance from",
        "     Threshold (ft)   ",
        "            Single Test Run",
        "",
        "",
        "",
        "      2000 -  2500    76     ",
        "",
        "      1500 -  2000    40**   ",
        "",
        "      1000 -  1500    50**   ",
        "",
        "       500 -  1000    60     ",
        "",
        "          !! - Below minimum value - Immediate corrective action required.",
        "          ** - Below minimum value - Corrective action required.",
        "          *  - Marginal - Close monitoring required.",
        "          0  - Reading not obtained.",
        "\f",
    ]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def report_dates(started, ended):
    """The dates the report can carry: that of its start and, across midnight, of its end."""
    return {day.strftime("%m-%d-%Y") for day in (started, ended)}


def end_with_the_test():
    """In the scheduler's process before it starts: SIGTERM when the test's process ends, so
    that a test that is killed (a timeout) leaves no scheduler behind."""
    ctypes.CDLL(None, use_errno=True).prctl(1, int(signal.SIGTERM))  # PR_SET_PDEATHSIG


class Scheduler:
    """A CUPS scheduler of the test's own: cupsd -f with its configuration, spool, logs and
    socket in a temporary directory, run as the user the test runs as, ended by its process id."""

    def __init__(self, base):
        self.base = base
        self.socket = os.path.join(base, "cups.sock")
        self.spool = os.path.join(base, "spool")
        self.process = None
        for folder in ("etc", "spool/temp", "cache", "state", "log", "client", "home"):
            os.makedirs(os.path.join(base, folder), exist_ok=True)
        self.cupsd_conf = os.path.join(base, "etc", "cupsd.conf")
        self.files_conf = os.path.join(base, "etc", "cups-files.conf")
        with open(self.cupsd_conf, "w") as conf:
            conf.write("Listen %s\n" % self.socket
                       + "Browsing Off\nWebInterface No\nLogLevel info\n"
                       + "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                       + "<Policy default>\n<Limit All>\nOrder Allow,Deny\nAllow all\n"
                       + "</Limit>\n</Policy>\n")
        with open(self.files_conf, "w") as conf:
            conf.write("FileDevice Yes\n"
                       + "ServerRoot %s/etc\n" % base
                       + "RequestRoot %s/spool\n" % base
                       + "TempDir %s/spool/temp\n" % base
                       + "CacheDir %s/cache\n" % base
                       + "StateDir %s/state\n" % base
                       + "Printcap %s/printcap\n" % base
                       + "ErrorLog %s/log/error_log\n" % base
                       + "AccessLog %s/log/access_log\n" % base
                       + "PageLog %s/log/page_log\n" % base)
        # The clients (lpadmin here, lpstat and lp in the program) reach this scheduler only and
        # read no lpoptions or client.conf of the machine or the user.
        self.environment = {k: v for k, v in os.environ.items() if k not in ("LPDEST", "PRINTER")}
        self.environment.update(CUPS_SERVER=self.socket,
                                CUPS_SERVERROOT=os.path.join(base, "client"),
                                HOME=os.path.join(base, "home"))

    def start(self):
        log = open(os.path.join(self.base, "log", "cupsd.out"), "ab")
        self.process = subprocess.Popen(
            [shutil.which("cupsd") or "/usr/sbin/cupsd", "-f", "-c", self.cupsd_conf,
             "-s", self.files_conf], stdout=log, stderr=log, stdin=subprocess.DEVNULL,
            preexec_fn=end_with_the_test)
        log.close()
        deadline = time.monotonic() + 30
        while not self.answers():
            if self.process.poll() is not None:
                raise AssertionError("cupsd ended with %d: %s" % (self.process.returncode,
                                                                   self.error_log()))
            if time.monotonic() > deadline:
                raise AssertionError("cupsd does not answer: %s" % self.error_log())
            time.sleep(0.05)

    def stop(self):
        if self.process is None:
            return
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process = None

    def answers(self):
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect(self.socket)
            return True
        except OSError:
            return False
        finally:
            probe.close()

    def error_log(self):
        try:
            with open(os.path.join(self.base, "log", "error_log"), errors="replace") as log:
                return log.read()[-2000:]
        except OSError:
            return "(no error log)"

    def client(self, *command):
        result = subprocess.run(list(command), env=self.environment, capture_output=True,
                                timeout=30)
        if result.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(command), result.stderr.decode()))
        return result.stdout.decode()

    def add_raw_queue(self, name):
        """A raw queue (no driver, no filter) whose device swallows the job; the scheduler keeps
        the job's data file in its spool."""
        self.client("lpadmin", "-p", name, "-E", "-v", "file:///dev/null")

    def jobs(self):
        """Every job the scheduler has taken, by its id: (queue, the bytes of its data file)."""
        listing = self.client("lpstat", "-W", "all", "-o")
        jobs = {}
        for line in listing.splitlines():
            queue, number = line.split()[0].rsplit("-", 1)
            with open(os.path.join(self.spool, "d%05d-001" % int(number)), "rb") as data:
                jobs[int(number)] = (queue, data.read())
        return jobs


class Scripted:
    """musurvey in scripted mode, fed its answers through a pipe while its screens are read."""

    def __init__(self, directory, environment, preexec_fn=None):
        self.process = subprocess.Popen([PROGRAM], cwd=directory, env=environment,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, preexec_fn=preexec_fn)
        self.output = b""
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            chunk = self.process.stdout.read1(65536)
            with self.changed:
                self.output += chunk
                self.changed.notify_all()
            if not chunk:
                return

    def answer(self, answers):
        self.process.stdin.write(scripted.lines(answers).encode("cp437"))
        self.process.stdin.flush()

    def wait_for(self, text, timeout=60):
        wanted = text.encode()
        with self.changed:
            if not self.changed.wait_for(lambda: wanted in self.output, timeout):
                raise AssertionError("%r did not appear; last screen:\n%s" % (
                    text, self.output.decode(errors="replace").split("\f")[-1]))

    def finish(self, answers):
        """The last answers; returns the exit status and standard error."""
        self.answer(answers)
        self.process.stdin.close()
        status = self.process.wait(timeout=60)
        self.reader.join(timeout=10)
        errors = self.process.stderr.read().decode()
        self.close()
        return status, errors

    def count(self, text):
        return self.output.count(text.encode())

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.reader.join(timeout=10)
        self.close()

    def close(self):
        for pipe in (self.process.stdin, self.process.stdout, self.process.stderr):
            if not pipe.closed:
                pipe.close()


class PrintingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.base = tempfile.TemporaryDirectory()
        cls.scheduler = Scheduler(os.path.join(cls.base.name, "cups"))
        try:
            cls.scheduler.start()
            cls.scheduler.add_raw_queue("survey")
            cls.scheduler.client("lpadmin", "-d", "survey")  # the default destination
            cls.scheduler.add_raw_queue("office")
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.scheduler.stop()
        cls.base.cleanup()

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name
        self.session = None
        if not self.scheduler.answers():
            self.scheduler.start()

    def tearDown(self):
        if self.session is not None:
            self.session.kill()
        self.directory.cleanup()

    def start(self, devices, port, preexec_fn=None):
        if devices:
            with open(os.path.join(self.path, "DEVICES"), "w") as f:
                f.write(devices + "\n")
        self.started = datetime.date.today()
        self.session = Scripted(self.path, self.scheduler.environment, preexec_fn)
        self.session.answer(setup_answers(port) + SURVEY)

    def expected_report(self):
        dates = report_dates(self.started, datetime.date.today())
        return {printed_report(date) for date in dates}

    def finish_normally(self):
        status, errors = self.session.finish(["N"])
        self.assertEqual(status, 0, errors)

    def assert_one_new_job(self, before, queue):
        jobs = self.scheduler.jobs()
        new = {number: job for number, job in jobs.items() if number not in before}
        self.assertEqual(len(new), 1, "jobs taken: %r" % sorted(new))
        (job_queue, data), = new.values()
        self.assertEqual(job_queue, queue)
        self.assertIn(data, self.expected_report())

    def require_no_lp0(self):
        if os.path.exists("/dev/lp0"):
            self.skipTest("this machine has /dev/lp0, which comes before the CUPS default")

    def test_the_default_destination_prints_the_report_as_one_raw_job(self):
        self.require_no_lp0()
        before = self.scheduler.jobs()
        self.start(None, "1")
        self.session.answer(["P"])
        self.session.wait_for(CLOSING_QUESTION)
        self.finish_normally()
        self.assert_one_new_job(before, "survey")
        self.assertEqual(self.session.count(PROMPT), 0)

    def test_a_queue_named_in_devices_prints_the_report_of_both(self):
        before = self.scheduler.jobs()
        self.start("LPT2: cups office", "2")
        self.session.answer(["B"])
        self.session.wait_for(CLOSING_QUESTION)
        self.finish_normally()
        self.assert_one_new_job(before, "office")
        data = os.path.join(self.path, "MUDATA")
        reports = [name for name in os.listdir(data) if name.endswith(".09L")]
        self.assertEqual(len(reports), 1, os.listdir(data))

    def test_a_scheduler_that_is_down_is_not_on_line_until_it_is_back(self):
        cases = [("LPT3: cups office", "3", "office")]
        if not os.path.exists("/dev/lp0"):
            cases.append((None, "1", "survey"))
        for devices, port, queue in cases:
            with self.subTest(devices or "the default destination"):
                self.scheduler.stop()
                before_files = set(os.listdir(self.scheduler.spool))
                self.start(devices, port)
                self.session.answer(["P"])
                self.session.wait_for(PROMPT)
                self.assertIn(b"PRINTER IS NOT ON-LINE", self.session.output)
                self.assertEqual(set(os.listdir(self.scheduler.spool)), before_files)
                self.scheduler.start()
                before = self.scheduler.jobs()
                self.session.answer([""])  # RETURN after checking the printer
                self.session.wait_for(CLOSING_QUESTION)
                self.finish_normally()
                self.assertEqual(self.session.count(PROMPT), 1)
                self.assert_one_new_job(before, queue)
                os.remove(os.path.join(self.path, "HEADER"))
                if devices:
                    os.remove(os.path.join(self.path, "DEVICES"))

    def test_a_queue_that_does_not_exist_is_not_on_line_until_it_is_added(self):
        before = self.scheduler.jobs()
        self.start("LPT1: cups annex", "1")
        self.session.answer(["P"])
        self.session.wait_for(PROMPT)
        self.scheduler.add_raw_queue("annex")
        self.session.answer([""])
        self.session.wait_for(CLOSING_QUESTION)
        self.finish_normally()
        self.assertEqual(self.session.count(PROMPT), 1)
        self.assert_one_new_job(before, "annex")

    def test_a_plain_file_that_fills_up_part_of_the_way_gets_the_rest_after_return(self):
        # The program may write files of `limit` bytes (HEADER is far smaller); a write past
        # that fails (EFBIG, with SIGXFSZ ignored) until the limit is lifted from outside.
        limit = 700
        printed = os.path.join(self.path, "printed.txt")

        def limit_file_size():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, hard))

        self.start("LPT1: printed.txt", "1", limit_file_size)
        self.session.answer(["P"])
        self.session.wait_for(PROMPT)
        with open(printed, "rb") as f:
            part = f.read()
        self.assertEqual(len(part), limit)
        self.assertTrue(any(report.startswith(part) for report in self.expected_report()))
        hard = resource.prlimit(self.session.process.pid, resource.RLIMIT_FSIZE)[1]
        resource.prlimit(self.session.process.pid, resource.RLIMIT_FSIZE, (hard, hard))
        self.session.answer([""])
        self.session.wait_for(CLOSING_QUESTION)
        self.finish_normally()
        with open(printed, "rb") as f:
            self.assertIn(f.read(), self.expected_report())


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
