"""Builds the Debian package of the build with cpack, holds it to lintian, installs it into this
machine with dpkg -i, runs the installed program (its version, and a scripted survey that shows
the installed credits and writes its report), edits the credits file in /etc and installs the
package again over it (the edit stays: a conffile), and purges the package again.

Only the release build is packaged (the optimised build is the one that ships); installing needs
root and is left out where musurvey was installed before the test (that installation is not the
test's to replace or remove). Test runs on one machine take their turns at dpkg through a lock.

Usage: package_test.py <path to musurvey>
"""

import fcntl
import gzip
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

import doc_text
import scripted

PROGRAM = None
LOCK = os.path.join(tempfile.gettempdir(), "musurvey-package-test.lock")
CREDITS = "/etc/musurvey/credits.txt"

# Setup, one single-pass data set of two readings to disk, and the end.
SESSION = "\n".join(["KENNEDY", "2", "B", "1", "C:\\MUDATA", "", "09L", "DRY", "F", "", "S",
                     "60", "50", "X", "Y", "N", "D", "N"]) + "\n"


def build_type(build_directory):
    with open(os.path.join(build_directory, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_BUILD_TYPE:"):
                return line.strip().split("=", 1)[1]
    return ""


def installed_status():
    result = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "musurvey"],
                            capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else ""


def dpkg(*arguments):
    """dpkg, waited for while another program holds its lock."""
    deadline = time.monotonic() + 300
    while True:
        result = subprocess.run(["dpkg"] + list(arguments), capture_output=True, text=True,
                                timeout=300)
        locked = "lock" in result.stderr and result.returncode != 0
        if not locked or time.monotonic() > deadline:
            return result
        time.sleep(1)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.build = os.path.dirname(PROGRAM)
        if build_type(cls.build) != "Release":
            raise unittest.SkipTest("only the release build is packaged")
        cls.output = tempfile.TemporaryDirectory()
        result = subprocess.run(["cpack", "-G", "DEB", "--config",
                                 os.path.join(cls.build, "CPackConfig.cmake"),
                                 "-B", cls.output.name], capture_output=True, text=True,
                                timeout=300)
        if result.returncode != 0:
            cls.output.cleanup()
            raise AssertionError("cpack failed:\n%s%s" % (result.stdout, result.stderr))
        packages = [name for name in os.listdir(cls.output.name) if name.endswith(".deb")]
        if len(packages) != 1:
            cls.output.cleanup()
            raise AssertionError("cpack made %r" % packages)
        cls.package = os.path.join(cls.output.name, packages[0])

    @classmethod
    def tearDownClass(cls):
        cls.output.cleanup()

    def field(self, name):
        result = subprocess.run(["dpkg-deb", "-f", self.package, name], capture_output=True,
                                text=True, check=True)
        return result.stdout.strip()

    def test_lintian_finds_no_error_and_no_warning(self):
        result = subprocess.run(["lintian", "--info", self.package], capture_output=True,
                                text=True, timeout=300)
        tags = [line for line in result.stdout.splitlines() if re.match(r"^[EW]: ", line)]
        self.assertEqual(tags, [], result.stdout)
        self.assertNotIn("E:", result.stderr)

    def test_the_control_fields(self):
        maintainer = self.field("Maintainer")
        self.assertRegex(maintainer, r"^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$")
        self.assertNotIn("localhost", maintainer)
        description = self.field("Description").splitlines()
        self.assertLess(max(len(line) for line in description), 80)
        self.assertGreater(len(description), 3)
        depends = [d.split()[0] for d in self.field("Depends").split(", ")]
        # From the binary (dpkg-shlibdeps): the C and C++ runtimes, ncurses and cairo; the fonts
        # that the documents are drawn in by name.
        for package in ("libc6", "libstdc++6", "libncursesw6", "libcairo2", "fonts-dejavu-core"):
            self.assertIn(package, depends)

    def test_the_files_of_the_package(self):
        listing = subprocess.run(["dpkg-deb", "-c", self.package], capture_output=True,
                                 text=True, check=True).stdout
        files = {line.split()[-1].lstrip(".") for line in listing.splitlines()}
        architecture = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"],
                                      capture_output=True, text=True, check=True).stdout.strip()
        module = "/usr/lib/%s/musurvey/musurvey-documents.so" % architecture
        for path in ("/usr/bin/musurvey", module, CREDITS, "/usr/share/musurvey/credits.txt",
                     "/usr/share/man/man1/musurvey.1.gz", "/usr/share/doc/musurvey/copyright",
                     "/usr/share/doc/musurvey/changelog.gz", "/usr/share/doc/musurvey/README.md",
                     "/usr/share/doc/musurvey/doc/file-formats.md",
                     "/usr/share/doc/musurvey/doc/operator.md",
                     "/usr/share/doc/musurvey/examples/example-survey.csv"):
            self.assertIn(path, files)
        conffiles = subprocess.run(["dpkg-deb", "-I", self.package, "conffiles"],
                                   capture_output=True, text=True, check=True).stdout
        self.assertEqual(conffiles.split(), [CREDITS])

    def test_the_copyright_file_states_the_mit_licence(self):
        with open(os.path.join(doc_text.CHECKOUT, "packaging", "copyright")) as f:
            copyright_file = f.read()
        with open(os.path.join(doc_text.CHECKOUT, "LICENSE")) as f:
            licence = f.read()
        self.assertIn("\nCopyright: 2026 The musurvey authors\n", copyright_file)
        self.assertIn("Copyright (c) 2026 The musurvey authors", licence)
        # The licence text of the copyright file is that of LICENSE, line for line.
        body = licence[licence.index("Permission is hereby granted"):].splitlines()
        in_copyright = [line[1:] if line != " ." else ""
                        for line in copyright_file[copyright_file.index(
                            " Permission is hereby granted"):].splitlines()]
        self.assertEqual(in_copyright, body)

    def test_installed_it_runs_and_is_removed_again(self):
        if os.geteuid() != 0:
            self.skipTest("installing a package needs root")
        with open(LOCK, "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if installed_status():
                self.skipTest("musurvey is installed on this machine already: %s"
                              % installed_status())
            installed = dpkg("-i", self.package)
            self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
            try:
                self.check_installed_program()
                self.check_edited_credits_survive_a_reinstall()
            finally:
                removed = dpkg("--purge", "musurvey")
            self.assertEqual(removed.returncode, 0, removed.stdout + removed.stderr)
            self.assertEqual(installed_status(), "")
            self.assertFalse(os.path.exists("/usr/bin/musurvey"))
            self.assertFalse(os.path.exists(CREDITS))

    def check_edited_credits_survive_a_reinstall(self):
        with open(CREDITS, "rb") as credits:
            lines = credits.read().split(b"\n")
        first = next(i for i, line in enumerate(lines) if line and not line.startswith(b"#"))
        lines[first] = b"Kennedy International, friction survey office"
        with open(CREDITS, "wb") as credits:
            credits.write(b"\n".join(lines))
        again = dpkg("-i", self.package)
        self.assertEqual(again.returncode, 0, again.stdout + again.stderr)
        with open(CREDITS, "rb") as credits:
            self.assertEqual(credits.read(), b"\n".join(lines))
        self.assertIn("Kennedy International, friction survey office", self.installed_session())

    def check_installed_program(self):
        self.assertEqual(installed_status(), "install ok installed")
        version = subprocess.run(["/usr/bin/musurvey", "--version"], capture_output=True,
                                 text=True, timeout=30)
        self.assertEqual(version.returncode, 0, version.stderr)
        self.assertRegex(version.stdout, r"^musurvey \d+\.\d+\.\d+\n.*The musurvey authors\nMIT ")
        with gzip.open("/usr/share/man/man1/musurvey.1.gz", "rb") as page:
            self.assertIn(b"\n.TH MUSURVEY 1 ", page.read())
        with open(CREDITS, "rb") as credits:
            first = next(line for line in credits.read().decode("cp437").splitlines()
                         if line and not line.startswith("#"))
        self.assertIn(first, self.installed_session())

    def installed_session(self):
        """The last screen of a survey typed into the installed program; its report is checked."""
        with tempfile.TemporaryDirectory() as directory:
            # Started through PATH from a directory of its own, as an operator starts it.
            environment = dict(os.environ, PATH="/usr/bin:/bin")
            result = subprocess.run(["musurvey"], cwd=directory, input=SESSION.encode(),
                                    capture_output=True, timeout=60, env=environment)
            self.assertEqual(result.returncode, 0, result.stderr)
            reports = [name for name in os.listdir(os.path.join(directory, "MUDATA"))
                       if name.endswith(".09L")]
            self.assertEqual(len(reports), 1)
            return result.stdout.decode().split("\f")[-1]


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
