#!/usr/bin/python3
"""Prints, as JSON, what the Excel export tests check in a workbook: the sheet
names, the page orientation, the columns (width, hidden, number format) and
every cell of the first sheet that holds a value or a look."""
import datetime
import json
import sys

import openpyxl


def color(c):
    return c.rgb if c is not None and c.type == "rgb" else None


def celda(c, resultado):
    valor = c.value
    if isinstance(valor, (datetime.datetime, datetime.date, datetime.time)):
        valor = valor.isoformat()
    return {
        "valor": valor,
        "tipo": c.data_type,
        "formato": c.number_format,
        "relleno": color(c.fill.fgColor) if c.fill.patternType == "solid" else None,
        "negrita": bool(c.font.b),
        "colorFuente": color(c.font.color),
        "tamano": c.font.sz,
        "borde": c.border.left.style,
        "resultado": resultado,
    }


def main(ruta):
    libro = openpyxl.load_workbook(ruta)
    calculado = openpyxl.load_workbook(ruta, data_only=True)
    hoja, hoja_calculada = libro.worksheets[0], calculado.worksheets[0]
    celdas = {}
    for fila in hoja.iter_rows():
        for c in fila:
            if c.value is None and not c.has_style:
                continue
            celdas[c.coordinate] = celda(c, hoja_calculada[c.coordinate].value)
    columnas = {
        letra: {"ancho": d.width, "oculta": bool(d.hidden), "formato": d.number_format}
        for letra, d in hoja.column_dimensions.items()
        if d.customWidth or d.hidden or d.style_id
    }
    print(json.dumps({
        "hojas": libro.sheetnames,
        "orientacion": hoja.page_setup.orientation,
        "filas": hoja.max_row,
        "columnas": columnas,
        "celdas": celdas,
    }, default=str))


main(sys.argv[1])
