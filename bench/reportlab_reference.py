#!/usr/bin/python3
"""The reference geometry written by ReportLab: what korva_report_bench's bare
QPdfWriter loop draws (A4 landscape, 60 lines of 18 cells at 6 pt, header,
rules, "Página X de Y" footer), with Liberation Sans embedded as a subset.
Prints its figures as key=value pairs, as the benchmark's stages do.

Usage: reportlab_reference.py ROWS OUT.pdf
"""
import datetime
import resource
import sys
import time

from reportlab.lib.pagesizes import A4, landscape
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

LINES_PER_PAGE = 60
LINE_PITCH_MM = 2.95
COLUMN_LEFT_MM = [0, 12.7, 22.4, 34.1, 45.8, 66.5, 87.2, 114.9, 142.6,
                  159.3, 174.0, 188.7, 203.4, 216.1, 224.8, 238.5, 253.2, 266.9]
COLUMNS = ["DATA", "VIAGEM", "DOCUMENTO", "PLACA", "ORIGEM", "DESTINO", "EXPEDIDOR",
           "RECEBEDOR", "PRODUTO", "PESO_BRUTO", "PESO_LIQUIDO", "VALOR_FRETE",
           "VALOR_DEDUCAO", "PERCENTUAL", "VALOR_COMISSAO", "FATURAMENTO", "GRATIFICACAO",
           "CODIGO"]
CITIES = ["CURITIBA/PR", "SAO PAULO/SP", "JOINVILLE/SC", "LONDRINA/PR", "CAMPINAS/SP",
          "PORTO ALEGRE/RS", "CASCAVEL/PR", "BLUMENAU/SC"]
COMPANIES = ["TRANSPORTES ALFA LTDA", "COMERCIAL BETA S/A", "INDUSTRIA GAMA LTDA",
             "COOPERATIVA DELTA", "DISTRIBUIDORA EPSILON", "AGRO ZETA LTDA"]
PRODUCTS = ["SOJA", "MILHO", "FERTILIZANTE", "CARGA GERAL"]
FONTS = "/usr/share/fonts/truetype/liberation2/"


def cell(row, column):
    """The texts of bench/BenchRows.cpp (plainText)."""
    h = (row * 2654435761) & 0xFFFFFFFF
    if column == 0:
        return (datetime.date(2026, 1, 1) + datetime.timedelta(days=row % 365)).strftime("%d/%m/%Y")
    values = {
        1: lambda: str(50000 + row // 7),
        2: lambda: str(700000 + row),
        3: lambda: "ABC%d" % (1000 + (h >> 8) % 9000),
        4: lambda: CITIES[(h >> 3) % 8],
        5: lambda: CITIES[(h >> 6) % 8],
        6: lambda: COMPANIES[(h >> 9) % 6],
        7: lambda: COMPANIES[(h >> 12) % 6],
        8: lambda: PRODUCTS[(h >> 15) % 4],
        9: lambda: "%.3f" % (27000.5 + (h % 100000) / 10.0),
        10: lambda: "%.3f" % (26000.25 + (h % 90000) / 10.0),
        11: lambda: "%.2f" % (1000 + (h % 1000000) / 100.0),
        12: lambda: "%.2f" % ((h % 5000) / 100.0),
        13: lambda: "%.2f" % (10.0 + (h % 400) / 100.0),
        14: lambda: "%.2f" % (100 + (h % 100000) / 100.0),
        15: lambda: "%.2f" % (900 + (h % 800000) / 100.0),
        16: lambda: "%.2f" % ((h % 20000) / 100.0),
        17: lambda: str(100 + row // 500),
    }
    return values[column]()


def main():
    rows = int(sys.argv[1])
    out = sys.argv[2]
    start = time.perf_counter()
    pdfmetrics.registerFont(TTFont("Arial", FONTS + "LiberationSans-Regular.ttf"))
    pdfmetrics.registerFont(TTFont("Arial-Bold", FONTS + "LiberationSans-Bold.ttf"))
    width, height = landscape(A4)
    c = canvas.Canvas(out, pagesize=(width, height))

    def at(x_mm, y_mm):
        return (6.35 + x_mm) * mm, height - (6.35 + y_mm) * mm

    pages = (rows + LINES_PER_PAGE - 1) // LINES_PER_PAGE
    for page in range(1, pages + 1):
        c.setFont("Arial-Bold", 11)
        c.drawString(*at(150, 4.5), "Relatório de Referência (60 linhas de 18 células)")
        c.setFont("Arial-Bold", 7)
        for column in range(18):
            c.drawString(*at(COLUMN_LEFT_MM[column], 11), COLUMNS[column])
        c.line(*at(0, 7), *at(284.3, 7))
        c.line(*at(0, 12.2), *at(284.3, 12.2))
        c.setFont("Arial", 6)
        first = (page - 1) * LINES_PER_PAGE
        for line in range(min(LINES_PER_PAGE, rows - first)):
            row = first + line
            y = 14 + line * LINE_PITCH_MM + 2.3
            for column in range(18):
                c.drawString(*at(COLUMN_LEFT_MM[column], y), cell(row, column))
        c.setFont("Arial", 8)
        c.line(*at(0, 192.8), *at(284.3, 192.8))
        c.drawString(*at(0, 196), "TREVALLE Software")
        c.drawString(*at(260, 196), "Página %d de %d" % (page, pages))
        c.showPage()
    c.save()
    seconds = time.perf_counter() - start
    import os
    print("seconds=%.4f pages=%d file_mb=%.4f rss_kb=%d" % (
        seconds, pages, os.path.getsize(out) / 1e6,
        resource.getrusage(resource.RUSAGE_SELF).ru_maxrss))


if __name__ == "__main__":
    main()
