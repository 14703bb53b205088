"""Runs musurvey in a real terminal: a pty of 80x25 read through the pyte terminal emulator.

Usage: terminal_test.py <path to musurvey>
"""

import os
import shlex
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import pexpect
import pyte

import scripted

PROGRAM = None
ROWS, COLUMNS = 25, 80
AIRPORT_QUESTION = "ENTER THE AIRPORT NAME."


class FullScreen(pyte.Screen):
    """pyte 0.8 blanks only the cells of a line that were written before when it erases the
    display; a real terminal (and curses relies on it) blanks every cell in the current colours."""

    def erase_in_display(self, how=0, *args, **kwargs):
        rows = {0: range(self.cursor.y + 1, self.lines), 1: range(self.cursor.y)}.get(
            how, range(self.lines))
        self.dirty.update(rows)
        for y in rows:
            for x in range(self.columns):
                self.buffer[y][x] = self.cursor.attrs
        if how in (0, 1):
            self.erase_in_line(how)


class Session:
    """One program run in a pty, with the emulated screen kept up to date."""

    def __init__(self, command, directory):
        # In an asan build the sanitizer's own SIGSEGV handler would end the program with status 1
        # before the program's handler restores the terminal: the program's is what is tested.
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   ASAN_OPTIONS="handle_segv=0")
        self.screen = FullScreen(COLUMNS, ROWS)
        self.stream = pyte.ByteStream(self.screen)
        self.output = b""
        self.child = pexpect.spawn(command[0], command[1:], cwd=directory, env=env,
                                   dimensions=(ROWS, COLUMNS))

    def pump(self, seconds=0.05):
        deadline = time.monotonic() + seconds
        while True:
            try:
                data = self.child.read_nonblocking(65536, timeout=0.02)
                self.output += data
                self.stream.feed(data)
            except pexpect.TIMEOUT:
                pass
            except pexpect.EOF:
                return
            if time.monotonic() >= deadline:
                return

    def wait_for(self, condition, what, seconds=15):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pump()
            if condition():
                return
        raise AssertionError("timed out waiting for %s; screen:\n%s" % (what, self.text()))

    def row(self, number):
        return self.screen.display[number - 1]

    def text(self):
        return "\n".join("%2d|%s" % (n + 1, line) for n, line in enumerate(self.screen.display))

    def type(self, keys):
        self.child.send(keys)

    def resize(self, rows, columns):
        self.screen.resize(rows, columns)
        self.child.setwinsize(rows, columns)

    def wait_for_end(self, seconds=15):
        deadline = time.monotonic() + seconds
        while self.child.isalive() and time.monotonic() < deadline:
            self.pump()
        self.pump(0.2)
        self.child.close()
        return self.child.exitstatus

    def stop(self):
        if self.child.isalive():
            self.child.kill(signal.SIGKILL)
        self.child.close(force=True)


def airport_screen_shown(session):
    return session.row(15)[19:19 + len(AIRPORT_QUESTION)] == AIRPORT_QUESTION


class TerminalTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.sessions = []

    def tearDown(self):
        for session in self.sessions:
            session.stop()
        self.directory.cleanup()

    def start(self, command):
        session = Session(command, self.directory.name)
        self.sessions.append(session)
        session.wait_for(lambda: airport_screen_shown(session), "the airport name screen")
        return session

    def start_program(self):
        return self.start([PROGRAM])

    def start_in_shell(self):
        """The program under a shell that afterwards shows its exit status and the tty modes."""
        script = '"$0"; echo "status=$?"; stty -a'
        # bash, unlike dash, outlives a Ctrl-C that the program handles.
        return self.start(["/bin/bash", "-c", script, PROGRAM])

    def assert_modes_restored(self, session):
        shown = " ".join(session.screen.display)  # where stty -a wrote the modes
        for mode in ("icanon", "echo", "isig", "icrnl", "opost"):
            self.assertRegex(shown, r"(^|\s)%s(\s|$)" % mode, "tty mode %s not restored" % mode)
        self.assertRegex(shown, r"quit = \^\\;", "the quit character not restored")

    def test_first_screen_layout_and_colours(self):
        session = self.start_program()
        self.assertEqual(session.row(15), " " * 19 + AIRPORT_QUESTION + " " * 38)
        for number in range(1, ROWS + 1):
            if number != 15:
                self.assertEqual(session.row(number).strip(), "", "row %d" % number)
        # The answer is typed at row 17, column 10.
        self.assertEqual((session.screen.cursor.y + 1, session.screen.cursor.x + 1), (17, 10))
        # Every cell of the 80x25 screen, row 25 included, is light grey on blue.
        for y in range(ROWS):
            for x in range(COLUMNS):
                cell = session.screen.buffer[y][x]
                self.assertEqual((cell.fg, cell.bg, cell.bold), ("white", "blue", False),
                                 "row %d column %d" % (y + 1, x + 1))

    def test_letters_arrive_with_their_case_swapped(self):
        session = self.start_program()
        session.type("runway Yes 9,")
        expected = " " * 9 + "RUNWAY yES 9,"
        session.wait_for(lambda: session.row(17).rstrip() == expected, "the typed answer")
        self.assertEqual((session.screen.cursor.y + 1, session.screen.cursor.x + 1),
                         (17, 10 + 13))
        cell = session.screen.buffer[16][9]
        self.assertEqual((cell.fg, cell.bg), ("white", "blue"))
        # Backspace (both codes) removes, arrows and function keys (known to curses or not) are
        # ignored, a character without a code page 437 form is dropped, one with it is shown.
        session.type("\x7f\x08" + "\x1bOD\x1b[D\x1bOP\x1b[1;5C\x1b[15~" + "\u4e2d"
                     + "\u00e9\u2591")
        expected = " " * 9 + "RUNWAY yES \u00e9\u2591"
        session.wait_for(lambda: session.row(17).rstrip() == expected, "the edited answer")
        self.assertEqual(session.row(25).strip(), "")

    def test_control_bytes_show_as_glyphs_and_are_never_typed(self):
        # A HEADER cut short after an airport name that holds the bytes 27 (escape), 1 and 7
        # (bell): the setup screens offer the name as the current one.
        with open(os.path.join(self.directory.name, "HEADER"), "wb") as header:
            header.write(b"1\r\n\x1b[2J\x01\x07\x1b[H\r\n")
        session = self.start_program()
        # The screen shows the glyphs, and no control sequence clears it or moves the cursor.
        expected = " " * 9 + "AIRPORT:  \u2190[2J\u263a\u2022\u2190[H"
        session.wait_for(lambda: session.row(13).rstrip() == expected, "the glyphs")
        # Typed as characters, the same glyphs (and those of a line end and DEL) are ignored
        # like control keys; the letters arrive as capitals.
        session.type("\u2190[2j\u263a\u2022\u25d9\u266a\u2302\u2190[h")
        session.wait_for(lambda: session.row(17).rstrip() == " " * 9 + "[2J[H", "the answer")
        self.assertTrue(airport_screen_shown(session))
        self.assertEqual((session.screen.cursor.y + 1, session.screen.cursor.x + 1), (17, 15))

    def test_a_small_terminal_shows_a_notice_until_it_is_resized(self):
        session = self.start_program()
        session.type("ab")
        session.wait_for(lambda: session.row(17).rstrip() == " " * 9 + "AB", "the answer")
        session.resize(20, 60)
        session.wait_for(lambda: "at least 80 columns" in "".join(session.screen.display),
                         "the size notice")
        self.assertNotIn(AIRPORT_QUESTION, "".join(session.screen.display))
        session.type("zz")  # typed while nothing can be seen: ignored
        session.pump(0.3)
        session.resize(ROWS, COLUMNS)
        session.wait_for(lambda: airport_screen_shown(session), "the redrawn screen")
        self.assertEqual(session.row(17).rstrip(), " " * 9 + "AB")
        self.assertEqual(session.row(25).strip(), "")
        self.assertEqual(session.screen.buffer[0][0].bg, "blue")

    def test_ctrl_backslash_ends_nothing(self):
        # The quit character is off while the program runs (it ended the program with a core
        # dump and the terminal left as it was), and the key is ignored like other control keys.
        session = self.start_in_shell()
        session.type("ab\x1cc")
        session.wait_for(lambda: session.row(17).strip() == "ABC", "the answer")
        session.pump(0.3)
        self.assertTrue(session.child.isalive())
        self.assertFalse(any(line.startswith("status=") for line in session.screen.display))
        session.type("\x03")
        session.wait_for(
            lambda: any(line.startswith("status=") for line in session.screen.display),
            "the shell after the program")
        self.assertEqual(session.wait_for_end(), 0)
        self.assert_modes_restored(session)

    def test_signals_restore_the_terminal(self):
        # Every signal that ends the program restores the terminal first: those that end a
        # program are noticed and end it with 128 + the signal, those of a fault (SIGSEGV,
        # SIGABRT) put the modes and attributes back and end it as the signal does. SIGQUIT,
        # SIGUSR1 and SIGALRM once left the terminal without echo and in blue.
        cases = [("Ctrl-C", signal.SIGINT), ("SIGTERM", signal.SIGTERM),
                 ("SIGHUP", signal.SIGHUP), ("SIGQUIT", signal.SIGQUIT),
                 ("SIGUSR1", signal.SIGUSR1), ("SIGUSR2", signal.SIGUSR2),
                 ("SIGALRM", signal.SIGALRM), ("SIGVTALRM", signal.SIGVTALRM),
                 ("SIGRTMIN+3", signal.SIGRTMIN + 3), ("SIGSEGV", signal.SIGSEGV),
                 ("SIGABRT", signal.SIGABRT)]
        for name, number in cases:
            with self.subTest(name):
                session = self.start_in_shell()
                session.type("abc")
                session.wait_for(lambda: session.row(17).strip() == "ABC", "the answer")
                if number == signal.SIGINT:
                    session.type("\x03")
                else:
                    os.kill(program_pid(session.child.pid), number)
                session.wait_for(
                    lambda: any(line.startswith("status=") for line in session.screen.display),
                    "the shell after the program")
                status_line = next(line for line in session.screen.display
                                   if line.startswith("status="))
                expected = {"status=%d" % (128 + number)}
                if number in (signal.SIGSEGV, signal.SIGABRT) and b"Sanitizer" in session.output:
                    # A sanitizer's own handler takes the fault after the restore, and reports it.
                    expected.add("status=1")
                self.assertIn(status_line.strip(), expected)
                self.assertEqual(session.wait_for_end(), 0)
                self.assert_modes_restored(session)
                # The shell's lines are in the terminal's own colours, not the program's blue.
                row = next(y for y, line in enumerate(session.screen.display)
                           if line.startswith("status="))
                self.assertEqual(session.screen.buffer[row][0].bg, "default")
                # The terminal is not left on (or switched back from) an alternate screen, so
                # what the program showed last stays above the shell's lines.
                self.assertLessEqual(session.output.rfind(b"\x1b[?1049h"),
                                     session.output.rfind(b"\x1b[?1049l"))
                self.assertNotIn(b"\x1b[?1049l", session.output[session.output.find(b"ENTER"):])


class Tmux:
    """A tmux server of the test's own (its socket in a temporary folder), ended by its process id."""

    def __init__(self, folder):
        self.socket = os.path.join(folder, "tmux.socket")
        self.pid = None

    def run(self, *arguments):
        return subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *arguments],
                              check=True, capture_output=True, text=True).stdout

    def start(self, command, directory, columns, rows):
        self.run("new-session", "-d", "-c", directory, "-x", str(columns), "-y", str(rows),
                 command)
        self.pid = int(self.run("display-message", "-p", "#{pid}").strip())

    def lines(self):
        return self.run("capture-pane", "-p").split("\n")

    def cursor(self):
        row, column = self.run("display-message", "-p", "#{cursor_y},#{cursor_x}").split(",")
        return int(row) + 1, int(column) + 1

    def resize(self, columns, rows):
        self.run("resize-window", "-x", str(columns), "-y", str(rows))

    def wait_for(self, condition, what, seconds=15):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition(self.lines()):
                return
            time.sleep(0.05)
        raise AssertionError("timed out waiting for %s; pane:\n%s" % (what, "\n".join(self.lines())))

    def stop(self):
        if self.pid is not None:
            os.kill(self.pid, signal.SIGTERM)
            self.pid = None


def airport_question_at_row_15(lines):
    return len(lines) >= 15 and lines[14][19:19 + len(AIRPORT_QUESTION)] == AIRPORT_QUESTION


class TmuxTest(unittest.TestCase):
    """Under tmux and screen, which cannot clear the screen in a colour (no bce), the screen is
    cleared by writing blanks: the shell's text must not stay behind the program's, neither at
    the start (after leaving the alternate screen) nor after a resize (when tmux brings back lines
    of its history)."""

    TERMINAL_TYPES = ("screen", "screen-256color", "tmux-256color", "xterm-256color", "linux")
    SHELL_TEXT = "SHELL TEXT"

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def assert_only_the_airport_screen(self, tmux):
        lines = tmux.lines()
        self.assertFalse([line for line in lines if self.SHELL_TEXT in line], "\n".join(lines))
        self.assertFalse([line for line in lines if "at least 80 columns" in line])
        for number, line in enumerate(lines[:25], start=1):
            if number != 15:
                self.assertEqual(line.strip(), "", "row %d" % number)
        self.assertEqual(tmux.cursor(), (17, 10))

    def test_first_screen_and_a_resize_are_clean_under_every_common_terminal_type(self):
        for terminal_type in self.TERMINAL_TYPES:
            with self.subTest(terminal_type):
                directory = tempfile.mkdtemp(dir=self.folder.name)
                # Forty lines of the shell's text: fifteen of them go into tmux's history.
                command = ("for n in $(seq 1 40); do echo '%s' $n; done; "
                           "exec env TERM=%s LANG=C.UTF-8 LC_ALL=C.UTF-8 %s"
                           % (self.SHELL_TEXT, terminal_type, shlex.quote(PROGRAM)))
                tmux = Tmux(directory)
                try:
                    tmux.start(command, directory, COLUMNS, ROWS)
                    tmux.wait_for(airport_question_at_row_15, "the airport name screen")
                    self.assert_only_the_airport_screen(tmux)
                    tmux.resize(60, 20)
                    tmux.wait_for(lambda lines: "at least 80 columns" in " ".join(lines),
                                  "the size notice")
                    # Larger than 80x25: tmux brings lines of its history back above.
                    tmux.resize(100, 30)
                    tmux.wait_for(airport_question_at_row_15, "the redrawn screen")
                    tmux.wait_for(lambda lines: not any(self.SHELL_TEXT in line for line in lines)
                                  and not any("at least" in line for line in lines),
                                  "a clean redrawn screen", seconds=2)
                    self.assert_only_the_airport_screen(tmux)
                finally:
                    tmux.stop()


def program_pid(shell_pid):
    """The program started by the shell: the shell's only child."""
    with open("/proc/%d/task/%d/children" % (shell_pid, shell_pid)) as children:
        pids = children.read().split()
    if len(pids) != 1:
        raise AssertionError("expected one child of the shell, found %r" % pids)
    return int(pids[0])


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
