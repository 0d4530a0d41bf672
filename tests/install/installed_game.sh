#!/usr/bin/env bash
# Installs into a scratch prefix and starts the installed game headless from another folder
# with a scratch home: the settings go to the XDG configuration folder, nothing is written
# below the prefix or in the working folder. A portable copy (the program beside its Data)
# keeps its settings beside the data; a program with no data anywhere stops with a message
# naming the file it could not read.
source "$(dirname "$0")/common.sh"

PREFIX=$SCRATCH/prefix
install_into "$PREFIX"
GAME=$PREFIX/$GAMESDIR/$PROGRAM
[ -x "$GAME" ] || { fail "no program at $GAME"; finish; }

# Runs the game until its start is done; $1 the working folder, the rest the environment.
run_game() {
  local folder=$1
  shift
  (cd "$folder" && env -i PATH="$PATH" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    SDL_RENDER_DRIVER=software AFR_QUIT_AFTER_START=1 "$@" "$GAME_TO_RUN") \
    >"$SCRATCH/out.txt" 2>&1
}

settings_lines() {
  tr -d '\r' <"$1" | wc -l
}

before=$(cd "$PREFIX" && find . -printf '%p %s %T@\n' | sort)
mkdir -p "$SCRATCH/home" "$SCRATCH/elsewhere"
GAME_TO_RUN=$GAME

# 1. Installed, XDG_CONFIG_HOME unset: ~/.config/asphalt-feud-riders/Config.cfg.
if run_game "$SCRATCH/elsewhere" HOME="$SCRATCH/home"; then
  config=$SCRATCH/home/.config/asphalt-feud-riders/Config.cfg
  expect_file "$config"
  if [ -f "$config" ] && [ "$(settings_lines "$config")" -ne 25 ]; then
    fail "the settings file does not hold its 25 lines"
  fi
  mode=$(stat -c %a "$SCRATCH/home/.config/asphalt-feud-riders" 2>/dev/null || echo none)
  [ "$mode" = 700 ] || fail "the settings folder was created with mode $mode, not 700"
else
  fail "the installed game did not start: $(cat "$SCRATCH/out.txt")"
fi

# 2. Installed, XDG_CONFIG_HOME set: the settings go there, and a second start reads them.
if run_game "$SCRATCH/elsewhere" HOME="$SCRATCH/home" XDG_CONFIG_HOME="$SCRATCH/xdg"; then
  expect_file "$SCRATCH/xdg/asphalt-feud-riders/Config.cfg"
else
  fail "the installed game did not start with XDG_CONFIG_HOME set: $(cat "$SCRATCH/out.txt")"
fi
cp "$SCRATCH/xdg/asphalt-feud-riders/Config.cfg" "$SCRATCH/first.cfg" 2>/dev/null || true
run_game "$SCRATCH/elsewhere" HOME="$SCRATCH/home" XDG_CONFIG_HOME="$SCRATCH/xdg" ||
  fail "the second start failed: $(cat "$SCRATCH/out.txt")"
cmp -s "$SCRATCH/first.cfg" "$SCRATCH/xdg/asphalt-feud-riders/Config.cfg" ||
  fail "a second start changed the settings it read"

after=$(cd "$PREFIX" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the game wrote below the prefix: $(diff <(echo "$before") <(echo "$after") | head -5)"
[ -z "$(ls -A "$SCRATCH/elsewhere")" ] || fail "the game wrote into its working folder: $(ls -A "$SCRATCH/elsewhere")"

# 3. A portable copy: the program beside Data/ and Music/ keeps Config.cfg beside them,
#    whatever the working folder and even with a home to write to.
mkdir -p "$SCRATCH/portable"
cp "$GAME" "$SCRATCH/portable/$PROGRAM"
ln -s "$PREFIX/$DATADIR/Data" "$SCRATCH/portable/Data"
ln -s "$PREFIX/$DATADIR/Music" "$SCRATCH/portable/Music"
GAME_TO_RUN=$SCRATCH/portable/$PROGRAM
rm -rf "$SCRATCH/home/.config"
if run_game "$SCRATCH/elsewhere" HOME="$SCRATCH/home"; then
  expect_file "$SCRATCH/portable/Config.cfg"
  [ ! -e "$SCRATCH/home/.config" ] || fail "the portable copy wrote into the home folder"
else
  fail "the portable copy did not start: $(cat "$SCRATCH/out.txt")"
fi

# 4. The command line names the program as installed, and --version answers with status 0.
help=$("$GAME" --help 2>&1) || fail "--help ended with a failure"
[ "$(head -1 <<<"$help")" = "Usage: $PROGRAM [--result-server URL]" ] ||
  fail "--help does not name the program $PROGRAM: $(head -1 <<<"$help")"
for option in --result-server --replay --verify --help --version; do
  grep -q -- "$option" <<<"$help" || fail "--help does not list $option"
done
version=$("$GAME" --version 2>&1) || fail "--version ended with status $?"
[ "$version" = "Asphalt Feud Riders 2.0" ] || fail "--version printed \"$version\""

# 5. No data anywhere: the start stops with exit status 1 and names the missing file.
mkdir -p "$SCRATCH/lonely"
cp "$GAME" "$SCRATCH/lonely/$PROGRAM"
GAME_TO_RUN=$SCRATCH/lonely/$PROGRAM
if run_game "$SCRATCH/elsewhere" HOME="$SCRATCH/home"; then
  fail "a program without data started"
else
  grep -q "$SCRATCH/lonely/Data/" "$SCRATCH/out.txt" ||
    fail "the message does not name the missing data: $(cat "$SCRATCH/out.txt")"
fi

finish
