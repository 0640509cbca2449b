#!/usr/bin/env python3
"""Which Russian word a lemma card of the shipped dictionary shows first, judged by hand.

Usage:
  sense_order.py sample DICTIONARY.txt CORE.txt [COUNT] > sample.tsv
  sense_order.py score DICTIONARY.txt judged.tsv

DICTIONARY.txt is `mzl decode` of a dictionary (UTF-8), CORE.txt resources/dictionary/core.txt.

`sample` picks COUNT (100) lemma cards at random, with a fixed seed, among the cards that only
Apertium gives (the head-word is no lemma of the core vocabulary) and that hold two Russian words
or more; it writes the head-word and the card's words in the order shown. The judged file adds a
third column: the words, parted by ",", any of which is right in the first place (a lexicographer's
judgement: the main, modern sense of the head-word).

`score` reads a dictionary's cards for the judged head-words and prints how many show a right word
first, and lists the others.
"""
import random
import sys

SEED = 20261217


def lemma_cards(path):
    """Head-word -> the Russian words of its first card, in order (its lemma lines only)."""
    cards = {}
    with open(path, encoding="utf-8") as text:
        block = []
        for line in text:
            line = line.rstrip("\n")
            if line:
                block.append(line)
                continue
            if block:
                headword, lines = block[0], block[1:]
                block = []
                if headword in cards:
                    continue  # the second card, of Russian forms
                words = []
                for framed in lines:
                    body = framed[framed.index("[t]") + 3 : framed.rindex("[/t]")]
                    while body.startswith("[") and "][/" in body:  # a one-letter word's key
                        body = body[body.index("]", body.index("][/") + 3) + 1 :]
                    if not body.startswith("("):
                        words.append(body)
                cards[headword] = words
    return cards


def core_lemmas(path):
    lemmas = set()
    with open(path, encoding="utf-8") as core:
        for line in core:
            if line.startswith("#") or "|" not in line:
                continue
            lemmas.add(line.split("|")[0].strip().replace(" ", ""))
    return lemmas


def sample(dictionary, core, count):
    cards = lemma_cards(dictionary)
    own = core_lemmas(core)
    eligible = sorted(h for h, words in cards.items() if h not in own and len(words) >= 2)
    picked = random.Random(SEED).sample(eligible, count)
    for headword in sorted(picked):
        print(headword + "\t" + ", ".join(cards[headword]))
    print(f"{len(eligible)} eligible cards", file=sys.stderr)


def score(dictionary, judged):
    cards = lemma_cards(dictionary)
    right = total = 0
    wrong = []
    with open(judged, encoding="utf-8") as rows:
        for row in rows:
            if row.startswith("#") or not row.strip():
                continue
            headword, _, accepted = row.rstrip("\n").split("\t")[:3]
            words = cards.get(headword, [])
            total += 1
            if words and words[0] in [w.strip() for w in accepted.split(",")]:
                right += 1
            else:
                wrong.append(f"{headword}: {', '.join(words)}  (right: {accepted})")
    print(f"{right} of {total} cards show a right word first ({100 * right / total:.0f} %)")
    for line in wrong:
        print("  " + line)


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "sample":
        sample(sys.argv[2], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 100)
    elif len(sys.argv) == 4 and sys.argv[1] == "score":
        score(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
