"""Follows the documents literally: the README's walkthrough "A survey, start to finish" typed
into the real program in a terminal (a pty of 80x25), key for key as its table shows the answers,
with the files and the report it promises; the example of "Scripted mode" run as it is written;
every fenced `sh` example of the README and doc/ run line by line in a scratch directory; and no
sentence of eight words or more standing twice in the README, doc/ or the manual page.

Usage: readme_test.py <path to musurvey>
"""

import datetime
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import doc_text  # noqa: E402
import scripted  # noqa: E402
from terminal_test import Session, airport_screen_shown  # noqa: E402

PROGRAM = None
ROW = re.compile(r"^ +\d+ - +\d+ ")
EXPECTED_STATUS = re.compile(r"#.*\bexit status (\d+)")


def section(text, title):
    start = text.index("\n## " + title + "\n")
    end = text.find("\n## ", start + 1)
    return text[start:] if end < 0 else text[start:end]


def typed_answers(walkthrough):
    """The answers of the table's "Typed" column in order: each `...` is one answer, the word
    RETURN an empty one."""
    answers = []
    rows = [line for line in walkthrough.splitlines() if line.startswith("| ")]
    for row in rows[1:]:  # after the heading row
        typed = row.split("|")[2]
        for match in re.finditer(r"`([^`]*)`|RETURN", typed):
            answers.append(match.group(1) if match.group(1) is not None else "")
    return answers


def code_blocks(text, language="[a-z]*"):
    return re.findall(r"```" + language + r"\n(.*?)```", text, re.S)


def fenced_blocks(text):
    """The fenced blocks of a Markdown text in order, each as (language, body): a block's body
    holds its lines with their line ends, and the language is "" for a block that names none."""
    blocks, language, body = [], None, []
    for line in text.splitlines(keepends=True):
        if line.startswith("```"):
            if language is None:
                language, body = line[3:].strip(), []
            else:
                blocks.append((language, "".join(body)))
                language = None
        elif language is not None:
            body.append(line)
    return blocks


def shell_lines(block):
    """The commands of an `sh` block, each with the status its comment names (else 0)."""
    commands = []
    for line in block.splitlines():
        command = line.split("  #")[0].strip()
        if command and not command.startswith("#"):
            expected = EXPECTED_STATUS.search(line)
            commands.append((command, int(expected.group(1)) if expected else 0))
    return commands


def program_on_path(directory):
    """A folder holding `musurvey`, the program under test, for PATH."""
    folder = os.path.join(directory, "bin")
    os.mkdir(folder)
    os.symlink(PROGRAM, os.path.join(folder, "musurvey"))
    return folder


class ReadmeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.readme = doc_text.read("README.md")
        cls.operator = doc_text.read(os.path.join("doc", "operator.md"))
        cls.formats = doc_text.read(os.path.join("doc", "file-formats.md"))

    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = self.directory.name
        self.session = None

    def tearDown(self):
        if self.session is not None:
            self.session.stop()
        self.directory.cleanup()

    def test_the_walkthrough_typed_as_shown(self):
        walkthrough = section(self.readme, "A survey, start to finish")
        devices_line = re.search(r"a `DEVICES` file with the line\s+`([^`]+)`", walkthrough)
        with open(os.path.join(self.path, "DEVICES"), "w") as f:
            f.write(devices_line.group(1) + "\n")
        answers = typed_answers(walkthrough)
        self.assertEqual(answers[:2], ["kennedy international", "2"])

        started = datetime.date.today()
        self.session = Session([PROGRAM], self.path)
        s = self.session
        s.wait_for(lambda: airport_screen_shown(s), "the airport name screen")
        s.type("".join(answer + "\r" for answer in answers))
        self.assertEqual(s.wait_for_end(seconds=60), 0, s.text())
        ended = datetime.date.today()

        # "the program ends; the last screen stays, and below it a line for each file saved and
        # each report printed", as the README shows them with its own directory and date.
        self.assertIn("DO YOU WANT TO EVALUATE ANOTHER DATA SET?", s.text())
        shown_lines = next(block for block in code_blocks(walkthrough)
                           if block.startswith("musurvey: ")).splitlines()
        day_shown = started.strftime("%m%d%y")
        expected_lines = [line.replace("/home/op/survey", os.path.realpath(self.path))
                          .replace("122226", day_shown) for line in shown_lines]
        bottom = [line.rstrip() for line in s.screen.display if line.strip()][-5:]
        self.assertEqual(bottom[-4:], expected_lines, s.text())
        self.assertIn("DO YOU WANT TO EVALUATE ANOTHER DATA SET?", "\n".join(
            line for line in s.screen.display[:-4]))

        # "HEADER is written with the seven settings lines", the letters in capitals.
        with open(os.path.join(self.path, "HEADER"), "rb") as f:
            header = f.read().decode("ascii")
        self.assertTrue(header.endswith("\r\n"))
        self.assertEqual(header.split("\r\n")[:-1], [
            "1", "KENNEDY INTERNATIONAL", "ML AVIATION MU-METER", " 2 ", "C:\\MUDATA", " 500 ",
            "1"])

        # The data directory, named with the start-up date, and the counter file's content.
        day = started.strftime("%m%d%y")
        data = os.path.join(self.path, "MUDATA")
        listed = re.search(r"holds the counter file `MMDDYY00\.`.*?here `([^`]+)` and CR LF\), "
                           r"the report `MMDDYY01\.09L` and beside it its survey file\s+"
                           r"`MMDDYY01\.09L\.csv`.*?and its document\s+`MMDDYY01\.09L\.pdf`",
                           walkthrough, re.S)
        self.assertIsNotNone(listed, "the README's sentence on the data directory")
        self.assertEqual(sorted(os.listdir(data)),
                         sorted([day + "00.", day + "01.09L", day + "01.09L.csv",
                                 day + "01.09L.pdf"]))
        with open(os.path.join(data, day + "00."), "rb") as f:
            self.assertEqual(f.read(), listed.group(1).encode() + b"\r\n")

        # The report: the README's text with the day's date, every line ended by CR LF and
        # each table row followed by a lone CR.
        shown = next(block for block in code_blocks(walkthrough) if "RUNWAY 09L" in block)
        with open(os.path.join(data, day + "01.09L"), "rb") as f:
            report = f.read().decode("ascii")
        dates = {started.strftime("%m-%d-%Y"), ended.strftime("%m-%d-%Y")}
        expected = {self.disk_bytes(shown, date) for date in dates}
        self.assertIn(report, expected)

        # The file formats show the walkthrough's survey file, with the day's date, and the first
        # command of the README evaluates it again: the report again byte for byte.
        surveys = section(self.formats, "Survey files")
        shown_survey = next(block for block in code_blocks(surveys)
                            if block.startswith("airport,"))
        with open(os.path.join(data, day + "01.09L.csv"), "rb") as f:
            survey = f.read().decode("utf-8")
        iso_dates = {started.isoformat(), ended.isoformat()}
        self.assertIn(survey, {shown_survey.replace("2026-12-22", date).replace("\n", "\r\n")
                               for date in iso_dates})
        commands = section(self.readme, "The commands")
        first = shell_lines(next(block for block in code_blocks(commands, "sh")
                                 if "musurvey evaluate" in block))[0][0]
        self.assertTrue(first.startswith("musurvey evaluate "), first)
        path = program_on_path(tempfile.mkdtemp(dir=self.path))
        again = subprocess.run(["bash", "-c", first], cwd=self.path, capture_output=True,
                               env=dict(os.environ, PATH=path + os.pathsep + os.environ["PATH"]),
                               timeout=30)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(again.stdout.decode("ascii"), report)

        # "on paper each row is followed by an empty line": the printer's bytes in printed.txt.
        with open(os.path.join(self.path, "printed.txt"), "rb") as f:
            printed = f.read().decode("ascii")
        self.assertTrue(printed.startswith("\r\n") and printed.endswith("\f\r\n"))
        printed_lines = printed.split("\r\n")
        shown_rows = [line for line in shown.splitlines() if ROW.match(line)]
        printed_rows = [i for i, line in enumerate(printed_lines) if ROW.match(line)]
        self.assertEqual([printed_lines[i] for i in printed_rows], shown_rows)
        for i in printed_rows:
            self.assertEqual(printed_lines[i + 1], "")
        # "the report goes to the printer, then to disk"
        self.assertLessEqual(os.stat(os.path.join(self.path, "printed.txt")).st_mtime_ns,
                             os.stat(os.path.join(data, day + "01.09L")).st_mtime_ns)

    def test_the_destination_screen_shown_is_the_walkthroughs(self):
        """The rows the README shows above the destination question, from the walkthrough's
        answers in scripted mode (where letters are taken as given: in capitals)."""
        walkthrough = section(self.readme, "A survey, start to finish")
        shown = next(block for block in code_blocks(walkthrough)
                     if "IMMEDIATE ACTION" in block).rstrip("\n").split("\n")
        with open(os.path.join(self.path, "DEVICES"), "w") as f:
            f.write("LPT1: printed.txt\n")
        answers = [answer.upper() for answer in typed_answers(walkthrough)]
        status, screens, _ = scripted.run(PROGRAM, self.path, scripted.lines(answers))
        self.assertEqual(status, 0)
        destination = next(screen for screen in screens.split("\f") if "SEND DATA TO:" in screen)
        rows = destination.split("\n")[1:]  # after the cursor's line
        self.assertEqual(rows[1:1 + len(shown)], shown)

    def test_the_walkthrough_started_as_shown(self):
        """The walkthrough's own start, its shell block typed as it stands: an empty directory
        made, the DEVICES file written, and the checkout's dev.sh run from there. The checkout
        is a stand-in holding the real dev.sh and the program under test as its release build,
        with a cmake and a dpkg-query on PATH that find nothing to do."""
        walkthrough = section(self.readme, "A survey, start to finish")
        start = code_blocks(walkthrough, "shell")[0]
        self.assertIn("bash PATH/TO/CHECKOUT/scripts/dev.sh run", start)
        checkout = os.path.join(self.path, "checkout")
        os.makedirs(os.path.join(checkout, "scripts"))
        shutil.copy(os.path.join(doc_text.CHECKOUT, "scripts", "dev.sh"),
                    os.path.join(checkout, "scripts"))
        os.makedirs(os.path.join(checkout, "build", "release"))
        os.symlink(PROGRAM, os.path.join(checkout, "build", "release", "musurvey"))
        tools = os.path.join(self.path, "tools")
        os.mkdir(tools)
        for name, body in (("cmake", "exit 0"), ("dpkg-query", "printf 'install ok installed'")):
            with open(os.path.join(tools, name), "w") as f:
                f.write("#!/bin/sh\n%s\n" % body)
            os.chmod(os.path.join(tools, name), 0o755)
        home = os.path.join(self.path, "home")
        os.mkdir(home)
        elsewhere = os.path.join(self.path, "elsewhere")  # where the shell starts
        os.mkdir(elsewhere)
        script = start.replace("PATH/TO/CHECKOUT", checkout)

        self.session = Session(["env", "HOME=" + home,
                                "PATH=" + tools + os.pathsep + os.environ["PATH"],
                                "bash", "-e", "-c", script], elsewhere)
        s = self.session
        s.wait_for(lambda: airport_screen_shown(s), "the airport name screen")
        s.type("".join(answer + "\r" for answer in typed_answers(walkthrough)))
        self.assertEqual(s.wait_for_end(seconds=60), 0, s.text())

        survey = os.path.join(home, "survey")
        self.assertEqual(os.listdir(home), ["survey"])
        self.assertEqual(sorted(os.listdir(survey)), ["DEVICES", "HEADER", "MUDATA", "printed.txt"])
        self.assertEqual(len([n for n in os.listdir(os.path.join(survey, "MUDATA"))
                              if n.endswith(".09L")]), 1)
        self.assertEqual(os.listdir(elsewhere), [])
        self.assertEqual(sorted(os.listdir(checkout)), ["build", "scripts"])

    @staticmethod
    def disk_bytes(shown, date):
        lines = shown.splitlines()
        lines[0] = re.sub(r"\d\d-\d\d-\d{4}", date, lines[0])
        return "".join(line + "\r\n" + ("\r" if ROW.match(line) else "") for line in lines)

    def test_the_scripted_example_as_written(self):
        scripted = section(self.operator, "Scripted mode")
        example = next(block for block in code_blocks(scripted, "sh") if "musurvey" in block)
        commands = [command for command, _ in shell_lines(example)]
        path = program_on_path(self.path)
        run = subprocess.run(["bash", "-c", commands[0]], cwd=self.path, capture_output=True,
                             env=dict(os.environ, PATH=path + os.pathsep + os.environ["PATH"]),
                             timeout=30)
        # "exit status 3: the input ends early", with the message the README quotes.
        self.assertEqual(run.returncode, 3)
        message = re.search(r"the message `([^`]+)`", scripted).group(1)
        self.assertEqual(run.stderr.decode(), message + "\n")
        last = subprocess.run(["bash", "-c", commands[1]], cwd=self.path, capture_output=True,
                              timeout=30)
        screen = last.stdout.decode()
        self.assertEqual(screen.count("\f"), 1)
        self.assertIn("ENTER THE NUMBER OF THE FRICTION MEASURING DEVICE USED.", screen)


class HistoryExampleTest(unittest.TestCase):
    """The README's history example: the output of its first command, as the README shows it
    below the commands, byte for byte (as the walkthrough's report is compared)."""

    maxDiff = None

    def test_the_first_history_command_prints_the_block_the_readme_shows(self):
        blocks = fenced_blocks(section(doc_text.read("README.md"), "A runway's history"))
        commands = next(i for i, (language, _) in enumerate(blocks) if language == "sh")
        command, status = shell_lines(blocks[commands][1])[0]
        shown = next(body for language, body in blocks[commands + 1:] if language == "")
        self.assertTrue(command.startswith("musurvey history "), command)
        run = subprocess.run([PROGRAM] + shlex.split(command)[1:], cwd=doc_text.CHECKOUT,
                             capture_output=True, timeout=60)
        self.assertEqual(run.returncode, status, run.stderr.decode(errors="replace"))
        self.assertEqual(run.stderr.decode(errors="replace"), "")
        self.assertEqual(run.stdout.decode(), shown)


class ShellExamplesTest(unittest.TestCase):
    """Every `sh` block of the README and doc/, line by line, as a reader would type it: in a
    directory like the walkthrough's (its survey file in MUDATA, named with the day's date) that
    also holds a copy of doc/, with the program on PATH."""

    def scratch_directory(self):
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        shutil.copytree(os.path.join(doc_text.CHECKOUT, "doc"), os.path.join(directory.name, "doc"))
        data = os.path.join(directory.name, "MUDATA")
        os.mkdir(data)
        today = datetime.date.today()
        with open(os.path.join(doc_text.CHECKOUT, "doc", "example-survey.csv"), "rb") as f:
            survey = f.read().replace(b"2026-12-22", today.isoformat().encode())
        with open(os.path.join(data, today.strftime("%m%d%y") + "01.09L.csv"), "wb") as f:
            f.write(survey)
        return directory.name

    def test_every_sh_example_runs_as_written(self):
        examples = [(name, block) for name in doc_text.documents() if name.endswith(".md")
                    for block in code_blocks(doc_text.read(name), "sh")]
        self.assertTrue(examples, "no sh example found")
        for name, block in examples:
            directory = self.scratch_directory()
            env = dict(os.environ, PATH=program_on_path(directory) + os.pathsep
                       + os.environ["PATH"])
            for command, expected in shell_lines(block):
                with self.subTest(document=name, command=command):
                    run = subprocess.run(["bash", "-c", command], cwd=directory, env=env,
                                         capture_output=True, timeout=60)
                    self.assertEqual(run.returncode, expected, run.stderr.decode(errors="replace"))


class CheckoutCommandsTest(unittest.TestCase):
    """The `shell` blocks build, install or change the checkout and are not run; what they name
    must still be there: the scripts, the presets and the package of this version."""

    def test_the_checkout_commands_name_what_the_checkout_has(self):
        with open(os.path.join(doc_text.CHECKOUT, "CMakePresets.json")) as f:
            listed = json.load(f)
        presets = {preset["name"] for kind in ("configurePresets", "buildPresets", "testPresets")
                   for preset in listed.get(kind, [])}
        with open(os.path.join(doc_text.CHECKOUT, "CMakeLists.txt")) as f:
            version = re.search(r"project\(musurvey VERSION (\S+)", f.read()).group(1)
        blocks = [(name, block) for name in doc_text.documents() if name.endswith(".md")
                  for block in code_blocks(doc_text.read(name), "shell")]
        self.assertTrue(blocks)
        for name, block in blocks:
            for command, _ in shell_lines(block):
                with self.subTest(document=name, command=command):
                    for script in re.findall(r"\bscripts/[\w./-]+", command):
                        self.assertTrue(os.path.isfile(os.path.join(doc_text.CHECKOUT, script)))
                    for preset in re.findall(r"--preset (\w+)", command):
                        self.assertIn(preset, presets)
                    for package_version in re.findall(r"musurvey_([\d.]+)_amd64\.deb", command):
                        self.assertEqual(package_version, version)


class DocumentLinksTest(unittest.TestCase):
    def test_every_link_reaches_a_file_and_its_heading(self):
        broken = []
        for name in doc_text.documents():
            if not name.endswith(".md"):
                continue
            for target in re.findall(r"\]\(([^)\s]+)\)", doc_text.read(name)):
                path, _, anchor = target.partition("#")
                linked = os.path.normpath(os.path.join(os.path.dirname(name), path)) if path else name
                if not os.path.exists(os.path.join(doc_text.CHECKOUT, linked)):
                    broken.append("%s: %s: no such file" % (name, target))
                elif anchor and linked.endswith(".md") and anchor not in doc_text.anchors(linked):
                    broken.append("%s: %s: no such heading" % (name, target))
        self.assertEqual(broken, [], "\n".join(broken))


class RepeatedSentencesTest(unittest.TestCase):
    def test_no_sentence_of_eight_words_stands_twice(self):
        first_place = {}
        repeated = []
        for name in doc_text.documents():
            for line, sentence in doc_text.sentences(name):
                words = doc_text.words(sentence)
                if len(words) < 8:
                    continue
                if words in first_place:
                    repeated.append('"%s" stands in %s:%d and in %s:%d'
                                    % ((sentence,) + first_place[words] + (name, line)))
                else:
                    first_place[words] = (name, line)
        self.assertEqual(repeated, [], "\n".join(repeated))


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
