#!/bin/bash
# The conformance table against the Linux binary on a private Xvfb: the
# store is the INI file's [Config] group, List.txt lives in the user's data
# folder, pictures in a folder of this run.
. "$QUILLMERE_SOURCE/tests/e2e/lib.sh"
. "$QUILLMERE_SOURCE/tests/conformance/runner.sh"
SYSTEM=linux
INPUT_SETTLE=0.15
SETTLE=0.5
START_LIMIT=10

sys_begin() { :; }
sys_screen_down() {
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
}
sys_screen_up() { :; }

sys_reset() {
    rm -rf "${E2E_TMP:?}/home"
    private_home
    PICS="$E2E_TMP/pics"
    mkdir -p "$PICS"
    [ $# -eq 0 ] || write_store "$@"
}
sys_pic_path() { echo "$PICS/$1"; }
sys_folder_name() { echo "$PICS"; }
sys_list_file() { echo "$DATA_DIR/List.txt"; }
sys_form_table() { "$QUILLMERE_BUILD/tests/conformance/form_table"; }

write_store() {
    mkdir -p "$(dirname "$CONFIG_FILE")"
    { echo "[Config]"; printf '%s\n' "$@"; } >"$CONFIG_FILE"
}
# The [Config] group's keys, lower case.
sys_store_dump() {
    [ -f "$CONFIG_FILE" ] || return 0
    awk '/^\[/ { g = ($0 == "[Config]") ; next }
         g && /=/ { k = substr($0, 1, index($0, "=") - 1); print tolower(k) "=" substr($0, index($0, "=") + 1) }' \
        "$CONFIG_FILE"
}

sys_run() {
    case "$1" in
        saver) start_bg "$QUILLMERE_BIN" /s ;;
        dialog) start_bg "$QUILLMERE_BIN" /c ;;
    esac
    APP_PID=$BG_PID
    [ "$1" = dialog ] || wait_window "^Quillmere$" "$START_LIMIT" || differ "the saver window did not appear; it said: $(tail -n 5 "$E2E_TMP/bg.$$.log" 2>/dev/null)"
}
# Qt takes the keys once the X focus is on its window.
sys_window_ready() { :; }
sys_stop() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
}

run_table
