#!/usr/bin/env python3
"""Downloads the source of one Debian package version into a folder, without root and
without touching the machine's apt state: a private sources list copies the machine's
Debian archive entries as deb-src, with its own index lists.

    debian_source.py PACKAGE VERSION DEST
"""
import glob
import re
import subprocess
import sys
from pathlib import Path

ARCHIVE = re.compile(r"/debian/?$")  # the main archive or a mirror of it, not -security


def one_line_entries(text):
    out = []
    for line in text.splitlines():
        words = line.split()
        if len(words) >= 3 and words[0] == "deb":
            uri = next(w for w in words[1:] if not w.startswith("["))
            if ARCHIVE.search(uri):
                out.append("deb-src " + line.split(None, 1)[1])
    return out


def deb822_entries(text):
    out = []
    for stanza in re.split(r"\n\s*\n", text.strip()):
        uris = re.search(r"^URIs:\s*(.+)$", stanza, re.M)
        types = re.search(r"^Types:\s*(.+)$", stanza, re.M)
        enabled = re.search(r"^Enabled:\s*no\s*$", stanza, re.M | re.I)
        if not uris or not types or enabled or "deb" not in types.group(1).split():
            continue
        if any(ARCHIVE.search(u) for u in uris.group(1).split()):
            out.append(re.sub(r"^Types:.*$", "Types: deb-src", stanza, flags=re.M))
    return out


def main():
    package, version, dest = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    parts = dest / "apt" / "sources.list.d"
    lists = dest / "apt" / "lists"
    cache = dest / "apt" / "cache"
    for d in (parts, lists / "partial", cache / "archives" / "partial"):
        d.mkdir(parents=True, exist_ok=True)
    lines, stanzas = [], []
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        if Path(path).is_file():
            lines += one_line_entries(Path(path).read_text())
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        stanzas += deb822_entries(Path(path).read_text())
    if not lines and not stanzas:
        sys.exit("debian_source: no Debian archive entry in /etc/apt to copy as deb-src")
    (parts / "archive.list").write_text("".join(l + "\n" for l in lines))
    (parts / "archive.sources").write_text("\n\n".join(stanzas) + "\n")
    apt = ["apt-get", "-q", "-o", f"Dir::Etc::SourceParts={parts}", "-o", "Dir::Etc::SourceList=/dev/null",
           "-o", f"Dir::State::Lists={lists}", "-o", f"Dir::Cache={cache}", "-o", "Debug::NoLocking=1"]
    subprocess.run(apt + ["update"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(apt + ["source", "--download-only", f"{package}={version}"], check=True, cwd=dest,
                   stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
