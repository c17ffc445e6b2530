#!/usr/bin/env python3
"""The Russian text that the lexicon learns from, as plain text, by source, each split into a
training part and a held-out part that the measurements run on.

Usage: training_text.py {train|held-out} SOURCE...   (writes the text to standard output)
       training_text.py sources                     (lists the sources with their sizes)

A source is a Debian package's Russian text, read where the package installs it; a source
whose files are missing gives no text (tools/install_deps.sh installs them all). A document is
held out by its name alone (see held_out), so the split stays the same whatever else changes:
one document in ten, and for the fortunes the files named in lexicon_held_out.txt, as before.
"""
import gettext
import gzip
import html.parser
import os
import re
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FORTUNES = "/usr/share/games/fortunes/ru"
MANPAGES = "/usr/share/man/ru"
APTITUDE = "/usr/share/doc/aptitude/html/ru"
FAQ = "/usr/share/doc/debian/FAQ/ru"
OFFICE_HELP = "/usr/share/libreoffice/help/ru/text"
OFFICE_CATALOGS = "/usr/lib/libreoffice/program/resource/ru/LC_MESSAGES"
DICTIONARIES = ("/usr/share/dictd/mueller7.dict.dz", "/usr/share/dictd/freedict-eng-rus.dict.dz")


def fortunes_held_out():
    with open(os.path.join(HERE, "lexicon_held_out.txt"), encoding="utf-8") as f:
        return {l.strip() for l in f if l.strip() and not l.startswith("#")}


def held_out(source, name):
    """Whether a document is held out: the fortunes named in the list, else one in ten by the
    CRC-32 of its source and name."""
    if source == "fortunes":
        return name in fortunes_held_out()
    return zlib.crc32(f"{source}/{name}".encode("utf-8")) % 10 == 0


def held_out_name(name):
    """Whether a name of the name lists (first name or surname, small letters) is held out of the
    tuning: one in ten by its CRC-32. The measured full names are made of such names (as the
    held-out text's words, they are in the lexicon's dictionary all the same)."""
    return zlib.crc32(name.encode("utf-8")) % 10 == 0


def files_under(root, suffixes):
    out = []
    for folder, _, names in os.walk(root):
        for n in names:
            path = os.path.join(folder, n)
            if n.endswith(suffixes) and os.path.isfile(path) and not os.path.islink(path):
                out.append(path)
    return sorted(out)


def read_text(path):
    opener = gzip.open if path.endswith((".gz", ".dz")) else open
    with opener(path, "rb") as f:
        return f.read().decode("utf-8", errors="replace")


def fortune_documents():
    if not os.path.isdir(FORTUNES):
        return
    for name in sorted(os.listdir(FORTUNES)):
        path = os.path.join(FORTUNES, name)
        if os.path.islink(path) or not os.path.isfile(path) or name.endswith(".dat"):
            continue
        # each fortune a paragraph of its own
        yield name, "\n".join("" if l == "%" else l for l in read_text(path).split("\n"))


# troff: the escapes that stand for a character, and the macros whose arguments are text.
TROFF_CHARACTERS = {"em": "—", "en": "–", "lq": "“", "rq": "”", "aq": "'", "dq": '"', "hy": "-",
                    "bu": "•", "co": "©", "rg": "®", "<=": "≤", ">=": "≥", "mi": "-", "pl": "+",
                    "fo": "«", "fc": "»", "Fo": "«", "Fc": "»", "ti": "~", "ha": "^", "rs": "\\"}
TROFF_TEXT_MACROS = {"SH", "SS", "B", "I", "BI", "BR", "IB", "IR", "RB", "RI", "SM", "SB", "TP", "IP", "UR", "MT", "Nm", "Nd", "Ar", "Fl", "Cm"}
TROFF_ESCAPE = re.compile(r"\\(?:f(?:\[[^\]]*\]|\(..|.)|s[-+]?\d+|\((..)|\[([^\]]*)\]|\*(?:\(..|.)|[&|^:%]|(e)|(-)|(.))")


def troff_line(line):
    def escape(m):
        if m.group(1):
            return TROFF_CHARACTERS.get(m.group(1), "")
        if m.group(2):
            return TROFF_CHARACTERS.get(m.group(2), "")
        if m.group(3):
            return "\\"
        if m.group(4):
            return "-"
        if m.group(5):
            return m.group(5) if m.group(5) in " .'\"" else ""
        return ""
    return TROFF_ESCAPE.sub(escape, line)


def troff_text(source):
    out = []
    for line in source.split("\n"):
        if line.startswith(('.\\"', "'\\\"", '\\"')):
            continue
        if line.startswith((".", "'")):
            macro, _, rest = line[1:].strip().partition(" ")
            if macro not in TROFF_TEXT_MACROS:
                out.append("")
                continue
            line = " ".join(part.strip('"') for part in re.findall(r'"[^"]*"|\S+', rest))
        out.append(troff_line(line))
    return "\n".join(out)


def manpage_documents():
    for path in files_under(MANPAGES, (".gz",)):
        yield os.path.relpath(path, MANPAGES), troff_text(read_text(path))


class htmlText(html.parser.HTMLParser):
    """The text of a page, a line for each block, without scripts, styles and the page's header."""
    BLOCKS = {"p", "div", "br", "li", "tr", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "dt", "dd", "table", "title"}
    SKIPPED = {"script", "style", "head", "header", "nav", "footer"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.skipping = 0

    def handle_starttag(self, tag, attrs):
        if tag in self.SKIPPED:
            self.skipping += 1
        elif tag in self.BLOCKS:
            self.parts.append("\n")

    def handle_endtag(self, tag):
        if tag in self.SKIPPED:
            self.skipping = max(0, self.skipping - 1)
        elif tag in self.BLOCKS:
            self.parts.append("\n")

    def handle_data(self, data):
        if not self.skipping:
            self.parts.append(data.replace("\n", " "))


def html_text(source):
    p = htmlText()
    p.feed(source)
    lines = (re.sub(r"[ \t\u00a0]+", " ", l).strip() for l in "".join(p.parts).split("\n"))
    return "\n".join(l for l in lines if l)


def html_documents(root):
    def documents():
        for path in files_under(root, (".html",)):
            yield os.path.relpath(path, root), html_text(read_text(path))
    return documents


def catalog_documents():
    """The Russian messages of LibreOffice's catalogs, a line each, without the accelerator marks."""
    for path in files_under(OFFICE_CATALOGS, (".mo",)):
        with open(path, "rb") as f:
            catalog = gettext.GNUTranslations(f)._catalog
        messages = []
        for key in sorted(catalog, key=str):
            value = catalog[key]
            if isinstance(value, str) and value and key != "":
                messages.append(value.replace("~", ""))
        yield os.path.basename(path), "\n".join(messages)


LATIN_RUN = re.compile(r"[A-Za-z][A-Za-z0-9'’\-. ]*[A-Za-z0-9]|[A-Za-z]")


def dictionary_documents():
    """The Russian side of the English-Russian dictionaries: each entry is a document, its
    Latin (headwords, examples, grammar marks) and transcriptions left out; what stood on either
    side of a Latin phrase is no neighbour, so the phrase becomes a line end."""
    for path in DICTIONARIES:
        if not os.path.isfile(path):
            continue
        base = os.path.basename(path).split(".")[0]
        entry_name, entry = None, []

        def finish():
            if entry_name is not None:
                return f"{base}/{entry_name}", "\n".join(entry)
            return None
        for line in read_text(path).split("\n"):
            if line and not line[0].isspace() and not re.search("[а-яё]", line, re.I):
                done = finish()
                if done:
                    yield done
                entry_name, entry = line.split("/")[0].strip(), []
                continue
            line = re.sub(r"\[[^\]]*\]|/[^/]*/|\b_\w+\.?|\d+[.)]", " ", line)
            line = LATIN_RUN.sub("\n", line)
            entry.extend(part.strip() for part in line.split("\n") if re.search("[а-яё]", part, re.I))
        done = finish()
        if done:
            yield done


SOURCES = {
    "fortunes": fortune_documents,
    "manpages": manpage_documents,
    "aptitude": html_documents(APTITUDE),
    "faq": html_documents(FAQ),
    "help": html_documents(OFFICE_HELP),
    "catalogs": catalog_documents,
    "dictionaries": dictionary_documents,
}

# The sources whose words join the forms the reader knows but whose counts the lexicon does not
# take: a dictionary's glosses are lists of first forms, and a manual's or a program's messages
# are mostly instructions, which would make любить likelier than любит in a novel; their Latin
# words are commands and options (set, umask), which the reader tells by rules of its own. How
# often a form is written, and beside what, is learned from prose.
VOCABULARY_SOURCES = {"dictionaries", "manpages", "aptitude", "faq", "help", "catalogs"}
# Of those, the lists of words, whose counts say nothing of how often a form is written.
WORD_LIST_SOURCES = {"dictionaries"}


def documents(source, part):
    """(name, text) of each document of the source in the part ("train" or "held-out")."""
    want_held_out = part == "held-out"
    for name, text in SOURCES[source]():
        if held_out(source, name) == want_held_out:
            yield name, text


def main():
    if sys.argv[1:2] == ["sources"]:
        for s in SOURCES:
            sizes = {p: sum(len(t.encode()) for _, t in documents(s, p)) for p in ("train", "held-out")}
            print(f"{s}: {sizes['train']} bytes to train on, {sizes['held-out']} held out")
        return
    part, sources = sys.argv[1], sys.argv[2:]
    if part not in ("train", "held-out") or not sources or any(s not in SOURCES for s in sources):
        sys.exit("usage: training_text.py {train|held-out} SOURCE...  (sources: " + ", ".join(SOURCES) + ")")
    out = sys.stdout
    for s in sources:
        for _, text in documents(s, part):
            out.write(text)
            if not text.endswith("\n"):
                out.write("\n")


if __name__ == "__main__":
    main()
