"""Reads the data set journal DATASET.JNL the way the program does, for the system tests: the
answers of its whole lines, or None for a journal that is unreadable."""

import re
import zlib

VERSION_LINE = b"MUSURVEY DATA SET JOURNAL VERSION 1"
HEADER_KEYS = (b"DATE ", b"AIRPORT ", b"DEVICE ", b"DEVICE NAME ", b"INTERVAL ", b"PATH ")
ANSWER = re.compile(rb"ANSWER ([0-9A-F]{8}) (\d\d-\d\d-\d{4} \d\d:\d\d:\d\d .*)$", re.S)
# The report a save was about to put in place: its date, sequence number and data path.
SAVE = re.compile(rb"SAVE ([0-9A-F]{8}) ((\d\d-\d\d-\d{4}) (\d\d) (.*))$", re.S)


def check(data):
    return b"%08X" % zlib.crc32(data)


def unescaped(text):
    out = bytearray()
    i = 0
    while i < len(text):
        if text[i] == 0x5E:  # ^
            i += 1
            out.append(0x5E if text[i] == 0x5E else text[i] ^ 0x40)
        else:
            out.append(text[i])
        i += 1
    return bytes(out)


def answers_of(data):
    """The answers of the whole lines; [] for a journal cut off before its first answer was whole;
    None when it is unreadable."""
    lines = data.split(b"\r\n")
    tail = lines.pop()  # what follows the last line end: a line a crash cut short, or nothing
    if not (VERSION_LINE + b"\r\n").startswith(data[:len(VERSION_LINE) + 2]):
        return None
    if len(lines) < 8:
        return []
    for key, line in zip(HEADER_KEYS, lines[1:7]):
        if not line.startswith(key):
            return None
    if lines[7] != b"CHECK " + check(b"".join(line + b"\r\n" for line in lines[:7])):
        return None
    answers = []
    for index, line in enumerate(lines[8:], start=8):
        save = SAVE.match(line)
        if save and save.group(1) == check(save.group(2)):
            continue
        match = ANSWER.match(line)
        if not match or match.group(1) != check(match.group(2)):
            if index == len(lines) - 1 and tail == b"":
                break  # a last line that did not reach the disk whole
            return None
        answers.append(unescaped(match.group(2)[20:]).decode("cp437"))
    return answers


def save_of(data):
    """The last whole save line of a journal as (date, sequence, data path), or None."""
    found = None
    for line in data.split(b"\r\n")[8:]:
        save = SAVE.match(line)
        if save and save.group(1) == check(save.group(2)):
            found = (save.group(3).decode(), int(save.group(4)), unescaped(save.group(5)).decode("cp437"))
    return found
