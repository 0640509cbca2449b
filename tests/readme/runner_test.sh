#!/usr/bin/env bash
# The README example runner on small Markdown fixtures: what it runs, what it compares, and that
# every kind of mistake fails it. Usage: runner_test.sh RUNNER
set -uo pipefail
runner="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fence='```'
failures=0

# case NAME EXPECTED_STATUS MARKDOWN
case_() {
  printf '%s' "$3" >"$work/$1.md"
  bash "$runner" "$work/$1.md" >"$work/$1.log" 2>&1
  local status=$?
  if [ "$status" != "$2" ]; then
    echo "FAIL: $1: exit status $status, expected $2"
    sed 's/^/    /' "$work/$1.log"
    failures=$((failures + 1))
  fi
}

case_ output_matches 0 "${fence}sh
echo one
echo two
${fence}

${fence}output
one
two
${fence}
"
case_ output_differs 1 "${fence}sh
echo one
${fence}
${fence}output
two
${fence}
"
case_ command_fails 1 "${fence}sh
false
echo not reached
${fence}
"
case_ pipeline_fails 1 "${fence}sh
false | cat
${fence}
"
case_ unset_variable 1 "${fence}sh
echo \"\$no_such_variable\"
${fence}
"
case_ other_blocks_not_run 0 "${fence}sh
true
${fence}
${fence}text
false
${fence}

    false
"
case_ output_after_other_block_ignored 0 "${fence}sh
echo one
${fence}
${fence}text
x
${fence}
${fence}output
something else
${fence}
"
case_ output_after_prose_ignored 0 "${fence}sh
echo one
${fence}
Some words.
${fence}output
something else
${fence}
"
case_ files_kept_between_examples 0 "${fence}sh
echo kept >made.txt
${fence}
${fence}sh
cat made.txt
${fence}
${fence}output
kept
${fence}
"
case_ no_examples 1 "Nothing to run.
"

# A failure names the line of the example that failed.
grep -q "command_fails.md:1 " "$work/command_fails.log" ||
  { echo "FAIL: the failing example's line is not named"; cat "$work/command_fails.log"; failures=$((failures + 1)); }

[ "$failures" = 0 ] && echo ok
[ "$failures" = 0 ]
