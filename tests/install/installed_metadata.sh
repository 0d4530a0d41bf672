#!/usr/bin/env bash
# The installed menu entry, software-centre metadata, icon, manual page and the replay
# files' type: present, of the right sizes, and accepted by the freedesktop and AppStream
# validators and by update-mime-database; a replay file then has its type and opens in
# the game.
source "$(dirname "$0")/common.sh"

for tool in desktop-file-validate appstreamcli update-mime-database update-desktop-database \
  xdg-mime gio; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (tools/setup installs desktop-file-utils, appstream," \
      "shared-mime-info, xdg-utils and libglib2.0-bin)"
    exit 77
  fi
done

PREFIX=$SCRATCH/prefix
install_into "$PREFIX"
SHARE=$PREFIX/share
desktop=$SHARE/applications/$APP_ID.desktop
metainfo=$SHARE/metainfo/$APP_ID.metainfo.xml
expect_file "$desktop"
expect_file "$metainfo"

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli rejects $metainfo"

# The entry starts the installed program by name, with the file it is given, shows the
# installed icon, and names the window class the game gives its window, so that the running
# game groups with its entry.
grep -qx "Exec=$PROGRAM %f" "$desktop" || fail "the menu entry does not run $PROGRAM %f"
grep -qx "Icon=$APP_ID" "$desktop" || fail "the menu entry does not name the icon $APP_ID"
grep -qx "StartupWMClass=$APP_ID" "$desktop" || fail "the menu entry's StartupWMClass is not $APP_ID"
grep -qx "MimeType=application/x-afr-replay;" "$desktop" || fail "the menu entry does not open replays"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
  fail "the metadata's launchable is not the desktop file $APP_ID.desktop"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
  fail "the metadata names no project licence GPL-3.0-or-later"
[ -x "$PREFIX/$GAMESDIR/$PROGRAM" ] || fail "no program $PREFIX/$GAMESDIR/$PROGRAM"
grep -q "<binary>$PROGRAM</binary>" "$metainfo" || fail "the metadata does not provide $PROGRAM"

# The icon: scalable SVG, and PNGs whose pixel size matches their folder.
expect_file "$SHARE/icons/hicolor/scalable/apps/$APP_ID.svg"
for size in 32 64 128 256; do
  png=$SHARE/icons/hicolor/${size}x${size}/apps/$APP_ID.png
  expect_file "$png"
  [ -f "$png" ] || continue
  got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
  [ "$got" = "${size}x${size}" ] || fail "$png is $got"
done

# The manual page: section 6, formats without warnings, names the keys, files and variables.
man_page=$SHARE/man/man6/$PROGRAM.6.gz
expect_file "$man_page"
if [ -f "$man_page" ]; then
  warnings=$(zcat "$man_page" | groff -man -Tutf8 -ww -z 2>&1 || true)
  [ -z "$warnings" ] || fail "the manual page has formatting warnings: $warnings"
  text=$(zcat "$man_page" | groff -man -Tascii 2>/dev/null | col -b)
  for word in "KEYS" "Gamepad" "Config.cfg" "XDG_CONFIG_HOME" "AFR_RESULT_SERVER" \
    "--result-server" "Ctrl" "Alt+Enter"; do
    grep -qF -- "$word" <<<"$text" || fail "the manual page does not mention $word"
  done
fi

# The README and the screenshots the build made from the game.
expect_file "$SHARE/doc/$PROGRAM/README.md"
for shot in menu race; do
  expect_file "$SHARE/doc/$PROGRAM/docs/screenshots/$shot.png"
done

# The replay files' type: update-mime-database takes the package's XML without a word, a
# replay is known by its name and by its first bytes alone, and the game is the program
# that opens it, as the desktop asks through xdg-mime (GNOME's way: gio).
mime_xml=$SHARE/mime/packages/$PROGRAM.xml
expect_file "$mime_xml"
mime_errors=$(XDG_DATA_DIRS="$SHARE" update-mime-database "$SHARE/mime" 2>&1) || fail "update-mime-database failed"
[ -z "$mime_errors" ] || fail "update-mime-database: $mime_errors"
update-desktop-database "$SHARE/applications" || fail "update-desktop-database failed"
mkdir -p "$SCRATCH/files" "$SCRATCH/mime-home"
printf 'AFR-REPLAY format=1 game=2.0 seed=7 clan=1 start=0 pointer=0,0\n\001\002' \
  >"$SCRATCH/files/race-12.afr-replay"
cp "$SCRATCH/files/race-12.afr-replay" "$SCRATCH/files/downloaded"
desktop_env=(env -i PATH="$PATH" HOME="$SCRATCH/mime-home" XDG_CURRENT_DESKTOP=GNOME
  XDG_DATA_HOME="$SCRATCH/mime-home/data" XDG_CONFIG_HOME="$SCRATCH/mime-home/config"
  XDG_CONFIG_DIRS="$SCRATCH/mime-home/etc" XDG_DATA_DIRS="$SHARE")
for file in race-12.afr-replay downloaded; do
  type=$("${desktop_env[@]}" xdg-mime query filetype "$SCRATCH/files/$file" 2>/dev/null || true)
  [ "$type" = application/x-afr-replay ] || fail "xdg-mime names $file's type \"$type\""
done
default=$("${desktop_env[@]}" xdg-mime query default application/x-afr-replay 2>/dev/null || true)
[ "$default" = "$APP_ID.desktop" ] || fail "xdg-mime names \"$default\" as the replays' program"

# Opened as a double click opens it (the entry's Exec line with the file for %f), the game
# takes the file as a replay to watch: a cut one is refused with its name. Headless, so
# that the refusal goes to standard error alone, with no message box to click away.
printf 'AFR-REPLAY format=1 game=2.0 seed=7' >"$SCRATCH/files/cut short.afr-replay"
"${desktop_env[@]}" PATH="$PREFIX/$GAMESDIR:$PATH" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  gio launch "$desktop" "$SCRATCH/files/cut short.afr-replay" >"$SCRATCH/launch.txt" 2>&1 ||
  fail "gio launch failed: $(cat "$SCRATCH/launch.txt")"
for _ in $(seq 100); do
  grep -qF "$SCRATCH/files/cut short.afr-replay: " "$SCRATCH/launch.txt" && break
  sleep 0.1
done
grep -qF "$SCRATCH/files/cut short.afr-replay: " "$SCRATCH/launch.txt" ||
  fail "the game opened from the menu entry did not take the file as a replay: $(cat "$SCRATCH/launch.txt")"

finish
