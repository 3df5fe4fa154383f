#!/usr/bin/env bash
# The Debian package on a clean Debian: makes a minimal bookworm tree with debootstrap,
# installs the package there with `apt install ./tarvel_*.deb` (which fetches its
# dependencies), then prints both kinds of document to PDF and asks the MIME lookup for the
# program. Needs root, debootstrap and the network; takes a few minutes, so scripts/test.sh
# does not run it (its install check unpacks the package instead).
#   deb_chroot_check.sh BUILD [TREE]   (TREE: an existing debootstrap tree to reuse)
set -euo pipefail
build=$(cd "$1" && pwd)
tree=${2:-}
work=$(mktemp -d)
cleanup() {
  [ -n "$tree" ] && mountpoint -q "$tree/proc" && umount "$tree/proc"
  rm -rf "$work"
  [ -n "${made:-}" ] && rm -rf "$made"
}
trap cleanup EXIT
if [ -z "$tree" ]; then
  made=$(mktemp -d /tmp/tarvel-chroot.XXXX)
  tree=$made
  debootstrap --variant=minbase bookworm "$tree" http://deb.debian.org/debian >"$work/debootstrap.txt" 2>&1 ||
    { tail -5 "$work/debootstrap.txt"; exit 1; }
fi
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null)
cp "$work"/deb/tarvel_*.deb "$tree/root/"
"$build/bin/tarvel_make_fixture" "$tree/root/ipe.tvt" "$tree/root/ipe.tvm" "$tree/root/unsolvable.tvt"
cp /etc/resolv.conf "$tree/etc/resolv.conf"
mountpoint -q "$tree/proc" || mount -t proc proc "$tree/proc"
chroot "$tree" sh -c 'cd /root && apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt install -y ./tarvel_*.deb' \
  >"$work/apt.txt" 2>&1 || { tail -20 "$work/apt.txt"; exit 1; }
failed=0
chroot "$tree" env -i PATH=/usr/bin:/bin HOME=/root Tarvel --version | grep -q Tarvel || { echo "FAILED: --version"; failed=1; }
for kind in tvt tvm; do
  chroot "$tree" env -i PATH=/usr/bin:/bin HOME=/root sh -c "cd /root && Tarvel /pt ipe.$kind ipe_$kind.pdf" 2>/dev/null ||
    { echo "FAILED: /pt ipe.$kind"; failed=1; }
  [ -s "$tree/root/ipe_$kind.pdf" ] || { echo "FAILED: no PDF of ipe.$kind"; failed=1; }
done
# The desktop entry names the installed program by its path.
tryexec=$(sed -n 's/^TryExec=//p' "$tree/usr/share/applications/tarvel.desktop")
[ "$tryexec" = /usr/bin/Tarvel ] && [ -x "$tree$tryexec" ] ||
  { echo "FAILED: the desktop entry's TryExec is \"$tryexec\""; failed=1; }
for type in application/x-tarvel-massive application/x-tarvel-thinwalled; do
  named=$(chroot "$tree" xdg-mime query default "$type")
  [ "$named" = tarvel.desktop ] || { echo "FAILED: xdg-mime query default $type names \"$named\""; failed=1; }
done
[ $failed = 0 ] && echo "The package installs on a clean Debian, prints both reports and opens both kinds of file."
exit $failed
