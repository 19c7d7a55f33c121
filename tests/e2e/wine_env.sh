# Sourced by the suite, the demo and the scan benchmark: a private Wine prefix and, when asked,
# a private Xvfb display. Everything it starts it stops again in wine_env_stop, by pid, and
# `wineserver -k` for its own prefix only.

WINE_ENV_XVFB_PID=""

# wine_env_start NAME [xvfb]: makes WORK, a fresh WINEPREFIX in it, and with "xvfb" a display.
wine_env_start() {
    WORK="$(mktemp -d "/tmp/$1.XXXXXX")"
    export WINEPREFIX="$WORK/prefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ "${2:-}" = xvfb ]; then
        wine_env_display 1280x1024 || return 1
    fi
    mkdir -p "$WINEPREFIX"
    if ! timeout 180 wineboot -i >"$WORK/wineboot.log" 2>&1; then
        echo "wineboot failed:" >&2
        tail -5 "$WORK/wineboot.log" >&2
        return 1
    fi
    wine_prefix_fonts "$WINEPREFIX"
}

# wine_env_dpi DPI: the prefix's screen scale, as winecfg sets it (Wine's font code reads the
# second key too). The prefix's programs are stopped first: each reads it when it starts.
wine_env_dpi() {
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    local key
    for key in 'HKCU\Control Panel\Desktop' 'HKCU\Software\Wine\Fonts'; do
        wine reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || return 1
    done
}

# Wine's own fonts (Debian's fonts-wine) into a prefix's Fonts folder, where every Wine build
# looks: without them the caption buttons draw as letters (no Marlett), "MS Sans Serif" falls
# back to a wider face, the menu bar wraps and dialog labels are cut off. Fonts already there
# are kept.
WINE_FONTS_DIR="${WINE_FONTS_DIR:-/usr/share/wine/fonts}"
wine_prefix_fonts() {
    local fonts="$1/drive_c/windows/Fonts"
    if [ ! -f "$WINE_FONTS_DIR/marlett.ttf" ]; then
        echo "warning: no Wine fonts in $WINE_FONTS_DIR (install fonts-wine);" \
            "windows will not draw as on Windows" >&2
        return 0
    fi
    mkdir -p "$fonts"
    cp -n "$WINE_FONTS_DIR"/* "$fonts/"
}

# wine_env_display WIDTHxHEIGHT: a display of our own of that size, in place of the one started
# before (stop the prefix's programs first: they draw on it): the first free number from
# WINE_ENV_FIRST_DISPLAY (90 by default; give runs beside each other ranges of their own). Two
# runs may see the same number free at once: the one whose Xvfb cannot take it moves on.
wine_env_display() {
    wine_env_stop_display
    local n first="${WINE_ENV_FIRST_DISPLAY:-90}"
    for n in $(seq "$first" $((first + 100))); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
        WINE_ENV_XVFB_PID=$!
        for _ in $(seq 100); do
            kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null || break
            # The lock holds the pid of the server that owns the number.
            if [ -e "/tmp/.X11-unix/X$n" ] &&
                [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$WINE_ENV_XVFB_PID" ]; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        kill "$WINE_ENV_XVFB_PID" 2>/dev/null
        wait "$WINE_ENV_XVFB_PID" 2>/dev/null
        WINE_ENV_XVFB_PID=""
    done
    echo "no free X display number from $first" >&2
    return 1
}

wine_env_stop_display() {
    if [ -n "$WINE_ENV_XVFB_PID" ]; then
        kill "$WINE_ENV_XVFB_PID" 2>/dev/null
        wait "$WINE_ENV_XVFB_PID" 2>/dev/null
        WINE_ENV_XVFB_PID=""
    fi
}

wine_env_stop() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
    wine_env_stop_display
    [ -n "${WORK:-}" ] && rm -rf "$WORK"
    return 0
}

# The Windows path of a Unix path: Wine maps the Unix root to drive Z:.
windows_path() {
    local p="Z:$1"
    echo "${p//\//\\}"
}
