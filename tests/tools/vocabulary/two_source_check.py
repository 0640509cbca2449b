#!/usr/bin/env python3
"""Checks every form the core vocabulary's rules give against two sources of its own: the word
list of hunspell-be (stems with affix rules, academic spelling) and Apertium's Belarusian
analyser. A form that neither knows fails, unless a "!" line of the vocabulary names it with a
reason; a "!" line that names no such form fails too, so the list stays true.

    two_source_check.py MZL CORE.txt [HUNSPELL.aff ANALYSER.bin]

Exit status 0 passed, 1 failed, 77 skipped (hunspell-be, apertium-bel-rus or lt-proc missing).
"""
import collections
import os
import re
import shutil
import subprocess
import sys

SKIP = 77


def affix_words(aff_path):
    """Every word hunspell's .dic beside `aff_path` spells, in lower case: each stem with the
    suffixes and prefixes its flags allow, prefixes and suffixes together where both say so.
    Takes what be_BY.aff uses (one-letter flags, PFX and SFX with conditions) and refuses more."""
    dic_path = aff_path[:-4] + '.dic'
    encoding = 'ISO8859-1'
    rules = collections.defaultdict(list)
    cross = {}
    kind = {}
    with open(aff_path, 'rb') as f:
        lines = f.read().split(b'\n')
    for raw in lines:
        if raw.startswith(b'SET '):
            encoding = raw.split()[1].decode()
    for raw in lines:
        fields = raw.decode(encoding).split()
        if not fields:
            continue
        if fields[0] in ('FLAG', 'COMPOUNDFLAG', 'NEEDAFFIX', 'CIRCUMFIX', 'ONLYINCOMPOUND'):
            sys.exit('%s: %s is not taken by this check' % (aff_path, fields[0]))
        if fields[0] not in ('SFX', 'PFX'):
            continue
        if len(fields) == 4 and fields[2] in ('Y', 'N'):
            cross[fields[1]] = fields[2] == 'Y'
            kind[fields[1]] = fields[0]
            continue
        strip = '' if fields[2] == '0' else fields[2]
        add = '' if fields[3] == '0' else fields[3]
        if '/' in add:
            sys.exit('%s: continuation classes are not taken by this check' % aff_path)
        condition = fields[4] if len(fields) > 4 else '.'
        if fields[0] == 'SFX':
            pattern = re.compile('(?:' + condition + ')$')
        else:
            pattern = re.compile('^(?:' + condition + ')')
        rules[fields[1]].append((strip, add, pattern))
    words = set()
    with open(dic_path, encoding=encoding) as f:
        next(f)  # the number of stems
        for line in f:
            stem, _, flags = line.strip().partition('/')
            if not stem:
                continue
            words.add(stem)
            suffixed = []
            prefixes = []
            for flag in flags:
                for strip, add, pattern in rules.get(flag, ()):
                    if kind[flag] == 'SFX':
                        if stem.endswith(strip) and pattern.search(stem):
                            word = stem[:len(stem) - len(strip)] + add
                            words.add(word)
                            suffixed.append((word, flag))
                    elif stem.startswith(strip) and pattern.search(stem):
                        words.add(add + stem[len(strip):])
                        prefixes.append((strip, add, flag))
            for strip, add, prefix in prefixes:
                if not cross[prefix]:
                    continue
                for word, suffix in suffixed:
                    if cross[suffix] and word.startswith(strip):
                        words.add(add + word[len(strip):])
    return {word.lower() for word in words}


def core_forms(mzl, core):
    """(lemma, part of speech, form, tags) of every form `mzl inflect` lists."""
    run = subprocess.run([mzl, 'inflect', core], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(run.stderr)
    listing = run.stdout
    out = []
    lemma = pos = None
    for line in listing.splitlines():
        if line.startswith('    '):
            form, tags = line.strip().rsplit(' ', 1)
            out.append((lemma, pos, form, tags))
        elif line:
            lemma, grammar = line.split(' | ', 1)
            pos = '<' + grammar.split()[0] + '>'
    return out


def analyses(analyser, forms):
    """Apertium's analyses of each form (an empty list for one it does not know)."""
    text = ''.join(form + '\n' for form in forms)
    output = subprocess.run(['lt-proc', '-w', analyser], input=text, check=True,
                            capture_output=True, text=True).stdout.split('\n')
    out = {}
    for form, line in zip(forms, output):
        units = re.findall(r'\^([^/$]*)/([^$]*)\$', line)
        known = len(units) == 1 and not units[0][1].startswith('*')
        out[form] = units[0][1].split('/') if known else []
    return out


def exceptions(core):
    """(line, item, reason) of every item of a "!" line."""
    out = []
    with open(core, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line.startswith('!'):
                continue
            items, _, reason = line[1:].partition('|')
            for item in items.split():
                lemma, colon, forms = item.partition(':')
                for one in (forms.split(',') if colon else ['']):
                    out.append((number, lemma + colon + one, reason.strip()))
    return out


def matches(item, lemma, form, tags):
    if item.startswith('<'):
        return tags.endswith(item)
    named, _, named_forms = item.partition(':')
    return named == lemma and (not named_forms or form in named_forms.split(','))


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    mzl, core = sys.argv[1:3]
    aff = sys.argv[3] if len(sys.argv) == 5 else '/usr/share/hunspell/be_BY.aff'
    analyser = (sys.argv[4] if len(sys.argv) == 5 else
                '/usr/share/apertium/apertium-bel-rus/bel-rus.automorf.bin')
    for needed in (aff, aff[:-4] + '.dic', analyser):
        if not os.path.exists(needed):
            print('skipped: no %s (packages hunspell-be and apertium-bel-rus)' % needed)
            return SKIP
    if shutil.which('lt-proc') is None:
        print('skipped: no lt-proc (package lttoolbox)')
        return SKIP

    words = affix_words(aff)
    forms = core_forms(mzl, core)
    analysed = analyses(analyser, sorted({form for _, _, form, _ in forms}))
    named = exceptions(core)
    used = collections.Counter()
    counts = collections.Counter()
    failures = []
    for lemma, pos, form, tags in forms:
        # hunspell-be breaks a word at its hyphens and checks the parts (BREAK -)
        in_hunspell = all(part in words for part in form.lower().split('-'))
        found = analysed[form]
        # the analyser's lemma without its sense number (вада²)
        exact = any(re.sub(r'[¹²³⁴⁵⁶⁷⁸⁹]', '', a.split('<', 1)[0]) == lemma and
                    a[a.index('<'):] == pos + tags for a in found if '<' in a)
        counts['forms'] += 1
        counts['hunspell'] += in_hunspell
        counts['apertium'] += bool(found)
        counts['apertium, same lemma and tags'] += exact
        counts['both'] += in_hunspell and bool(found)
        if in_hunspell or found:
            continue
        counts['neither'] += 1
        excused = [(line, item) for line, item, _ in named if matches(item, lemma, form, tags)]
        if excused:
            counts['neither, listed as exceptions'] += 1
            used.update(excused)
        else:
            failures.append('%s %s (of %s%s): in neither hunspell-be nor Apertium' %
                            (form, tags, lemma, pos))
    # A whole lemma is excused only where neither source has the word itself.
    rejected_lemmas = {lemma for lemma, _, form, _ in forms
                       if form == lemma and not analysed[form] and
                       not all(part in words for part in form.lower().split('-'))}
    for line, item, reason in named:
        if not reason:
            failures.append('%s:%d: %s has no reason' % (core, line, item))
        if not used[(line, item)]:
            failures.append('%s:%d: %s names no form that both sources reject' %
                            (core, line, item))
        elif not item.startswith('<') and ':' not in item and item not in rejected_lemmas:
            failures.append('%s:%d: %s is known to a source: name its forms (lemma:form)' %
                            (core, line, item))
    print('forms checked: %d' % counts['forms'])
    for key in ('hunspell', 'apertium', 'apertium, same lemma and tags', 'both', 'neither',
                'neither, listed as exceptions'):
        print('  known to %-32s %6d' % (key + ':', counts[key]))
    print('exception items: %d on %d lines' % (len(named), len({line for line, _, _ in named})))
    for failure in failures:
        print('FAIL ' + failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
