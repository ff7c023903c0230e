#!/usr/bin/env bash
# Started with --fullscreen where nothing grants full screen (Xvfb has no window manager),
# the window keeps its first size while SDL reports the screen's: the whole board must still
# show, letterboxed in the window as it really is, and follow the window when it is resized.
#
#     tests/host/window/fullscreen-at-start.sh build/host/jubilora build/tests/host/window/window_grab
set -euo pipefail
game=$1 grab=$2
if [ -z "${JUBILORA_UNDER_XVFB:-}" ]; then
    exec env JUBILORA_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

data=$(mktemp -d)
"$game" --fullscreen --language en --data-dir "$data" --frames 100000 >"$data/log.txt" 2>&1 &
game_pid=$!
trap 'kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; rm -rf "$data"' EXIT

# The board (480 x 800) fills the window's width or height and shows whole: its lit box (a
# line of window_grab box) has the board's shape and spans the window in the direction that
# limits it.
board_fits() {
    local window_w window_h x0 y0 x1 y1
    read -r _ window_w window_h _ x0 y0 x1 y1 <<<"$1"
    local width=$((x1 - x0 + 1)) height=$((y1 - y0 + 1))
    # Scale of the letterboxed board: the smaller of the two.
    local expected_w expected_h
    if [ $((window_w * 800)) -le $((window_h * 480)) ]; then
        expected_w=$window_w expected_h=$((window_w * 800 / 480))
    else
        expected_h=$window_h expected_w=$((window_h * 480 / 800))
    fi
    verdict="window ${window_w}x${window_h}, board drawn ${width}x${height} at $x0,$y0; whole it is ${expected_w}x${expected_h}"
    # The bottom rows of the board are near black, so a few percent of slack.
    [ $((width * 100)) -ge $((expected_w * 97)) ] && [ "$width" -le "$expected_w" ] \
        && [ $((height * 100)) -ge $((expected_h * 97)) ] && [ "$height" -le "$expected_h" ]
}

# Grabs until the same lit box comes twice, a quarter of a second apart (the board is drawn
# and stays put), and that box fits the window. A game held up on a busy machine still shows
# its last picture, which stays put too, for a while after the window changed: the wait goes
# on until a settled picture fits the window as it is, or the time is up.
check_board() {
    local what=$1 last="" box verdict="nothing drawn"
    for _ in $(seq 1 120); do
        sleep 0.25
        box=$("$grab" box 2>/dev/null) || continue
        # Nothing drawn yet (the window is black while the game starts): not settled.
        [ "${box##* }" = "-1" ] && continue
        if [ "$box" = "$last" ] && board_fits "$box"; then
            echo "$what: $verdict"
            return 0
        fi
        last=$box
    done
    [ -z "$last" ] || board_fits "$last" || true
    echo "FAIL: $what: the board should show whole in the window: $verdict" >&2
    cat "$data/log.txt" >&2
    return 1
}

check_board "started full screen"
"$grab" resize 600 700
check_board "resized to 600x700"
echo "PASS"
