#!/usr/bin/env python3
"""Stamps a browser build's folder with the build's digest, so that its page, its recordings and
its service worker know which build they belong to:

    stamp_web.py BUILD_DIR

The digest is SHA-256 over every file the page loads (BUILD_DIR's files, precompressed copies
and the two templates aside) and the templates of page.js and sw.js from app/web/, by name, cut
to 16 hex digits. page.js gets it as the build's id; sw.js gets it as its cache's name and the
SHA-256 of each of those files (page.js as stamped), which it checks as it keeps them. Stamping
a folder again, after a file in it changed, makes it a new build. Prints the digest.
"""
import hashlib
import json
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2] / "app" / "web"
STAMPED = ("page.js", "sw.js")  # written from their templates
PRECOMPRESSED = (".gz", ".br", ".zst")  # a server's copies of the files, never asked for by name


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def main():
    if len(sys.argv) != 2 or not Path(sys.argv[1]).is_dir():
        sys.exit("usage: stamp_web.py BUILD_DIR")
    folder = Path(sys.argv[1])
    files = sorted(
        p.name for p in folder.iterdir()
        if p.is_file() and p.name not in STAMPED and not p.name.endswith(PRECOMPRESSED))
    templates = {name: (SOURCE / name).read_text() for name in STAMPED}
    whole = hashlib.sha256()
    for name in files:
        whole.update(f"{name}\0{sha256((folder / name).read_bytes())}\n".encode())
    for name, text in templates.items():
        whole.update(f"{name}\0{sha256(text.encode())}\n".encode())
    build = whole.hexdigest()[:16]

    page = templates["page.js"].replace("@HEFT_BUILD@", build)
    (folder / "page.js").write_text(page)
    digests = {name: sha256((folder / name).read_bytes()) for name in files + ["page.js"]}
    worker = templates["sw.js"].replace("@HEFT_BUILD@", build).replace(
        "@HEFT_FILES@", json.dumps(dict(sorted(digests.items())), indent=2))
    (folder / "sw.js").write_text(worker)
    print(build)


if __name__ == "__main__":
    main()
