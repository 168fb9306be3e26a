#!/usr/bin/env bash
# install_test.sh BUILD TMP: installs BUILD into a fresh prefix below TMP and checks the programs,
# their data, the menu entries, the icons and the file types there.
set -euo pipefail
build=$1
mkdir -p "$2"
prefix=$(mktemp -d "$2/install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

# The PNG header holds width and height as big-endian words at bytes 16 and 20.
png_size() {
  local b
  read -ra b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))x$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}

cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
for program in markora analyser skelvio; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
  "$prefix/bin/$program" --version | grep -qx "$program (gait suite) [0-9][0-9.]*" || fail "$program --version"
  entry=$share/applications/$program.desktop
  [ -f "$entry" ] || fail "$entry is missing"
  desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
  grep -qx "Exec=$program\( .*\)\?" "$entry" || fail "$entry does not start $program"
  grep -qx "Icon=$program" "$entry" || fail "$entry does not show the $program icon"
  for size in 16 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/$program.png
    [ -f "$icon" ] || fail "$icon is missing"
    [ "$(png_size "$icon")" = "${size}x$size" ] || fail "$icon is $(png_size "$icon"), not ${size}x$size"
  done
done

meshes=$(find "$share/gait-suite/obj" -name '*.obj' | wc -l)
[ "$meshes" -eq 19 ] || fail "$meshes bone meshes in share/gait-suite/obj, not 19"
[ -s "$share/gait-suite/obj/axes.def" ] || fail "share/gait-suite/obj/axes.def is missing"

# The file types as a desktop sees them: the database built from the installed XML.
update-mime-database "$share/mime" 2>/dev/null
for glob in application/x-gait-joint-track:'*.skd' application/x-gait-animation:'*.ska' \
            application/x-gait-label-sequence:'*.sks'; do
  grep -qxF "50:$glob" "$share/mime/globs2" || fail "the MIME database has no $glob"
done
for type in $(sed -n 's/^MimeType=//p' "$share"/applications/*.desktop | tr ';' '\n' | grep '^application/x-gait'); do
  grep -qxF "$type" "$share/mime/types" || fail "a desktop entry claims $type, which the MIME database lacks"
done

# The installed Skelvio finds its meshes from any working directory.
mkdir "$prefix/elsewhere"
(cd "$prefix/elsewhere" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$prefix/bin/skelvio" --render "$prefix/rest.png") || fail "the installed skelvio cannot draw its model"
[ "$(png_size "$prefix/rest.png")" = 711x648 ] || fail "the installed skelvio drew no picture of the model"
echo "install test: the suite installs into $prefix and works from there"
