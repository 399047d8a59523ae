#!/usr/bin/env bash
# Installs the game with DESTDIR staging into a temporary folder, validates the installed
# desktop entry and metainfo, then runs the installed binary headless from another working
# directory and checks that it drew the title (a picture, not a black or blank frame).
# usage: install_and_run.sh BUILD_DIR
set -u
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >"$stage/install.log" 2>&1 ||
  fail "cmake --install: $(tail -3 "$stage/install.log")"
game=$stage/root/usr/games/fenmarrow
[ -x "$game" ] || fail "no installed binary at usr/games/fenmarrow"
[ -d "$stage/root/usr/share/games/fenmarrow/note2" ] || fail "no content at usr/share/games/fenmarrow/note2"
for size in 16 32 48 64 128 256 512; do
  [ -f "$stage/root/usr/share/icons/hicolor/${size}x${size}/apps/org.fenmarrow.Fenmarrow.png" ] ||
    fail "no ${size}x${size} icon"
done
man=$stage/root/usr/share/man/man6/fenmarrow.6.gz
[ -f "$man" ] || fail "no manual page"
# The manual page tells of every option --help lists, where the game looks, and what it keeps.
page=$(gzip -dc "$man" | sed 's/\\-/-/g')
for option in $("$game" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "$option" <<<"$page" || fail "the manual page misses $option"
done
for section in OPTIONS ENVIRONMENT FILES; do
  grep -q "^\.SH $section" <<<"$page" || fail "the manual page has no $section section"
done
# An answer that cannot be written is a failure.
for flag in --help --version; do
  "$game" "$flag" >/dev/full 2>/dev/null && fail "$flag into a full device exited 0"
done
desktop-file-validate "$stage/root/usr/share/applications/org.fenmarrow.Fenmarrow.desktop" ||
  fail "desktop entry does not validate"
appstreamcli validate --no-net --pedantic \
  "$stage/root/usr/share/metainfo/org.fenmarrow.Fenmarrow.metainfo.xml" >"$stage/metainfo.log" 2>&1 ||
  fail "metainfo does not validate: $(cat "$stage/metainfo.log")"

# From elsewhere, as a player starting it from a menu would; the content is found beside it.
cd "$stage" || fail "cd"
"$game" --headless --data-dir "$stage/data" --frames 240 --screenshot "$stage/title.png" 2>"$stage/game.log" ||
  fail "the installed game failed: $(cat "$stage/game.log")"
# The title is a bright, busy picture: its mean and spread are far from a black frame's.
read -r mean spread < <(convert "$stage/title.png" -colorspace Gray -format "%[fx:mean] %[fx:standard_deviation]\n" info:)
awk -v m="$mean" -v s="$spread" 'BEGIN { exit !(m > 0.1 && s > 0.05) }' ||
  fail "the installed game drew no title (mean $mean, spread $spread)"

# Moved elsewhere (an unpacked package), it still finds its content; with none it says so.
mv "$stage/root" "$stage/moved"
"$stage/moved/usr/games/fenmarrow" --headless --data-dir "$stage/data" --frames 1 || fail "the moved install failed"
rm -rf "$stage/moved/usr/share/games/fenmarrow"
"$stage/moved/usr/games/fenmarrow" --headless --data-dir "$stage/data" --frames 1 2>"$stage/none.log"
code=$?
[ "$code" -eq 1 ] || fail "without content the game exited with $code, not 1"
[ "$(wc -l <"$stage/none.log")" -eq 1 ] || fail "without content: $(cat "$stage/none.log")"
echo "passed: installed, validated, drew the title (mean $mean, spread $spread)"
