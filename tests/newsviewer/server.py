#!/usr/bin/env python3
"""The web server of the news viewer's tests, on loopback.

    server.py ROOT LOG

Serves the files under ROOT on a free port of 127.0.0.1, which it prints on its first line,
and writes one line per request to LOG: method, path, HTTP version, then the User-Agent,
Accept, Via and Pragma headers, separated by " | ". Besides the files:

    /lento/SECONDS/PATH     PATH after a pause
    /rinvio/PATH            a redirection (302) to /PATH
    /rinvio-a/URL           a redirection (302) to URL
    /errore/PATH            status 500 with an HTML page
    /grande.htm             a page larger than any client should take, without a length
    /dichiarato-grande.htm  a page whose announced length is too large
"""
import os
import sys
import threading
import time
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

ROOT, LOG = sys.argv[1], sys.argv[2]
LOCK = threading.Lock()
BIG = 9 * 1024 * 1024


class Handler(SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=ROOT, **kwargs)

    def log_message(self, *args):
        pass

    def record(self):
        fields = [f"{self.command} {self.path} {self.request_version}"]
        fields += [self.headers.get(h, "") for h in ("User-Agent", "Accept", "Via", "Pragma")]
        with LOCK, open(LOG, "a", encoding="utf-8") as log:
            log.write(" | ".join(fields) + "\n")

    def answer(self, status, body, content_type="text/html", length=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.record()
        path = self.path
        if path.startswith("/lento/"):
            _, _, seconds, rest = path.split("/", 3)
            time.sleep(float(seconds))
            self.path = path = "/" + rest
        if path.startswith("/rinvio/") or path.startswith("/rinvio-a/"):
            self.send_response(302)
            self.send_header("Location", path.split("/", 2)[2] if path.startswith("/rinvio-a/")
                             else path[len("/rinvio"):])
            self.end_headers()
            self.wfile.write(b"<html>altrove</html>")
        elif path.startswith("/errore/"):
            self.answer(500, b"<html><body>Errore del server</body></html>")
        elif path == "/grande.htm":
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            chunk = b"x" * 65536
            for _ in range(BIG // len(chunk) + 1):
                self.wfile.write(chunk)
        elif path == "/dichiarato-grande.htm":
            self.answer(200, b"<html></html>", length=1 << 30)
        else:
            super().do_GET()


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up early are part of the tests


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
