#!/usr/bin/env python3
"""Local web server of the page tests: serves the folder given and stands in
for the map services, on a free loopback port that it prints first.

- /teselas/{z}/{x}/{y}.png: one PNG tile, whatever z, x and y;
- /geo/search?format=json&q=...: Nominatim-style places from servicio.json
  ("lugares": address -> [lat, lon]; "estados": address -> HTTP status),
  an empty list for any other address;
- /osrm/route/v1/driving/lon,lat;lon,lat?...: one fixed OSRM-style route with
  its steps, or the failure "ruta" of servicio.json ({"estado", "code"}).

Every page served gets stub.js as its first script (the browser's side of the
tests: a fake clock, and what the page did). Every request to the services
and every unknown path is logged, one JSON line each, in pedidos.log of the
folder."""
import http.server
import json
import os
import struct
import sys
import threading
import urllib.parse
import zlib

CARPETA = sys.argv[1]
STUB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stub.js")
REGISTRO = threading.Lock()


def png_tesela():
    """A light tile with a darker edge, so the grid shows in a screenshot."""
    lado = 256
    filas = bytearray()
    for y in range(lado):
        filas.append(0)
        for x in range(lado):
            borde = x < 2 or y < 2
            filas += bytes((200, 205, 190) if borde else (236, 232, 220))

    def trozo(tipo, datos):
        return (struct.pack(">I", len(datos)) + tipo + datos
                + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + trozo(b"IHDR", struct.pack(">IIBBBBB", lado, lado, 8, 2, 0, 0, 0))
            + trozo(b"IDAT", zlib.compress(bytes(filas), 9))
            + trozo(b"IEND", b""))


TESELA = png_tesela()


def linea_codificada(puntos):
    """Encoded polyline, five decimals."""
    salida, previo = [], (0, 0)
    for lat, lon in puntos:
        actual = (round(lat * 1e5), round(lon * 1e5))
        for valor in (actual[0] - previo[0], actual[1] - previo[1]):
            valor = ~(valor << 1) if valor < 0 else valor << 1
            while valor >= 0x20:
                salida.append(chr((0x20 | (valor & 0x1F)) + 63))
                valor >>= 5
            salida.append(chr(valor + 63))
        previo = actual
    return "".join(salida)


RECORRIDO = [(-34.6037, -58.3816), (-34.6090, -58.3790), (-34.6105, -58.3700),
             (-34.6200, -58.3650), (-34.6300, -58.3500)]


def paso(tipo, nombre, distancia, modificador=None, salida=None):
    maniobra = {"type": tipo, "location": [0, 0]}
    if modificador:
        maniobra["modifier"] = modificador
    if salida:
        maniobra["exit"] = salida
    return {"name": nombre, "distance": distancia, "duration": distancia / 6, "maneuver": maniobra}


RUTA = {
    "code": "Ok",
    "waypoints": [],
    "routes": [{
        "distance": 4200.0,
        "duration": 780.0,
        "geometry": linea_codificada(RECORRIDO),
        "legs": [{"distance": 4200.0, "duration": 780.0, "summary": "", "steps": [
            paso("depart", "Avenida de Mayo", 600),
            paso("turn", "Calle Per\u00fa", 1100, "right"),
            paso("roundabout", "Avenida 9 de Julio", 1300, "straight", 2),
            paso("turn", "Defensa", 1200, "slight left"),
            paso("arrive", "", 0),
        ]}],
    }],
}


def servicio():
    try:
        with open(os.path.join(CARPETA, "servicio.json"), encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        return {}


class Manejador(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=CARPETA, **kwargs)

    def anotar(self, clase, **datos):
        datos.update(clase=clase, ruta=self.path, referer=self.headers.get("Referer", ""))
        with REGISTRO, open(os.path.join(CARPETA, "pedidos.log"), "a", encoding="utf-8") as f:
            f.write(json.dumps(datos) + "\n")

    def responder(self, estado, tipo, cuerpo):
        self.send_response(estado)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(cuerpo)))
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        self.wfile.write(cuerpo)

    def json(self, estado, valor):
        self.responder(estado, "application/json; charset=utf-8", json.dumps(valor).encode("utf-8"))

    def do_GET(self):
        partes = urllib.parse.urlsplit(self.path)
        ruta, consulta = partes.path, urllib.parse.parse_qs(partes.query)
        if ruta == "/favicon.ico":
            self.responder(204, "image/x-icon", b"")
        elif ruta.startswith("/teselas/") and ruta.endswith(".png"):
            self.responder(200, "image/png", TESELA)
        elif ruta == "/geo/search":
            direccion = consulta.get("q", [""])[0]
            self.anotar("geo", q=direccion, format=consulta.get("format", [""])[0])
            datos = servicio()
            if direccion in datos.get("estados", {}):
                self.json(datos["estados"][direccion], {"error": "falla de prueba"})
            elif direccion in datos.get("lugares", {}):
                lat, lon = datos["lugares"][direccion]
                self.json(200, [{"lat": str(lat), "lon": str(lon), "display_name": direccion}])
            else:
                self.json(200, [])
        elif ruta.startswith("/osrm/route/v1/driving/"):
            self.anotar("ruta", tramo=ruta[len("/osrm/route/v1/driving/"):], consulta=partes.query)
            falla = servicio().get("ruta")
            if falla:
                self.json(falla["estado"], {"code": falla["code"]} if falla.get("code") else None)
            else:
                self.json(200, RUTA)
        elif ruta == "/stub.js":
            with open(STUB, "rb") as f:
                self.responder(200, "text/javascript", f.read())
        elif ruta.endswith((".htm", ".html")):
            archivo = os.path.join(CARPETA, ruta.lstrip("/"))
            if not os.path.isfile(archivo):
                self.anotar("falta")
                self.send_error(404)
                return
            with open(archivo, "rb") as f:
                pagina = f.read()
            inicio = pagina.lower().find(b"<head>")
            if inicio >= 0:
                inicio += len(b"<head>")
                pagina = pagina[:inicio] + b'<script src="/stub.js"></script>' + pagina[inicio:]
            self.responder(200, "text/html", pagina)
        elif os.path.isfile(os.path.join(CARPETA, ruta.lstrip("/"))):
            super().do_GET()
        else:
            self.anotar("falta")
            self.send_error(404)

    def log_message(self, *args):
        pass


servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Manejador)
print(servidor.server_address[1], flush=True)
servidor.serve_forever()
