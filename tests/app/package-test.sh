#!/bin/sh
# The Debian package of a finished build, unpacked into a temporary root without installing it:
# it declares its dependencies, carries the desktop entry and the icon, and the program in it runs
# the game from its own data there.
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

(cd "$build" && cpack -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/package/*.deb)
dpkg-deb --field "$deb" Depends | tee "$tmp/depends"
for needed in libglfw3 libopenal1 libc6 fonts-dejavu-core; do
    grep -q "$needed" "$tmp/depends" || { echo "the package does not depend on $needed"; exit 1; }
done

dpkg -x "$deb" "$tmp/root"
for file in usr/bin/holdout usr/share/applications/holdout.desktop \
            usr/share/icons/hicolor/256x256/apps/holdout.png usr/share/holdout/scenes/scenes.json; do
    [ -e "$tmp/root/$file" ] || { echo "the package has no $file"; exit 1; }
done

holdout=$tmp/root/usr/bin/holdout
unset HOLDOUT_DATA
export XDG_DATA_HOME="$tmp/user" ASAN_OPTIONS=detect_leaks=0
"$holdout" --version | grep -q "^holdout [0-9]"
"$holdout" sim --scene Game_level1 --players 1 --autopilot --seconds 40 --waves >"$tmp/sim.log"
grep -q "wave 1/" "$tmp/sim.log" || { cat "$tmp/sim.log"; echo "the installed game played no wave"; exit 1; }
# It is the installed data that the installed program reads: without a scene there, it stops.
rm "$tmp/root/usr/share/holdout/scenes/Demo_level.json"
if "$holdout" sim --scene Demo_level --seconds 1 >/dev/null 2>&1; then
    echo "the installed program found a scene its installation does not have"
    exit 1
fi
echo "package: installs and runs from $tmp/root"
