#!/usr/bin/python3
# Peer of the workbook benchmark: Python XlsxWriter in constant-memory mode,
# the same cells as workbook_bench.cpp. Usage: workbook_peers.py PATH ROWS
import resource
import sys
import time

import xlsxwriter

path, rows = sys.argv[1], int(sys.argv[2])
start = time.perf_counter()
wb = xlsxwriter.Workbook(path, {"constant_memory": True})
ws = wb.add_worksheet("Relatório")
for c in range(20):
    ws.write_string(0, c, "Coluna %d" % (c + 1))
for r in range(rows):
    for t in range(8):
        ws.write_string(r + 1, t, "Texto %d linha %d" % (t, r))
    for n in range(12):
        ws.write_number(r + 1, 8 + n, r * 1.25 + n)
wb.close()
seconds = time.perf_counter() - start
import os
print("seconds=%.4f rss_kb=%d file_mb=%.2f" % (
    seconds, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss, os.path.getsize(path) / 1e6))
