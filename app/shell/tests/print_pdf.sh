#!/usr/bin/env bash
# The command-line print commands of the real program: a stored thin-walled IPE and a massive
# one, neither calculated, printed to PDF files ("/pt file name.pdf") without a display, on
# Qt's off-screen platform and with a display (the one given, else a virtual one): each print
# ends by itself, its text holds the report's headings, both pages and the calculated values,
# and its picture shows the section. A PDF that cannot be written, a document that cannot be
# opened or calculated and a print without a printer end with an error on the console and
# leave no PDF file.
set -u
program=$1
fixture_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$fixture_tool" "$work/ipe.tvt" "$work/ipe.tvm" "$work/unsolvable.tvt" "$work/divisions65536.tvm" ||
  { echo "fixtures not written"; exit 1; }
failed=0
# Under the sanitizers the leak checker's own tracer now and then fails at the program's exit
# while the software renderer's threads end; the print path's leaks are checked in-process
# (shell_tests, CommandLinePrintTest), so the real program runs here without the leak check.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
fail() { echo "FAILED ($mode): $*"; failed=1; }

# The display to print with: the one given, else a virtual one for the whole run.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null && [ -z "${TARVEL_PRINT_UNDER_XVFB:-}" ]; then
  TARVEL_PRINT_UNDER_XVFB=1 exec xvfb-run -a bash "$0" "$@"
fi
display=${DISPLAY:-}

# Runs the program in the mode ("none": no display at all, "offscreen": Qt's off-screen
# platform chosen, "display": the display); its exit code in $code, its console in err.txt.
run() {
  local envs=(-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
  case $mode in
    none) envs+=(-u DISPLAY) ;;
    offscreen) envs+=(-u DISPLAY QT_QPA_PLATFORM=offscreen) ;;
    display) envs+=(DISPLAY="$display") ;;
  esac
  env "${envs[@]}" XDG_CONFIG_HOME="$work/config" timeout 120 "$program" "$@" >"$work/out.txt" 2>"$work/err.txt"
  code=$?
}

# Coloured pixels (not black, grey or white) in the picture square of page 1 at 50 dpi.
picture_colour() {
  rm -f "$work"/page*.ppm
  pdftoppm -r 50 -f 1 -l 1 "$1" "$work/page" || { echo 0; return; }
  python3 - "$work"/page*.ppm <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
pixels = parts[4]
mm = 50 / 25.4
left, top, side = int((10 + 190 * 0.075) * mm), int(30 * mm), int(0.6 * 175 * mm)
n = 0
for y in range(top + 4, min(h, top + side - 4)):
    for x in range(left + 4, min(w, left + side - 4)):
        r, g, b = pixels[3 * (y * w + x):3 * (y * w + x) + 3]
        n += max(r, g, b) - min(r, g, b) > 40
print(n)
PY
}

modes="none offscreen"
[ -n "$display" ] && modes="$modes display"
for mode in $modes; do
  for kind in tvt tvm; do
    if [ $kind = tvt ]; then heading="Tarvel Thin-walled Report"; else heading="Tarvel Massive Report"; fi
    pdf="$work/report_${mode}_$kind.pdf"
    run /pt "$work/ipe.$kind" "$pdf"
    [ "$code" = 0 ] || fail "$kind: exit code $code: $(cat "$work/err.txt")"
    text=$(pdftotext -layout "$pdf" - 2>/dev/null)
    for s in "$heading" "Page 1/2" "Page 2/2" "PARAMETER" "FORCES:" "Document ipe.$kind"; do
      grep -qF -- "$s" <<<"$text" || fail "$kind: \"$s\" not in the PDF"
    done
    # The document was calculated before it printed: the area is the section's, not zero
    # (the thin-walled IPE's centre-line area 2 b tf + (h - tf) tw = 2772.4 mm^2).
    if [ $kind = tvt ]; then
      grep -qE '^ *A +2\.7724e\+0*3 ' <<<"$text" || fail "$kind: the area is not 2772.4 mm^2"
    else
      grep -qE '^ *A +2\.8[0-9]*e\+0*3 ' <<<"$text" || fail "$kind: the area is not about 2848 mm^2"
    fi
    grep -q "background-color" "$work/err.txt" && fail "$kind: the background question was shown"
    n=$(picture_colour "$pdf")
    [ "${n:-0}" -gt 50 ] || fail "$kind: the picture does not show the section ($n coloured pixels)"
    # The flag in either form and in any case; the name's extension in any case.
    rm -f "$work/upper.PDF"
    run -PT "$work/ipe.$kind" "$work/upper.PDF"
    [ "$code" = 0 ] && [ -s "$work/upper.PDF" ] || fail "$kind: -PT to upper.PDF: exit code $code"
  done
  # A document whose calculation fails prints nothing and says why.
  run /pt "$work/unsolvable.tvt" "$work/unsolvable.pdf"
  [ "$code" = 1 ] || fail "uncalculable document: exit code $code"
  [ ! -e "$work/unsolvable.pdf" ] || fail "uncalculable document: a PDF was written"
  grep -q "could not be calculated" "$work/err.txt" || fail "uncalculable document: no message: $(cat "$work/err.txt")"
  grep -q "solver refused" "$work/err.txt" || fail "uncalculable document: no error line: $(cat "$work/err.txt")"
done
mode=none
# A massive document asking for 65,536 edge divisions: refused before anything is meshed, with
# the estimate, the divisions and the node limit (that of a fresh program, 250,000) on the console.
run /pt "$work/divisions65536.tvm" "$work/divisions.pdf"
[ "$code" = 1 ] || fail "65,536 edge divisions: exit code $code"
[ ! -e "$work/divisions.pdf" ] || fail "65,536 edge divisions: a PDF was written"
grep -q "An error occurred while generating mesh" "$work/err.txt" || fail "65,536 edge divisions: no message"
grep -q "(65536 edge divisions), more than the node limit of 250000" "$work/err.txt" ||
  fail "65,536 edge divisions: the cause is not named: $(cat "$work/err.txt")"
# No settings archive was written by a print, and no temporary file was left.
[ ! -e "$work/config/Quorvel/Tarvel.ini" ] || fail "a print wrote the settings archive"
ls -A "$work" | grep -q '^\.' && fail "a temporary file was left: $(ls -A "$work")"

run /pt "$work/ipe.tvt" "$work/missing/folder/out.pdf"
[ "$code" = 1 ] || fail "unwritable PDF: exit code $code"
grep -q "could not be printed" "$work/err.txt" || fail "unwritable PDF: no message: $(cat "$work/err.txt")"

run /pt "$work/none.tvt" "$work/none.pdf"
[ "$code" = 1 ] || fail "missing document: exit code $code"
[ ! -e "$work/none.pdf" ] || fail "missing document: a PDF was written"
grep -q "none.tvt" "$work/err.txt" || fail "missing document: not named: $(cat "$work/err.txt")"

run /pt "$work/ipe.tvt"
[ "$code" = 1 ] || fail "print-to without a printer name: exit code $code"

# The default printer: where none is installed the print fails with a message.
if ! lpstat -d 2>/dev/null | grep -q "system default destination:"; then
  run /p "$work/ipe.tvt"
  [ "$code" = 1 ] || fail "default printer: exit code $code"
  grep -q "printer" "$work/err.txt" || fail "default printer: no message: $(cat "$work/err.txt")"
fi
[ $failed = 0 ] && echo "Printed both documents to PDF in the modes: $modes."
exit $failed
