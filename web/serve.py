#!/usr/bin/env python3
"""Serves the browser build's page on 127.0.0.1, compressed as a web server
would send it (gzip, for browsers that ask for it).

Usage: serve.py [--port PORT] [--dir FOLDER]
Prints "serving http://127.0.0.1:PORT/" once it listens (PORT 0 picks a free
port), then serves until it is stopped.
"""
import argparse
import gzip
import http.server
import os
import sys

# The page's own files; nothing else of the folder is served.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
}


class Page(http.server.BaseHTTPRequestHandler):
    folder = "."
    compressed = {}  # path -> (mtime, gzip bytes)

    def do_GET(self):
        self.send_file(head_only=False)

    def do_HEAD(self):
        self.send_file(head_only=True)

    def send_file(self, head_only):
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        ext = os.path.splitext(name)[1]
        path = os.path.join(self.folder, name)
        if "/" in name or ext not in TYPES or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        gzip_ok = "gzip" in self.headers.get("Accept-Encoding", "")
        if gzip_ok:
            mtime = os.path.getmtime(path)
            cached = self.compressed.get(path)
            if cached is None or cached[0] != mtime:
                cached = (mtime, gzip.compress(body, 6))
                self.compressed[path] = cached
            body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if gzip_ok:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--dir", default=".")
    args = parser.parse_args()
    Page.folder = args.dir
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Page)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
