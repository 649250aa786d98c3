#!/usr/bin/env python3
"""Writes the pseudo-language: every text of a translation file bracketed, accented and about
40% longer ("Start" -> "[Ŝţàŕţ~~]"), so that a window shows at once which of its texts do not go
through the translation system and which controls have no room for longer words.

    pseudo_translation.py SOURCE.ts OUTPUT.ts

Placeholders (%1, %n, %L1), accelerators (&), markup (<b>, &amp;), line breaks and the patterns
of file filters ("(*.ics)") are kept as they are, so that the texts still work.
"""
import re
import sys
import xml.etree.ElementTree as ET

ACCENTS = dict(zip(
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "àƀçđéƒĝĥîĵķļɱñöþǫŕšţûṽŵẋýžÀƁÇĐÉƑĜĤÎĴĶĻṀÑÖÞǪŔŠŢÛṼŴẊÝŽ"))

# What stays as it is: markup, entities, placeholders, file patterns, escaped line breaks.
KEPT = re.compile(r"<[^>]*>|&[a-zA-Z]+;|&#\d+;|%L?\d+|%n|\([^()]*\*[^()]*\)|\n")


def pseudo(text):
    out = []
    pos = 0
    for match in KEPT.finditer(text):
        out.append("".join(ACCENTS.get(c, c) for c in text[pos:match.start()]))
        out.append(match.group(0))
        pos = match.end()
    out.append("".join(ACCENTS.get(c, c) for c in text[pos:]))
    padding = "~" * max(1, round(len(text) * 0.4))
    return "[" + "".join(out) + padding + "]"


def main(source, output):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "en")
    for message in root.iter("message"):
        text = message.findtext("source") or ""
        translation = message.find("translation")
        for child in list(translation):
            translation.remove(child)
        translation.attrib.pop("type", None)
        if message.get("numerus") == "yes":
            translation.text = None
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = pseudo(text)
        else:
            translation.text = pseudo(text)
    tree.write(output, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: pseudo_translation.py SOURCE.ts OUTPUT.ts")
    main(sys.argv[1], sys.argv[2])
