# Wine for the Windows tests: one pristine prefix per build folder, made once
# (wineboot takes tens of seconds) and copied for each user of it, so every
# test starts from a fresh prefix. Source it; needs QUILLMERE_WINE_DIR.
: "${QUILLMERE_WINE_DIR:?QUILLMERE_WINE_DIR must name the Wine folder of the build}"
export WINEDEBUG=-all
# No .NET or browser installers; no sound device (and no ALSA noise).
export WINEDLLOVERRIDES="mscoree,mshtml="

# wine_template: makes $QUILLMERE_WINE_DIR/template once, under a lock, and
# again when another Wine is installed: Wine would update each prefix copied
# from an older one (see wine_fresh_prefix).
wine_template() {
    mkdir -p "$QUILLMERE_WINE_DIR"
    (
        flock 9
        t="$QUILLMERE_WINE_DIR/template"
        version=$(wine --version 2>/dev/null || true)
        if [ ! -f "$t/.ready" ] || [ "$(cat "$t/.ready")" != "$version" ]; then
            rm -rf "$t"
            # Without a display: the prefix is made, nothing is shown.
            WINEPREFIX="$t" DISPLAY= wineboot -i </dev/null >/dev/null 2>&1
            for setting in 'X11 Driver|Managed|N' 'X11 Driver|UseXRandR|N' 'Drivers|Audio|'; do
                key=${setting%%|*}; rest=${setting#*|}; name=${rest%%|*}; value=${rest#*|}
                WINEPREFIX="$t" DISPLAY= wine reg add "HKCU\\Software\\Wine\\$key" /v "$name" /d "$value" /f \
                    </dev/null >/dev/null 2>&1
            done
            # The server writes the registry to the prefix's files when it ends.
            WINEPREFIX="$t" wineserver -k </dev/null >/dev/null 2>&1 || true
            WINEPREFIX="$t" wineserver -w </dev/null >/dev/null 2>&1 || true
            printf '%s\n' "$version" >"$t/.ready"
        fi
    ) 9>"$QUILLMERE_WINE_DIR/template.lock"
}

# wine_fresh_prefix DIR: a fresh prefix at DIR from the template (files hard
# linked, registry copied). Exports WINEPREFIX.
# The template's update stamp comes too: a prefix without it is out of date
# to Wine, whose first start then updates it, writing every DLL of system32
# again in place, into the files every other prefix shares through the hard
# links. A Wine program starting in another test meanwhile reads a DLL half
# written and dies at once ("could not load kernel32.dll"), and its test
# waits minutes for a window that never comes.
wine_fresh_prefix() {
    wine_template
    rm -rf "$1"
    mkdir -p "$1"
    cp -al "$QUILLMERE_WINE_DIR/template/drive_c" "$1/drive_c"
    cp -a "$QUILLMERE_WINE_DIR/template/dosdevices" "$1/dosdevices"
    cp "$QUILLMERE_WINE_DIR/template/"*.reg "$1/"
    cp -p "$QUILLMERE_WINE_DIR/template/.update-timestamp" "$1/"
    export WINEPREFIX="$1"
}

# wine_server_up: a persistent server for $WINEPREFIX, started detached from
# our output (ctest waits for every process holding its pipe) and warmed up,
# so the first test does not pay for the start of Wine's services.
wine_server_up() {
    setsid wineserver -p </dev/null >/dev/null 2>&1 || true
    setsid wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

wine_server_down() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
}
