// Stand-in of the online map service for the page tests: every global the
// map pages use, each call recorded (as URI-encoded JSON in the attribute
// data-r of the element "registro-stub"), geocoding answered from a table,
// alert and print recorded, script errors recorded.
(function () {
  "use strict";
  var registro = [];
  function volcar() {
    var d = document.getElementById("registro-stub");
    if (!d) {
      d = document.createElement("div");
      d.id = "registro-stub";
      (document.body || document.documentElement).appendChild(d);
    }
    d.setAttribute("data-r", encodeURIComponent(JSON.stringify(registro)));
    // The texts the pages write for the user.
    var textos = {};
    ["fileDisplayArea", "resultados", "getDistance"].forEach(function (id) {
      var e = document.getElementById(id);
      if (e) textos[id] = e.textContent;
    });
    d.setAttribute("data-t", encodeURIComponent(JSON.stringify(textos)));
  }
  function anotar() {
    registro.push(Array.prototype.slice.call(arguments));
    volcar();
  }
  window.addEventListener("error", function (e) { anotar("error", String(e.message)); });
  console.error = function () { anotar("console.error", Array.prototype.join.call(arguments, " ")); };
  window.alert = function (t) { anotar("alert", String(t)); };
  window.print = function () { anotar("print"); };

  // Addresses the geocoder does not find: the list "noEncontradas" of the
  // served file geocodificacion.json, when the test wrote one.
  var noEncontradas = [];
  try {
    var fija = new XMLHttpRequest();
    fija.open("GET", "/geocodificacion.json", false);
    fija.send();
    if (fija.status === 200) noEncontradas = JSON.parse(fija.responseText).noEncontradas || [];
  } catch (e) {}

  var oyentes = [];
  window.GEvent = {
    addListener: function (objeto, evento, funcion) {
      anotar("addListener", evento);
      oyentes.push({objeto: objeto, evento: evento, funcion: funcion});
      // A marker's click is run at once, so its window's text is seen.
      if (objeto instanceof window.GMarker && evento === "click") funcion();
    }
  };
  function disparar(objeto, evento) {
    oyentes.forEach(function (o) { if (o.objeto === objeto && o.evento === evento) o.funcion(); });
  }

  function Mapa(elemento, opciones) {
    this.elemento = elemento;
    anotar("mapa", elemento ? elemento.id : null, opciones || null);
  }
  Mapa.prototype.setCenter = function (punto, zoom) { anotar("setCenter", punto.lat, punto.lng, zoom); };
  Mapa.prototype.addOverlay = function (marca) { anotar("addOverlay", marca.punto.lat, marca.punto.lng); };
  Mapa.prototype.addControl = function (control) { anotar("addControl", control.nombre); };
  Mapa.prototype.openInfoWindowHtml = function (punto, html) {
    var caja = document.createElement("div");
    caja.innerHTML = html;
    // The text shown, and the elements the html made (only the <b> around it).
    anotar("openInfoWindowHtml", html, caja.textContent, caja.getElementsByTagName("*").length);
  };

  window.GBrowserIsCompatible = function () { return true; };
  window.GUnload = function () {};
  window.GLatLng = function (lat, lng) { this.lat = lat; this.lng = lng; };
  window.GClientGeocoder = function () { anotar("GClientGeocoder"); };
  window.G_DEFAULT_ICON = {};
  window.GIcon = function (base) { this.base = base; this.image = null; };
  window.GMarker = function (punto, opciones) {
    this.punto = punto;
    anotar("GMarker", punto.lat, punto.lng, opciones.icon.image, opciones.label);
  };
  window.GMap2 = Mapa;
  window.google = {maps: {Map: Mapa, MapTypeId: {ROADMAP: "roadmap"}}};
  function control(nombre) { return function () { this.nombre = nombre; }; }
  window.GMapTypeControl = control("GMapTypeControl");
  window.GLargeMapControl = control("GLargeMapControl");
  window.GScaleControl = control("GScaleControl");
  window.GOverviewMapControl = control("GOverviewMapControl");

  window.G_GEO_UNKNOWN_ADDRESS = 602;
  window.G_GEO_SERVER_ERROR = 500;
  window.G_GEO_MISSING_QUERY = 601;
  window.G_GEO_BAD_KEY = 610;
  window.G_GEO_BAD_REQUEST = 400;
  window.G_TRAVEL_MODE_DRIVING = "driving";
  // The route's answer: one "load", then one "error" per status code, the last unknown.
  var codigos = [602, 500, 601, 610, 400, 999];
  window.GDirections = function (mapa, panel) {
    var self = this;
    var codigo = 200;
    anotar("GDirections", panel ? panel.id : null);
    this.getStatus = function () { return {code: codigo}; };
    this.getSummaryHtml = function () { return "12,5&nbsp;km (unos 20 minutos)"; };
    this.load = function (consulta, opciones) {
      anotar("load", consulta, opciones.locale, opciones.travelMode);
      setTimeout(function () {
        disparar(self, "load");
        codigos.forEach(function (c) { codigo = c; disparar(self, "error"); });
      }, 0);
    };
  };

  // Geocoding answered from the table, the later requests first.
  var pedidos = 0;
  window.XMLHttpRequest = function () {
    var self = this;
    this.open = function (metodo, url) { self.metodo = metodo; self.url = url; };
    this.send = function () {
      anotar("XMLHttpRequest", self.metodo, self.url);
      var direccion = decodeURIComponent((self.url.match(/address=([^&]*)/) || ["", ""])[1]);
      var respuesta = noEncontradas.indexOf(direccion) >= 0 ? {status: "ZERO_RESULTS", results: []}
          : {status: "OK", results: [{geometry: {location: {lat: -34.5, lng: -58.25}}}]};
      pedidos += 1;
      setTimeout(function () {
        self.responseText = JSON.stringify(respuesta);
        self.status = 200;
        if (self.onload) self.onload();
      }, 200 - pedidos * 10);
    };
  };

  // The page's own marker function, recorded before each call.
  document.addEventListener("DOMContentLoaded", function () {
    var original = window.MostrarDireccion;
    if (typeof original !== "function") return;
    window.MostrarDireccion = function (direccion, texto, icono) {
      anotar("MostrarDireccion", direccion, texto, icono);
      return original.apply(this, arguments);
    };
  });

  // The print button, pressed once the page has loaded.
  window.addEventListener("load", function () {
    setInterval(volcar, 50);
    var boton = document.getElementsByName("imprimir")[0];
    if (boton) boton.click();
    volcar();
  });
})();
