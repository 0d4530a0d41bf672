# Shared by the install checks: their arguments, a scratch folder removed on every exit,
# and small assertions. Sourced, not run.
#   $1 build folder  $2 application id  $3 program name  $4 program folder  $5 data folder
# shellcheck shell=bash disable=SC2034
set -euo pipefail
BUILD=$1 APP_ID=$2 PROGRAM=$3 GAMESDIR=$4 DATADIR=$5
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/afr-install-test.XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT
FAILURES=0

fail() {
  echo "FAIL: $*" >&2
  FAILURES=$((FAILURES + 1))
}

expect_file() {
  [ -f "$1" ] || fail "missing $1"
}

# Installs the build below $1 as `cmake --install` does.
install_into() {
  cmake --install "$BUILD" --prefix "$1" >/dev/null
}

finish() {
  if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
