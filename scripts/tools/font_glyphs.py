#!/usr/bin/env python3
"""The glyphs the game can show, and the browser build's font cut to them.

    font_glyphs.py --root DIR --font TTF --check            every glyph is in TTF (exit 1 if not)
    font_glyphs.py --root DIR --font TTF --subset OUT.ttf   also writes TTF cut to them (fontTools)

The glyphs: every character of the string literals in engine/, game/ and app/ and of the string
values in content/ (the texts the screens show come from there), the digits, the suffixes of
the short number notation (K, M, B, T and a to z), the units of the compact durations (d, h, m,
s), what the general number format writes besides digits (".", ",", "E", "+", "-") and common
punctuation. A character the font lacks is named with a file where it appears, so a new text
cannot reach the game unshowable."""
import argparse
import json
import pathlib
import re
import string
import sys

SOURCE_DIRS = ("engine", "game", "app")
FORMATS = (
    string.digits
    + "KMBT"
    + string.ascii_lowercase  # the two-letter suffixes aa..az, and d h m s
    + ".,E+-"
    + " !\"#%&'()*+,-./:;<=>?@[]_{}|~"
)
# A C or C++ string literal (not raw strings, which the game uses for data, not for texts).
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "0": ""}


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append(ESCAPES.get(text[i + 1], ""))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def needed(root):
    """Each character the game can show, with a file it appears in."""
    where = {c: "the number and time formats" for c in FORMATS}
    for folder in SOURCE_DIRS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for literal in LITERAL.findall(path.read_text(encoding="utf-8")):
                for c in unescape(literal):
                    where.setdefault(c, str(path.relative_to(root)))
    for path in sorted((root / "content").rglob("*.json")):
        for text in json_strings(json.loads(path.read_text(encoding="utf-8"))):
            for c in text:
                where.setdefault(c, str(path.relative_to(root)))
    return {c: f for c, f in where.items() if c.isprintable()}  # line breaks and tabs draw nothing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True, type=pathlib.Path)
    parser.add_argument("--font", required=True)
    parser.add_argument("--subset", help="write the font cut to the glyphs here")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        sys.exit("font_glyphs: fontTools is missing (Debian's python3-fonttools, scripts/packages-web.txt)")
    chars = needed(args.root)
    cmap = TTFont(args.font).getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    for c in missing:
        print(f"font_glyphs: {args.font} has no glyph for {c!r} (U+{ord(c):04X}), shown by {chars[c]}",
              file=sys.stderr)
    if missing:
        return 1
    if args.subset:
        options = subset.Options()
        options.layout_features = ["kern"]  # the labels' kerning
        options.hinting = False             # the glyphs are baked as distance fields
        options.name_IDs = ["*"]
        options.notdef_outline = True
        font = TTFont(args.font)
        cutter = subset.Subsetter(options)
        cutter.populate(text="".join(chars))
        cutter.subset(font)
        font.save(args.subset)
        print(f"font_glyphs: {len(chars)} characters, {pathlib.Path(args.subset).stat().st_size} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
