#!/bin/bash
# korva-report answers in the language asked for: --lang, else the locale
# (LC_ALL, LC_MESSAGES, LANG: pt*, es*, en*), else Portuguese. Each row runs
# the command once and names words of the expected answer, written here by
# hand: the option checks, the file and database messages, --help, the
# parser's own messages and the window's.
set -u
demo_db=$1 report=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
"$demo_db" --sqlite "$work/db" --ctes 100 --today 2026-07-15 >/dev/null 2>&1
mkdir "$work/empty" "$work/out"
echo "not a workbook" >"$work/paid.xlsx"
db="--sqlite $work/db"
reversed="--from 31/03/2026 --to 01/03/2026 --pdf $work/out/r.pdf"

# expect NAME EXIT TEXT [VAR=VALUE ...] -- ARGUMENTS
# The locale variables are cleared first; the row sets the ones it needs.
expect() {
    local name=$1 want=$2 text=$3
    shift 3
    local envs=()
    while [ "$1" != "--" ]; do envs+=("$1"); shift; done
    shift
    env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE "${envs[@]}" timeout -s KILL 120 \
        "$report" "$@" >"$work/stdout" 2>"$work/stderr"
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL [$name]: exit $got, expected $want: $(cat "$work/stderr")" >&2
        failures=$((failures + 1))
    elif ! grep -qF -- "$text" "$work/stdout" "$work/stderr"; then
        echo "FAIL [$name]: no \"$text\" in: $(cat "$work/stderr" "$work/stdout")" >&2
        failures=$((failures + 1))
    fi
}

# ---------------------------------------------------------------- option checks
expect "reversed period, --lang 3" 2 \
    "ATTENTION: The start date cannot be later than the end date!" -- $db $reversed --lang 3
expect "reversed period, LANG=es_ES" 2 \
    "ATENCIÓN: ¡La fecha inicial no puede ser mayor que la fecha final!" \
    LANG=es_ES.UTF-8 -- $db $reversed
expect "reversed period, no locale" 2 \
    "ATENÇÃO: A Data Inicial não pode ser maior que a Data Final!" -- $db $reversed
expect "missing folder, --lang 2" 2 "--sqlite: la carpeta \"$work/none\" no existe." \
    -- --sqlite "$work/none" $reversed --lang 2
expect "missing folder, --lang 3" 2 "--sqlite: the folder \"$work/none\" does not exist." \
    -- --sqlite "$work/none" $reversed --lang 3
expect "missing output folder, LANG=en_GB" 4 \
    "The file \"$work/none/r.pdf\" could not be written: No such file or directory" \
    LANG=en_GB.UTF-8 -- $db --from 01/03/2026 --to 31/03/2026 --pdf "$work/none/r.pdf"
expect "no output, LANG=es_AR" 2 "indique al menos una salida: --pdf, --xlsx" \
    LANG=es_AR.UTF-8 -- $db --from 01/03/2026 --to 31/03/2026
expect "bad number, --lang=3" 2 "--company must be a whole number, not negative (got \"x\")." \
    -- $db --from 01/03/2026 --to 31/03/2026 --company x --pdf "$work/x.pdf" --lang=3

# ---------------------------------------------------------------- the parser's own
expect "unknown option, --lang 3" 2 "Unknown option 'bogus'. (--help lists the options)" \
    -- $db --bogus --lang 3
expect "unknown option, --lang 2" 2 "Opción desconocida «bogus». (--help lista las opciones)" \
    -- $db --bogus --lang 2
expect "unknown option, no locale" 2 "Opção desconhecida 'bogus'. (--help lista as opções)" \
    -- $db --bogus
expect "missing value, LANG=es_ES" 2 "Falta valor tras «--pdf»." LANG=es_ES.UTF-8 -- $db --pdf

# ---------------------------------------------------------------- --help
expect "help, --lang 2" 0 "korva-report [opciones]" -- --help --lang 2
expect "help, --lang 2, usage" 0 "Uso: " -- --help --lang 2
expect "help, --lang 2, options" 0 "Empresa (0: todas; por defecto 0)." -- --help --lang 2
expect "help, --lang 2, this help" 0 "Esta ayuda." -- --help --lang 2
expect "help, LANG=en_US" 0 "korva-report [options]" LANG=en_US.UTF-8 -- --help
expect "help, LANG=en_US, usage" 0 "Usage: " LANG=en_US.UTF-8 -- --help
expect "help, LANG=en_US, example" 0 "Example:" LANG=en_US.UTF-8 -- --help
expect "help, no locale" 0 "korva-report [opções]" -- --help
expect "help, no locale, text" 0 "Esta ajuda." -- --help

# ---------------------------------------------------------------- which variable wins
expect "LC_ALL before LANG" 2 "ATENCIÓN" LC_ALL=es_ES.UTF-8 LANG=en_US.UTF-8 -- $db $reversed
expect "LC_MESSAGES before LANG" 2 "ATTENTION" LC_MESSAGES=en_US.UTF-8 LANG=es_ES.UTF-8 \
    -- $db $reversed
expect "--lang before the locale" 2 "ATENÇÃO" LC_ALL=en_US.UTF-8 -- $db $reversed --lang 1
expect "another language: Portuguese" 2 "ATENÇÃO" LANG=fr_FR.UTF-8 -- $db $reversed
expect "C locale set first: Portuguese" 2 "ATENÇÃO" LC_ALL=C LANG=es_ES.UTF-8 -- $db $reversed
expect "bad --lang, in the locale's words" 2 "--lang debe ser 1, 2 o 3 (recibido \"7\")." \
    LANG=es_ES.UTF-8 -- $db --from 01/03/2026 --to 31/03/2026 --pdf "$work/out/r.pdf" --lang 7

# ---------------------------------------------------------------- files and database
expect "incomplete database, --lang 2" 3 \
    "La carpeta $work/empty no contiene una base de datos KORVA completa: falta korva.sqlite" \
    -- --sqlite "$work/empty" --from 01/03/2026 --to 31/03/2026 --pdf "$work/out/r.pdf" --lang 2
expect "bad paid workbook, --lang 3" 2 "\"$work/paid.xlsx\" is not an .xlsx workbook" \
    -- $db --compare "$work/paid.xlsx" --lang 3
expect "bad PostgreSQL connection, LANG=es_ES" 3 \
    "Parámetros de conexión PostgreSQL inválidos: palabra clave desconocida:" \
    LANG=es_ES.UTF-8 -- --postgres "bogus=1" --from 01/03/2026 --to 31/03/2026 \
    --pdf "$work/out/r.pdf"

# ---------------------------------------------------------------- the window follows
expect "no data, LANG=es_ES" 1 "¡No hay datos para la impresión del informe!" \
    LANG=es_ES.UTF-8 -- $db --from 01/01/2030 --to 31/01/2030 --pdf "$work/out/r.pdf"
expect "no data, LANG=en_US" 1 "There is no data to print the report!" \
    LANG=en_US.UTF-8 -- $db --from 01/01/2030 --to 31/01/2030 --pdf "$work/out/r.pdf"

[ -z "$(ls -A "$work/out")" ] || { echo "FAIL: a failed run wrote $(ls "$work/out")" >&2; failures=$((failures + 1)); }
[ "$failures" = 0 ] && echo "PASS" || exit 1
