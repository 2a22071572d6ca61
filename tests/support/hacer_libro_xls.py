#!/usr/bin/python3
"""Writes an Excel 97-2003 workbook for the address-file tests.
Reads from stdin a JSON object {sheet name: [rows]}, each row a list of cells:
a number, a text, null for an empty cell, or {"fecha": "yyyy-mm-dd"} for a date.
The workbook path is the only argument."""
import datetime
import json
import sys

import xlwt

libro = xlwt.Workbook(encoding="utf-8")
fecha = xlwt.easyxf(num_format_str="dd/mm/yyyy")
for hoja, filas in json.load(sys.stdin).items():
    h = libro.add_sheet(hoja)
    for f, fila in enumerate(filas):
        for c, valor in enumerate(fila):
            if valor is None:
                continue
            if isinstance(valor, dict):
                h.write(f, c, datetime.datetime.strptime(valor["fecha"], "%Y-%m-%d"), fecha)
            else:
                h.write(f, c, valor)
libro.save(sys.argv[1])
