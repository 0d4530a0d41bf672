#!/usr/bin/env bash
# Builds the Debian packages with CPack in a scratch folder and reads them back: the game's
# control data names the shared-library and font dependencies, and its contents are the
# install tree below /usr with a stripped program; the result server's package holds its
# program, manual page, unit (not started or enabled by installing) and protocol. Each has
# its copyright file and Debian changelog, and lintian, where it is installed, finds no
# error and no warning in either.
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
  "./usr/share/man/man6/$PROGRAM.6.gz" "./usr/share/doc/$PROGRAM/README.md" \
  "./usr/share/mime/packages/$PROGRAM.xml" "./usr/share/doc/$PROGRAM/NEWS.md"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Nothing outside /usr, and no settings file travels with the data.
outside=$(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"
! grep -q 'Config.cfg' <<<"$contents" || fail "the package carries a Config.cfg"

dpkg-deb --extract "$deb" "$SCRATCH/root"
file "$SCRATCH/root/usr/$GAMESDIR/$PROGRAM" | grep -q ', stripped' ||
  fail "the packaged program is not stripped"

# The result server's package.
SERVER=afr-result-server
server_debs=("$SCRATCH"/out/"$SERVER"_*.deb)
server_deb=${server_debs[0]}
if [ ! -f "$server_deb" ]; then
  fail "no $SERVER package in $(ls "$SCRATCH/out")"
else
  server_info=$(dpkg-deb --info "$server_deb")
  grep -q "^ Section: net$" <<<"$server_info" || fail "the server package is not in section net"
  grep -q "^ Recommends: $PROGRAM$" <<<"$server_info" ||
    fail "the server package does not recommend $PROGRAM: $(grep Recommends <<<"$server_info")"
  server_contents=$(dpkg-deb --contents "$server_deb" | awk '{print $NF}')
  for path in ./usr/bin/$SERVER ./usr/share/man/man8/$SERVER.8.gz \
    ./lib/systemd/system/$SERVER.service ./usr/share/doc/$SERVER/result_server.md; do
    grep -qxF "$path" <<<"$server_contents" || fail "the server package lacks $path"
  done
  # Installing the package starts and enables nothing: no maintainer script touches systemd.
  dpkg-deb --control "$server_deb" "$SCRATCH/server-control"
  for script in "$SCRATCH"/server-control/{preinst,postinst,prerm,postrm}; do
    [ ! -f "$script" ] || ! grep -qE 'systemctl|deb-systemd|invoke-rc.d' "$script" ||
      fail "$(basename "$script") of the server package starts or enables the unit"
  done
  dpkg-deb --extract "$server_deb" "$SCRATCH/server-root"
  unit=$SCRATCH/server-root/lib/systemd/system/$SERVER.service
  grep -q '^\[Install\]' "$unit" 2>/dev/null || fail "the unit has no [Install] section to enable it by"
  man_text=$(zcat "$SCRATCH/server-root/usr/share/man/man8/$SERVER.8.gz" | groff -man -Tutf8 -ww 2>&1 >/dev/null)
  [ -z "$man_text" ] || fail "the server's manual page has formatting warnings: $man_text"
  man_text=$(zcat "$SCRATCH/server-root/usr/share/man/man8/$SERVER.8.gz" | groff -man -Tascii 2>/dev/null | col -b)
  for word in --port --bind --db --rate-limit --game --replay-space --trusted-proxy \
    "postgresql://" systemctl X-Forwarded-For /var/lib/$SERVER/results.sqlite FILES; do
    grep -qF -- "$word" <<<"$man_text" || fail "the server's manual page does not mention $word"
  done
fi

# Both: the licence in Debian's machine-readable form and a changelog for this version.
version=$(dpkg-deb --field "$deb" Version)
for package in "$deb" "$server_deb"; do
  [ -f "$package" ] || continue
  name=$(dpkg-deb --field "$package" Package)
  root=$SCRATCH/root-$name
  dpkg-deb --extract "$package" "$root"
  copyright=$root/usr/share/doc/$name/copyright
  head -1 "$copyright" 2>/dev/null |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$name has no machine-readable copyright file"
  grep -q '^License: GPL-3+$' "$copyright" 2>/dev/null || fail "$name's copyright names no GPL-3+"
  changelog=$root/usr/share/doc/$name/changelog.Debian.gz
  zcat "$changelog" 2>/dev/null | head -1 | grep -qF "$PROGRAM ($version) " ||
    fail "$name's changelog.Debian.gz does not begin with version $version"
done

if command -v lintian >/dev/null; then
  # Pedantic and informational tags aside, lintian must find nothing to say.
  if ! lintian --tag-display-limit 0 --fail-on error,warning "$deb" "$server_deb" \
    >"$SCRATCH/lintian.txt" 2>&1; then
    fail "lintian: $(grep -v 'root privileges' "$SCRATCH/lintian.txt")"
  fi
  grep -E '^[EW]: ' "$SCRATCH/lintian.txt" && fail "lintian reported errors or warnings"
  echo "lintian: no errors, no warnings"
else
  echo "lintian is not installed (tools/setup installs it): its check is left out"
fi

finish
