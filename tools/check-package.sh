#!/usr/bin/env bash
# Makes the .deb from a built folder (default: build/) and checks it as a packager would: the files
# it installs, its dependencies, its desktop entry and AppStream metainfo, and that the game it
# holds, unpacked into a scratch folder, starts and reads the content it carries.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
id=io.crease.Crease
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack could not make the .deb"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for f in ./usr/bin/crease ./usr/lib/crease/crease_window.so ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/crease/data/modes.json \
  ./usr/share/crease/data/teams.json ./usr/share/crease/data/animations.json; do
  grep -qx -- "$f" "$work/files" || fail "the .deb lacks $f"
done
# Nothing of the build or the tests travels with the game.
if grep -E '\.(cpp|h|o|a)$|/tests?_|/bench' "$work/files"; then
  fail "the .deb holds build or test files (above)"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libglfw3 libopenal1 libsqlite3-0 fonts-dejavu-core; do
  case "$depends" in *"$lib"*) ;; *) fail "Depends lacks $lib: $depends" ;; esac
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
# The icon is a 256 x 256 PNG (its IHDR's width and height).
[ "$(od -An -tx1 -j12 -N12 "$work/root/usr/share/icons/hicolor/256x256/apps/$id.png" | tr -d ' \n')" = \
  "494844520000010000000100" ] || fail "the icon is not a 256 x 256 PNG"

# The unpacked game starts and plays from its own share/crease ...
game=$work/root/usr/bin/crease
answers=$(printf 'scene\nstep 0.1\nquit\n' | "$game" --headless --drive --data-dir "$work/data" 2>"$work/err") ||
  { cat "$work/err" >&2; fail "the unpacked game did not run"; }
[ "$answers" = "$(printf 'ok 0\nok\nok')" ] || fail "the unpacked game answered: $answers"
# In a window too (on a virtual display): the window module loads from the package's lib/crease.
if command -v xvfb-run >/dev/null 2>&1; then
  answers=$(printf 'step 0.1\nquit\n' | xvfb-run -a "$game" --drive --data-dir "$work/data" 2>"$work/err") ||
    { cat "$work/err" >&2; fail "the unpacked game did not open its window"; }
  [ "$answers" = "$(printf 'ok\nok')" ] || { cat "$work/err" >&2; fail "the unpacked game's window answered: $answers"; }
fi
# ... and not from the source tree: with its packaged content damaged it stops, naming that file.
packaged=$work/root/usr/share/crease/data/modes.json
printf '{' >"$packaged"
if printf 'quit\n' | "$game" --headless --drive --data-dir "$work/data" >/dev/null 2>"$work/err"; then
  fail "the unpacked game started on damaged packaged content: it read other content"
fi
grep -qF "$packaged" "$work/err" || { cat "$work/err" >&2; fail "the error does not name $packaged"; }
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB, $(wc -l <"$work/files") entries) checked" >&2
