"""Counts the bytes musurvey sends to a real terminal (a pty of 80x25, TERM=xterm-256color): for
one typed key echoed on the airport name screen, and for a full change from one screen to the next.

Usage: terminal_bytes.py <path to musurvey> [--keys N]
"""

import argparse
import fcntl
import os
import pty
import select
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLUMNS = 25, 80
QUIET = 0.25  # seconds without output after which the screen counts as drawn


class Terminal:
    def __init__(self, program, directory):
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.child = subprocess.Popen([program], cwd=directory, stdin=slave, stdout=slave,
                                      stderr=slave, env=env, start_new_session=True)
        os.close(slave)

    def settle(self, seconds=10):
        """Reads until the program has been quiet for a while; returns the bytes it sent."""
        received = b""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.master], [], [], QUIET)
            if not ready:
                if received:
                    return received
                continue
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                return received
            if not chunk:
                return received
            received += chunk
        return received

    def send(self, keys):
        os.write(self.master, keys)
        return self.settle()

    def close(self):
        self.child.kill()
        self.child.wait()
        os.close(self.master)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--keys", type=int, default=20, help="keys typed and counted")
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as directory:
        terminal = Terminal(os.path.abspath(options.program), directory)
        try:
            first = terminal.settle()
            if b"ENTER THE AIRPORT NAME." not in first:
                sys.exit("the airport name screen did not appear")
            keys = [len(terminal.send(b"K")) for _ in range(options.keys)]
            backspace = len(terminal.send(b"\x7f"))
            change = terminal.send(b"\r")
            if b"DEVICE" not in change:
                sys.exit("RETURN did not lead to the device screen")
        finally:
            terminal.close()
    print("first screen (start-up, full draw): %d bytes" % len(first))
    print("one typed key on the airport name screen: median %d bytes, max %d bytes (%d keys)"
          % (statistics.median(keys), max(keys), len(keys)))
    print("one Backspace: %d bytes" % backspace)
    print("full screen change (airport name to device screen): %d bytes" % len(change))


if __name__ == "__main__":
    main()
