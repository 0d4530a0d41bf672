#!/usr/bin/env bash
# The installed game's window as the desktop sees it, on a virtual X display (Xvfb): its
# WM_CLASS is the menu entry's StartupWMClass (the desktop file's id), so docks group the
# running game with its entry, and it carries the game's icon (_NET_WM_ICON).
source "$(dirname "$0")/common.sh"

for tool in Xvfb xprop xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (tools/setup installs xvfb, x11-utils and xdotool)"
    exit 77
  fi
done

PREFIX=$SCRATCH/prefix
install_into "$PREFIX"
GAME=$PREFIX/$GAMESDIR/$PROGRAM
desktop=$PREFIX/share/applications/$APP_ID.desktop
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$wm_class" ] || fail "the menu entry names no StartupWMClass"

XVFB_PID= GAME_PID=
stop_all() {
  for pid in $GAME_PID $XVFB_PID; do
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$SCRATCH"
}
trap stop_all EXIT

# Xvfb picks a free display itself and writes its number to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$SCRATCH/display" 2>"$SCRATCH/xvfb.txt" &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$SCRATCH/display" ] && break; sleep 0.1; done
[ -s "$SCRATCH/display" ] || { fail "Xvfb did not start: $(cat "$SCRATCH/xvfb.txt")"; finish; }
export DISPLAY=:$(head -1 "$SCRATCH/display")

mkdir -p "$SCRATCH/home"
(cd "$SCRATCH/home" && exec env -i PATH="$PATH" HOME="$SCRATCH/home" DISPLAY="$DISPLAY" \
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "$GAME") \
  >"$SCRATCH/game.txt" 2>&1 &
GAME_PID=$!

window=
for _ in $(seq 200); do
  window=$(xdotool search --pid "$GAME_PID" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { fail "no window of the game within 20 s: $(cat "$SCRATCH/game.txt")"; finish; }

class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$wm_class\", \"$wm_class\"" ] ||
  fail "the window's class is $class, the menu entry's StartupWMClass $wm_class"

# The icon as numbers: width, height, then one ARGB pixel each.
icon_property=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
read -r -a icon <<<"$(sed -n 's/^_NET_WM_ICON = //p' <<<"$icon_property" | tr -d ,)"
if [ "${#icon[@]}" -lt 3 ]; then
  fail "the window has no icon: $icon_property"
else
  width=${icon[0]} height=${icon[1]}
  [ "$width" -ge 32 ] && [ "$width" = "$height" ] || fail "the icon is ${width}x${height}"
  [ "${#icon[@]}" -eq $((2 + width * height)) ] ||
    fail "the icon holds ${#icon[@]} numbers for ${width}x${height} pixels"
  colours=$(printf '%s\n' "${icon[@]:2}" | sort -u | wc -l)
  opaque=$(printf '%s\n' "${icon[@]:2}" | awk '$1 >= 4278190080' | wc -l)
  [ "$colours" -gt 16 ] && [ "$opaque" -gt $((width * height / 4)) ] ||
    fail "the icon is not a picture: $colours colours, $opaque opaque pixels"
  echo "window $window: $class, icon ${width}x${height} with $colours colours"
fi

finish
