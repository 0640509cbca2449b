#!/usr/bin/env bash
# The checked-in listing of every core paradigm must be what the rules give now, so that a change
# of a rule or of a grammar line shows up as a diff of resources/dictionary/core-forms.txt.
#   core_forms_test.sh MZL CORE.txt CORE-FORMS.txt
set -uo pipefail
mzl="$1" core="$2" listing="$3"
made="$(mktemp)"
trap 'rm -f "$made"' EXIT
"$mzl" inflect "$core" >"$made" || exit 1
if ! diff -u "$listing" "$made"; then
  echo "The forms of the core vocabulary changed (above: - listed, + made now). If the change is"
  echo "meant, review it and take it into the listing, from the repository's top folder:"
  echo "  build/tools/mzl/mzl inflect resources/dictionary/core.txt >resources/dictionary/core-forms.txt"
  exit 1
fi
