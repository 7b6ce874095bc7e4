#!/usr/bin/env python3
"""Writes resources/everyday_hangul.txt: the Hangul syllables that most
Korean text is made of, most frequent first, counted over the Korean message
catalogs installed under /usr/share/locale (Debian's translations of its
programs). The window draws them once while it is idle, so that the first
result finds their glyphs ready.

Usage: scripts/everyday-hangul.py [how many, default 500]
"""
import collections
import gettext
import glob
import pathlib
import sys

count = int(sys.argv[1]) if len(sys.argv) > 1 else 500
frequency = collections.Counter()
for catalog in glob.glob('/usr/share/locale/ko/LC_MESSAGES/*.mo'):
    with open(catalog, 'rb') as file:
        try:
            messages = gettext.GNUTranslations(file)._catalog
        except OSError:
            continue
    for text in messages.values():
        frequency.update(c for c in text if '\uac00' <= c <= '\ud7a3')
if len(frequency) < count:
    sys.exit(f'only {len(frequency)} syllables found; install more Korean translations')
syllables = [syllable for syllable, _ in frequency.most_common(count)]
lines = [''.join(syllables[i:i + 50]) for i in range(0, count, 50)]
target = pathlib.Path(__file__).resolve().parent.parent / 'resources' / 'everyday_hangul.txt'
target.write_text('\n'.join(lines) + '\n', encoding='utf-8')
