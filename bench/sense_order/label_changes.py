#!/usr/bin/env python3
"""How many form lines of a dictionary changed their label against another.

Usage: label_changes.py OLD.txt NEW.txt   (each the `mzl decode` output of a dictionary)

A form line is "(lemma: label) words" on a head-word's first card. A line of OLD whose head-word,
lemma and label NEW does not hold counts as changed when NEW has a line of that head-word and
lemma, otherwise as left out; the changed ones are also counted by the kind of label they had.
"""
import collections
import re
import sys

FORM = re.compile(r"\[m\d+\]\[t\]\(([^():]+): ([^()]*)\) ")


def form_lines(path):
    lines = collections.Counter()
    seen = set()
    block = []
    with open(path, encoding="utf-8") as text:
        for line in text:
            line = line.rstrip("\n")
            if line:
                block.append(line)
                continue
            if block and block[0] not in seen:
                seen.add(block[0])
                for framed in block[1:]:
                    match = FORM.match(framed)
                    if match:
                        lines[(block[0], match.group(1), match.group(2))] += 1
            block = []
    return lines


def kind(label):
    for words, name in (("выш. ст.", "compound stems (once выш. ст.)"),
                        ("дзеепрысл.", "adverbial participles"),
                        ("дзеепрым.", "participles"),
                        (" ас.", "persons")):
        if words in label:
            return name
    return "other"


def main():
    old, new = form_lines(sys.argv[1]), form_lines(sys.argv[2])
    pairs = {(h, lemma) for h, lemma, _ in new}
    gone = old - new
    changed = collections.Counter()
    left = 0
    for (headword, lemma, label), count in gone.items():
        if (headword, lemma) in pairs:
            changed[kind(label)] += count
        else:
            left += count
    print(f"form lines: {sum(old.values())} before, {sum(new.values())} after")
    print(f"changed label: {sum(changed.values())}")
    for name, count in changed.most_common():
        print(f"  {name}: {count}")
    print(f"left out: {left}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main()
