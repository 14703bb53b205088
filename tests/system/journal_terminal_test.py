"""A data set cut short by Ctrl-C in a real terminal (a pty of 80x25 read through pyte) and
resumed at the next start: the screen is the one that was left, cell for cell, with the cursor
where it was, and the survey goes on to its report. A journal that fails while the readings are
typed shows its notice, then the entry screen again as it stood.

Usage: journal_terminal_test.py <path to musurvey>
"""

import os
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scripted  # noqa: E402
from terminal_test import Session  # noqa: E402

PROGRAM = None
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"
CONFIRMATION = "IS THIS INFORMATION CORRECT?"


class JournalTerminalTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.TemporaryDirectory()
        self.directory = self.root.name
        with open(os.path.join(self.directory, "HEADER"), "wb") as f:
            f.write(HEADER)
        self.sessions = []

    def tearDown(self):
        for session in self.sessions:
            session.stop()
        self.root.cleanup()

    def start(self):
        session = Session([PROGRAM], self.directory)
        self.sessions.append(session)
        self.answer(session, CONFIRMATION, "\r")
        return session

    @staticmethod
    def shows(session, text):
        return any(text in line for line in session.screen.display)

    def answer(self, session, question, keys):
        session.wait_for(lambda: self.shows(session, question), question)
        session.type(keys)

    @staticmethod
    def picture(session):
        """Every cell with its colours, and the cursor."""
        cells = [[(cell.data, cell.fg, cell.bg, cell.bold) for cell in
                  (session.screen.buffer[y][x] for x in range(80))] for y in range(25)]
        return cells, (session.screen.cursor.y, session.screen.cursor.x)

    def test_ctrl_c_in_the_readings_then_resume_shows_the_same_screen(self):
        first = self.start()
        self.identify(first)
        self.answer(first, "ENTER MU DATA FOR", "60\r50\r")
        first.wait_for(lambda: first.row(7)[19:21] == "50" and
                       (first.screen.cursor.y, first.screen.cursor.x) == (7, 19),
                       "the third reading's field")
        left = self.picture(first)
        first.type("4")  # a reading half typed: not yet an answer
        first.wait_for(lambda: first.row(8)[19] == "4", "the typed digit")
        first.type("\x03")
        self.assertEqual(first.wait_for_end(), 130)

        second = self.start()
        second.wait_for(lambda: self.shows(second, "RESUME IT?  (Y or N)"), "the resume screen")
        self.assertEqual(second.row(10).rstrip(), " " * 9 + "AN UNFINISHED DATA SET WAS FOUND.")
        self.assertTrue(second.row(12).startswith(
            " " * 9 + "RUNWAY 09L, 1 RUN BEGUN, 2 READINGS, SAVED "), second.row(12))
        second.type("y\r")
        second.wait_for(lambda: self.shows(second, "ENTER MU DATA FOR"), "the entry screen")
        second.pump(0.3)
        self.assertEqual(self.picture(second), left, second.text())

        second.type("40\rx\r")
        self.answer(second, "ENTER 'Y' TO ACCEPT DATA", "y\r")
        self.answer(second, "DO YOU NEED TO REENTER ANY DATA?", "n\r")
        self.answer(second, "SEND DATA TO:", "d\r")
        self.answer(second, "DO YOU WANT TO EVALUATE ANOTHER DATA SET?", "n\r")
        self.assertEqual(second.wait_for_end(), 0)
        names = os.listdir(self.directory)
        self.assertNotIn("DATASET.JNL", names)
        reports = [n for n in os.listdir(os.path.join(self.directory, "MUDATA"))
                   if n.endswith(".09L")]
        self.assertEqual(len(reports), 1)
        with open(os.path.join(self.directory, "MUDATA", reports[0]), "rb") as f:
            report = f.read()
        for row in (b"1500 -  2000    40", b"1000 -  1500    50", b" 500 -  1000    60"):
            self.assertIn(row, report)

    def identify(self, session):
        """Answers the identification screens up to the readings of a single run of 09L."""
        # Letters are typed in lower case: the terminal's Caps Lock emulation makes them capitals.
        self.answer(session, "ENTER THE NUMBER OF THE RUNWAY TESTED.", "09l\r")
        self.answer(session, "ENTER OPERATOR'S NOTE.", "dry\r")
        self.answer(session, "TEST SPEED", "f\r")
        self.answer(session, "START POINT.", "\r")
        self.answer(session, "TYPE OF TEST TO BE EVALUATED.", "s\r")

    def to_the_entry(self, session):
        self.identify(session)
        self.answer(session, "ENTER MU DATA FOR", "60\r")
        session.wait_for(lambda: session.row(6)[19:21] == "60" and
                         (session.screen.cursor.y, session.screen.cursor.x) == (6, 19),
                         "the second reading's field")

    def test_a_journal_that_fails_in_the_readings_gives_its_notice_then_the_same_screen(self):
        def at_third_field(session):
            return (session.row(7)[19:21] == "50" and
                    (session.screen.cursor.y, session.screen.cursor.x) == (7, 19))

        with tempfile.TemporaryDirectory() as other:
            with open(os.path.join(other, "HEADER"), "wb") as f:
                f.write(HEADER)
            reference = Session([PROGRAM], other)
            self.sessions.append(reference)
            self.answer(reference, CONFIRMATION, "\r")
            self.to_the_entry(reference)
            reference.type("50\r")
            reference.wait_for(lambda: at_third_field(reference), "the third reading's field")
            reference.pump(0.3)
            expected = self.picture(reference)
            reference.stop()

        session = self.start()
        self.to_the_entry(session)
        # Something that is no file takes the journal's name behind the program's back.
        journal = os.path.join(self.directory, "DATASET.JNL")
        os.remove(journal)
        os.mkfifo(journal)
        session.type("50\r")
        session.wait_for(lambda: self.shows(session, "THE DATA SET CANNOT BE KEPT"), "the notice")
        self.assertEqual(session.row(10).rstrip(),
                         " " * 9 + "THE DATA SET CANNOT BE KEPT IN DATASET.JNL:")
        self.assertEqual(session.row(12).rstrip(), " " * 9 + "DATASET.JNL IS NOT A REGULAR FILE")
        self.assertEqual(session.row(14).rstrip(),
                         " " * 9 + "IF THE PROGRAM IS INTERRUPTED, THIS DATA SET IS LOST.")
        self.assertEqual(session.row(16).rstrip(), " " * 9 + "STRIKE 'RETURN' TO CONTINUE")
        session.type("\r")
        session.wait_for(lambda: at_third_field(session), "the third reading's field")
        session.pump(0.3)
        self.assertEqual(self.picture(session), expected, session.text())

        session.type("40\rx\r")
        self.answer(session, "ENTER 'Y' TO ACCEPT DATA", "y\r")
        self.answer(session, "DO YOU NEED TO REENTER ANY DATA?", "n\r")
        self.answer(session, "SEND DATA TO:", "d\r")
        self.answer(session, "DO YOU WANT TO EVALUATE ANOTHER DATA SET?", "n\r")
        self.assertEqual(session.wait_for_end(), 0)
        self.assertTrue(stat.S_ISFIFO(os.lstat(journal).st_mode))
        reports = [n for n in os.listdir(os.path.join(self.directory, "MUDATA"))
                   if n.endswith(".09L")]
        self.assertEqual(len(reports), 1)


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
