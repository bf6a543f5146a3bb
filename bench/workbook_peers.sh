#!/usr/bin/env bash
# Installs the peers of the workbook benchmark (never run by ./test):
# python3-xlsxwriter from Debian, exceljs from npm into ~/.cache/korva-bench.
set -euo pipefail
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if ! /usr/bin/python3 -c "import xlsxwriter" 2>/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends python3-xlsxwriter
fi
peers=${HOME}/.cache/korva-bench
if [ ! -d "$peers/node_modules/exceljs" ] && command -v npm >/dev/null; then
    mkdir -p "$peers"
    npm install --prefix "$peers" --no-audit --no-fund exceljs@4 >/dev/null
fi
