"""The commands' outputs named by links, devices and FIFOs: a link to a file replaces that file in
its own folder and stays a link; a device, a FIFO, a link to one and /dev/stdout are written
straight into and never replaced. The devices are made in a /dev of a private mount namespace,
never in the machine's own.

Usage: output_links_test.py <path to musurvey>
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
import unittest

import scripted

PROGRAM = None
SURVEY = scripted.EXAMPLE_SURVEY
HISTORY = scripted.EXAMPLE_HISTORY
BEFORE = scripted.EXAMPLE_BEFORE
AFTER = scripted.EXAMPLE_AFTER

# Each output of each command, with the name of the output put where OUT stands.
OUTPUTS = [
    ("evaluate --report", ["evaluate", "--report", "OUT", SURVEY]),
    ("evaluate --csv", ["evaluate", "--csv", "OUT", SURVEY]),
    ("evaluate --pdf", ["evaluate", "--pdf", "OUT", SURVEY]),
    ("plot -o", ["plot", SURVEY, "-o", "OUT"]),
    ("history -o", ["history", HISTORY, "-o", "OUT"]),
    ("history --csv", ["history", HISTORY, "--csv", "OUT"]),
    ("history --trend", ["history", HISTORY, "--trend", "OUT"]),
    ("compare -o", ["compare", BEFORE, AFTER, "-o", "OUT"]),
]


def extension(arguments):
    """The extension the output needs: plot draws by it, -o of history and compare reads it."""
    if arguments[0] == "plot":
        return ".svg"
    if "-o" in arguments:
        return ".txt"
    return ".out"


def named(arguments, name):
    return [name if argument == "OUT" else argument for argument in arguments]


def private_dev_available():
    probe = subprocess.run(["unshare", "--mount", "sh", "-c", "mount -t tmpfs none /dev"],
                           capture_output=True)
    return probe.returncode == 0, probe.stderr.decode()


class OutputLinksTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name

    def tearDown(self):
        self.directory.cleanup()

    def test_a_link_to_a_file_replaces_the_file_and_stays_a_link(self):
        for what, arguments in OUTPUTS:
            with self.subTest(what):
                work = tempfile.mkdtemp(dir=self.path)
                other = os.path.join(work, "other")
                os.mkdir(other)
                target = os.path.join(other, "real" + extension(arguments))
                with open(target, "wb") as old:
                    old.write(b"OLD")
                os.chmod(target, 0o640)
                link = os.path.join(work, "out" + extension(arguments))
                os.symlink(os.path.relpath(target, work), link)
                result = subprocess.run([PROGRAM] + named(arguments, link), cwd=work,
                                        capture_output=True, timeout=60)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertTrue(os.path.islink(link))
                with open(target, "rb") as new:
                    written = new.read()
                self.assertGreater(len(written), 100)
                self.assertNotIn(b"OLD", written[:3])
                self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o640)
                self.assertEqual(os.listdir(other), [os.path.basename(target)])

    def test_the_pdf_folder_follows_a_link_in_it(self):
        folder = os.path.join(self.path, "documents")
        elsewhere = os.path.join(self.path, "elsewhere")
        os.mkdir(folder)
        os.mkdir(elsewhere)
        with open(os.path.join(elsewhere, "kept.pdf"), "wb") as old:
            old.write(b"OLD")
        link = os.path.join(folder, "example-survey.pdf")
        os.symlink(os.path.join(elsewhere, "kept.pdf"), link)
        result = subprocess.run([PROGRAM, "evaluate", "--pdf-dir", folder, SURVEY],
                                capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertTrue(os.path.islink(link))
        with open(os.path.join(elsewhere, "kept.pdf"), "rb") as document:
            self.assertTrue(document.read().startswith(b"%PDF"))
        self.assertEqual(os.listdir(elsewhere), ["kept.pdf"])

    def test_a_fifo_is_written_into(self):
        for what, arguments in OUTPUTS:
            with self.subTest(what):
                work = tempfile.mkdtemp(dir=self.path)
                fifo = os.path.join(work, "pipe" + extension(arguments))
                os.mkfifo(fifo)
                received = []
                reader = threading.Thread(
                    target=lambda: received.append(open(fifo, "rb").read()), daemon=True)
                reader.start()
                result = subprocess.run([PROGRAM] + named(arguments, fifo), cwd=work,
                                        capture_output=True, timeout=60)
                reader.join(timeout=30)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertGreater(len(received[0]), 100)
                self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
                self.assertEqual(os.listdir(work), [os.path.basename(fifo)])

    def test_devices_and_standard_output_are_written_into_never_replaced(self):
        available, why = private_dev_available()
        if not available:
            self.skipTest("no private mount namespace here: " + why)
        # In a /dev of its own: a null device, /dev/stdout as the system has it, and a link to
        # the device named as the drawing commands need. After each command the script lists
        # what /dev holds, as the test expects to find it unchanged.
        script = r'''
set -e
mount -t tmpfs none /dev
mknod -m 666 /dev/null c 1 3
ln -s /proc/self/fd/1 /dev/stdout
ln -s /dev/null "$WORK/null.svg"
ln -s /dev/null "$WORK/null.txt"
shift
set +e
"$@" > "$WORK/standard-output" 2> "$WORK/errors"
echo "status $?"
find /dev -printf '%y %p %l\n' | sort
'''
        for what, arguments in OUTPUTS:
            for device in ("/dev/null", "/dev/stdout", "LINK"):
                with self.subTest(what, device=device):
                    work = tempfile.mkdtemp(dir=self.path)
                    name = device
                    if device == "LINK":
                        name = os.path.join(work, "null" + (".svg" if arguments[0] == "plot"
                                                            else ".txt"))
                    elif extension(arguments) != ".out":
                        continue  # an output read by its extension: only through the link
                    result = subprocess.run(
                        ["unshare", "--mount", "sh", "-c", script, "sh", "-"]
                        + [PROGRAM] + named(arguments, name),
                        cwd=work, capture_output=True, timeout=60,
                        env=dict(os.environ, WORK=work))
                    with open(os.path.join(work, "errors")) as errors:
                        self.assertEqual(result.stdout.decode().splitlines(),
                                         ["status 0", "c /dev/null ", "d /dev ",
                                          "l /dev/stdout /proc/self/fd/1"],
                                         errors.read() + result.stderr.decode())
                    self.assertTrue(os.path.islink(os.path.join(work, "null.svg")))
                    if device == "/dev/stdout":
                        with open(os.path.join(work, "standard-output"), "rb") as out:
                            self.assertGreater(len(out.read()), 100)

    def test_standard_output_named_for_a_file_keeps_the_table_and_the_file(self):
        # history prints its table on standard output and writes --csv to /dev/stdout: both
        # arrive in the file the shell opened, one after the other, and /dev/stdout stays a link.
        available, why = private_dev_available()
        if not available:
            self.skipTest("no private mount namespace here: " + why)
        script = ('set -e; mount -t tmpfs none /dev; mknod -m 666 /dev/null c 1 3; '
                  'ln -s /proc/self/fd/1 /dev/stdout; shift; "$@" > "$WORK/both"; '
                  'find /dev -printf "%y %p %l\\n" | sort')
        result = subprocess.run(
            ["unshare", "--mount", "sh", "-c", script, "sh", "-", PROGRAM, "history", HISTORY,
             "--csv", "/dev/stdout"],
            capture_output=True, timeout=60, env=dict(os.environ, WORK=self.path))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["c /dev/null ", "d /dev ", "l /dev/stdout /proc/self/fd/1"])
        reference = os.path.join(self.path, "reference.csv")
        table = subprocess.run([PROGRAM, "history", HISTORY, "--csv", reference],
                               capture_output=True, check=True).stdout
        with open(reference, "rb") as csv:
            surveys = csv.read()
        with open(os.path.join(self.path, "both"), "rb") as both:
            # Files first, standard output last, as for any output file.
            self.assertEqual(both.read(), surveys + table)

if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
