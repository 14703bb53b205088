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
        result = subprocess.run([shutil.which("cmake") or "cmake", "--install",
                                 os.path.dirname(PROGRAM), "--prefix", cls.prefix],
                                capture_output=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError("cmake --install failed: %s" % result.stderr.decode())
        cls.installed = os.path.join(cls.prefix, "bin", "musurvey")

    @classmethod
    def tearDownClass(cls):
        cls.prefix_directory.cleanup()

    def run_installed(self, arguments, answers=""):
        with tempfile.TemporaryDirectory() as directory:
            return subprocess.run([self.installed] + arguments, cwd=directory,
                                  input=answers.encode(), capture_output=True, timeout=60)

    def test_the_program_its_credits_manual_and_copyright_are_installed(self):
        for path in ("bin/musurvey", "share/musurvey/credits.txt", "share/man/man1/musurvey.1.gz",
                     "share/doc/musurvey/copyright", "share/doc/musurvey/changelog.gz"):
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
        if shutil.which("man") is None:
            self.skipTest("man is not installed")
        page = os.path.join(self.prefix, "share/man/man1/musurvey.1.gz")
        result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                                capture_output=True, timeout=60,
                                env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr.decode(), "")

    def test_the_installed_program_starts(self):
        result = self.run_installed(["--version"])
        self.assertEqual(result.returncode, 0)
        self.assertRegex(result.stdout.decode(), r"^musurvey \d+\.\d+\.\d+\n$")

    def test_the_credits_screen_shows_the_installed_credits_file(self):
        credits = os.path.join(self.prefix, "share", "musurvey", "credits.txt")
        with open(credits, "rb") as original:
            lines = original.read().split(b"\n")
        first = next(i for i, line in enumerate(lines) if line and not line.startswith(b"#"))
        lines[first] = b"Installed credits of the test prefix."
        with open(credits, "wb") as changed:
            changed.write(b"\n".join(lines))
        result = self.run_installed([], SESSION)
        self.assertEqual(result.returncode, 0, result.stderr)
        last_screen = result.stdout.decode().split("\f")[-1]
        self.assertIn("Installed credits of the test prefix.", last_screen)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    unittest.main(argv=sys.argv[:1], verbosity=2)
