#!/usr/bin/env bash
# Installs the Debian packages the build needs when they are missing.
set -euo pipefail
# One package a line. python3-ezdxf: the DXF export tests read and audit the drawings with a
# real DXF reader. libcgal-dev: the triangle mesh generator. libsuitesparse-dev: the
# benchmark compares the skyline solver with CHOLMOD. libegl-dev, libegl-mesa0 and
# libgl1-mesa-dri: off-screen OpenGL (EGL without a display), also for the report's model
# picture. qt6-svg-dev: the toolbar icons are SVG drawings. fonts-liberation2: the report's faces. poppler-utils: the report tests read the PDF.
# clang-format: scripts/check_format.sh checks the layout of the sources (Debian's clang
# package does not bring it). openbox and x11-utils: the GUI tests run under a window manager on
# the virtual display (scripts/with_window_manager.sh). desktop-file-utils, libxml2-utils,
# xdg-utils, shared-mime-info, libglib2.0-bin, dpkg-dev and strace: the install check validates
# the desktop entry and the file types, asks the MIME lookup for the program, launches the entry
# as a file manager does (gio), makes the Debian package and watches where the installed program
# looks for its folder (scripts/install_check.sh).
packages=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libeigen3-dev libsuitesparse-dev
  libcgal-dev
  clang libclang-rt-14-dev clang-format
  locales
  qt6-base-dev qt6-svg-dev
  libgl1-mesa-dev libglu1-mesa-dev
  xvfb xauth openbox x11-utils
  desktop-file-utils libxml2-utils xdg-utils shared-mime-info libglib2.0-bin dpkg-dev strace
  python3-ezdxf
  libegl-dev libegl-mesa0 libgl1-mesa-dri
  fonts-liberation2
  poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The number-format tests check that a decimal-comma locale does not leak into our texts.
ensure_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  [ "$(id -u)" -eq 0 ] && command -v localedef >/dev/null && localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null || true
}
if [ ${#missing[@]} -eq 0 ]; then
  ensure_locale
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
ensure_locale
