#!/usr/bin/env python3
"""Serves a folder over HTTP, sending a file's precompressed twin (NAME.gz beside NAME) with
Content-Encoding: gzip to a browser that accepts gzip, so the page, the game and its data cross
the network compressed without compressing anything per request.

    serve_web.py --directory DIR [--host H] [--port P]"""
import argparse
import functools
import http.server
import os


class PrecompressedHandler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        twin = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not os.path.isfile(path) or not os.path.isfile(twin):
            return super().send_head()
        file = open(twin, "rb")
        stat = os.fstat(file.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return file


PrecompressedHandler.extensions_map = {**PrecompressedHandler.extensions_map, ".wasm": "application/wasm"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--directory", required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(PrecompressedHandler, directory=args.directory)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
