#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the launcher there with a stand-in for the
# windowed program: what lands where, how the user's folder is filled, and that a second start
# keeps what the user has. Usage: launcher_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake="$1"
build="$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/inst/usr"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
if [ ! -e "$prefix/bin/kardyl" ]; then
  echo "SKIP: built without the windowed program, so there is no launcher"
  exit 77
fi

fail() { echo "FAIL: $*"; exit 1; }
for f in bin/kardyl bin/mzl libexec/kardyl/kardyl share/kardyl/tamrokl.ico share/kardyl/colors.clr \
         share/applications/kardyl.desktop share/icons/hicolor/32x32/apps/kardyl.png; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
# What a desktop, man and a packager find: icons in every size, AppStream data, manual pages, docs.
for f in share/icons/hicolor/{16x16,24x24,48x48,64x64,128x128,256x256}/apps/kardyl.png \
         share/icons/hicolor/scalable/apps/kardyl.svg share/metainfo/example.kardyl.kardyl.metainfo.xml \
         share/man/man1/kardyl.1.gz share/man/man1/mzl.1.gz \
         share/doc/kardyl/README.md share/doc/kardyl/kardyl.html share/doc/kardyl/copyright share/doc/kardyl/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
gzip -t "$prefix/share/man/man1/mzl.1.gz" || fail "mzl.1.gz is not gzip"
# The program's manual page names the files where the build installs them.
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt" | sed 's/-/\\-/g')
zcat "$prefix/share/man/man1/kardyl.1.gz" | grep -qF "$configured/share/kardyl/bel" ||
  fail "kardyl.1 does not name the dictionary under $configured"
zcat "$prefix/share/man/man1/kardyl.1.gz" | grep -q "@" && fail "kardyl.1 holds an unfilled @ name"
[ -f "$prefix/share/doc/kardyl-data/copyright" ] || fail "kardyl-data has no copyright file"
[ -x "$prefix/bin/kardyl" ] || fail "the launcher is not executable"
grep -qx 'Exec=kardyl' "$prefix/share/applications/kardyl.desktop" || fail "desktop entry Exec"
[ "$(head -c 8 "$prefix/share/icons/hicolor/32x32/apps/kardyl.png" | od -An -tx1 | tr -d ' \n')" \
  = 89504e470d0a1a0a ] || fail "kardyl.png is not a PNG"

# The stand-in records where it was started and with what.
log="$work/log"
cat >"$prefix/libexec/kardyl/kardyl" <<'STANDIN'
#!/bin/sh
pwd >"$KARDYL_TEST_LOG"
printf '%s\n' "$@" >>"$KARDYL_TEST_LOG"
STANDIN
chmod +x "$prefix/libexec/kardyl/kardyl"

# A PATH without lt-print: starting never needs it.
nolt="$work/nolt"
mkdir "$nolt"
for t in sh dirname readlink mkdir cp printf iconv; do ln -s "$(command -v "$t")" "$nolt/$t"; done

home="$work/a home with spaces"
mkdir -p "$home"
folder="$home/.local/share/kardyl"
start() { env -u XDG_DATA_HOME HOME="$home" KARDYL_TEST_LOG="$log" "$@"; }

# First start: the folder is filled and the program runs in it, with the arguments given.
start "$prefix/bin/kardyl" "one arg" two 2>"$work/err" || fail "first start: $(cat "$work/err")"
[ "$(cat "$log")" = "$(printf '%s\none arg\ntwo' "$folder")" ] || fail "started as: $(cat "$log")"
cmp -s "$folder/tamrokl.ico" "$prefix/share/kardyl/tamrokl.ico" || fail "icon not copied"
cmp -s "$folder/colors.clr" "$prefix/share/kardyl/colors.clr" || fail "schemes not copied"
# The installed dictionary is named where it is: no copy, no lt-print at start.
installed="$prefix/share/kardyl/bel-rus.mzl"
if [ -f "$installed" ]; then
  "$prefix/bin/mzl" check "$installed" >/dev/null || fail "mzl check finds problems"
  [ ! -e "$folder/bel-rus.mzl" ] || fail "the dictionary was copied into the user's folder"
  [ "$(cat "$folder/options.ini")" = "$(printf '2\r\n1\r\n1\r\n1\r\n%s\r\n0\r' "$(readlink -f "$installed")")" ] ||
    fail "options.ini: $(od -c "$folder/options.ini")"
else
  echo "note: built without the dictionary (no apertium-bel-rus or lt-print)"
  [ ! -e "$folder/options.ini" ] || fail "options.ini written without a dictionary"
fi

# Second start: nothing the user has is replaced, a missing file comes back.
printf 'mine\r\n' >"$folder/options.ini"
printf 'my schemes' >"$folder/colors.clr"
printf 'my words' >"$folder/bel-rus.mzl"
rm "$folder/tamrokl.ico"
start "$prefix/bin/kardyl" 2>/dev/null
[ "$(cat "$folder/options.ini")" = "$(printf 'mine\r')" ] || fail "options.ini replaced"
[ "$(cat "$folder/colors.clr")" = "my schemes" ] || fail "colors.clr replaced"
[ "$(cat "$folder/bel-rus.mzl")" = "my words" ] || fail "dictionary replaced"
[ -f "$folder/tamrokl.ico" ] || fail "missing icon not copied again"

# XDG_DATA_HOME chooses the folder when absolute and is ignored when relative; the launcher also
# works through a symbolic link.
ln -s "$prefix/bin/kardyl" "$work/link"
env HOME="$home" XDG_DATA_HOME="$work/xdg" KARDYL_TEST_LOG="$log" PATH="$nolt" "$work/link" 2>/dev/null
[ "$(head -1 "$log")" = "$work/xdg/kardyl" ] || fail "XDG_DATA_HOME not used: $(cat "$log")"
[ -f "$work/xdg/kardyl/colors.clr" ] || fail "XDG folder not filled"
[ ! -e "$work/xdg/kardyl/bel-rus.mzl" ] || fail "dictionary copied"
if [ -f "$installed" ]; then
  [ -f "$work/xdg/kardyl/options.ini" ] || fail "no settings naming the dictionary without lt-print"
fi
(cd "$work" && env HOME="$home" XDG_DATA_HOME=relative KARDYL_TEST_LOG="$log" PATH="$nolt" \
  "$prefix/bin/kardyl" 2>/dev/null)
[ "$(head -1 "$log")" = "$folder" ] || fail "relative XDG_DATA_HOME not ignored: $(cat "$log")"
[ ! -e "$work/relative" ] || fail "folder made under a relative XDG_DATA_HOME"

# --help and --version only print: no folder is made or filled, wherever they stand; the word
# after --lookup is a word.
fresh="$work/fresh home"
mkdir "$fresh"
for args in "--help" "-h" "--version" "--from ru --help" "--lookup x --version"; do
  # shellcheck disable=SC2086
  env -u XDG_DATA_HOME HOME="$fresh" KARDYL_TEST_LOG="$log" "$prefix/bin/kardyl" $args ||
    fail "kardyl $args failed"
  [ -z "$(ls -A "$fresh")" ] || fail "kardyl $args made $(cd "$fresh" && find .)"
done
env -u XDG_DATA_HOME HOME="$fresh" KARDYL_TEST_LOG="$log" "$prefix/bin/kardyl" --lookup --help
[ -d "$fresh/.local/share/kardyl" ] || fail "a look-up of the word --help made no folder"
echo "ok"
