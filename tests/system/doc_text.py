"""The documents' prose as sentences, for the checks that follow the README, doc/ and the manual
page: Markdown and man(7) source are reduced to their running text (code blocks, tables of
troff and displays left out; Markdown table cells taken one by one), then cut into sentences,
each with the file and line where it starts."""

import os
import re

CHECKOUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SENTENCE_END = re.compile(r"(?<=[.!?])[\"')\]]*\s+(?=[A-Z`(\"*\[])")
WORD = re.compile(r"[\w'%*!/.\\-]+")


def documents():
    """The README, every Markdown file under doc/ and the manual page, by path from the checkout."""
    names = ["README.md"]
    for root, _, files in os.walk(os.path.join(CHECKOUT, "doc")):
        names += [os.path.relpath(os.path.join(root, name), CHECKOUT)
                  for name in files if name.endswith(".md")]
    names.append(os.path.join("doc", "musurvey.1"))
    return sorted(names)


def read(name):
    with open(os.path.join(CHECKOUT, name), encoding="utf-8") as f:
        return f.read()


def anchors(name):
    """The link targets of a Markdown file's headings, as GitHub forms them."""
    text = re.sub(r"(?ms)^```.*?^```", "", read(name))
    return {re.sub(r"[^\w\- ]", "", heading.strip().lower()).replace(" ", "-")
            for heading in re.findall(r"(?m)^#+ (.*)$", text)}


class Stretches:
    """Lines of running text gathered into stretches, each with the line it starts on."""

    def __init__(self):
        self.found, self.current, self.start = [], [], 0

    def add(self, number, words):
        if not self.current:
            self.start = number
        self.current.append(words)

    def close(self):
        if self.current:
            self.found.append((self.start, " ".join(self.current)))
        self.current = []


def markdown_chunks(text):
    """(line number, text) of every stretch of running text: paragraphs and list items, each
    table cell on its own; fenced code and headings are left out."""
    stretches, fenced = Stretches(), False
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            stretches.close()
            fenced = not fenced
            continue
        if fenced:
            continue
        stripped = line.strip()
        if not stripped or stripped.startswith("#") or stripped.startswith("!["):
            stretches.close()
        elif stripped.startswith("|"):
            stretches.close()
            for cell in stripped.strip("|").split("|"):
                stretches.add(number, cell)
                stretches.close()
        elif re.match(r"(- |\d+\. )", stripped):
            stretches.close()
            stretches.add(number, stripped.split(" ", 1)[1])
        else:
            stretches.add(number, stripped)
    stretches.close()
    return [(number, plain_markdown(chunk)) for number, chunk in stretches.found]


def plain_markdown(text):
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    return text.replace("`", "").replace("**", "")


ALTERNATING = {"BR", "RB", "IR", "RI", "BI", "IB"}
BREAKS = {"SH", "SS", "PP", "P", "LP", "TP", "TQ", "IP", "RS", "RE", "br", "sp"}
SKIPPED_BLOCKS = {"TS": "TE", "EX": "EE", "nf": "fi"}


def roff_arguments(rest):
    return [a[1:-1] if a.startswith('"') else a for a in re.findall(r'"[^"]*"|\S+', rest)]


def plain_roff(text):
    text = re.sub(r"\\f[BIRP]|\\&|\\c", "", text)
    return text.replace("\\-", "-").replace("\\e", "\\").replace("\\(em", "-")


def roff_chunks(text):
    """(line number, text) of the running text of a man(7) page: macros of fonts give their
    words, paragraph macros end a stretch, tables and displays are left out."""
    stretches, skip_until = Stretches(), None
    for number, line in enumerate(text.splitlines(), 1):
        if skip_until:
            if line.startswith("." + skip_until):
                skip_until = None
            continue
        if line.startswith("'\\\"") or line.startswith('.\\"'):
            continue
        if line.startswith("."):
            macro, _, rest = line[1:].partition(" ")
            if macro in SKIPPED_BLOCKS:
                stretches.close()
                skip_until = SKIPPED_BLOCKS[macro]
                continue
            if macro in BREAKS or macro in ("TH",):
                stretches.close()
                if macro in ("SH", "SS"):
                    continue
                if not rest or macro in ("TH", "RS", "sp"):
                    continue
                words = rest
            elif macro in ALTERNATING:
                words = "".join(roff_arguments(rest))
            elif macro in ("B", "I", "SM", "SB"):
                words = " ".join(roff_arguments(rest))
            else:
                continue
        else:
            words = line
        stretches.add(number, plain_roff(words).strip())
    stretches.close()
    return stretches.found


def sentences(name):
    """(line number, sentence) of a document, in order."""
    text = read(name)
    chunks = roff_chunks(text) if name.endswith(".1") else markdown_chunks(text)
    found = []
    for number, chunk in chunks:
        for sentence in SENTENCE_END.split(chunk.strip()):
            if sentence.strip():
                found.append((number, sentence.strip()))
    return found


def words(sentence):
    """The words of a sentence as compared: lower case, without the punctuation around them."""
    return tuple(w.strip(".,;:!?\"'()").lower() for w in WORD.findall(sentence)
                 if w.strip(".,;:!?\"'()"))
