"""Installs the build into a temporary prefix with cmake --install and runs the installed program.

Usage: install_test.py <path to musurvey in its build directory>
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import scripted

PROGRAM = None

# Setup, then one single-pass data set without readings sent to disk, and the end.
SESSION = "\n".join(["KENNEDY", "2", "B", "1", "C:\\MUDATA", "", "09L", "", "F", "", "S", "X",
                     "Y", "N", "D", "N"]) + "\n"


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix_directory = tempfile.TemporaryDirectory()
        cls.prefix = os.path.join(cls.prefix_directory.name, "opt", "musurvey")
        cls.install()
        cls.installed = os.path.join(cls.prefix, "bin", "musurvey")

    @classmethod
    def install(cls):
        result = subprocess.run([shutil.which("cmake") or "cmake", "--install",
                                 os.path.dirname(PROGRAM), "--prefix", cls.prefix],
                                capture_output=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError("cmake --install failed: %s" % result.stderr.decode())

    @classmethod
    def tearDownClass(cls):
        cls.prefix_directory.cleanup()

    def run_installed(self, arguments, answers=""):
        with tempfile.TemporaryDirectory() as directory:
            return subprocess.run([self.installed] + arguments, cwd=directory,
                                  input=answers.encode(), capture_output=True, timeout=60)

    def test_the_program_its_credits_manual_and_copyright_are_installed(self):
        for path in ("bin/musurvey", "etc/musurvey/credits.txt", "share/musurvey/credits.txt",
                     "share/man/man1/musurvey.1.gz", "share/doc/musurvey/copyright",
                     "share/doc/musurvey/changelog.gz", "share/doc/musurvey/README.md",
                     "share/doc/musurvey/doc/file-formats.md",
                     "share/doc/musurvey/examples/example-survey.csv"):
            with self.subTest(path):
                self.assertTrue(os.path.isfile(os.path.join(self.prefix, path)))
        self.assertTrue(os.access(self.installed, os.X_OK))
        with gzip.open(os.path.join(self.prefix, "share/man/man1/musurvey.1.gz"), "rb") as manual:
            page = manual.read()
        self.assertIn(b"\n.TH MUSURVEY 1 ", page[:200])
        for section in (b".SH THE SCREENS, IN ORDER", b".SH FLAGS AND HOW THEY ARE DECIDED",
                        b".SH PRINTING", b".SH FILES", b".SH DEVICES", b".SH SCRIPTED MODE",
                        b".SH EXIT STATUS"):
            self.assertIn(section, page)

    def test_the_manual_page_formats_without_a_warning(self):
        scripted.require_tool(self, "man")
        page = os.path.join(self.prefix, "share/man/man1/musurvey.1.gz")
        result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                                capture_output=True, timeout=60,
                                env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr.decode(), "")

    def test_the_installed_program_starts(self):
        result = self.run_installed(["--version"])
        self.assertEqual(result.returncode, 0)
        self.assertRegex(result.stdout.decode(), r"^musurvey \d+\.\d+\.\d+\n")

    def documents_notice(self):
        """The notice the installed program starts with when it finds no document module: it
        looks beside itself and in the prefix it was built for, never in the one it was installed
        into by hand."""
        screens = self.run_installed([]).stdout.decode("utf-8", "replace")
        return screens if "NO SURVEY DOCUMENT CAN BE DRAWN:" in screens else None

    def test_a_copy_installed_elsewhere_never_loads_a_module_of_its_own_prefix(self):
        notice = self.documents_notice()
        if notice is None:
            self.skipTest("a module is installed in the prefix the program was built for")
        shown = " ".join(line.strip() for line in notice.splitlines())
        self.assertIn("is not in %s" % os.path.join(self.prefix, "bin"), shown)
        self.assertNotIn(os.path.join(self.prefix, "lib"), shown)

    def credits_shown(self):
        # The notice, when it comes, waits for its RETURN before the first screen.
        answers = ("\n" if self.documents_notice() else "") + SESSION
        result = self.run_installed([], answers)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.decode().split("\f")[-1]

    def edit_credits(self, relative, text):
        path = os.path.join(self.prefix, relative)
        with open(path, "rb") as original:
            lines = original.read().split(b"\n")
        first = next(i for i, line in enumerate(lines) if line and not line.startswith(b"#"))
        lines[first] = text.encode()
        with open(path, "wb") as changed:
            changed.write(b"\n".join(lines))

    def test_the_credits_come_from_etc_first_then_from_share(self):
        # The airport's copy in PREFIX/etc/musurvey is read first, and a second installation
        # over the first keeps it; without it the shipped copy in PREFIX/share/musurvey serves.
        self.edit_credits("etc/musurvey/credits.txt", "Edited credits of the test airport.")
        self.install()
        self.edit_credits("share/musurvey/credits.txt", "Shipped credits of the test prefix.")
        shown = self.credits_shown()
        self.assertIn("Edited credits of the test airport.", shown)
        self.assertNotIn("Shipped credits", shown)
        os.remove(os.path.join(self.prefix, "etc/musurvey/credits.txt"))
        self.assertIn("Shipped credits of the test prefix.", self.credits_shown())
        self.install()
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, "etc/musurvey/credits.txt")))

if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
