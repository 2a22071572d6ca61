#!/usr/bin/env python3
"""Local web server of the page tests: the folder given, plus the stub of the
map service at "/maps" and "/" (whatever the query). Prints its port, then serves
until it is ended."""
import http.server
import os
import sys
import urllib.parse

CARPETA = sys.argv[1]
STUB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stub.js")


class Manejador(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=CARPETA, **kwargs)

    def do_GET(self):
        ruta = urllib.parse.urlsplit(self.path).path
        if ruta in ("/", "/maps"):
            with open(STUB, "rb") as f:
                cuerpo = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "text/javascript")
            self.send_header("Content-Length", str(len(cuerpo)))
            self.end_headers()
            self.wfile.write(cuerpo)
            return
        super().do_GET()

    def log_message(self, *args):
        pass


servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Manejador)
print(servidor.server_address[1], flush=True)
servidor.serve_forever()
