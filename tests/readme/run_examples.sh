#!/usr/bin/env bash
# Runs the shell examples of a Markdown file the way a reader would, and checks what they print.
#   run_examples.sh README.md TOOL_DIR...
# A fenced block opened by ```sh is an example: the examples run in the order they stand, each in a
# fresh bash (errexit, nounset, pipefail) but all in one empty scratch folder, so a later example
# finds the files an earlier one made. TOOL_DIRs go first on the PATH (the build's mzl and clr).
# A fenced block opened by ```output that follows an example with nothing but empty lines between
# must equal what that example printed on standard output. Every other block is not run.
set -euo pipefail
readme="$(realpath "$1")"
shift
for dir in "$@"; do PATH="$(realpath "$dir"):$PATH"; done
export PATH

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
blocks="$work/blocks"
scratch="$work/scratch"
mkdir "$blocks" "$scratch"

# Split the file: blocks/N.sh and blocks/N.line for the Nth example, blocks/N.out for its output.
awk -v dir="$blocks" '
  function close_block() { if (file != "") close(file); file = "" }
  inside && /^```[[:space:]]*$/ { inside = 0; close_block(); last = kind; next }
  inside { if (file != "") print > file; next }
  /^```/ {
    inside = 1
    kind = $0; sub(/^```[[:space:]]*/, "", kind); sub(/[[:space:]].*$/, "", kind)
    if (kind == "sh") {
      n++; file = dir "/" n ".sh"; printf "" > file
      print NR > (dir "/" n ".line"); close(dir "/" n ".line")
    } else if (kind == "output" && last == "sh") {
      file = dir "/" n ".out"; printf "" > file
    }
    next
  }
  /^[[:space:]]*$/ { next }
  { last = "" }
' "$readme"

shopt -s nullglob
examples=("$blocks"/*.sh)
[ ${#examples[@]} -gt 0 ] || { echo "FAIL: no \`\`\`sh examples in $readme"; exit 1; }

failed=0
for ((i = 1; i <= ${#examples[@]}; i++)); do
  line="$(cat "$blocks/$i.line")"
  if ! (cd "$scratch" && bash -euo pipefail "$blocks/$i.sh") >"$blocks/$i.actual" 2>"$blocks/$i.err"
  then
    echo "FAIL: the example at ${readme##*/}:$line stopped with an error:"
    sed 's/^/    /' "$blocks/$i.sh"
    echo "  its standard error:"
    sed 's/^/    /' "$blocks/$i.err"
    exit 1
  fi
  if [ -f "$blocks/$i.out" ] && ! diff -u --label "README" --label "printed" "$blocks/$i.out" \
      "$blocks/$i.actual"; then
    echo "FAIL: the example at ${readme##*/}:$line prints something else than the README shows"
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "ok: ${#examples[@]} examples"
