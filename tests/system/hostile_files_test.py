"""The executable among files and input that are not what it expects: FIFOs, links to devices,
huge sparse files, an answer line of many megabytes. Nothing may hang, fill the memory or be read
whole; each one ends in the response the program already has for a bad file.

Usage: hostile_files_test.py <path to musurvey>
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import scripted

PROGRAM = None
TIMEOUT = 20  # seconds; a hang or a whole read of gigabytes goes past it
CONFIRMED = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"
SETUP = b"KENNEDY\n2\nB\n1\nC:\\MUDATA\n\n"
HISTORY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "doc",
                       "examples", "runway-history")
SURVEY = b"09L\nDRY\nF\n\nS\n60\n50\n60\nX\nY\nN\nD\nN\n"


def run(directory, answers):
    return subprocess.run([PROGRAM], cwd=directory, input=answers, capture_output=True,
                          timeout=TIMEOUT)


def peak_memory_kb(pid):
    """The program's own peak resident memory (VmHWM counts from its exec, unlike the rusage of a
    child forked from this interpreter, which includes the interpreter's memory)."""
    with open("/proc/%d/status" % pid) as status:
        return int(re.search(r"VmHWM:\s+(\d+) kB", status.read()).group(1))


def remove_if_there(path):
    if os.path.lexists(path):
        os.remove(path)


def sparse_file(path, size, start=b""):
    with open(path, "wb") as f:
        f.write(start)
        f.truncate(size)


class HostileFilesTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name

    def tearDown(self):
        self.directory.cleanup()

    def test_a_devices_file_that_is_no_table_stops_the_start(self):
        # A FIFO once hung the program before its first screen, a link to /dev/zero grew it until
        # it failed: now each stops the start with status 2 and a message.
        makers = {
            "a FIFO": lambda p: os.mkfifo(p),
            "a link to /dev/zero": lambda p: os.symlink("/dev/zero", p),
            "a sparse file of 1 GB": lambda p: sparse_file(p, 1 << 30, b"A: /tmp\n"),
        }
        devices = os.path.join(self.path, "DEVICES")
        for what, make in makers.items():
            with self.subTest(what):
                make(devices)
                try:
                    result = run(self.path, b"")
                finally:
                    os.remove(devices)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertTrue(result.stderr.startswith(b"musurvey: DEVICES: "), result.stderr)
                self.assertEqual(result.stdout, b"")

    def test_a_header_that_is_no_settings_file_leads_to_the_setup(self):
        # Refused as a bad file: passed over, the read runs past the end, the file is deleted and
        # made again as an empty configuration. An 8 GB sparse file was read whole.
        makers = {
            "a FIFO": lambda p: os.mkfifo(p),
            "a link to /dev/zero": lambda p: os.symlink("/dev/zero", p),
            "a sparse file of 8 GB": lambda p: sparse_file(p, 8 << 30, CONFIRMED),
        }
        header = os.path.join(self.path, "HEADER")
        for what, make in makers.items():
            with self.subTest(what):
                remove_if_there(header)
                make(header)
                started = time.monotonic()
                result = run(self.path, SETUP + SURVEY)
                self.assertLess(time.monotonic() - started, 10)
                self.assertEqual(result.returncode, 0, result.stderr)
                first = result.stdout.split(b"\f")[1]
                self.assertIn(b"ENTER THE AIRPORT NAME.", first)
                self.assertTrue(os.path.isfile(header) and not os.path.islink(header))
                with open(header, "rb") as f:
                    self.assertEqual(f.read(), CONFIRMED)

    def test_a_huge_counter_file_counts_as_a_missing_one(self):
        with open(os.path.join(self.path, "HEADER"), "wb") as f:
            f.write(CONFIRMED)
        os.mkdir(os.path.join(self.path, "MUDATA"))
        counter = os.path.join(self.path, "MUDATA", time.strftime("%m%d%y") + "00.")
        sparse_file(counter, 3 << 30, b" 7 \r\n")
        started = time.monotonic()
        result = run(self.path, b"\n" + SURVEY)
        self.assertLess(time.monotonic() - started, 10)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(counter, "rb") as f:
            self.assertEqual(f.read(), b" 2 \r\n")
        self.assertTrue(os.path.exists(counter[:-3] + "01.09L"))

    def test_a_drive_that_refuses_new_files_leads_to_the_path_reentry(self):
        # Drive A on /proc: creating the write-protection probe fails with "no such file". It
        # was error 53, whose recovery wrote "0" into HEADER and repeated the probe for ever
        # without a screen; now it is a path that cannot be used, and another one is given.
        with open(os.path.join(self.path, "DEVICES"), "wb") as f:
            f.write(b"A: /proc\n")
        header = CONFIRMED.replace(b"C:\\MUDATA", b"A:")
        with open(os.path.join(self.path, "HEADER"), "wb") as f:
            f.write(header)
        survey = SURVEY[:-2] + b"\nC:\\MUDATA\nN\n"  # RETURN at the floppy prompt, the path
        result = run(self.path, b"\n" + survey)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b"UNABLE TO CREATE DIRECTORY", result.stdout)
        with open(os.path.join(self.path, "HEADER"), "rb") as f:
            self.assertEqual(f.read(), header)
        reports = [n for n in os.listdir(os.path.join(self.path, "MUDATA")) if n.endswith(".09L")]
        self.assertEqual(len(reports), 1, reports)

    def test_history_names_and_counts_the_folder_entries_that_are_no_file(self):
        # Each was passed over without a word, so that --strict held a history with files
        # missing for complete.
        folder = os.path.join(self.path, "surveys")
        shutil.copytree(HISTORY, folder)
        os.symlink("gone.csv", os.path.join(folder, "dangling.csv"))
        os.symlink("loop.csv", os.path.join(folder, "loop.csv"))
        os.mkfifo(os.path.join(folder, "pipe.csv"))
        os.symlink("/dev/null", os.path.join(folder, "device.csv"))  # looked at, never opened
        os.mkdir(os.path.join(folder, "subfolder.csv"))  # a subfolder is not read, as before
        alone = subprocess.run([PROGRAM, "history", HISTORY], capture_output=True,
                               timeout=TIMEOUT)
        result = subprocess.run([PROGRAM, "history", folder], capture_output=True,
                                timeout=TIMEOUT)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout, alone.stdout + b"\n4 files skipped\n")
        self.assertEqual(result.stderr.decode().splitlines(), [
            folder + "/dangling.csv: skipped: a link to nothing",
            folder + "/device.csv: skipped: a link to a device",
            folder + "/loop.csv: skipped: a link loop",
            folder + "/pipe.csv: skipped: a FIFO",
        ])
        strict = subprocess.run([PROGRAM, "history", folder, "--strict"], capture_output=True,
                                timeout=TIMEOUT)
        self.assertEqual(strict.returncode, 65)
        self.assertIn(b"4 files skipped with --strict: nothing written", strict.stderr)

    def test_a_long_answer_line_takes_no_memory(self):
        # 50 MB typed as one answer: the answer keeps 255 characters, and the line is never held
        # whole (it once took over 1 GB for 100 MB).
        program = subprocess.Popen([PROGRAM], cwd=self.path, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        screens = bytearray()

        def read_screens():
            while True:
                chunk = os.read(program.stdout.fileno(), 65536)
                if not chunk:
                    return
                screens.extend(chunk)

        reader = threading.Thread(target=read_screens)
        reader.start()
        try:
            program.stdin.write(b"K" * (50 << 20) + b"\n")
            program.stdin.flush()
            # The device screen shows once the answer has been taken; the program then waits.
            deadline = time.monotonic() + TIMEOUT
            while b"FRICTION MEASURING DEVICE USED." not in screens:
                self.assertLess(time.monotonic(), deadline, "the answer was never taken")
                time.sleep(0.05)
            peak = peak_memory_kb(program.pid)
        finally:
            program.stdin.close()
            program.wait(timeout=TIMEOUT)
            reader.join()
        self.assertEqual(program.returncode, 3)
        self.assertLess(peak, 64 << 10, "peak memory %d kB" % peak)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
