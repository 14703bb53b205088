"""Two directories whose DEVICES put drive C: on one shared folder (two machines on one data
folder): programs started in both at the same moment save into one data path. A report, its
survey file and its document are never replaced by the other program's: a save either left its
own three files, or ended in the fatal-error report with its data set kept in the journal.

Usage: shared_data_path_test.py <path to musurvey>
"""

import os
import subprocess
import sys
import tempfile
import unittest

import scripted

PROGRAM = None
HEADER = b"1\r\nKENNEDY\r\nML AVIATION MU-METER\r\n 2 \r\nC:\\MUDATA\r\n 500 \r\n1\r\n"
ROUNDS = 12


def survey(note):
    answers = ["", "09L", note, "F", "", "S", "60", "50", "60", "X", "Y", "N", "D", "N"]
    return scripted.lines(answers).encode()


class SharedDataPathTest(unittest.TestCase):
    def test_saves_at_once_into_one_data_path_never_replace_a_file(self):
        with tempfile.TemporaryDirectory() as root:
            shared = os.path.join(root, "shared")
            os.mkdir(shared)
            places = [os.path.join(root, name) for name in ("one", "two")]
            for place in places:
                os.mkdir(place)
                with open(os.path.join(place, "HEADER"), "wb") as f:
                    f.write(HEADER)
                with open(os.path.join(place, "DEVICES"), "w") as f:
                    f.write("C: %s\n" % shared)
            saved, kept = set(), set()
            for round_ in range(ROUNDS):
                notes = ["A%d" % round_, "B%d" % round_]
                runs = [subprocess.Popen([PROGRAM], cwd=place, stdin=subprocess.PIPE,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                        for place in places]
                # Both read their answers only once both have them: the saves come together.
                for run, note in zip(runs, notes):
                    run.stdin.write(survey(note))
                for run in runs:
                    run.stdin.close()
                for run in runs:
                    run.wait(timeout=60)
                for place, note in zip(places, notes):
                    journal = os.path.join(place, "DATASET.JNL")
                    if os.path.exists(journal):
                        with open(journal, "rb") as f:
                            self.assertIn(note.encode(), f.read())
                        kept.add(note)
                        os.remove(journal)
                    else:
                        saved.add(note)
            data = os.path.join(shared, "MUDATA")
            reports = sorted(n for n in os.listdir(data) if n.endswith(".09L"))
            found = []
            for name in reports:
                with open(os.path.join(data, name + ".csv"), encoding="utf-8") as f:
                    rows = f.read().splitlines()[1:]
                note = rows[0].split(",")[9]
                with open(os.path.join(data, name), "rb") as f:
                    self.assertIn(b" " + note.encode() + b"\r\n", f.read(), name)
                self.assertTrue(os.path.exists(os.path.join(data, name + ".pdf")), name)
                found.append(note)
            self.assertEqual(sorted(found), sorted(saved), (kept, reports))
            self.assertEqual(len(saved) + len(kept), 2 * ROUNDS)
            with open(os.path.join(data, sorted(os.listdir(data))[0]), "rb") as f:
                counter = int(f.read().strip())
            self.assertGreater(counter, len(reports))


if __name__ == "__main__":
    PROGRAM = scripted.program_argument()
    scripted.run_tests()
