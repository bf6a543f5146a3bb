#!/usr/bin/env bash
# The PDF outputs side by side in one run: the engine's text writer, its
# QPdfWriter output, the bare QPdfWriter loop and ReportLab on the reference
# geometry (1,000 pages), the text writer on a long report for peak memory,
# then the commission report (net billing, analytic) through both outputs on
# a demo database. Time, file size and peak memory of each.
#
#   bench/pdf_writers_bench.sh [--runs N] [--long-pages N] [--ctes N]
#
# ReportLab comes from Debian (python3-reportlab) and is installed here when
# missing; KORVA_BENCH_NO_INSTALL=1 skips that (ReportLab is then left out if
# absent). The demo database is kept under .bench/ for the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVA_BUILD_DIR:-$root/build}
runs=3
long=10000
ctes=20000
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2; shift 2 ;;
    --long-pages) long=$2; shift 2 ;;
    --ctes) ctes=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
if [ -z "${KORVA_BENCH_NO_INSTALL:-}" ] && ! installed python3-reportlab; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
        python3-reportlab >/dev/null
fi
peer=()
/usr/bin/python3 -c "import reportlab" 2>/dev/null &&
    peer=(--reportlab "$root/bench/reportlab_reference.py")

export QT_QPA_PLATFORM=offscreen
echo "machine: $(nproc) cores, load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/korva_report_bench" --pdf-writers --runs "$runs" --long-pages "$long" "${peer[@]}"

# The commission report: the batch command on a demo database of June 2026.
db=$root/.bench/pdf-writers-$ctes
if [ ! -f "$db/.complete" ]; then
    rm -rf "$db"
    "$build/tools/demo-db/korva-demo-db" --sqlite "$db" --ctes "$ctes" --months 1 \
        --last-month 2026-06 >/dev/null
    touch "$db/.complete"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo
echo "Commission report (analytic, June 2026, $ctes CT-es of the demo fleet), korva-report"
printf '  %-28s %9s %9s %9s %7s\n' "" "s" "file MB" "peak MB" "pages"
for writer in text qt; do
    for ((i = 1; i <= runs; i++)); do
        /usr/bin/time -f "%e %M" -o "$out/time" env KORVA_PDF_WRITER=$writer \
            "$build/tools/korva-report/korva-report" --sqlite "$db" --company 0 \
            --from 01/06/2026 --to 30/06/2026 --pdf "$out/$writer.pdf" >/dev/null 2>&1
        read -r seconds kb <"$out/time"
        pages=$(pdfinfo "$out/$writer.pdf" | awk '/^Pages:/ {print $2}')
        bytes=$(stat -c %s "$out/$writer.pdf")
        printf '  %-28s %9.2f %9.2f %9.1f %7s\n' "$writer writer, run $i" "$seconds" \
            "$(echo "$bytes / 1000000" | bc -l)" "$(echo "$kb / 1024" | bc -l)" "$pages"
    done
done
echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
