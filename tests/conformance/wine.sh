#!/bin/bash
# The conformance table against quillmere.scr under Wine on a private Xvfb:
# the store is HKCU\Software\Corvalinth\Quillmere\Config, List.txt lives in
# C:\Corvalinth\Quillmere, pictures in C:\pics. One prefix serves the whole
# run; each scenario starts from an empty store and data folder.
. "$QUILLMERE_SOURCE/tests/e2e/lib.sh"
. "$QUILLMERE_SOURCE/tests/win32/wine-lib.sh"
. "$QUILLMERE_SOURCE/tests/conformance/runner.sh"
SYSTEM=wine
INPUT_SETTLE=0.4
SETTLE=1.5
START_LIMIT=30

WIN_PREFIX="$QUILLMERE_WINE_DIR/conformance.$$"
STORE_KEY='HKEY_CURRENT_USER\Software\Corvalinth\Quillmere\Config'
trap 'wine_server_down; e2e_cleanup; rm -rf "$WIN_PREFIX"' EXIT

sys_begin() {
    wine_fresh_prefix "$WIN_PREFIX"
    DRIVE_C="$WINEPREFIX/drive_c"
    DATA_DIR="$DRIVE_C/Corvalinth/Quillmere"
    PICS="$DRIVE_C/pics"
}
# Wine's processes hold the display: they go before the server does, and
# come back on the new one (the monitors are read when Wine starts).
sys_screen_down() {
    wine_server_down
    wineserver -w </dev/null >/dev/null 2>&1 || true
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
}
sys_screen_up() { wine_server_up; }

# regedit_run LINES...: imports registry lines in one start of Wine.
regedit_run() {
    printf 'REGEDIT4\r\n\r\n' >"$DRIVE_C/conformance.reg"
    printf '%s\r\n' "$@" >>"$DRIVE_C/conformance.reg"
    wine regedit /s 'C:\conformance.reg' </dev/null >/dev/null 2>&1
}

# One start of regedit empties the store and writes the pairs.
sys_reset() {
    local lines=('[-HKEY_CURRENT_USER\Software\Corvalinth]') pair
    [ $# -eq 0 ] || lines+=('' "[$STORE_KEY]")
    for pair in "$@"; do lines+=("\"${pair%%=*}\"=\"${pair#*=}\""); done
    regedit_run "${lines[@]}"
    rm -rf "$DATA_DIR/List.txt" "$PICS"
    mkdir -p "$DATA_DIR" "$PICS"
}
sys_pic_path() { echo "C:\\pics\\${1//\//\\}"; }
sys_folder_name() { echo 'C:\pics'; }
sys_list_file() { echo "$DATA_DIR/List.txt"; }
sys_form_table() { wine "$QUILLMERE_BUILD/tests/conformance/form_table.exe" </dev/null 2>/dev/null; }

sys_store_dump() {
    wine reg query "$STORE_KEY" </dev/null 2>/dev/null | tr -d '\r' |
        awk '$2 ~ /^REG_/ { print tolower($1) "=" $3 }'
}

sys_run() {
    case "$1" in
        saver) wine "$QUILLMERE_BIN" /s </dev/null >"$E2E_TMP/app.log" 2>&1 & ;;
        dialog) wine "$QUILLMERE_BIN" /c </dev/null >"$E2E_TMP/app.log" 2>&1 & ;;
    esac
    APP_PID=$!
    E2E_PIDS="$E2E_PIDS $APP_PID"
    [ "$1" = dialog ] || wait_window "^Quillmere$" "$START_LIMIT" || differ "the saver window did not appear; it said: $(tail -n 5 "$E2E_TMP/app.log" 2>/dev/null)"
}
# Wine hands the keys to the window it has made the foreground one, whatever
# the X focus: wait for that, not for a fixed time.
sys_window_ready() {
    local title=${1#^}
    title=${title%$}
    local end=$((SECONDS + START_LIMIT))
    until wine "$QUILLMERE_BUILD/tests/win32/window_texts.exe" --focus 2>/dev/null | tr -d '\r' | head -n 1 |
        grep -qx -- "$title"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}
sys_stop() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
}

run_table
