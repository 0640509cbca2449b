#!/usr/bin/env bash
# The built mzl end to end: the sample dictionary, exit statuses, exact bytes, failures.
# Usage: cli_test.sh MZL SAMPLE.mzl SAMPLE.txt
set -u
mzl="$1" sample="$2" source="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect STATUS COMMAND...: runs the command with stdout/stderr in $work/out, $work/err.
expect() {
  local want="$1"; shift
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || fail "$* exited $got, expected $want: $(cat "$work/err")"
}
same() { cmp -s "$1" "$2" || fail "$3"; }

# The sample is clean and is exactly its source, both ways.
expect 0 "$mzl" check "$sample"
grep -qx "$sample: [1-9][0-9]* cards, [1-9][0-9]* lines, no problems" "$work/out" ||
  fail "check of the sample said: $(cat "$work/out")"
expect 0 "$mzl" decode "$sample" "$work/sample.txt"
same "$work/sample.txt" "$source" "decoding the sample does not give its source"
expect 0 "$mzl" encode "$work/sample.txt" "$work/again.mzl"
same "$work/again.mzl" "$sample" "encoding the decoded sample does not give the sample"
expect 0 "$mzl" decode --cp1251 "$sample" "$work/sample.cp1251"
expect 0 "$mzl" encode --cp1251 "$work/sample.cp1251" "$work/again2.mzl"
same "$work/again2.mzl" "$sample" "the CP1251 round trip changes the sample"

# Look-ups and their exit statuses.
expect 0 "$mzl" lookup "$sample" хата
printf 'ж. изба, дом\nхата (сялянскі дом)\n\n' >"$work/want"
same "$work/out" "$work/want" "lookup хата printed $(cat "$work/out")"
expect 0 "$mzl" lookup --from ru "$sample" дом
printf 'дом -- м. дом\nхата -- ж. изба, дом\n\n' >"$work/want"
same "$work/out" "$work/want" "lookup --from ru дом printed $(cat "$work/out")"
expect 1 "$mzl" lookup "$sample" няма
printf 'Слова не знойдзена\n' >"$work/want"
same "$work/out" "$work/want" "a missing word printed $(cat "$work/out")"
# --cp1251: "ж. изба, дом" in CP1251 bytes.
expect 0 "$mzl" lookup --cp1251 "$sample" хата
head -c 13 "$work/out" >"$work/got"
printf '\346. \350\347\341\340, \344\356\354\n' >"$work/want"
same "$work/got" "$work/want" "lookup --cp1251 printed other bytes"
expect 2 "$mzl" lookup "$work/missing.mzl" хата
[ -s "$work/out" ] && fail "a failed lookup printed results"
grep -qx "mzl: $work/missing.mzl: File not found" "$work/err" || fail "missing file: $(cat "$work/err")"

# A refused text leaves no file behind.
printf 'дом\n[m1][t]\025[/t]\n\n' >"$work/bad.txt"
expect 2 "$mzl" encode "$work/bad.txt" "$work/bad.mzl"
grep -q "^$work/bad.txt:2:8: " "$work/err" || fail "refusal message: $(cat "$work/err")"
ls "$work" | grep -q '^bad\.mzl' && fail "a refused encode left $(ls "$work" | grep '^bad\.mzl')"

# Output that cannot be written is a failure, not a success.
if [ -w /dev/full ]; then
  "$mzl" lookup "$sample" хата >/dev/full 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "writing to a full disk exited $status"
  grep -q "Disk full" "$work/err" || fail "full disk message: $(cat "$work/err")"
fi

# The file-size limit fails the write like a full disk, once, and leaves no temporary file.
head -c 3000 /dev/zero | tr '\0' 'a' >"$work/long.txt"
printf 'old' >"$work/limited.mzl"
(ulimit -f 1; "$mzl" encode "$work/long.txt" "$work/limited.mzl") >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "encoding past the file-size limit exited $status"
printf 'mzl: %s: Disk full\n' "$work/limited.mzl" >"$work/want"
same "$work/err" "$work/want" "file-size limit message: $(cat "$work/err")"
[ "$(cat "$work/limited.mzl")" = old ] || fail "the file-size limit changed the old file"
ls "$work" | grep -q '^limited\.mzl.' && fail "the file-size limit left $(ls "$work" | grep '^limited')"

# A closed standard output is said to be closed, not "I/O error 9".
"$mzl" lookup "$sample" хата >&- 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "a lookup with standard output closed exited $status"
printf 'mzl: standard output is closed\n' >"$work/want"
same "$work/err" "$work/want" "closed standard output: $(cat "$work/err")"

# Standard output through its name is written into, not replaced.
"$mzl" decode "$sample" /dev/stdout 2>"$work/err" | cat >"$work/piped.txt"
same "$work/piped.txt" "$source" "decoding to /dev/stdout through a pipe: $(cat "$work/err")"
if [ -w /dev/full ]; then
  "$mzl" decode "$sample" >/dev/full 2>"$work/err"
  status=$?
  [ "$status" -eq 2 ] || fail "decoding to a full disk exited $status"
  printf 'mzl: standard output: Disk full\n' >"$work/want"
  same "$work/err" "$work/want" "decoding to a full disk said: $(cat "$work/err")"
fi

# Usage.
expect 0 "$mzl" --help
expect 2 "$mzl"
expect 2 "$mzl" lookup --bogus "$sample" x
[ -s "$work/out" ] && fail "a usage error printed to standard output"

[ "$failures" -eq 0 ] && echo "all mzl command-line checks passed"
[ "$failures" -eq 0 ]
