#!/usr/bin/env bash
# The files the desktop and Debian read, checked by their own validators: the desktop entry, the
# AppStream data and the manual pages (as lintian runs man).
# Usage: metadata_test.sh SOURCE_DIR MZL
set -euo pipefail
src="$1"
for tool in desktop-file-validate appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }

out="$(desktop-file-validate "$src/packaging/kardyl.desktop" 2>&1)" || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
for key in 'Name\[be\]' 'Comment\[be\]' Keywords; do
  grep -q "^$key=." "$src/packaging/kardyl.desktop" || fail "desktop entry has no $key"
done

appstreamcli validate --no-net "$src"/packaging/*.metainfo.xml >/dev/null ||
  fail "$(appstreamcli validate --no-net "$src"/packaging/*.metainfo.xml)"

# No address of the AppStream data may point at the reserved name, which resolves nowhere.
! grep -q '://[a-z.]*kardyl\.example' "$src"/packaging/*.metainfo.xml ||
  fail "the AppStream data names an address under kardyl.example"

# The look-up from anywhere: the entry's action, and both options in the manual page.
grep -qx 'Actions=translate-selection;' "$src/packaging/kardyl.desktop" || fail "no desktop action"
grep -qx 'Name\[be\]=Перакласці вылучанае' "$src/packaging/kardyl.desktop" ||
  fail "the desktop action has no Belarusian name"
grep -qx 'Exec=kardyl --selection' "$src/packaging/kardyl.desktop" || fail "desktop action Exec"
for option in lookup selection from; do
  grep -q "^\.B.* \\\\-\\\\-$option" "$src/docs/kardyl.1.in" || fail "kardyl.1 does not describe --$option"
done

for page in "$src"/docs/*.1 "$src"/docs/*.1.in; do
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "${page##*/}: $warnings"
done

# Every mzl command has its section in the manual page.
help="$("$2" --help)"
for command in $(sed -n 's/^  \([a-z-]*\) .*/\1/p' <<<"$help"); do
  grep -q "^\.B ${command//-/\\\\-}\$" "$src/docs/mzl.1" || fail "mzl.1 does not describe $command"
done
echo ok
