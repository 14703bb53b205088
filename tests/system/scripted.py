"""The program in scripted mode, for the system tests: its path from the command line, a run on
given answers, optionally under strace, and the files a run leaves."""

import os
import subprocess
import sys


def program_argument():
    """The absolute path of the program under test: the one argument that ctest gives every
    system test script. Any other command line ends the script with its usage."""
    if len(sys.argv) != 2:
        sys.exit("usage: %s <path to musurvey>" % os.path.basename(sys.argv[0]))
    return os.path.abspath(sys.argv[1])


def lines(answers):
    """The answers as they are typed: each one ended by a line feed."""
    return "".join(answer + "\n" for answer in answers)


def run(program, directory, answers, strace=None, timeout=60):
    """Runs the program in `directory` on the answers; returns (status, screens output, standard
    error). `strace` is [log file, strace options...] to run it under strace."""
    command = [program]
    if strace:
        command = ["strace", "-qq", "-o", strace[0]] + strace[1:] + ["--", program]
    result = subprocess.run(command, cwd=directory, input=answers.encode(), capture_output=True,
                            timeout=timeout)
    return (result.returncode, result.stdout.decode("utf-8", "replace"),
            result.stderr.decode("utf-8", "replace"))


def killed_at(call, number):
    """The strace options that trace only `call` and kill the program at its `number`th one."""
    return ["-e", "trace=" + call, "-e", "inject=%s:signal=KILL:when=%d" % (call, number)]


def snapshot(directory):
    """Every file under the directory, by its path relative to it, with its bytes."""
    files = {}
    for root, _, names in os.walk(directory):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, directory)] = f.read()
    return files
