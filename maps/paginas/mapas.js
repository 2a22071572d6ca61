// What the map pages share, on Leaflet: the map with the tiles of the
// settings, the geocoder queue, the pins, and the route with its steps in
// Spanish. The service addresses come from servicios.js, which the program
// writes beside the pages.
//
// The public geocoder asks for one request at a time and at most one a
// second, so every address goes through one queue and the page shows how far
// it got ("n de m"). The browser sends its own Referer: nothing here hides it.
// Non-ASCII text is written as \u escapes: the pages declare windows-1252,
// and a script without a charset is read in the page's.
var Mapas = (function () {
  "use strict";
  var servicios = window.ServiciosMapas || {};
  var PAUSA = 1000;        // milliseconds between two geocoder requests
  var LISTA_LARGA = 50;    // more markers than this are clustered

  // Failures a request can end in; the route page shows one text for each.
  var SIN_UBICACION = "sinUbicacion", SERVIDOR = "servidor", FALTA = "falta",
      CLAVE = "clave", SOLICITUD = "solicitud", OTRO = "otro";

  // The service address with the path; a query the setting carries (a
  // provider's key) goes after the page's own.
  function direccion(base, ruta) {
    var corte = base.indexOf("?");
    var raiz = (corte < 0 ? base : base.slice(0, corte)).replace(/\/+$/, "");
    var extra = corte < 0 ? "" : base.slice(corte + 1);
    return raiz + ruta + (extra ? (ruta.indexOf("?") < 0 ? "?" : "&") + extra : "");
  }

  function fallo(estado) {
    if (estado === 401 || estado === 403) return CLAVE;
    if (estado === 400) return SOLICITUD;
    return SERVIDOR;
  }

  // The answer's status and JSON body (null when it has none); status 0 when
  // the service could not be reached.
  function leer(url) {
    return fetch(url).then(function (r) {
      return r.json().then(function (cuerpo) { return {estado: r.status, cuerpo: cuerpo}; },
                           function () { return {estado: r.status, cuerpo: null}; });
    }, function () { return {estado: 0, cuerpo: null}; });
  }

  function crearMapa(id, opciones) {
    var mapa = L.map(id, opciones || {});
    mapa.teselas = L.tileLayer(servicios.teselas, {attribution: servicios.atribucion, maxZoom: 19}).addTo(mapa);
    mapa.marcas = L.layerGroup().addTo(mapa);
    return mapa;
  }

  // The line that tells how far the geocoding got, above everything else.
  function progreso(texto) {
    var linea = document.getElementById("progresoMapas");
    if (!linea) {
      linea = document.createElement("p");
      linea.id = "progresoMapas";
      linea.className = "progreso-mapas";
      document.body.insertBefore(linea, document.body.firstChild);
    }
    linea.textContent = texto;
  }

  var cola = [], ocupado = false, ultimo = null, pedidas = 0, total = 0;

  function programar() {
    if (ocupado || !cola.length) return;
    ocupado = true;
    setTimeout(pedir, ultimo === null ? 0 : Math.max(0, ultimo + PAUSA - Date.now()));
  }

  function pedir() {
    var pedido = cola.shift();
    pedidas += 1;
    progreso("Buscando direccion " + pedidas + " de " + total);
    ultimo = Date.now();
    leer(direccion(servicios.geocodificador, "/search?format=json&q=" + encodeURIComponent(pedido.texto)))
      .then(function (r) {
        ocupado = false;
        if (!cola.length) progreso("Direcciones buscadas: " + pedidas + " de " + total);
        programar();
        if (r.estado !== 200 || !Array.isArray(r.cuerpo)) pedido.listo(null, fallo(r.estado));
        else if (!r.cuerpo.length) pedido.listo(null, SIN_UBICACION);
        else pedido.listo(L.latLng(+r.cuerpo[0].lat, +r.cuerpo[0].lon), null);
      });
  }

  // listo(place, null) or listo(null, failure), in the order of the calls.
  function geocodificar(texto, listo) {
    cola.push({texto: texto, listo: listo});
    total += 1;
    programar();
  }

  // A red pin that shows its text in black.
  function pin(texto) {
    var forma = document.createElement("div");
    forma.className = "pin-forma";
    var letra = document.createElement("span");
    letra.textContent = texto;
    forma.appendChild(letra);
    return L.divIcon({className: "pin-mapa", html: forma, iconSize: [30, 30], iconAnchor: [15, 36], popupAnchor: [0, -32]});
  }

  // Long lists are clustered; the list is whole by the first answer, since
  // the page makes all its calls before the queue starts.
  function capaDeMarcas(mapa) {
    if (!mapa.capaMarcas) {
      mapa.capaMarcas = total > LISTA_LARGA ? L.markerClusterGroup() : L.layerGroup();
      mapa.marcas.addLayer(mapa.capaMarcas);
    }
    return mapa.capaMarcas;
  }

  // One address of a marker page: its pin with the window's html, or the
  // line that it was not found, in the element `lista` (none when null).
  function mostrar(mapa, texto, html, icono, lista, avisar) {
    geocodificar(texto, function (lugar) {
      var salida = lista && document.getElementById(lista);
      if (lugar) {
        L.marker(lugar, {icon: pin(icono), title: icono}).bindPopup(html).addTo(capaDeMarcas(mapa));
        mapa.setView(lugar, 13);
        if (salida) salida.textContent += texto + "," + lugar.lat + "," + lugar.lng + "\r\n";
      } else {
        if (avisar) alert("Error Para " + icono + " " + texto);
        if (salida) salida.textContent += texto + ",DIRECCION NO ENCONTRADA\r\n";
      }
    });
  }

  // Geocodes both ends, then asks the router; listo(route, [from, to]) or alFallar(failure), once.
  function ruta(desde, hasta, listo, alFallar) {
    if (!desde || !hasta) {
      setTimeout(function () { alFallar(FALTA); }, 0);
      return;
    }
    var puntos = [null, null], terminado = false;
    [desde, hasta].forEach(function (texto, i) {
      geocodificar(texto, function (lugar, error) {
        if (terminado) return;
        if (!lugar) {
          terminado = true;
          alFallar(error);
          return;
        }
        puntos[i] = lugar;
        if (!puntos[0] || !puntos[1]) return;
        terminado = true;
        var tramo = puntos.map(function (p) { return p.lng + "," + p.lat; }).join(";");
        leer(direccion(servicios.rutas, "/route/v1/driving/" + tramo + "?steps=true&overview=full")).then(function (r) {
          var codigo = r.cuerpo && r.cuerpo.code;
          if (r.estado === 200 && codigo === "Ok" && r.cuerpo.routes && r.cuerpo.routes.length) listo(r.cuerpo.routes[0], puntos);
          else if (codigo === "NoSegment") alFallar(SIN_UBICACION);
          else if (typeof codigo === "string" && codigo.indexOf("Invalid") === 0) alFallar(SOLICITUD);
          else if (typeof codigo === "string" && r.estado !== 401 && r.estado !== 403) alFallar(OTRO);
          else alFallar(fallo(r.estado));
        });
      });
    });
  }

  // The route's line (encoded polyline, five decimals).
  function decodificar(texto) {
    var puntos = [], i = 0, lat = 0, lng = 0;
    while (i < texto.length) {
      var d = [0, 0];
      for (var k = 0; k < 2; k++) {
        var b, corrimiento = 0, valor = 0;
        do {
          b = texto.charCodeAt(i++) - 63;
          valor |= (b & 0x1f) << corrimiento;
          corrimiento += 5;
        } while (b >= 0x20);
        d[k] = (valor & 1) ? ~(valor >> 1) : (valor >> 1);
      }
      lat += d[0];
      lng += d[1];
      puntos.push([lat / 1e5, lng / 1e5]);
    }
    return puntos;
  }

  function trazar(mapa, recorrido, puntos) {
    var linea = L.polyline(decodificar(recorrido.geometry || ""), {color: "#1a5fd0", weight: 5, className: "ruta-mapa"});
    mapa.marcas.addLayer(linea);
    mapa.marcas.addLayer(L.marker(puntos[0], {icon: pin("A")}));
    mapa.marcas.addLayer(L.marker(puntos[1], {icon: pin("B")}));
    mapa.fitBounds(linea.getBounds().extend(puntos[0]).extend(puntos[1]), {padding: [30, 30]});
  }

  function kilometros(metros) {
    return metros < 1000 ? Math.round(metros) + "\u00a0m" : (metros / 1000).toFixed(1).replace(".", ",") + "\u00a0km";
  }

  // "12,5 km (unos 20 minutos)".
  function resumen(recorrido) {
    var minutos = Math.max(1, Math.round(recorrido.duration / 60));
    var tiempo = minutos < 60 ? "unos " + minutos + " minutos"
        : "unas " + Math.floor(minutos / 60) + " h " + (minutos % 60) + " min";
    return kilometros(recorrido.distance) + " (" + tiempo + ")";
  }

  var LADOS = {
    "sharp right": "bruscamente a la derecha", "right": "a la derecha", "slight right": "ligeramente a la derecha",
    "sharp left": "bruscamente a la izquierda", "left": "a la izquierda", "slight left": "ligeramente a la izquierda"
  };

  // The router's manoeuvre in Spanish.
  function textoPaso(paso) {
    var m = paso.maneuver || {}, lado = LADOS[m.modifier], calle = paso.name || "";
    var en = calle ? " en " + calle : "", por = calle ? " por " + calle : "", hacia = calle ? " hacia " + calle : "";
    function giro() {
      if (m.modifier === "uturn") return "Cambie de sentido" + en;
      return lado ? "Gire " + lado + en : "Siga recto" + por;
    }
    switch (m.type) {
      case "depart": return "Salga" + por;
      case "arrive": return "Ha llegado a su destino" + (calle ? ", " + calle : "");
      case "turn": case "roundabout turn": return giro();
      case "end of road":
        var g = giro();
        return "Al final de la calle, " + g.charAt(0).toLowerCase() + g.slice(1);
      case "fork": return "En la bifurcaci\u00f3n, mant\u00e9ngase " + (lado || "recto") + por;
      case "merge": return "Incorp\u00f3rese" + (calle ? " a " + calle : "");
      case "on ramp": return "Tome el acceso" + hacia;
      case "off ramp": return "Tome la salida" + hacia;
      case "roundabout": case "rotary":
        return "En la rotonda, tome la " + (m.exit ? m.exit + ".\u00aa " : "") + "salida" + hacia;
      case "exit roundabout": case "exit rotary": return "Salga de la rotonda" + hacia;
      default: return "Contin\u00fae" + por;
    }
  }

  // The steps as a numbered list in the panel.
  function pasos(panel, recorrido) {
    var lista = document.createElement("ol");
    lista.className = "pasos-ruta";
    (recorrido.legs || []).forEach(function (tramo) {
      (tramo.steps || []).forEach(function (paso) {
        var fila = document.createElement("li");
        fila.textContent = textoPaso(paso) + (paso.distance ? " (" + kilometros(paso.distance) + ")" : "");
        lista.appendChild(fila);
      });
    });
    panel.textContent = "";
    panel.appendChild(lista);
  }

  return {
    mapa: crearMapa, mostrar: mostrar, ruta: ruta, trazar: trazar, resumen: resumen, pasos: pasos,
    SIN_UBICACION: SIN_UBICACION, SERVIDOR: SERVIDOR, FALTA: FALTA, CLAVE: CLAVE, SOLICITUD: SOLICITUD
  };
})();
