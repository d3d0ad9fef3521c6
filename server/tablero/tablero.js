// Live update of the dashboard: asks every 10 s whether the day changed, and only
// then redraws the tables from the server's rows (text only, never markup).
(function () {
  'use strict';
  var cuerpo = document.body;
  var intervalo = 10000;

  function celda(etiqueta, datos) {
    var c = document.createElement(etiqueta);
    if (datos[1]) { c.className = datos[1]; }
    if (datos[2]) {
      var a = document.createElement('a');
      a.href = datos[2];
      a.textContent = datos[0];
      c.appendChild(a);
    } else {
      c.textContent = datos[0];
    }
    return c;
  }

  function llenar(id, filas) {
    var tbody = document.getElementById(id);
    if (!tbody) { return; }
    var nuevo = document.createElement('tbody');
    nuevo.id = id;
    filas.forEach(function (fila) {
      var tr = document.createElement('tr');
      fila.forEach(function (datos) { tr.appendChild(celda('td', datos)); });
      nuevo.appendChild(tr);
    });
    tbody.parentNode.replaceChild(nuevo, tbody);
  }

  function general(celdas) {
    var dds = document.querySelectorAll('#general dd');
    for (var i = 0; i < dds.length && i < celdas.length; i++) {
      dds[i].textContent = celdas[i][0];
      dds[i].className = celdas[i][1];
    }
  }

  function aviso(texto) {
    var e = document.getElementById('actualizado');
    if (e) { e.textContent = texto; }
  }

  function pedir() {
    var q = new URLSearchParams({
      f: cuerpo.dataset.f, j: cuerpo.dataset.j, s: cuerpo.dataset.s, c: cuerpo.dataset.cursor
    });
    fetch('/tablero/datos?' + q.toString(), { credentials: 'same-origin', cache: 'no-store' })
      .then(function (r) {
        if (r.status === 401) {
          aviso('sesión vencida');
          window.location.assign('/tablero/');
          return null;
        }
        if (!r.ok) { throw new Error(String(r.status)); }
        return r.json();
      })
      .then(function (d) {
        if (!d) { return; }
        if (d.cambios) {
          llenar('sorteos', d.sorteos);
          llenar('bancas', d.bancas);
          llenar('riesgo', d.riesgo);
          general(d.general);
        }
        cuerpo.dataset.cursor = d.cursor;
        aviso('actualizado ' + new Date().toLocaleTimeString('es'));
      })
      .catch(function () { aviso('sin respuesta del servidor'); })
      .then(function () { window.setTimeout(pedir, intervalo); });
  }

  window.setTimeout(pedir, intervalo);
}());
