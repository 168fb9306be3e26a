#!/usr/bin/env bash
# package_check.sh DEB: the fresh-machine check of the suite's package. With CI=true the package
# is installed as a machine would install it (apt-get, as root); otherwise it is unpacked into a
# temporary folder. Then every program starts from where it landed, and Skelvio draws its model
# from the installed data (under xvfb-run). Anything missing fails loudly.
set -euo pipefail
deb=$1
fail() { echo "package check: FAILED: $*" >&2; exit 1; }

if [ "${CI:-}" = true ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --reinstall "$(realpath "$deb")" >/dev/null \
    || fail "apt-get cannot install $deb"
  root=/
else
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack $deb"
fi
usr=${root%/}/usr

dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "$deb declares no dependency on Qt"
for program in markora analyser skelvio; do
  [ -x "$usr/bin/$program" ] || fail "$usr/bin/$program is missing"
  version=$("$usr/bin/$program" --version) || fail "$program --version"
  [[ $version == "$program (gait suite) "* ]] || fail "$program --version says \"$version\""
  "$usr/bin/$program" --help | grep -q "^usage: $program" || fail "$program --help"
  for file in "applications/$program.desktop" "icons/hicolor/48x48/apps/$program.png" \
              "icons/hicolor/256x256/apps/$program.png"; do
    [ -s "$usr/share/$file" ] || fail "$usr/share/$file is missing"
  done
  echo "package check: $version"
done
[ -s "$usr/share/mime/packages/gait-suite.xml" ] || fail "the suite's MIME types are missing"
[ -s "$usr/share/gait-suite/obj/axes.def" ] || fail "Skelvio's axis file is missing"

picture=$(mktemp --suffix=.png)
(cd /tmp && xvfb-run -a "$usr/bin/skelvio" --render "$picture") || fail "the installed skelvio cannot draw its model"
[ -s "$picture" ] || fail "the installed skelvio drew nothing"
rm -f "$picture"
echo "package check: $deb installs and its programs start"
