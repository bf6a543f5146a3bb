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
#   real_desktop.sh DEMO_DB HOST MODULE
set -euo pipefail
demo_db=$1 host=$2 module=$3
for tool in Xvfb openbox twm xdotool; do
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

# Clicks into a control of the report window; $2 is where across it, in
# percent of its width (default 50).
click() {
    local name=$1 across=${2:-50} geometry x y w h
    geometry=$(grep "^control $name " "$trace" | tail -n1) || fail "no control $name"
    read -r _ _ x y w h <<<"$geometry"
    xdotool mousemove --window "$window" $((x + w * across / 100)) $((y + h / 2)) click 1
    sleep 0.4
}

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

    kill "$host_pid" "$wm_pid" 2>/dev/null || true
    wait "$host_pid" "$wm_pid" 2>/dev/null || true
}

for wm in openbox twm; do
    run_desktop
done
echo "real desktop test passed"
