#!/usr/bin/env bash
# Makes the Debian package from a Release build and checks it:
#
#   scripts/check-package.sh [build folder, default build]
#
# 1. cpack -G DEB in the build folder: borvikp_<version>_<arch>.deb, its
#    Depends line made by dpkg-shlibdeps (packaging/CMakeLists.txt);
# 2. dpkg-deb -c lists it; the program, the desktop entry, the metainfo and
#    the icon must be in it;
# 3. desktop-file-validate and appstreamcli validate --pedantic --no-net pass
#    on the desktop entry and the metainfo as the package holds them, without
#    a remark; the metainfo's id and launchable name the desktop entry, and
#    the entry's StartupWMClass is the window class of the program (BorvikP);
# 4. as root or with sudo: apt-get install ./<package>.deb, and the installed
#    /usr/bin/BorvikP, started with nothing of the build's environment but the
#    first-paint probe (tools/FirstPaintProbe.cpp, preloaded from the build
#    folder), opens its window offscreen and quits with status 0 once it has
#    been painted.
# The machine is left as the check found it: a borvikp that was installed
# before is put back exactly as it was (a copy made with dpkg-repack, or its
# .deb in apt's cache), and one that was not is removed again, together with
# any package that apt installed for it. When no copy of an installed
# borvikp can be made, the check stops before it changes anything.
# Needs dpkg-dev, file, desktop-file-utils, appstream and dpkg-repack
# (scripts/setup.sh installs them for its test mode). Fails at the first
# check that fails.
set -euo pipefail
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "check-package: installing needs root or sudo" >&2
        exit 2
    fi
    sudo=sudo
fi
if ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then
    echo "check-package: $build is no Release build" >&2
    exit 2
fi

apt_get() {
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -y -q "$@"
}

work=$(mktemp -d)
# What to put back at the end: "nothing" until this check installs its
# package; then "remove" (borvikp and the packages apt installed for it) or
# "reinstall" (the copy in $work/saved).
restore=nothing
brought_in=()
was_auto=no
put_back() {
    case "$restore" in
    remove)
        apt_get remove borvikp "${brought_in[@]}" >/dev/null
        ;;
    reinstall)
        apt_get install --reinstall --allow-downgrades "$work"/saved/borvikp_*.deb >/dev/null
        if [ "$was_auto" = yes ]; then
            $sudo apt-mark auto borvikp >/dev/null
        fi
        ;;
    esac
}
finish() {
    local status=$?
    if ! put_back; then
        echo "check-package: could not put the machine's borvikp back as it was" \
            "(before: ${before:-not installed})" >&2
        status=1
    fi
    $sudo rm -rf "$work"
    exit "$status"
}
trap finish EXIT

echo "== cpack -G DEB in $build"
rm -f "$build"/borvikp_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
debs=("$build"/borvikp_*.deb)
deb=${debs[0]}
if [ ! -f "$deb" ]; then
    echo "no package made" >&2
    cat "$work/cpack.log" >&2
    exit 1
fi
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
case "$depends" in
*libqt6widgets6*) ;;
*)
    echo "the Depends line names no Qt library: dpkg-shlibdeps did not run" >&2
    exit 1
    ;;
esac
case "$depends" in
*qt6-translations-l10n*) ;;
*)
    echo "the Depends line names no qt6-translations-l10n (Qt's texts in German)" >&2
    exit 1
    ;;
esac

echo "== dpkg-deb -c"
dpkg-deb -c "$deb" | tee "$work/contents.txt"
for file in ./usr/bin/BorvikP \
    ./usr/share/applications/de.borvik.borvikp.desktop \
    ./usr/share/metainfo/de.borvik.borvikp.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/borvikp.svg; do
    if ! awk '{ print $6 }' "$work/contents.txt" | grep -qxF "$file"; then
        echo "missing in the package: $file" >&2
        exit 1
    fi
done

echo "== desktop-file-validate, appstreamcli validate"
dpkg-deb -x "$deb" "$work/root"
entry="$work/root/usr/share/applications/de.borvik.borvikp.desktop"
metainfo="$work/root/usr/share/metainfo/de.borvik.borvikp.metainfo.xml"
# desktop-file-validate prints nothing for a clean entry, also no hint.
remarks=$(desktop-file-validate "$entry" 2>&1) || { echo "$remarks" >&2; exit 1; }
if [ -n "$remarks" ]; then
    echo "$remarks" >&2
    exit 1
fi
# --pedantic: a hint or a pedantic remark fails as well as a warning.
remarks=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    { echo "$remarks" >&2; exit 1; }
if ! grep -qx '✔ Validation was successful.' <<<"$remarks"; then
    echo "$remarks" >&2
    exit 1
fi
echo "desktop-file-validate and appstreamcli validate --pedantic: clean"
if ! grep -q '<id>de.borvik.borvikp</id>' "$metainfo" ||
    ! grep -q '<launchable type="desktop-id">de.borvik.borvikp.desktop</launchable>' "$metainfo"; then
    echo "the metainfo's id or launchable is not de.borvik.borvikp" >&2
    exit 1
fi
# Qt names the window class after the program's file (BorvikP).
if ! grep -qx 'StartupWMClass=BorvikP' "$entry"; then
    echo "the desktop entry's StartupWMClass is not the window class BorvikP" >&2
    exit 1
fi

probe="$build/tools/libfirst_paint_probe.so"
cmake --build "$build" --target first_paint_probe >"$work/probe.log" 2>&1 ||
    { cat "$work/probe.log" >&2; exit 1; }

echo "== apt-get install ./$(basename "$deb")"
before=$(dpkg-query -W -f='${db:Status-Abbrev}${Version}' borvikp 2>/dev/null || true)
if [ "${before:0:2}" = ii ]; then
    before="borvikp ${before:3}"
    # A copy to put back: the installed files as a package, or apt's own
    # download of that version when it holds exactly the installed files.
    mkdir "$work/saved"
    if command -v dpkg-repack >/dev/null; then
        (cd "$work/saved" && $sudo dpkg-repack borvikp >"$work/repack.log" 2>&1) ||
            { cat "$work/repack.log" >&2; exit 1; }
    else
        for cached in /var/cache/apt/archives/borvikp_*.deb; do
            if [ -f "$cached" ] && cmp -s <(dpkg-deb -I "$cached" md5sums 2>/dev/null) \
                /var/lib/dpkg/info/borvikp.md5sums; then
                cp "$cached" "$work/saved/"
                break
            fi
        done
    fi
    if ! ls "$work"/saved/borvikp_*.deb >/dev/null 2>&1; then
        echo "check-package: $before is installed and no copy of it can be made to put" \
            "back afterwards; install dpkg-repack (apt-get install dpkg-repack)" >&2
        exit 2
    fi
    if apt-mark showauto borvikp | grep -qx borvikp; then
        was_auto=yes
    fi
    echo "$before is installed: it is put back at the end"
    restore=reinstall
else
    before=""
    # The packages apt would install besides borvikp: its dependencies that
    # are missing; they are removed again with it.
    mapfile -t brought_in < <(apt-get install -s "$deb" 2>/dev/null |
        awk '$1 == "Inst" && $2 != "borvikp" { print $2 }')
    restore=remove
fi
cp "$deb" "$work/"
chmod 755 "$work"
chmod 644 "$work/$(basename "$deb")"
apt_get install --reinstall --allow-downgrades "$work/$(basename "$deb")"

echo "== the installed program opens its window offscreen and quits"
mkdir -m 700 "$work/run"
status=0
output=$(timeout 30 env -i PATH=/usr/bin:/bin HOME="$work/run" XDG_RUNTIME_DIR="$work/run" \
    QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" /usr/bin/BorvikP 2>"$work/run.log") ||
    status=$?
if [ "$status" -ne 0 ] || ! grep -q '^first-paint [0-9]*$' <<<"$output"; then
    echo "/usr/bin/BorvikP ended with status $status and printed: $output" >&2
    cat "$work/run.log" >&2
    exit 1
fi
echo "/usr/bin/BorvikP painted its window and quit with status 0"
echo "== package checks passed"
