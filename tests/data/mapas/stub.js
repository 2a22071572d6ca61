// The browser's side of the page tests, run before any script of the page.
// It records (as URI-encoded JSON in the attributes of the element
// "registro-stub") what the page did: every MostrarDireccion call, every
// marker window's html, every fetch with the page's time, alerts, printing,
// script and resource errors; and the texts the page wrote.
//
// The page's clock is fake: Date.now() stands still between timers, and a
// timer jumps it to its due time and runs at once, so a page that waits a
// second between requests shows it in its own time without the test waiting.
(function () {
  "use strict";
  var registro = [];
  function volcar() {
    var d = document.getElementById("registro-stub");
    if (!d) {
      if (!document.body) return;
      d = document.createElement("div");
      d.id = "registro-stub";
      d.style.display = "none";
      document.body.appendChild(d);
    }
    d.setAttribute("data-r", encodeURIComponent(JSON.stringify(registro)));
    var textos = {};
    ["fileDisplayArea", "resultados", "getDistance", "direcciones", "progresoMapas"].forEach(function (id) {
      var e = document.getElementById(id);
      if (e) textos[id] = e.textContent;
    });
    d.setAttribute("data-t", encodeURIComponent(JSON.stringify(textos)));
  }
  function anotar() {
    registro.push(Array.prototype.slice.call(arguments));
    volcar();
  }

  var ahora = Date.now();
  var real = window.setTimeout.bind(window);
  Date.now = function () { return ahora; };
  window.setTimeout = function (funcion, espera) {
    var vence = ahora + Math.max(0, Number(espera) || 0);
    var resto = Array.prototype.slice.call(arguments, 2);
    return real(function () {
      ahora = Math.max(ahora, vence);
      funcion.apply(window, resto);
    }, 0);
  };

  var fetchReal = window.fetch.bind(window);
  // Each request with the page's time and the progress line as it stood.
  window.fetch = function (url) {
    var progreso = document.getElementById("progresoMapas");
    anotar("fetch", String(url), Date.now(), progreso ? progreso.textContent : "");
    return fetchReal.apply(window, arguments);
  };

  // Script errors, and resources (scripts, styles, tiles) that failed to load.
  window.addEventListener("error", function (e) {
    var t = e.target;
    anotar("error", t && t !== window ? (t.src || t.href || t.tagName) : String(e.message));
  }, true);
  window.addEventListener("unhandledrejection", function (e) { anotar("error", String(e.reason)); });
  console.error = function () { anotar("console.error", Array.prototype.join.call(arguments, " ")); };
  window.alert = function (t) { anotar("alert", String(t)); };
  window.print = function () { anotar("print"); };

  document.addEventListener("DOMContentLoaded", function () {
    // The page's marker function, recorded before each call.
    var original = window.MostrarDireccion;
    if (typeof original === "function") {
      window.MostrarDireccion = function (direccion, texto, icono) {
        anotar("MostrarDireccion", direccion, texto, icono);
        return original.apply(this, arguments);
      };
    }
    // A marker's window: its html, the text it shows and how many elements it makes.
    if (window.L) {
      var atar = window.L.Layer.prototype.bindPopup;
      window.L.Layer.prototype.bindPopup = function (html) {
        var caja = document.createElement("div");
        caja.innerHTML = html;
        anotar("popup", html, caja.textContent, caja.getElementsByTagName("*").length);
        return atar.apply(this, arguments);
      };
    }
  });

  // The print button, pressed once the page has loaded.
  window.addEventListener("load", function () {
    setInterval(volcar, 50);
    var boton = document.getElementsByName("imprimir")[0];
    if (boton) boton.click();
    volcar();
  });
})();
