#!/usr/bin/env bash
# The installed program, as a user gets it:
#   install_check.sh BUILD FIXTURE_TOOL
# installs the build folder BUILD into a fresh prefix, then checks there and again after the
# whole prefix was moved elsewhere: the program starts with nothing set but PATH and HOME,
# finds its libraries (none missing, none taken from the build folder), answers --version,
# prints both kinds of document to PDF from the command line with the report's values, and
# takes its program folder (the section database, the export defaults) from the prefix it lies
# in; its desktop entry and file types pass their validators, and the MIME lookup of a file
# manager (xdg-mime) names the program for both kinds of file; the desktop entry names the
# installed program by its path, and a file manager (gio) offers it and starts it with a bare
# PATH. The moved prefix's entry still names the old place until its two lines are changed as
# README.md says; then it starts the moved program. With dpkg-deb, the Debian package of the
# build (cpack -G DEB) is checked the same way: its dependencies named, its files unpacked and
# run, its entry naming /usr/bin/Tarvel, its version the project's and the one the program says.
set -u
build=$(cd "$1" && pwd)
fixture_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAILED ($where): $*"; failed=1; }
# The program under the sanitizers: the leak check of its exit is the print test's business.
asan=()
[ -n "${ASAN_OPTIONS:-}" ] && asan=(ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0")
"$fixture_tool" "$work/ipe.tvt" "$work/ipe.tvm" "$work/unsolvable.tvt" || { echo "fixtures not written"; exit 1; }

# Runs the installed program with a bare environment; exit code in $code, output in out/err.
run() {  # prefix args...
  local p=$1; shift
  mkdir -p "$work/home"
  env -i PATH=/usr/bin:/bin HOME="$work/home" "${asan[@]}" timeout 120 "$p/bin/Tarvel" "$@" \
    >"$work/out.txt" 2>"$work/err.txt"
  code=$?
}

check_prefix() {  # prefix [the program its desktop entry names, when not its own]
  local p=$1 entry_program=${2:-$1/bin/Tarvel}
  [ -x "$p/bin/Tarvel" ] || { fail "no program $p/bin/Tarvel"; return; }
  for f in StSect.cdb MassiveExp.def ThinWallExp.def; do
    [ -s "$p/share/tarvel/$f" ] || fail "share/tarvel/$f is missing"
  done
  # Libraries: found relative to the files, none missing, none from the build folder.
  local runpath
  runpath=$(readelf -d "$p/bin/Tarvel" | grep -E 'RUNPATH|RPATH')
  grep -qF '$ORIGIN' <<<"$runpath" || fail "the program's RUNPATH does not start from its folder: $runpath"
  grep -qF "$build" <<<"$runpath" && fail "the program's RUNPATH names the build folder: $runpath"
  local lib
  for lib in "$p"/lib/tarvel/*.so*; do
    readelf -d "$lib" | grep -E 'RUNPATH|RPATH' | grep -qF "$build" && fail "$(basename "$lib") names the build folder"
  done
  env -i PATH=/usr/bin:/bin ldd "$p/bin/Tarvel" >"$work/ldd.txt" 2>&1
  grep -q "not found" "$work/ldd.txt" && fail "libraries not found: $(grep 'not found' "$work/ldd.txt" | tr -s ' \t' ' ')"
  grep -F "$build" "$work/ldd.txt" && fail "libraries taken from the build folder"
  local doc
  doc=$(sed -n 's/^[[:space:]]*libTarvelDoc\.so => \(.*\) (0x[0-9a-f]*)$/\1/p' "$work/ldd.txt")
  [ -n "$doc" ] && [ "$(realpath "$doc")" = "$(realpath "$p/lib/tarvel/libTarvelDoc.so")" ] ||
    fail "the document library is not the prefix's: ${doc:-none}"

  run "$p" --version
  [ "$code" = 0 ] || fail "--version: exit code $code: $(cat "$work/err.txt")"
  grep -q "Tarvel" "$work/out.txt" || fail "--version printed no version: $(cat "$work/out.txt")"

  local kind heading
  for kind in tvt tvm; do
    if [ $kind = tvt ]; then heading="Tarvel Thin-walled Report"; else heading="Tarvel Massive Report"; fi
    rm -f "$work/out.pdf"
    run "$p" /pt "$work/ipe.$kind" "$work/out.pdf"
    [ "$code" = 0 ] || { fail "$kind: /pt exit code $code: $(cat "$work/err.txt")"; continue; }
    local text
    text=$(pdftotext -layout "$work/out.pdf" - 2>/dev/null)
    grep -qF "$heading" <<<"$text" || fail "$kind: \"$heading\" not in the PDF"
    # The thin-walled IPE's centre-line area 2 b tf + (h - tf) tw = 2772.4 mm^2 (the massive
    # one keeps its fillets: about 2848 mm^2).
    if [ $kind = tvt ]; then
      grep -qE '^ *A +2\.7724e\+0*3 ' <<<"$text" || fail "$kind: the area is not 2772.4 mm^2"
    else
      grep -qE '^ *A +2\.8[0-9]*e\+0*3 ' <<<"$text" || fail "$kind: the area is not about 2848 mm^2"
    fi
  done

  # The program folder is the prefix's data folder: the start looks for the settings archive
  # there after the settings folder.
  if command -v strace >/dev/null; then
    env -i PATH=/usr/bin:/bin HOME="$work/home" "${asan[@]}" strace -f -qq -e trace=openat,newfstatat,stat,access \
      -o "$work/trace.txt" timeout 120 "$p/bin/Tarvel" /pt "$work/ipe.tvt" "$work/out.pdf" >/dev/null 2>&1
    grep -qF "\"$p/share/tarvel/Tarvel.ini\"" "$work/trace.txt" ||
      fail "the program folder is not $p/share/tarvel: $(grep -F 'Tarvel.ini' "$work/trace.txt" | head -3)"
  fi

  # The desktop entry and the file types.
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$p/share/applications/tarvel.desktop" >"$work/v.txt" 2>&1 ||
      fail "desktop-file-validate: $(cat "$work/v.txt")"
  fi
  if command -v xmllint >/dev/null; then
    xmllint --noout "$p/share/mime/packages/tarvel.xml" "$p/share/icons/hicolor/scalable/apps/tarvel.svg" \
      >"$work/v.txt" 2>&1 || fail "xmllint: $(cat "$work/v.txt")"
  fi
  [ -s "$p/share/icons/hicolor/scalable/apps/tarvel.svg" ] || fail "no icon"
  if command -v xdg-mime >/dev/null && command -v update-mime-database >/dev/null &&
     command -v update-desktop-database >/dev/null; then
    # The databases a package's triggers make, made here for the prefix alone.
    local data
    data=$(mktemp -d "$work/xdg.XXXX")
    cp -r "$p/share/mime" "$p/share/applications" "$data/"
    update-mime-database "$data/mime" >/dev/null 2>&1 || fail "update-mime-database failed"
    update-desktop-database "$data/applications" || fail "update-desktop-database failed"
    local type
    for type in application/x-tarvel-massive application/x-tarvel-thinwalled; do
      local named
      named=$(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_DIRS="$data" XDG_DATA_HOME="$data/none" \
              XDG_CONFIG_HOME="$data/none" XDG_CONFIG_DIRS="$data/none" xdg-mime query default "$type")
      [ "$named" = "tarvel.desktop" ] || fail "xdg-mime query default $type names \"$named\""
    done
    # And the file names map to the two types in that database.
    for kind in tvm:application/x-tarvel-massive tvt:application/x-tarvel-thinwalled; do
      local got
      got=$(python3 - "$data/mime/globs2" "x.${kind%%:*}" <<'PY'
import fnmatch, sys
name = sys.argv[2]
for line in open(sys.argv[1]):
    if line.startswith("#"):
        continue
    weight, mime, pattern = line.rstrip("\n").split(":", 2)[:3]
    if fnmatch.fnmatchcase(name, pattern):
        print(mime)
        break
PY
)
      [ "$got" = "${kind#*:}" ] || fail "*.${kind%%:*} is \"$got\" in the MIME database"
    done
    check_desktop_entry "$p" "$entry_program" "$data"
  fi
}

# The Exec and TryExec lines name the program by its path (quoted when the path holds a space);
# a file manager's lookup (gio, which leaves out an entry whose TryExec it does not find) offers
# the entry for both kinds of file without the prefix on PATH, and launching it starts that
# program: without a display it says so, naming itself.
check_desktop_entry() {  # prefix program data
  local p=$1 program=$2 data=$3 exec=$2
  local entry="$p/share/applications/tarvel.desktop"
  [[ $program == *" "* ]] && exec="\"$program\""
  grep -qxF "Exec=$exec %F" "$entry" || fail "the desktop entry's Exec is not \"$exec %F\": $(grep '^Exec=' "$entry")"
  grep -qxF "TryExec=$program" "$entry" || fail "the desktop entry's TryExec is not $program: $(grep '^TryExec=' "$entry")"
  command -v gio >/dev/null || return
  local bare=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_DATA_DIRS="$data" XDG_DATA_HOME="$data/none"
              XDG_CONFIG_HOME="$data/none" XDG_CONFIG_DIRS="$data/none")
  local type offered=yes
  [ -x "$program" ] || offered=no
  for type in application/x-tarvel-massive application/x-tarvel-thinwalled; do
    if "${bare[@]}" gio mime "$type" | grep -qF "Registered applications:"; then
      [ $offered = yes ] || fail "gio offers the entry for $type though $program does not exist"
    else
      [ $offered = no ] || fail "gio does not offer the entry for $type without the prefix on PATH"
    fi
  done
  [ $offered = yes ] || return
  rm -f "$work/launched.txt"
  "${bare[@]}" "${asan[@]}" gio launch "$data/applications/tarvel.desktop" "$work/ipe.tvt" >"$work/launched.txt" 2>&1 ||
    fail "gio launch: $(cat "$work/launched.txt")"
  local _
  for _ in $(seq 100); do
    grep -qF "needs a display" "$work/launched.txt" && break
    sleep 0.2
  done
  grep -qF "xvfb-run -a $program" "$work/launched.txt" ||
    fail "the launched entry did not start $program: $(cat "$work/launched.txt")"
}

# A prefix with a space in its path, as a user's folder may have.
where=prefix
prefix="$work/opt/Tarvel prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.txt" 2>&1 || { fail "cmake --install: $(tail -5 "$work/install.txt")"; exit 1; }
check_prefix "$prefix"

# Moved, the program runs from its new place; its desktop entry names the old one (and so is
# not offered) until the two lines name the new place.
where="moved prefix"
mkdir -p "$work/elsewhere"
moved="$work/elsewhere/tarvel-moved"
mv "$prefix" "$moved"
check_prefix "$moved" "$prefix/bin/Tarvel"
where="moved prefix, entry changed"
sed -i -e "s|^Exec=.*|Exec=$moved/bin/Tarvel %F|" -e "s|^TryExec=.*|TryExec=$moved/bin/Tarvel|" \
  "$moved/share/applications/tarvel.desktop"
check_prefix "$moved"

# The Debian package: its dependencies and its files, unpacked and run in place.
if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
  where="Debian package"
  (cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.txt" 2>&1) || fail "cpack -G DEB: $(tail -5 "$work/cpack.txt")"
  deb=$(ls "$work"/deb/tarvel*.deb 2>/dev/null | head -1)
  if [ -n "$deb" ]; then
    depends=$(dpkg-deb -f "$deb" Depends)
    # The package names, without their versions and alternatives.
    names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
    for need in libc6 libstdc++6 libqt6widgets6 libqt6openglwidgets6 libqt6svg6 libqt6printsupport6 libgmp10 \
                fonts-liberation2 libgl1-mesa-dri libegl-mesa0; do
      grep -qxF "$need" <<<"$names" || fail "Depends does not name $need: $depends"
    done
    grep -q "libplatform\|libTarvel" <<<"$depends" && fail "Depends names the package's own libraries: $depends"
    dpkg-deb -c "$deb" >"$work/contents.txt"
    for f in ./usr/bin/Tarvel ./usr/lib/tarvel/libTarvelDoc.so ./usr/share/tarvel/StSect.cdb \
             ./usr/share/applications/tarvel.desktop ./usr/share/mime/packages/tarvel.xml; do
      grep -qF " $f" "$work/contents.txt" || fail "the package holds no $f"
    done
    dpkg-deb -x "$deb" "$work/unpacked"
    check_prefix "$work/unpacked/usr" /usr/bin/Tarvel
    # One version: the project's, the package's and the one the program says.
    version=$(dpkg-deb -f "$deb" Version)
    project=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    [ "$version" = "$project" ] || fail "the package's version $version is not the project's $project"
    run "$work/unpacked/usr" --version
    [ "$(cat "$work/out.txt")" = "Tarvel Version $version" ] ||
      fail "--version says \"$(cat "$work/out.txt")\", the package's version is $version"
  else
    fail "cpack made no package: $(tail -5 "$work/cpack.txt")"
  fi
fi
[ $failed = 0 ] && echo "The installed program runs from its prefix, moved, and from its Debian package."
exit $failed
