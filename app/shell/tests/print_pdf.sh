#!/usr/bin/env bash
# The command-line print commands of the real program without a display: a stored thin-walled
# IPE and a massive one printed to PDF files ("/pt file name.pdf"), whose text holds the
# report's headings and both pages; a PDF that cannot be written, a document that cannot be
# opened and a print without a printer end with an error on the console, never hanging.
set -u
program=$1
fixture_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$fixture_tool" "$work/ipe.tvt" "$work/ipe.tvm" || { echo "fixtures not written"; exit 1; }
failed=0
# Under the sanitizers the leak checker's own tracer now and then fails at the program's exit
# while the software renderer's threads end; the print path's leaks are checked in-process
# (shell_tests, CommandLinePrintTest), so the real program runs here without the leak check.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
fail() { echo "FAILED: $*"; failed=1; }
# Runs the program without any display; its exit code in $code, its console in err.txt.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" \
    timeout 120 "$program" "$@" >"$work/out.txt" 2>"$work/err.txt"
  code=$?
}

for kind in tvt tvm; do
  if [ $kind = tvt ]; then heading="Tarvel Thin-walled Report"; else heading="Tarvel Massive Report"; fi
  pdf="$work/report_$kind.pdf"
  run /pt "$work/ipe.$kind" "$pdf"
  [ "$code" = 0 ] || fail "$kind: exit code $code: $(cat "$work/err.txt")"
  text=$(pdftotext -layout "$pdf" - 2>/dev/null)
  for s in "$heading" "Page 1/2" "Page 2/2" "PARAMETER" "FORCES:" "Document ipe.$kind"; do
    grep -qF -- "$s" <<<"$text" || fail "$kind: \"$s\" not in the PDF"
  done
  # The flag in either form and in any case; the name's extension in any case.
  rm -f "$work/upper.PDF"
  run -PT "$work/ipe.$kind" "$work/upper.PDF"
  [ "$code" = 0 ] && [ -s "$work/upper.PDF" ] || fail "$kind: -PT to upper.PDF: exit code $code"
done
# No settings archive was written by a print.
[ ! -e "$work/config/Quorvel/Tarvel.ini" ] || fail "a print wrote the settings archive"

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
[ $failed = 0 ] && echo "Printed both documents to PDF without a display."
exit $failed
