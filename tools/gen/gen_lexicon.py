#!/usr/bin/env python3
"""Builds the lexicon that the word-by-word reverse conversion reads: the Russian word forms as a
minimal acyclic automaton, their frequencies in a training text, a letter model of Russian and one
for the words no dictionary knows, and the English words with a letter model of English, for
telling foreign words apart.

Usage: gen_lexicon.py FORMS ENGLISH NPM_MODULES OUTPUT SOURCE...
  FORMS         the dictionary's word forms, one or more a line (aspell's expand)
  ENGLISH       an English word list, one word a line
  NPM_MODULES   the node_modules folder that holds russian_name (first names and surnames) and
                eyo-kernel (the words whose ё is certain); "-" for none, which leaves their
                sections empty
  SOURCE        the training text's sources (training_text.py): their training parts only,
                so that the measurements run on text the lexicon never saw

The layout of OUTPUT (all numbers little-endian 32-bit): "BLX8", then nineteen section offsets and
sizes (russian automaton, frequencies, russian model, english automaton, english model, the
acronyms, the automaton of English names, the neighbour counts, the model of unknown words,
the automaton of the dictionary's headwords, the frequencies in the manuals, the model's
constants as "name value" lines (MODEL_CONSTANTS), then name_sections' seven: the surnames,
male and female, the first names, male and female, the patronymics, male and female, and the
words whose ё is certain), then the sections. An automaton
is a list of edges, each
  label (6 bits) | final (1) | last of its state (1) | first edge of the target state (24)
with the start state's edges at 1 (edge 0 is unused, so target 0 means no edges). The
automata of names and of ё hold ё apart from е, under the label YO_CODE.
The neighbour counts: the words of the training text, the number of distinct ones, the number of
entries n, then n keys in rising order and their n counts. A key is the 32-bit FNV-1a hash of
  tag byte, first text, 0 byte, second text   (UTF-8, small letters, ё as written)
with the tags W (two words side by side), L (a word, then the ending of the next), R (an
ending, then the next word), D (two endings side by side) and E (an ending alone, with an
empty second text: how many words end so); an ending is a word's last two letters, three
after a reflexive ся or сь. The word two to the left: V (a word, then the word two after it)
and S (a word, then the ending of the word two after it, kept where seen twice or more); and
across не, as the word before не says most of what follows it: N (the word before не, the
word after it), M (that word, the ending after не) and K (its ending, the ending after не).
A punctuation mark between two words (".", ":", "-" or ",", see punctuation_mark) stands in
their lines as a word of its own, whose ending is itself. Under the tag C, with a feature of
pair_features as the first text, the count is a weight of the regression between two readings
(pair_weights), a signed 32-bit number WEIGHT_SCALE times the weight.
"""
import math
import os
import random
import re
import struct
import sys

import training_text

RU_LETTERS = "абвгдежзийклмнопрстуфхцчшщъыьэюя"   # ё is read as е
RU_CODE = {c: i + 1 for i, c in enumerate(RU_LETTERS)}
RU_CODE["ё"] = RU_CODE["е"]
EN_CODE = {chr(ord("a") + i): i + 1 for i in range(26)}
YO_CODE = dict(RU_CODE, ё=len(RU_LETTERS) + 1)   # the name and ё automata keep ё apart


def fold(word):
    return word.lower().replace("ё", "е")


def build_automaton(words, code):
    """Daciuk's incremental construction over sorted words; returns the edge list."""
    # A state: [dict label->child, final]. Registered states are keyed by their signature.
    register = {}
    ids = {}

    def signature(state):
        return (state[1], tuple(sorted((l, ids[id(c)]) for l, c in state[0].items())))

    root = [{}, False]
    path = [root]      # the states along the previous word
    prev = []

    def minimize(down_to):
        # replace the states of the previous word below down_to with registered equals
        for i in range(len(path) - 1, down_to, -1):
            child = path[i]
            sig = signature(child)
            same = register.get(sig)
            parent = path[i - 1]
            label = prev[i - 1]
            if same is None:
                ids[id(child)] = len(register) + 1
                register[sig] = child
            else:
                parent[0][label] = same
        del path[down_to + 1:]

    for w in words:
        labels = [code[c] for c in w]
        common = 0
        while common < len(labels) and common < len(prev) and labels[common] == prev[common]:
            common += 1
        minimize(common)
        state = path[-1]
        for l in labels[common:]:
            nxt = [{}, False]
            state[0][l] = nxt
            path.append(nxt)
            state = nxt
        state[1] = True
        prev = labels
    minimize(0)

    # Lay the states out, each state's edges together, children after their parents.
    edges = [0]
    where = {}

    def place(state):
        if not state[0]:
            return 0
        key = id(state)
        if key in where:
            return where[key]
        stack = [state]
        order = []
        seen = set()
        while stack:
            s = stack.pop()
            if id(s) in seen or id(s) in where or not s[0]:
                continue
            seen.add(id(s))
            order.append(s)
            for l in sorted(s[0]):
                stack.append(s[0][l])
        first_of = {}
        for s in order:
            first_of[id(s)] = len(edges)
            edges.extend([0] * len(s[0]))
        where.update(first_of)
        for s in order:
            base = where[id(s)]
            items = sorted(s[0].items())
            for k, (l, c) in enumerate(items):
                target = where.get(id(c), 0) if c[0] else 0
                edges[base + k] = (l, c, k == len(items) - 1)
        return where[key]

    place(root)
    out = [0] * len(edges)
    for i, e in enumerate(edges):
        if i == 0:
            continue
        l, c, last = e
        target = where[id(c)] if c[0] else 0
        assert target < (1 << 24)
        out[i] = l | (int(c[1]) << 6) | (int(last) << 7) | (target << 8)
    return out


def letter_model(counts, size, mixed_with=None):
    """-log2 P(c | a b) in sixteenths, capped at 255; mixed_with (counts, share) mixes in that
    share of a second model's probabilities."""
    probs = letter_probs(counts, size)
    if mixed_with:
        other, share = mixed_with
        probs = [(1 - share) * p + share * q for p, q in zip(probs, letter_probs(other, size))]
    return bytes(min(255, int(round(-math.log2(p) * 16))) for p in probs)


def letter_probs(counts, size):
    """P(c | a b) at (a * size + b) * size + c, from trigram counts with interpolation."""
    tri = {}
    bi = {}
    uni = [1] * size
    for word, n in counts:
        seq = [0, 0] + word + [0]
        for i in range(2, len(seq)):
            a, b, c = seq[i - 2], seq[i - 1], seq[i]
            tri[(a, b, c)] = tri.get((a, b, c), 0) + n
            bi[(b, c)] = bi.get((b, c), 0) + n
            uni[c] += n
    tri_ctx = {}
    for (a, b, c), n in tri.items():
        tri_ctx[(a, b)] = tri_ctx.get((a, b), 0) + n
    bi_ctx = {}
    for (b, c), n in bi.items():
        bi_ctx[b] = bi_ctx.get(b, 0) + n
    total = sum(uni)
    table = [0.0] * (size * size * size)
    for a in range(size):
        for b in range(size):
            ta = tri_ctx.get((a, b), 0)
            tb = bi_ctx.get(b, 0)
            for c in range(size):
                p1 = uni[c] / total
                p2 = bi.get((b, c), 0) / tb if tb else p1
                p3 = tri.get((a, b, c), 0) / ta if ta else p2
                table[(a * size + b) * size + c] = 0.80 * p3 + 0.17 * p2 + 0.03 * p1
    return table


# The readings that a scheme may write alike: ё and е, э and е, й and и, with ь and ъ or
# without. Counts are kept for the words whose key they share with another spelling.
def confusion_key(word):
    return word.replace("ё", "е").replace("э", "е").replace("й", "и").replace("ь", "").replace("ъ", "")


def ending(word):
    """The last two letters, three for a reflexive ending: нравиться and нравится part there."""
    return word[-3:] if word.endswith(("ся", "сь")) else word[-2:]


PUNCTUATION_MARKS = (".", ":", "-", ",")


def punctuation_mark(gap):
    """The mark that stands for what parts two words, or None where it says nothing: the end of a
    sentence, a colon, a dash (a hyphen inside a word is none) or a comma. A neighbour across
    a sentence's end is no neighbour, and the mark itself says much: "любить - это", "мешают петь."."""
    if any(c in gap for c in ".!?…"):
        return "."
    if ":" in gap:
        return ":"
    if any(c in gap for c in "—–") or ("-" in gap and (" " in gap or "\t" in gap)):
        return "-"
    if any(c in gap for c in ",;"):
        return ","
    return None


def fnv1a32(data):
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


def context_key(tag, first, second=""):
    return fnv1a32(tag.encode() + first.encode("utf-8") + b"\0" + second.encode("utf-8"))


# The choice between two readings that differ in a known way is the neighbour counts' choice
# corrected by a logistic regression trained on the training text (on the counts without the
# word itself): the counts weigh each neighbour alone, and cannot learn that a subject somewhere
# on the left makes любит likelier, or which words of the clause call for an infinitive.
WEIGHT_SCALE = 10000   # a weight is kept as a 32-bit integer, this many times it
CLAUSE_WORDS = 5       # words of the clause on each side that the regression sees
PAIR_WEIGHT, ENDING_WEIGHT, ENDING_PAIR_WEIGHT = 300, 3000, 30
CONTEXT_SHARE, TWO_BEFORE_SHARE, ENDING_LEND = 0.5, 0.5, 1.5
# The constants the program's choice by neighbours (wordcontext.cpp) reads from the lexicon, so
# that the regression's weights and the scores they were trained with are never out of step.
MODEL_CONSTANTS = {
    "weight_scale": WEIGHT_SCALE, "clause_words": CLAUSE_WORDS,
    "pair_weight": PAIR_WEIGHT, "ending_weight": ENDING_WEIGHT, "ending_pair_weight": ENDING_PAIR_WEIGHT,
    "context_share": CONTEXT_SHARE, "two_before_share": TWO_BEFORE_SHARE, "ending_lend": ENDING_LEND,
}


def pair_kind(a, b):
    """How two readings differ, with the longer first: ("t", любить, любит), ("i", мнений,
    мнении), ("j", свой, свои), ("s", столь, стол); None where they differ otherwise."""
    for x, y in ((a, b), (b, a)):
        if x.endswith("ться") and y == x[:-4] + "тся":
            return "r", x, y
        if x.endswith("ть") and y == x[:-1]:
            return "t", x, y
        if x.endswith("ий") and y == x[:-1] + "и":   # nouns' endings, apart from свой's
            return "i", x, y
        if x.endswith("й") and y == x[:-1] + "и":
            return "j", x, y
        if len(x) == len(y) + 1 and "ь" in x and x.replace("ь", "") == y.replace("ь", "") and y.count("ь") == x.count("ь") - 1:
            return "s", x, y
    return None


def twins_of(w, known):
    """The readings that a scheme may write as it writes w, of the kinds pair_kind knows."""
    out = []
    if w.endswith("ться"):
        out.append(w[:-4] + "тся")
    elif w.endswith("тся"):
        out.append(w[:-3] + "ться")
    if w.endswith("ь"):
        out.append(w[:-1])
    else:
        out.append(w + "ь")
    if w.endswith("й"):
        out.append(w[:-1] + "и")
    elif w.endswith("и"):
        out.append(w[:-1] + "й")
    return [t for t in out if fold(t) in known]


def pair_features(kind, long, words, at, headwords):
    """The regression's features of the word at words[at]; long: the longer reading; headwords:
    the dictionary's entries but plurals, ё as е (see main)."""
    def word(k):
        return words[k] if 0 <= k < len(words) and words[k] is not None else ""
    before, after, two_before = word(at - 1), word(at + 1), word(at - 2)
    f = ["B", "L=" + (before or "^"), "R=" + (after or "$"), "E=" + ending(long)]
    if before:
        f += ["Le=" + ending(before), "LL=" + (two_before or "^"), "WL=" + long + "|" + ending(before)]
    if after:
        f += ["Re=" + ending(after), "WR=" + long + "|" + ending(after)]
    # Whether a neighbour is a headword: свой stands before a noun's first form, свои before others.
    if before and before not in PUNCTUATION_MARKS:
        f.append("Lh=" + str(int(fold(before) in headwords)))
    if after and after not in PUNCTUATION_MARKS:
        headword = str(int(fold(after) in headwords))
        f += ["Rh=" + headword, "WRh" + headword + "=" + long]
    for k in range(at - 1, at - 1 - CLAUSE_WORDS, -1):
        if not word(k) or word(k) in PUNCTUATION_MARKS:
            break
        f.append("LB=" + word(k))
        if kind in "tr":   # a subject's ending says -т; for свой and свои it says little
            f.append("LBe=" + ending(word(k)))
    for k in range(at + 1, at + 1 + CLAUSE_WORDS):
        if not word(k) or word(k) in PUNCTUATION_MARKS:
            break
        f.append("RB=" + word(k))
    return [kind + ":" + x for x in f]


def pair_weights(lines, corpus, counts, total, dictionary, headwords):
    """The regression's weights by feature, with "kind:S" the weight of the counts' choice."""
    distinct = len(corpus)
    # Twins among the words seen twice or more: a name seen once has no twin worth learning.
    known = dictionary | {fold(w) for w, n in corpus.items() if n >= 2}

    def c(*key, less=0):
        return max(0, counts.get(key, 0) - less)

    def neighbour(x, less):
        end = ending(x)
        end_seen = c("E", end, "", less=less)
        seen = end_seen if x in PUNCTUATION_MARKS else max(0, corpus.get(x, 0) - less)
        share = (seen + 1) / (total + distinct)
        return end, share, end_seen / total if end_seen > 0 else share, (seen + 1) / (end_seen + 1)

    def score(r, two_before, before, after, less):
        """wordcontext.cpp's score of reading r, with less sightings of r's own place taken off."""
        end = ending(r)
        seen = max(0, corpus.get(r, 0) - less)
        end_seen = c("E", end, "", less=less)

        def likelihood(x, pair, by_ending, ending_pair, reading_seen, ending_seen, ending_pairs=True):
            _, share, ending_share, share_of_ending = x
            by_endings = ((ending_pair + ENDING_PAIR_WEIGHT * ending_share) / (ending_seen + ENDING_PAIR_WEIGHT) *
                          share_of_ending if ending_pairs else share)
            general = (by_ending + ENDING_WEIGHT * by_endings) / (ending_seen + ENDING_WEIGHT)
            return math.log((pair + PAIR_WEIGHT * general) / (reading_seen + PAIR_WEIGHT))

        context = 0
        if before:
            x = neighbour(before, less)
            context += likelihood(x, c("W", before, r, less=less), c("L", before, end, less=less),
                                  c("D", x[0], end, less=less), seen, end_seen)
        if after:
            x = neighbour(after, less)
            context += likelihood(x, c("W", r, after, less=less), c("R", end, after, less=less),
                                  c("D", end, x[0], less=less), seen, end_seen)
        if before == "не" and two_before:
            x = neighbour(two_before, less)
            context += likelihood(x, c("N", two_before, r, less=less), c("M", two_before, end, less=less),
                                  c("K", x[0], end, less=less), c("W", before, r, less=less),
                                  c("L", before, end, less=less))
        if two_before:
            x = neighbour(two_before, less)
            context += TWO_BEFORE_SHARE * likelihood(x, c("V", two_before, r, less=less),
                                                     c("S", two_before, end, less=less), 0, seen, end_seen, False)
        return math.log(seen + 0.1 + ENDING_LEND * end_seen / max(distinct, 1)) + CONTEXT_SHARE * context

    samples = []
    for words in lines:
        for at, w in enumerate(words):
            if w is None or w in PUNCTUATION_MARKS:
                continue
            for t in twins_of(w, known):
                kind, long, short = pair_kind(w, t)
                def word(k):
                    return words[k] if 0 <= k < len(words) and words[k] is not None else ""
                before, after = word(at - 1), word(at + 1)
                two_before = word(at - 2) if before else ""
                gap = (score(long, two_before, before, after, int(w == long)) -
                       score(short, two_before, before, after, int(w == short)))
                samples.append((kind, gap, pair_features(kind, long, words, at, headwords), int(w == long)))
    weights = {}
    rate, shrink = 0.05, 1e-4
    rng = random.Random(1)
    for _ in range(6):
        rng.shuffle(samples)
        for kind, gap, features, y in samples:
            s = weights.get(kind + ":S", 1.0) * gap + sum(weights.get(f, 0.0) for f in features)
            g = y - 1 / (1 + math.exp(-max(-30.0, min(30.0, s))))
            for f in features:
                weights[f] = weights.get(f, 0.0) + rate * (g - shrink * weights.get(f, 0.0))
            weights[kind + ":S"] = weights.get(kind + ":S", 1.0) + rate * 0.1 * g * gap
    return {f: w for f, w in weights.items() if abs(w) >= 0.5 / WEIGHT_SCALE}


def neighbour_counts(lines, corpus, dictionary, headwords):
    """The neighbour counts of the training text, as the bytes of their section.

    lines: the text's lines, each a list of its runs of letters in small letters, with None for
    a run that is not Cyrillic (it breaks the neighbourhood as a line's end does)."""
    spellings = set(corpus) | dictionary
    sharing = {}
    for w in spellings:
        k = confusion_key(w)
        sharing[k] = sharing.get(k, 0) + 1
    confusable = {w for w in corpus if sharing[confusion_key(w)] >= 2}
    endings = {ending(w) for w in confusable}
    not_word = "не"

    counts = {}

    two_apart = {}   # (a word, the ending two after it): most are seen once, and say little

    def add(key, n=1):
        counts[key] = counts.get(key, 0) + n

    for words in lines:
        for x, y in zip(words, words[1:]):
            if x is None or y is None:
                continue
            if x in confusable or y in confusable:
                add(("W", x, y))
            if ending(y) in endings:
                add(("L", x, ending(y)))
            if ending(x) in endings:
                add(("R", ending(x), y))
            if ending(x) in endings or ending(y) in endings:
                add(("D", ending(x), ending(y)))
        for x, middle, y in zip(words, words[1:], words[2:]):
            if x is None or middle is None or y is None:
                continue
            if y in confusable:
                add(("V", x, y))
            if ending(y) in endings:
                two_apart[(x, ending(y))] = two_apart.get((x, ending(y)), 0) + 1
            if middle == not_word:
                if y in confusable:
                    add(("N", x, y))
                if ending(y) in endings:
                    add(("M", x, ending(y)))
                    add(("K", ending(x), ending(y)))
    for (x, end), n in two_apart.items():
        if n >= 2:
            add(("S", x, end), n)
    for w, n in corpus.items():
        add(("E", ending(w), ""), n)
    for words in lines:   # a punctuation mark is its own ending
        for x in words:
            if x in PUNCTUATION_MARKS:
                add(("E", x, ""))
    total = sum(corpus.values())
    weights = pair_weights(lines, corpus, counts, total, dictionary, headwords)
    hashed = {}
    for key, n in counts.items():
        hashed[context_key(*key)] = n
    for feature, w in weights.items():
        hashed[context_key("C", feature)] = round(w * WEIGHT_SCALE) & 0xFFFFFFFF
    keys = sorted(hashed)
    return struct.pack(f"<3I{len(keys)}I{len(keys)}I", total, len(corpus), len(keys), *keys,
                       *(hashed[k] for k in keys)), len(confusable)


def word_forms(dictionary, corpus, titled, glossary):
    """The forms the automaton holds: the dictionary's, the words of the prose and of the
    vocabulary sources seen twice or more, and the names the text holds once. A name that one fortune signs with is
    often the only sighting of a foreign name's Russian spelling (-- Норрис, -- Эдисон); a small
    word seen once is as often a typo."""
    words = set(dictionary)
    for w, n in corpus.items():
        if n >= 2 or w in titled:
            words.add(fold(w))
    for w, n in glossary.items():
        if n >= 2:
            words.add(fold(w))
    return words


def manual_frequencies(manuals, corpus, words):
    """The manuals' counts, as "word count" lines, of the forms the prose never shows: between two
    readings the prose says nothing of, a manual's still says which one is written (пакет, not
    пакеть). Seen twice or more; ё as written."""
    lines = [f"{w} {n}" for w, n in sorted(manuals.items()) if n >= 2 and w not in corpus and fold(w) in words]
    return ("\n".join(lines) + "\n").encode("utf-8")


def russian_name_list(modules, kind, key):
    """A list of russian_name's json/ (kind: names_male, surnames_female, ...) in small letters,
    the entries of Cyrillic letters only (a few carry a Latin letter or a control byte)."""
    import json
    path = os.path.join(modules, "russian_name", "json", kind + ".json")
    names = set()
    for entry in json.load(open(path, encoding="utf-8")):
        w = entry.get(key, "").replace("&nbsp;", "").strip().lower()
        if len(w) > 1 and all(c in YO_CODE for c in w):
            names.add(w)
    return names


VOWELS = "аеёиоуыэюя"


def patronymics(first_names):
    """The patronymics, male and female, formed from male first names by the usual rules:
    Петр Петрович Петровна, Андрей Андреевич, Василий Васильевич but Дмитрий Дмитриевич (after
    two consonants), Игорь Игоревич, Никита
    Никитич Никитична, Илья Ильич Ильинична; ё as in the name but Пётр's (Петрович), and the
    vowel that Лев and Павел drop (Львович, Павлович)."""
    stems = {"пётр": "петр", "лев": "льв", "павел": "павл"}
    male, female = set(), set()
    for name in first_names:
        n = stems.get(name, name)
        if n.endswith("ий") and len(n) > 4 and n[-3] not in VOWELS and n[-4] not in VOWELS:
            stem, m, f = n[:-2], "иевич", "иевна"
        elif n.endswith("ий") and len(n) > 3:
            stem, m, f = n[:-2], "ьевич", "ьевна"
        elif n.endswith(("ей", "ай", "ой", "уй", "яй")):
            stem, m, f = n[:-1], "евич", "евна"
        elif n.endswith("ь"):
            stem, m, f = n[:-1], "евич", "евна"
        elif n.endswith("ья"):
            stem, m, f = n[:-1], "ич", "инична"
        elif n.endswith(("а", "я")):
            stem, m, f = n[:-1], "ич", "ична"
        elif n[-1] in "жшчщц":
            stem, m, f = n, "евич", "евна"
        elif n[-1] in "бвгдзклмнпрстфх":
            stem, m, f = n, "ович", "овна"
        else:
            continue
        male.add(stem + m)
        female.add(stem + f)
    return male, female


def eyo_forms(path):
    """The forms of an eyo-kernel dictionary, as it writes them: a line is a word or a stem with
    its endings, Алёнк(а|е|и), and may end in a # comment; a line that opens with _ is left out."""
    forms = set()
    for line in open(path, encoding="utf-8"):
        line = line.split("#")[0].strip()
        if not line or line.startswith("_"):
            continue
        m = re.fullmatch(r"([^()]*)\(([^()]*)\)([^()]*)", line)
        parts = [m.group(1) + e + m.group(3) for e in m.group(2).split("|")] if m else [line]
        for w in parts:
            if "ё" in w and all(c.lower() in YO_CODE for c in w):
                forms.add(w)
    return forms


def name_sections(modules):
    """The seven sections after the headwords: the automata of surnames (male, female), first
    names (male, female), patronymics (male, female; of the male first names), and of the words
    whose ё is certain. The lists are the lexicon's dictionary of names, whole: the names of the
    measured full names are held out of the tuning, not of the lists (held_out_names.py).
    eyo-kernel's safe words in small letters less those its not_safe list writes both ways. Its
    capitalised words, names and places, are left to the name lists, which hold Семён beside
    Семен; and a surname written both ways, Слоёв and Слоев, leaves the word слоёв certain."""
    def automaton(words):
        edges = build_automaton(sorted(words, key=lambda w: [YO_CODE[c] for c in w]), YO_CODE) if words else [0]
        return struct.pack(f"<{len(edges)}I", *edges)
    if not modules:
        return [automaton(set()) for _ in range(7)]
    def listed(kind, key):
        return russian_name_list(modules, kind, key)
    first_male = listed("names_male", "name")
    first_female = listed("names_female", "name")
    patronymic_male, patronymic_female = patronymics(first_male)
    dictionary = os.path.join(modules, "eyo-kernel", "dictionary")
    both_ways = eyo_forms(os.path.join(dictionary, "not_safe.txt"))
    certain = {w for w in eyo_forms(os.path.join(dictionary, "safe.txt")) - both_ways if w.islower()}
    return [automaton(listed("surnames_male", "surname")), automaton(listed("surnames_female", "surname")),
            automaton(first_male), automaton(first_female),
            automaton(patronymic_male), automaton(patronymic_female), automaton(certain)]


def main():
    forms_path, english_path, modules, output = sys.argv[1:5]
    sources = sys.argv[5:]

    dictionary = set()
    acronyms = set()
    headwords = set()   # the first form of each line, most often a word's first form
    for line in open(forms_path, encoding="utf-8"):
        first = line.split()[:1]
        # An entry in и or ы is a plural (деньги, or свои beside свой), no first form.
        if first and all(c in RU_CODE or c.lower() in RU_CODE for c in first[0]) and not first[0].endswith(("и", "ы")):
            headwords.add(fold(first[0]))
        for w in line.split():
            if not all(c in RU_CODE or c.lower() in RU_CODE for c in w):
                continue
            if len(w) > 1 and w.isupper():
                acronyms.add(fold(w))
            dictionary.add(fold(w))

    # The training text: the training part of each source.
    corpus = {}
    titled = set()   # the words the text writes as a name somewhere (Эдисон, Норрис)
    lines = []
    word_re = re.compile(r"[а-яёА-ЯЁ]+")
    latin = {}   # the text's Latin words: Windows, seen far more often than Виндовс
    latin_re = re.compile(r"(?<![^\W\d_])[A-Za-z]{2,}(?![^\W\d_])")
    run_re = re.compile(r"[^\W\d_]+")
    # The words of the vocabulary sources join the forms the automaton holds, and say nothing
    # of how often a form is written or beside what (training_text.VOCABULARY_SOURCES).
    # How often the manuals' running text writes a form is kept apart from the prose's
    # (manual_frequencies).
    glossary = {}
    manuals = {}
    for source in sources:
        if source in training_text.VOCABULARY_SOURCES:
            for _, text in training_text.documents(source, "train"):
                for w in word_re.findall(text):
                    glossary[w.lower()] = glossary.get(w.lower(), 0) + 1
                    if source not in training_text.WORD_LIST_SOURCES:
                        manuals[w.lower()] = manuals.get(w.lower(), 0) + 1
    prose = [s for s in sources if s not in training_text.VOCABULARY_SOURCES]
    for text in (text for source in prose for _, text in training_text.documents(source, "train")):
        for w in word_re.findall(text):
            if len(w) > 1 and w[0].isupper() and w[1:].islower():
                titled.add(w.lower())
            w = w.lower()
            corpus[w] = corpus.get(w, 0) + 1
        # A Latin word counts where Russian text holds it: a paragraph in English (an
        # untranslated page, a code sample) would make to and by foreign words.
        for paragraph in re.split(r"\n\s*\n", text):
            found = latin_re.findall(paragraph)
            if found and len(word_re.findall(paragraph)) >= len(found):
                for w in found:
                    w = w.lower()
                    latin[w] = latin.get(w, 0) + 1
        for line in text.split("\n"):
            runs = []
            at = 0
            for m in run_re.finditer(line):
                mark = punctuation_mark(line[at:m.start()])
                if mark == "." and runs and runs[-1] is not None and len(runs[-1]) == 1:
                    mark = None   # an initial's point ends no sentence
                if mark:
                    runs.append(mark)
                runs.append(m.group().lower() if word_re.fullmatch(m.group()) else None)
                at = m.end()
            mark = punctuation_mark(line[at:])
            if mark == "." and runs and runs[-1] is not None and len(runs[-1]) == 1:
                mark = None
            if mark and runs:
                runs.append(mark)
            lines.append(runs)

    words = word_forms(dictionary, corpus, titled, glossary)
    ru_edges = build_automaton(sorted(words, key=lambda w: [RU_CODE[c] for c in w]), RU_CODE)
    headword_edges = build_automaton(sorted(headwords, key=lambda w: [RU_CODE[c] for c in w]), RU_CODE)

    # Frequencies by the spelling seen (ё kept), of the forms the automaton holds, then of the
    # Latin words seen twice or more (their letters keep the two apart).
    freq_lines = [f"{w} {n}" for w, n in sorted(corpus.items()) if fold(w) in words]
    freq_lines += [f"{w} {n}" for w, n in sorted(latin.items()) if n >= 2]
    freq = ("\n".join(freq_lines) + "\n").encode("utf-8")
    manual_freq = manual_frequencies(manuals, corpus, words)

    ru_counts = [([RU_CODE[c] for c in w], 1) for w in dictionary]
    ru_counts += [([RU_CODE[c] for c in w], n) for w, n in corpus.items()]
    ru_model = letter_model(ru_counts, 33)
    # A word no dictionary knows is most often a name or a rare word, whose letters go otherwise
    # (Фрейд, Гейтс, few infinitives): half of its model comes from such words of the text.
    unknown_counts = [([RU_CODE[c] for c in w], n) for w, n in corpus.items() if fold(w) not in dictionary]
    unknown_model = letter_model(ru_counts, 33, (unknown_counts, 0.5))

    # Common words apart from names: a name (Yaroslavl is one) says less, and counts only
    # for a word that has no Russian reading at all.
    english = set()
    names = set()
    for line in open(english_path, encoding="utf-8", errors="replace"):
        w = line.strip()
        if w and all("a" <= c <= "z" for c in w):
            english.add(w)
        elif len(w) > 1 and all("a" <= c <= "z" for c in w.lower()):
            names.add(w.lower())
    names -= english
    en_edges = build_automaton(sorted(english), EN_CODE)
    en_model = letter_model([([EN_CODE[c] for c in w], 1) for w in english], 27)

    acronym_text = ("\n".join(sorted(acronyms)) + "\n").encode("utf-8")
    name_edges = build_automaton(sorted(names), EN_CODE)

    context, confusable = neighbour_counts(lines, corpus, dictionary, headwords)

    sections = [struct.pack(f"<{len(ru_edges)}I", *ru_edges), freq, ru_model,
                struct.pack(f"<{len(en_edges)}I", *en_edges), en_model, acronym_text,
                struct.pack(f"<{len(name_edges)}I", *name_edges), context, unknown_model,
                struct.pack(f"<{len(headword_edges)}I", *headword_edges), manual_freq,
                "".join(f"{k} {v!r}\n" for k, v in MODEL_CONSTANTS.items()).encode()]
    sections += name_sections(None if modules == "-" else modules)
    header_size = 4 + 8 * len(sections)
    offsets = []
    at = header_size
    for s in sections:
        at = (at + 3) & ~3
        offsets.append(at)
        at += len(s)
    blob = bytearray(at)
    blob[0:4] = b"BLX8"
    for i, s in enumerate(sections):
        struct.pack_into("<II", blob, 4 + 8 * i, offsets[i], len(s))
        blob[offsets[i]:offsets[i] + len(s)] = s
    tmp = output + ".tmp"
    with open(tmp, "wb") as f:
        f.write(blob)
    os.replace(tmp, output)
    print(f"lexicon: {len(words)} Russian forms in {len(ru_edges)} edges, {len(freq_lines)} frequencies, "
          f"{len(english)} English words in {len(en_edges)} edges, {confusable} words counted beside "
          f"their neighbours in {len(context)} bytes; {len(blob)} bytes")


if __name__ == "__main__":
    main()
