#!/usr/bin/env bash
# The installed menu entry, software-centre metadata, icon and manual page: present, of the
# right sizes, and accepted by the freedesktop and AppStream validators.
source "$(dirname "$0")/common.sh"

for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (tools/setup installs desktop-file-utils and appstream)"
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

# The entry starts the installed program by name and shows the installed icon.
grep -qx "Exec=$PROGRAM" "$desktop" || fail "the menu entry does not run $PROGRAM"
grep -qx "Icon=$APP_ID" "$desktop" || fail "the menu entry does not name the icon $APP_ID"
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

finish
