"""The document module from the outside: the program links no drawing library, a session maps the
module and cairo only once it draws a document, and a program without its module says so before
the first screen.

Usage: document_module_test.py <path to musurvey>
"""

import os
import re
import shutil
import struct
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
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "doc")
SURVEY_FILE = os.path.join(SOURCE, "example-survey.csv")


def waiting_for_an_answer(pid):
    """Whether the process is in a read of its standard input."""
    with open("/proc/%d/syscall" % pid) as call:
        fields = call.read().split()
    return len(fields) > 1 and fields[0] == "0" and int(fields[1], 16) == 0


def loaded_size(module):
    """Where the last segment that the loader maps ends in an ELF file (the debugging sections
    after it are never read): a module cut before it lacks code that it runs."""
    phoff, = struct.unpack_from("<Q", module, 0x20)
    entry_size, entries = struct.unpack_from("<HH", module, 0x36)
    end = 0
    for i in range(entries):
        kind, _, offset, _, _, size = struct.unpack_from("<IIQQQQ", module, phoff + i * entry_size)
        if kind == 1:  # PT_LOAD
            end = max(end, offset + size)
    return end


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

    def test_a_session_never_maps_the_module_though_it_saves_a_document(self):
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
        # The document was drawn (wait_for_an_answer saw it saved), in a process of its own: the
        # session itself never maps the module or cairo, so nothing in them can end it.
        for mapped in (before, after):
            self.assertFalse([name for name in mapped
                              if MODULE in name or any(library in name for library in DRAWING)])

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

    def copy_of_the_program(self, module=None):
        """A copy of the program in a folder bin of its own, with `module` (bytes) beside it."""
        # A fresh folder each time: a copy over one that has just run can meet "text file busy".
        bin_folder = os.path.join(tempfile.mkdtemp(dir=self.path), "bin")
        os.makedirs(bin_folder)
        alone = os.path.join(bin_folder, "musurvey")
        shutil.copy(PROGRAM, alone)
        if module is not None:
            with open(os.path.join(bin_folder, MODULE), "wb") as f:
                f.write(module)
        return alone

    def session_in(self, program, answers, environment=None):
        """A session that saves one data set to disk, in a folder of its own, and its files."""
        work = tempfile.mkdtemp(dir=self.path)
        with open(os.path.join(work, "HEADER"), "wb") as header:
            header.write(HEADER)
        result = subprocess.run([program], cwd=work, input=answers.encode(), capture_output=True,
                                timeout=60, env=environment)
        data = os.path.join(work, "MUDATA")
        saved = sorted(os.listdir(data)) if os.path.isdir(data) else []
        return result, result.stdout.decode("utf-8", "replace"), saved

    def assert_saved_without_a_document(self, saved):
        self.assertEqual(len(saved), 3, saved)  # the counter, the report and its survey file
        report = next(name for name in saved if name.endswith(".09L"))
        self.assertIn(report + ".csv", saved)
        self.assertNotIn(report + ".pdf", saved)

    def test_without_its_module_the_program_starts_says_so_once_and_saves_the_report(self):
        # It once stopped before the first screen with status 69. A module in the library folder
        # beside a copy of the program (/tmp/lib/... for a copy in /tmp/bin, a folder any user can
        # make) is never looked at: only the folder of the program and its built prefix are.
        alone = self.copy_of_the_program()
        derived = os.path.join(os.path.dirname(os.path.dirname(alone)), "lib", "x86_64-linux-gnu",
                               "musurvey")
        os.makedirs(derived)
        shutil.copy(os.path.join(os.path.dirname(PROGRAM), MODULE), derived)
        result, screens, saved = self.session_in(alone, "\n\n" + SURVEY + "N\n")
        if "NO SURVEY DOCUMENT CAN BE DRAWN:" not in screens:
            self.skipTest("a module is installed where the program's configuration points")
        self.assertEqual(result.returncode, 0, result.stderr.decode() + screens[-2000:])
        self.assertEqual(screens.count("NO SURVEY DOCUMENT CAN BE DRAWN:"), 1)
        shown = " ".join(line.strip() for line in screens.splitlines())
        self.assertIn("the document module %s (Debian package musurvey) is not in %s, "
                      % (MODULE, os.path.dirname(alone)), shown)
        self.assertNotIn(derived, shown)
        self.assertNotIn("THE SURVEY DOCUMENT CANNOT BE DRAWN", screens)
        self.assert_saved_without_a_document(saved)

    def built_module(self):
        with open(os.path.join(os.path.dirname(PROGRAM), MODULE), "rb") as f:
            return f.read()

    def of_another_build(self):
        """The built module with another build identity, as a module of the previous commit
        has: the same version, loadable, another digest."""
        with open(os.path.join(os.path.dirname(PROGRAM), "generated", "build_identity.h")) as f:
            identity = re.search(r'"([0-9a-f]{64})"', f.read()).group(1).encode()
        module = self.built_module()
        self.assertIn(identity, module)
        other = (b"0" if identity[:1] != b"0" else b"1") + identity[1:]
        return module.replace(identity, other)

    def test_a_damaged_module_or_one_of_another_build_costs_the_session_nothing(self):
        # A truncated module once killed the session at D with SIGBUS, an empty or garbage one
        # ended every save in the fatal report 5 at 9200, and one of another build was taken.
        modules = [
            ("truncated", lambda: self.built_module()[:loaded_size(self.built_module()) // 2]),
            ("empty", lambda: b""),
            ("garbage", lambda: os.urandom(4096)),
            ("of another build", self.of_another_build),
        ]
        for what, module in modules:
            with self.subTest(what):
                alone = self.copy_of_the_program(module())
                # The notice comes after the save, and waits for its RETURN.
                result, screens, saved = self.session_in(alone, "\n" + SURVEY + "\nN\n")
                self.assertEqual(result.returncode, 0, result.stderr.decode() + screens[-2000:])
                self.assertEqual(screens.count("THE SURVEY DOCUMENT CANNOT BE DRAWN:"), 1)
                self.assertIn("THE REPORT AND THE SURVEY FILE ARE SAVED WITHOUT IT.", screens)
                if what == "of another build":
                    self.assertIn("is of another build", " ".join(screens.split()))
                self.assert_saved_without_a_document(saved)
                self.assert_the_drawing_commands_refuse(alone)

    def assert_the_drawing_commands_refuse(self, program, environment=None):
        history = os.path.join(SOURCE, "examples", "runway-history")
        before = os.path.join(history, "01152501.09.csv")
        after = os.path.join(history, "04142501.09.csv")
        commands = [
            ["plot", SURVEY_FILE, "-o", "p.svg"],
            ["evaluate", "--pdf", "d.pdf", SURVEY_FILE],
            ["history", history, "-o", "h.pdf"],
            ["compare", before, after, "-o", "c.pdf"],
        ]
        for arguments in commands:
            work = tempfile.mkdtemp(dir=self.path)
            result = subprocess.run([program] + arguments, cwd=work, capture_output=True,
                                    timeout=60, env=environment)
            self.assertEqual(result.returncode, 69, arguments)
            self.assertTrue(result.stderr.startswith(b"musurvey: "), result.stderr)
            self.assertEqual(os.listdir(work), [], arguments)

    def test_a_truncated_font_costs_the_session_nothing(self):
        fonts = os.path.join(self.path, "share", "fonts", "truetype", "dejavu")
        os.makedirs(fonts)
        for name in ("DejaVuSansMono.ttf", "DejaVuSans.ttf"):
            with open(os.path.join("/usr/share/fonts/truetype/dejavu", name), "rb") as f:
                font = f.read()
            with open(os.path.join(fonts, name), "wb") as f:
                f.write(font[:len(font) // 3] if name == "DejaVuSansMono.ttf" else font)
        environment = dict(os.environ, XDG_DATA_HOME=os.path.join(self.path, "share"))
        result, screens, saved = self.session_in(PROGRAM, "\n" + SURVEY + "\nN\n", environment)
        self.assertEqual(result.returncode, 0, result.stderr.decode() + screens[-2000:])
        self.assertEqual(screens.count("THE SURVEY DOCUMENT CANNOT BE DRAWN:"), 1)
        self.assert_saved_without_a_document(saved)
        self.assert_the_drawing_commands_refuse(PROGRAM, environment)

if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
