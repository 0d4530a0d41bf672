#!/usr/bin/env bash
# Builds the Debian package with CPack in a scratch folder and reads it back: its control
# data names the shared-library and font dependencies, and its contents are the install tree
# below /usr with a stripped program.
source "$(dirname "$0")/common.sh"

for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (tools/setup installs dpkg-dev and file)"
    exit 77
  fi
done

(cd "$SCRATCH" && cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$SCRATCH/out" >"$SCRATCH/cpack.txt" 2>&1) ||
  { cat "$SCRATCH/cpack.txt" >&2; fail "cpack failed"; finish; }
debs=("$SCRATCH"/out/"$PROGRAM"_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { fail "no $PROGRAM package in $(ls "$SCRATCH/out")"; finish; }
echo "built $(basename "$deb") ($(stat -c %s "$deb") bytes)"

info=$(dpkg-deb --info "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
echo "Depends: $depends"
for needed in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libopenmpt0 libcurl4 \
  libfontconfig1 libc6 libstdc++6 fonts-liberation; do
  sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" | grep -qxF "$needed" ||
    fail "Depends does not name $needed"
done
grep -q "^ Package: $PROGRAM$" <<<"$info" || fail "the package is not named $PROGRAM"
grep -q "^ Section: games$" <<<"$info" || fail "the package is not in section games"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for path in \
  "./usr/$GAMESDIR/$PROGRAM" \
  "./usr/$DATADIR/Data/GraphicsMenu.dxg" "./usr/$DATADIR/Data/GraphicsMain.dxg" \
  "./usr/$DATADIR/Data/Sound.dxw" "./usr/$DATADIR/Music/Menu.xm" \
  "./usr/$DATADIR/Music/Main.xm" "./usr/$DATADIR/Music/GameOver.xm" \
  "./usr/share/applications/$APP_ID.desktop" "./usr/share/metainfo/$APP_ID.metainfo.xml" \
  "./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" \
  "./usr/share/icons/hicolor/256x256/apps/$APP_ID.png" \
  "./usr/share/icons/hicolor/32x32/apps/$APP_ID.png" \
  "./usr/share/man/man6/$PROGRAM.6.gz" "./usr/share/doc/$PROGRAM/README.md"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing outside /usr, and no settings file travels with the data.
outside=$(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
! grep -q 'Config.cfg' <<<"$contents" || fail "the package carries a Config.cfg"

dpkg-deb --extract "$deb" "$SCRATCH/root"
file "$SCRATCH/root/usr/$GAMESDIR/$PROGRAM" | grep -q ', stripped' ||
  fail "the packaged program is not stripped"

finish
