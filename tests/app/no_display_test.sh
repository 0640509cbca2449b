#!/bin/sh
# Without any desktop: --help and --version still answer, and a plain start says in one line why
# it cannot open its window and ends with status 2 instead of Qt's abort.
program="$1"
fail() { echo "FAIL: $*"; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@"; }

out=$(run --help) || fail "--help ended with $?"
echo "$out" | grep -q -- "--lookup WORD" || fail "--help printed: $out"
out=$(run --version) || fail "--version ended with $?"
echo "$out" | grep -q "^kardyl " || fail "--version printed: $out"

err=$(run 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "a start without a display ended with $status"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "more than one line: $err"
echo "$err" | grep -q "no desktop" || fail "said: $err"

# An answer that cannot be written is a failure, said on standard error, as mzl does.
for option in --help --version; do
  if [ -w /dev/full ]; then
    err=$(run "$option" 2>&1 >/dev/full)
    status=$?
    [ "$status" -eq 2 ] || fail "$option to a full disk ended with $status"
    [ "$err" = "kardyl: standard output: Disk full" ] || fail "$option to a full disk said: $err"
  fi
  err=$(run "$option" 2>&1 >&-)
  status=$?
  [ "$status" -eq 2 ] || fail "$option with standard output closed ended with $status"
  [ "$err" = "kardyl: standard output is closed" ] || fail "$option, output closed, said: $err"
done

# X11 asked for by name, with no display that answers: the same one line, not Qt's abort.
for display in "" ":97"; do
  err=$(env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY="$display" "$program" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "QT_QPA_PLATFORM=xcb DISPLAY=$display ended with $status"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "more than one line: $err"
done

err=$(run --bogus 2>&1 >/dev/null)
[ $? -eq 2 ] || fail "a wrong option did not end with 2"
echo "PASS"
