#!/bin/sh
# korva-report end to end on a small demo database (fixtures of company 9,
# March 2026): what it writes and its exit codes, with the figures of the
# fixtures worked out in docs/demo-data.md.
set -eu
demo_db=$1 report=$2
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "korva-report test: $*" >&2; exit 1; }
expect_exit() { # code, then the command
    want=$1; shift
    set +e; "$@" >"$work/out" 2>"$work/err"; got=$?; set -e
    [ "$got" = "$want" ] || { cat "$work/err" >&2; fail "exit $got, expected $want: $*"; }
}

"$demo_db" --sqlite "$work/db" --ctes 100 --today 2026-07-15 >/dev/null 2>&1
march="--sqlite $work/db --company 9 --from 01/03/2026 --to 31/03/2026"

# Written: the analytic PDF with driver 1's commission total, the workbook,
# one picture per page; the paths on standard output.
expect_exit 0 "$report" $march --pdf "$work/a.pdf" --xlsx "$work/a.xlsx" --png "$work/pages"
pdftotext "$work/a.pdf" - | grep -q "1.576,80" || fail "driver 1's commission missing"
pdftotext "$work/a.pdf" - | grep -q "Página 2 de 2" || fail "page count"
[ -s "$work/a.xlsx" ] || fail "no workbook"
[ -f "$work/pages/pagina-002.png" ] || fail "no page pictures"
grep -q "a.pdf" "$work/out" || fail "PDF path not printed"

# Page 2 goes on with driver 3's rows under his heading, marked in the run's language.
pdftotext "$work/a.pdf" - | grep -q "(continuação)" || fail "continued heading"
expect_exit 0 "$report" $march --lang 3 --pdf "$work/en.pdf"
pdftotext "$work/en.pdf" - | grep -q "(continued)" || fail "continued heading in English"

# Synthetic, by trip return date: "Documento Base igual Viagem", the total line.
expect_exit 0 "$report" $march --mode synthetic --document-base trip --date-filter return \
    --pdf "$work/s.pdf"
pdftotext "$work/s.pdf" - | grep -q "Documento Base igual Viagem" || fail "header label"
# Trips returned in March and their bonus lines, each trip once per driver:
# driver 1 trips 1 and 12 (170.00 + 15.00), 2 trip 1 (170.00), 3 trips 6 and 7
# (150.00 each), 4 trip 9 (4.50), 5 trip 10 (50.00), 6 trips 8 (none) and 13 (40.00).
pdftotext "$work/s.pdf" - | grep -q "749,50" || fail "synthetic bonus total"

# No data: the report's message, nothing written.
expect_exit 1 "$report" --sqlite "$work/db" --from 01/01/2030 --to 31/01/2030 --pdf "$work/n.pdf"
grep -q "Não há dados para a Impressão do Relatório!" "$work/err" || fail "no-data message"
[ ! -e "$work/n.pdf" ] || fail "a file was written without data"

# All companies are those the user may see: a user without any grant gets
# the no-data message, never every company.
expect_exit 1 "$report" --sqlite "$work/db" --user SEM_PERMISSAO --from 01/03/2026 \
    --to 31/03/2026 --pdf "$work/g.pdf"
grep -q "Não há dados para a Impressão do Relatório!" "$work/err" || fail "no-grant message"
[ ! -e "$work/g.pdf" ] || fail "a file was written for a user without grants"

# Runs at once on one database each read their own hand-over row: every run
# speaks its own language.
for i in 1 2 3 4; do
    "$report" --sqlite "$work/db" --from 01/01/2030 --to 31/01/2030 --lang $((2 + i % 2)) \
        --pdf "$work/l$i.pdf" >/dev/null 2>"$work/lang$i" &
done
wait
for i in 1 3; do grep -q "There is no data" "$work/lang$i" || fail "run $i not in English"; done
for i in 2 4; do grep -q "No hay datos" "$work/lang$i" || fail "run $i not in Spanish"; done

# A read-only database folder still serves a report and stays as it was. As
# root the run goes to nobody, for whom the folder is really read-only.
ro=$work/ro-db out=$work/ro-out
cp -R "$work/db" "$ro"
mkdir -p "$out/xdg"
chmod -R a-w "$ro"
chmod 0755 "$work"
chmod -R 0777 "$out"
chmod 0700 "$out/xdg"
reader=
if [ "$(id -u)" = 0 ]; then reader="runuser -u nobody --"; chown nobody "$out/xdg"; fi
before=$(cd "$ro" && cksum ./*)
expect_exit 0 $reader env XDG_RUNTIME_DIR="$out/xdg" "$report" --sqlite "$ro" --company 9 \
    --from 01/03/2026 --to 31/03/2026 --pdf "$out/ro.pdf"
[ -s "$out/ro.pdf" ] || fail "no PDF from a read-only database"
[ "$(cd "$ro" && cksum ./*)" = "$before" ] || fail "the read-only database changed"
[ "$(ls -A "$ro" | wc -l)" = 6 ] || fail "a file appeared in the read-only folder"

# Bad options, invalid period, rejected code: a message naming the problem.
expect_exit 2 "$report" $march --mode sideways --pdf "$work/x.pdf"
grep -q -- "--mode" "$work/err" || fail "bad option not named"
expect_exit 2 "$report" --sqlite "$work/db" --from 31/03/2026 --to 01/03/2026 --pdf "$work/x.pdf"
grep -q "A Data Inicial não pode ser maior que a Data Final" "$work/err" || fail "period message"
expect_exit 2 "$report" --sqlite "$work/db" --from 31/02/2026 --to 01/03/2026 --pdf "$work/x.pdf"
expect_exit 2 "$report" $march --customer 424242 --pdf "$work/x.pdf"
grep -q -- "--customer 424242: Cliente inválido ou não cadastrado." "$work/err" || fail "rejected code"
[ ! -e "$work/x.pdf" ] || fail "a file was written after an error"
expect_exit 2 "$report" $march

# Database error: the message without the password.
expect_exit 3 "$report" --postgres "host=127.0.0.1 port=1 dbname=x user=u password=s3cr3t" \
    --from 01/03/2026 --to 31/03/2026 --pdf "$work/x.pdf"
if grep -q "s3cr3t" "$work/err"; then fail "password shown"; fi

expect_exit 0 "$report" --help
grep -q -- "--bonus-xlsx" "$work/out" || fail "help incomplete"
echo "korva-report test passed"
