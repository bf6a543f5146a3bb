#!/usr/bin/env bash
# The net billing window in the real host on a real desktop: Xvfb with a
# window manager (openbox, then the older twm), keys and clicks sent by
# xdotool, the module's real message boxes. The host traces focus changes and
# message boxes (--trace), which is what this script checks:
#   * a refused code gives one warning and the focus comes back to its box,
#     also when "Imprimir Bônus" is clicked while the box has the focus;
#   * two refused boxes next to each other (an assessment refused for the
#     empty period, then a driver the assessment does not hold) never warn in
#     turn: one warning, the focus back in the assessment box;
#   * a click anywhere in an empty date box starts typing at its first
#     position.
# A second warning where one is due (a loop) or the focus elsewhere fails.
# Then the modal window as a clerk uses it, taking their time in each dialog:
#   * its window description offers no minimise (Motif hints), and a window
#     minimised anyway comes back when the host's window is activated;
#   * "Exportar" in the preview writes the workbook that korva-report --xlsx
#     writes for the same filters ("Salvar" by its Alt key), and closing the
#     preview gives the focus back;
#   * "Imprime" with "Imprimir Bônus": each print dialog read for over two
#     seconds with no other window meanwhile, confirmed with Enter (printing
#     into a file, no printer set up), its PDF under the report's title in
#     the documents folder, holding the report.
#   real_desktop.sh DEMO_DB HOST MODULE KORVA_REPORT
set -euo pipefail
demo_db=$1 host=$2 module=$3 korva_report=$4
for tool in Xvfb openbox twm xdotool xprop xwininfo unzip pdftotext; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[$i]}" 2>/dev/null || true
        wait "${pids[$i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($wm): $*" >&2
    echo "--- trace" >&2
    cat "$trace" >&2 || true
    exit 1
}

"$demo_db" --sqlite "$work/db" --ctes 300 >/dev/null 2>&1

# A display number of our own, whatever else runs on the machine.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

# twm asks the user to place every new window unless told otherwise.
cat >"$work/twmrc" <<'EOF'
RandomPlacement
UsePPosition "on"
NoGrabServer
EOF

# ------------------------------------------------------------------ helpers

# Waits until the trace holds more than $1 lines matching $2 (up to $3 s).
wait_trace() {
    local before=$1 pattern=$2 limit=${3:-10} n
    for _ in $(seq $((limit * 10))); do
        n=$(grep -c -- "$pattern" "$trace" || true)
        [ "$n" -gt "$before" ] && return 0
        sleep 0.1
    done
    return 1
}

messages() { grep -c '^message ' "$trace" || true; }

# The last focus line's first field: the control that has the focus now.
focused() { grep '^focus ' "$trace" | tail -n1 | cut -d' ' -f2; }

# Clicks into a control of window $1, where the trace last saw it in the
# window whose "window" line matches $2 (several windows have a "B_Sair");
# $4 is where across it, in percent of its width (default 50).
click_in() {
    local win=$1 shown=$2 name=$3 across=${4:-50} geometry x y w h
    geometry=$(awk -v shown="$shown" -v name="$name" \
        '/^window / { inside = ($0 ~ shown) } inside && $1 == "control" && $2 == name' \
        "$trace" | tail -n1)
    [ -n "$geometry" ] || fail "no control $name"
    read -r _ _ x y w h <<<"$geometry"
    xdotool mousemove --window "$win" $((x + w * across / 100)) $((y + h / 2)) click 1
    sleep 0.4
}

# Clicks into a control of the report window.
click() { click_in "$window" '^window Relatório de Faturamento Liquido' "$@"; }

# The visible window whose title matches $1.
window_named() { xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1; }

# Gives window $1 the keyboard (twm's focus follows the pointer).
focus_window() {
    xdotool mousemove --window "$1" 30 30
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.3
}

# Waits up to $2 s for file $1.
wait_file() {
    for _ in $(seq $(($2 * 10))); do [ -s "$1" ] && return 0; sleep 0.1; done
    return 1
}

map_state() { xwininfo -id "$1" | sed -n 's/.*Map State: //p'; }

keys() { xdotool key --delay 80 "$@"; sleep 0.4; }
type_text() { xdotool type --delay 80 "$1"; sleep 0.3; }

warning_box() { xdotool search --onlyvisible --name '^Aviso$' 2>/dev/null | head -n1 || true; }

# Answers, with Enter as the user would, every warning box that shows up
# until none has for $1 seconds. A loop of warnings is answered eight times
# and left to the count, so the script always ends.
answer_warnings() {
    local quiet=$1 box
    for _ in $(seq 8); do
        box=
        for _ in $(seq $((quiet * 10))); do
            box=$(warning_box)
            [ -n "$box" ] && break
            sleep 0.1
        done
        [ -z "$box" ] && return 0
        xdotool mousemove --window "$box" 20 20
        xdotool windowfocus --sync "$box" 2>/dev/null || true
        xdotool key Return
        sleep 0.6
    done
}

# Runs one step: $1 warnings due, $2 the control that must have the focus
# afterwards ("*": any), $3 what the step does; the step's keys and clicks follow as a
# command.
step() {
    local due=$1 focus=$2 what=$3 before seen
    shift 3
    before=$(messages)
    "$@"
    # A loaded machine may take a while to show the first warning.
    if [ "$due" -gt 0 ]; then wait_trace "$before" '^message ' 20 || true; fi
    answer_warnings 3
    seen=$(($(messages) - before))
    [ "$seen" -eq "$due" ] || fail "$seen warnings where $due was due: $what"
    [ "$focus" = "*" ] || [ "$(focused)" = "$focus" ] || fail "focus on $(focused), not $focus: $what"
    echo "ok ($wm): $what"
}

# The last state the trace saw a check box in (0 before any change).
expect_checked() {
    local name=$1 want=$2 got
    got=$(grep "^checked $name " "$trace" | tail -n1 | cut -d' ' -f3 || true)
    [ "${got:-0}" = "$want" ] || fail "$name is ${got:-0}, not $want"
}

# Leaves a box by Tab and checks what it held when it was left.
left_with() {
    local name=$1 text=$2
    grep "^focus [^ ]* $name " "$trace" | tail -n1 | grep -q -- " $name $text\$" ||
        fail "$name was left holding \"$(grep "^focus [^ ]* $name " "$trace" | tail -n1 | cut -d' ' -f4-)\", not \"$text\""
}

# ---------------------------------------------------------------- scenarios

refused_customer() { click edtCliente; type_text 999; keys Tab; }
# A check box takes a click on its box and caption, not on the empty rest of it.
bonus_click() { click ckbImprimirBonus 3; }
clear_box() { keys End shift+Home BackSpace Tab; }
valid_driver() { click edtMotorista; type_text 1; keys Tab; }
refused_assessment() { click EdtApuracao; type_text 5; keys Tab; }
date_in_middle() { click "$1" 50; type_text "$2"; keys Tab; }
date_at_left_edge() { click "$1" 4; type_text "$2"; keys Tab; }

run_desktop() {
    trace=$work/trace-$wm
    : >"$trace"
    case $wm in
        openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
        twm) twm -f "$work/twmrc" >/dev/null 2>&1 & ;;
    esac
    local wm_pid=$!
    pids+=("$wm_pid")
    sleep 1
    "$host" --sqlite "$work/db" --library "$module" --open modeless --trace "$trace" \
        >"$work/host-$wm.log" 2>&1 &
    local host_pid=$!
    pids+=("$host_pid")
    wait_trace 0 '^window Relatório de Faturamento' 30 || fail "the report window did not open"
    window=$(xdotool search --sync --onlyvisible --name '^Relatório de Faturamento Liquido' | head -n1)
    sleep 1

    step 1 edtCliente "refused customer code" refused_customer
    step 1 edtCliente "\"Imprimir Bônus\" clicked while the refused code has the focus" bonus_click
    expect_checked ckbImprimirBonus 0 # the click that the warning interrupted
    step 0 edtViagem "customer box emptied" clear_box
    step 0 ckbImprimirBonus "bonus mode" bonus_click
    expect_checked ckbImprimirBonus 1
    step 0 "*" "valid driver" valid_driver
    step 1 EdtApuracao "assessment refused next to a driver it does not hold" refused_assessment
    step 0 edtMotorista "assessment emptied" clear_box
    step 0 edtDataFinal "empty start date clicked in the middle" date_in_middle edtDataInicial 01112026
    left_with edtDataInicial 01/11/2026
    step 0 EdtApuracao "empty end date clicked at its left edge" date_at_left_edge edtDataFinal 30112026
    left_with edtDataFinal 30/11/2026

    kill "$host_pid" 2>/dev/null || true
    wait "$host_pid" 2>/dev/null || true
    run_modal
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
}

# ------------------------------------------------------------ the modal window

# No minimise in the window's description: the Motif hints name functions
# and decorations without it (openbox lists minimise among the allowed
# actions of every dialog whatever the hints say, so those are not checked).
no_minimise_offered() {
    local hints flags functions decorations
    hints=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ',')
    read -r flags functions decorations _ <<<"$hints"
    [ -n "$flags" ] || fail "the report window has no Motif hints"
    ((flags & 1)) || fail "the Motif hints leave the functions to the window manager"
    ((functions & 0x8)) && fail "the Motif hints offer minimise ($hints)"
    ((decorations & 0x20)) && fail "the Motif hints ask for a minimise button ($hints)"
    echo "ok ($wm): no minimise in the window's description"
}

# A window minimised anyway (a key binding of the window manager) comes back
# when the clerk activates the host's window.
minimised_comes_back() {
    local main
    main=$(window_named '^KORVA ERP$')
    xdotool windowminimize "$window" 2>/dev/null || true
    sleep 1
    if [ "$(map_state "$window")" = IsViewable ]; then
        echo "ok ($wm): the window manager keeps the modal window on screen"
        return
    fi
    case $wm in
        openbox) xdotool windowactivate "$main" 2>/dev/null || true ;;
        twm) xdotool mousemove --window "$main" 40 40 click 1 ;;
    esac
    for _ in $(seq 50); do
        [ "$(map_state "$window")" = IsViewable ] && break
        sleep 0.1
    done
    [ "$(map_state "$window")" = IsViewable ] || fail "the minimised report window did not come back"
    echo "ok ($wm): the minimised report window came back with the host's window"
}

# "Visualiza", then "Exportar" in the preview: the workbook by "Salvar"'s
# Alt key, no opening it, and the preview closed with Esc.
export_from_preview() {
    local n preview dialog box was
    was=$(focused)
    n=$(grep -c '^window Visualiza' "$trace" || true)
    click B_Visualiza
    wait_trace "$n" '^window Visualiza' 30 || fail "the preview did not open"
    preview=$(window_named '^Visualização$')
    sleep 2 # the clerk looks at the pages
    n=$(grep -c '^window Exportar' "$trace" || true)
    click_in "$preview" '^window Visualização' B_Exportar
    wait_trace "$n" '^window Exportar' 30 || fail "the export dialog did not open"
    dialog=$(window_named '^Exportar$')
    sleep 1.5
    click_in "$dialog" '^window Exportar$' caminho
    type_text "$exported"
    focus_window "$dialog"
    keys alt+l
    wait_trace 0 '^message Exportação concluída' 60 || fail "the export did not finish"
    for _ in $(seq 50); do
        box=$(window_named 'Processo Conclu')
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "no question after the export"
    focus_window "$box"
    keys Escape # not opening the workbook
    focus_window "$dialog"
    keys alt+s # "Sair"
    focus_window "$preview"
    keys Escape
    sleep 1
    focus_window "$window"
    [ -s "$exported" ] || fail "the export wrote no workbook"
    [ "$(focused)" = "$was" ] || fail "focus on $(focused) after the preview, not $was"
    echo "ok ($wm): exported from the preview, focus back on $was"
}

# "Imprime" with the bonus report after it: each print dialog read for a
# while, nothing else on screen meanwhile, confirmed with Enter.
print_both_reports() {
    local title seen=0 shown name dialog n extra pdf
    bonus_click
    expect_checked ckbImprimirBonus 1
    n=$(grep -c '^window \|^message ' "$trace" || true)
    click B_Imprime
    # The first window after the click is the print dialog, whatever the
    # language calls it.
    wait_trace "$n" '^window \|^message ' 30 || fail "no print dialog"
    shown=$(grep '^window \|^message ' "$trace" | tail -n +$((n + 1)) | head -n1)
    [[ $shown == window\ * ]] || fail "\"$shown\" instead of the print dialog"
    name=${shown#window }
    for title in "Relatório de Faturamento Liquido para Comissão (Analítico)" \
        "Relatório de Faturamento Bruto para Gratificação (Analítico)"; do
        wait_trace "$seen" "^window $name\$" 60 || fail "no print dialog for $title"
        seen=$(grep -c "^window $name\$" "$trace")
        n=$(grep -n '^window \|^message ' "$trace" | grep -n "window $name\$" | tail -n1 | cut -d: -f1)
        dialog=$(window_named "^$name\$")
        sleep 2.5 # the clerk reads the dialog
        extra=$(grep '^window \|^message ' "$trace" | tail -n +$((n + 1)))
        [ -z "$extra" ] || fail "shown over the print dialog of $title: $extra"
        focus_window "$dialog"
        xdotool key Return
        pdf="$documents/$title.pdf"
        wait_file "$pdf" 60 || fail "nothing printed into \"$pdf\""
        sleep 0.5
        # Words of a line may come out with more than one blank between them.
        pdftotext "$pdf" - | tr -s '[:space:]' ' ' | grep -qF "$title" ||
            fail "\"$pdf\" does not hold $title: $(pdftotext "$pdf" - | head -n 5 | tr '\n' '|')"
        echo "ok ($wm): printed $title after taking time in the dialog"
    done
}

run_modal() {
    trace=$work/trace-$wm-modal
    : >"$trace"
    local home=$work/home-$wm host_pid batch part
    documents=$home/Documents
    exported=$work/preview-$wm.xlsx
    mkdir -p "$documents"
    HOME=$home "$host" --sqlite "$work/db" --library "$module" --open modal --user KORVA \
        --trace "$trace" >"$work/host-$wm-modal.log" 2>&1 &
    host_pid=$!
    pids+=("$host_pid")
    wait_trace 0 '^window Relatório de Faturamento' 30 || fail "the modal report window did not open"
    window=$(window_named '^Relatório de Faturamento Liquido')
    sleep 1

    no_minimise_offered
    step 0 "*" "March 2026 typed" date_in_middle edtDataInicial 01032026
    step 0 "*" "end of March typed" date_in_middle edtDataFinal 31032026
    export_from_preview
    print_both_reports
    minimised_comes_back

    kill "$host_pid" 2>/dev/null || true
    wait "$host_pid" 2>/dev/null || true

    # The workbook korva-report writes for the same filters: the same cells
    # and the same stamp (filters, bonuses, digest).
    batch=$work/batch-$wm.xlsx
    QT_QPA_PLATFORM=offscreen "$korva_report" --sqlite "$work/db" --company 9 \
        --from 01/03/2026 --to 31/03/2026 --xlsx "$batch" --quiet >/dev/null ||
        fail "korva-report did not write $batch"
    for part in xl/worksheets/sheet1.xml docProps/custom.xml; do
        cmp -s <(unzip -p "$exported" "$part") <(unzip -p "$batch" "$part") ||
            fail "the preview's export differs from korva-report --xlsx in $part"
    done
    unzip -p "$exported" docProps/custom.xml | grep -q KORVA_ || fail "the export carries no stamp"
    echo "ok ($wm): the preview's workbook equals korva-report --xlsx"
}

for wm in openbox twm; do
    run_desktop
done
echo "real desktop test passed"
