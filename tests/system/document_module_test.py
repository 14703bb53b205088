"""The document module from the outside: the program links no drawing library, a session maps the
module and cairo only once it draws a document, and a program without its module says so before
the first screen.

Usage: document_module_test.py <path to musurvey>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import scripted

PROGRAM = None
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"
SURVEY = "09L\nDRY\nF\n\nS\n60\n50\n60\nX\nY\nN\nD\n"
DRAWING = ("libcairo", "libfontconfig", "libfreetype", "libpixman", "libpng")
MODULE = "musurvey-documents.so"


def waiting_for_an_answer(pid):
    """Whether the process is in a read of its standard input."""
    with open("/proc/%d/syscall" % pid) as call:
        fields = call.read().split()
    return len(fields) > 1 and fields[0] == "0" and int(fields[1], 16) == 0


def mapped_files(pid):
    with open("/proc/%d/maps" % pid) as maps:
        return {line.split()[-1] for line in maps if len(line.split()) == 6}


class DocumentModuleTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name

    def tearDown(self):
        self.directory.cleanup()

    def test_the_program_links_no_drawing_library(self):
        needed = subprocess.run(["readelf", "-d", PROGRAM], capture_output=True, text=True,
                                check=True).stdout
        for library in DRAWING:
            self.assertNotIn(library, needed)

    def test_a_session_maps_the_module_only_once_it_draws_a_document(self):
        with open(os.path.join(self.path, "HEADER"), "wb") as header:
            header.write(HEADER)
        screens = tempfile.TemporaryFile()
        self.addCleanup(screens.close)
        program = subprocess.Popen([PROGRAM], cwd=self.path, stdin=subprocess.PIPE,
                                   stdout=screens, stderr=subprocess.DEVNULL)
        try:
            self.wait_for_an_answer(program, documents=0)
            before = mapped_files(program.pid)
            program.stdin.write(("\n" + SURVEY).encode())
            program.stdin.flush()
            self.wait_for_an_answer(program, documents=1)
            after = mapped_files(program.pid)
            program.stdin.write(b"N\n")
            program.stdin.close()
            self.assertEqual(program.wait(timeout=60), 0)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
        self.assertFalse([name for name in before
                          if MODULE in name or any(library in name for library in DRAWING)])
        self.assertTrue(any(name.endswith("/" + MODULE) for name in after), after)
        self.assertTrue(any("libcairo" in name for name in after), after)

    def documents(self):
        return [name for name in scripted.snapshot(self.path) if name.endswith(".pdf")]

    def wait_for_an_answer(self, program, documents):
        """Waits until the program reads its next answer with `documents` documents saved."""
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            self.assertIsNone(program.poll(), "the program ended")
            if waiting_for_an_answer(program.pid) and len(self.documents()) == documents:
                return
            time.sleep(0.01)
        self.fail("the program did not come to its prompt")

    def test_a_missing_module_is_said_before_the_first_screen(self):
        bin_folder = os.path.join(self.path, "bin")
        os.makedirs(bin_folder)
        alone = os.path.join(bin_folder, "musurvey")
        shutil.copy(PROGRAM, alone)
        status, screens, errors = scripted.run(alone, self.path, "\n")
        if status == 0:
            self.skipTest("a module is installed where the program's configuration points")
        self.assertEqual(status, 69, errors)
        self.assertEqual(screens, "")
        self.assertTrue(errors.startswith("musurvey: the document module %s (Debian package "
                                          "musurvey) is not in %s, " % (MODULE, bin_folder)),
                        errors)
        self.assertFalse(os.path.exists(os.path.join(self.path, "HEADER")))


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
