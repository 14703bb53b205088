"""Builds the Debian package of the build with cpack, holds it to lintian, installs it with
dpkg -i, runs the installed program (its version, and a scripted survey that shows the installed
credits and writes its report), edits the credits file in /etc and installs the package again
over it (the edit stays: a conffile), and purges the package again.

The installation is made in a private mount namespace whose /usr, /etc and /var are overlays on a
scratch file system: dpkg, its database and its triggers write there, and the machine's own
package database and files stay as they were (the test compares /var/lib/dpkg before and after).
So it runs also where musurvey is installed on the machine, and beside another run of itself.
Only the release build is packaged (the optimised build is the one that ships); installing needs
root.

Usage: package_test.py <path to musurvey>
"""

import gzip
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import unittest

import doc_text
import scripted

PROGRAM = None
CREDITS = "/etc/musurvey/credits.txt"

# Setup, one single-pass data set of two readings to disk, and the end.
SESSION = "\n".join(["KENNEDY", "2", "B", "1", "C:\\MUDATA", "", "09L", "DRY", "F", "", "S",
                     "60", "50", "X", "Y", "N", "D", "N"]) + "\n"

# Mounts a file system of its own on the scratch folder $1 and an overlay on it over each of
# /usr, /etc and /var, says "ready", and holds the namespace until its standard input closes.
SCRATCH_ROOT = """
mount -t tmpfs musurvey-package-test "$1" || exit 1
for folder in usr etc var; do
  mkdir "$1/$folder.upper" "$1/$folder.work" &&
    mount -t overlay overlay \\
      -o "lowerdir=/$folder,upperdir=$1/$folder.upper,workdir=$1/$folder.work" "/$folder" ||
    exit 1
done
echo ready
exec cat >/dev/null
"""


def build_type(build_directory):
    with open(os.path.join(build_directory, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("CMAKE_BUILD_TYPE:"):
                return line.strip().split("=", 1)[1]
    return ""


def tree_digest(top):
    """Every name under `top` with what it holds: a file's SHA-256, a link's target."""
    entries = {}
    for root, folders, files in os.walk(top):
        for name in folders + files:
            path = os.path.join(root, name)
            if os.path.islink(path):
                entries[path] = "-> " + os.readlink(path)
            elif os.path.isfile(path):
                with open(path, "rb") as f:
                    entries[path] = hashlib.sha256(f.read()).hexdigest()
            else:
                entries[path] = "folder" if os.path.isdir(path) else "other"
    return entries


class ScratchRoot:
    """A private mount namespace whose /usr, /etc and /var are overlays on a scratch tmpfs: what
    is written there is gone when the namespace ends. Commands run in it through nsenter."""

    def __init__(self, scratch):
        self.holder = subprocess.Popen(["unshare", "-m", "--propagation", "private", "sh", "-c",
                                        SCRATCH_ROOT, "sh", scratch],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, text=True)
        self.ready = self.holder.stdout.readline() == "ready\n"
        if not self.ready:
            self.problem = self.holder.stderr.read()
            self.end()

    def end(self):
        self.holder.stdin.close()
        self.holder.wait(timeout=30)
        self.holder.stdout.close()
        self.holder.stderr.close()

    def run(self, command, directory="/", timeout=300, **options):
        return subprocess.run(["nsenter", "-t", str(self.holder.pid), "-m", "--wd=" + directory,
                               "--"] + command, capture_output=True, timeout=timeout, **options)

    def read(self, path):
        result = self.run(["cat", path])
        if result.returncode != 0:
            raise AssertionError("%s: %s" % (path, result.stderr.decode()))
        return result.stdout

    def write(self, path, data):
        result = self.run(["sh", "-c", 'cat > "$1"', "sh", path], input=data)
        if result.returncode != 0:
            raise AssertionError("%s: %s" % (path, result.stderr.decode()))

    def exists(self, path):
        return self.run(["test", "-e", path]).returncode == 0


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
        machine_before = tree_digest("/var/lib/dpkg")
        with tempfile.TemporaryDirectory() as scratch:
            self.root = ScratchRoot(scratch)
            if not self.root.ready:
                self.skipTest("no private mount namespace with overlays here: " + self.root.problem)
            try:
                self.check_install_and_purge()
            finally:
                self.root.end()
        machine_after = tree_digest("/var/lib/dpkg")
        changed = sorted(path for path in machine_before.keys() | machine_after.keys()
                         if machine_before.get(path) != machine_after.get(path))
        self.assertEqual(changed, [], "the machine's package database was written")

    def check_install_and_purge(self):
        installed = self.dpkg("-i", self.package)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        try:
            self.check_installed_program()
            self.check_edited_credits_survive_a_reinstall()
        finally:
            removed = self.dpkg("--purge", "musurvey")
        self.assertEqual(removed.returncode, 0, removed.stdout + removed.stderr)
        self.assertEqual(self.installed_status(), "")
        self.assertFalse(self.root.exists("/usr/bin/musurvey"))
        self.assertFalse(self.root.exists(CREDITS))

    def dpkg(self, *arguments):
        result = self.root.run(["dpkg"] + list(arguments))
        result.stdout, result.stderr = result.stdout.decode(), result.stderr.decode()
        return result

    def installed_status(self):
        result = self.root.run(["dpkg-query", "-W", "-f=${Status}", "musurvey"])
        return result.stdout.decode() if result.returncode == 0 else ""

    def check_edited_credits_survive_a_reinstall(self):
        lines = self.root.read(CREDITS).split(b"\n")
        first = next(i for i, line in enumerate(lines) if line and not line.startswith(b"#"))
        lines[first] = b"Kennedy International, friction survey office"
        self.root.write(CREDITS, b"\n".join(lines))
        again = self.dpkg("-i", self.package)
        self.assertEqual(again.returncode, 0, again.stdout + again.stderr)
        self.assertEqual(self.root.read(CREDITS), b"\n".join(lines))
        self.assertIn("Kennedy International, friction survey office", self.installed_session())

    def check_installed_program(self):
        self.assertEqual(self.installed_status(), "install ok installed")
        version = self.root.run(["/usr/bin/musurvey", "--version"], timeout=30)
        self.assertEqual(version.returncode, 0, version.stderr)
        self.assertRegex(version.stdout.decode(),
                         r"^musurvey \d+\.\d+\.\d+\n.*The musurvey authors\nMIT ")
        page = gzip.decompress(self.root.read("/usr/share/man/man1/musurvey.1.gz"))
        self.assertIn(b"\n.TH MUSURVEY 1 ", page)
        first = next(line for line in self.root.read(CREDITS).decode("cp437").splitlines()
                     if line and not line.startswith("#"))
        self.assertIn(first, self.installed_session())

    def installed_session(self):
        """The last screen of a survey typed into the installed program; its report is checked."""
        with tempfile.TemporaryDirectory() as directory:
            # Started through PATH from a directory of its own, as an operator starts it.
            environment = dict(os.environ, PATH="/usr/bin:/bin")
            result = self.root.run(["musurvey"], directory, input=SESSION.encode(),
                                   env=environment)
            self.assertEqual(result.returncode, 0, result.stderr)
            reports = [name for name in os.listdir(os.path.join(directory, "MUDATA"))
                       if name.endswith(".09L")]
            self.assertEqual(len(reports), 1)
            return result.stdout.decode().split("\f")[-1]


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
