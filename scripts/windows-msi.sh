#!/usr/bin/env bash
# The Windows installer: made with wixl from packaging/windows/BorvikP.wxs,
# and checked with msitools and under wine (scripts/windows.sh runs both):
#
#   scripts/windows-msi.sh make  <BorvikP.exe> <version> <out.msi>
#   scripts/windows-msi.sh check <out.msi> <BorvikP.exe> <version>
#
# make: one MSI per version, its product code a name-based GUID of the
#   version under the fixed upgrade code, so the same version always has the
#   same product code and every new version a new one.
# check, on a wine prefix of its own (removed at the end):
#   1. msiinfo: the tables an installer for every user needs, ALLUSERS=1, the
#      product's name, version, publisher, icon and upgrade code, the
#      Start-menu entry and the folder under Program Files;
#   2. msiexec /i /qn installs without a prompt: the exe as built in
#      Program Files\BorvikP, the Start-menu entry pointing at it, one entry
#      in the list of installed programs with name, version and publisher;
#   3. the installed exe opens its window and computes the start-up sample
#      (scripts/windows-run-check.sh, on Xvfb), when BORVIK_MSI_RUN_CHECK is
#      not 0;
#   4. a newer version (the next patch number, an exe that differs) installed
#      over it leaves one entry, the newer version's, and the newer exe;
#   5. msiexec /x /qn leaves no file, no shortcut and no entry behind.
# Prints "== msi: ..." lines; exits 1 naming the check that failed.
# shellcheck source=scripts/prologue.sh
. "$(dirname "$0")/prologue.sh" msi untimed || exit 1
upgrade_code=C47CD0BE-3B37-4307-AD85-6B2983597733

# make_msi <exe> <version> <out.msi>
make_msi() {
    local exe=$1 version=$2 out=$3 stage product_code
    stage=$(mktemp -d)
    # wixl takes the files' paths relative to the folder it runs in.
    cp "$exe" "$stage/BorvikP.exe"
    cp "$root/app/resources/borvikp.ico" "$stage/borvikp.ico"
    product_code=$(uuidgen --sha1 --namespace "$upgrade_code" --name "$version" | tr '[:lower:]' '[:upper:]')
    (cd "$stage" && wixl --arch x64 -D Version="$version" -D ProductCode="$product_code" \
        -D Exe=BorvikP.exe -D Icon=borvikp.ico -o "$stage/out.msi" \
        "$root/packaging/windows/BorvikP.wxs" 2>"$stage/wixl.log") ||
        { cat "$stage/wixl.log"; rm -rf "$stage"; fail "wixl"; }
    mv "$stage/out.msi" "$out"
    rm -rf "$stage"
}

# property <msi> <name>: the value in the Property table.
property() {
    msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'
}

check_tables() {
    local msi=$1 version=$2 tables table
    tables=$(msiinfo tables "$msi")
    for table in Property Directory Component File Feature FeatureComponents Media \
        Shortcut Icon Upgrade InstallExecuteSequence LaunchCondition; do
        grep -qx "$table" <<<"$tables" || fail "the MSI has no $table table"
    done
    [ "$(property "$msi" ALLUSERS)" = 1 ] || fail "ALLUSERS is not 1: not installed for every user"
    [ "$(property "$msi" ProductName)" = "BorvikP - Beschreibende Statistik" ] || fail "ProductName"
    [ "$(property "$msi" ProductVersion)" = "$version" ] || fail "ProductVersion is not $version"
    [ "$(property "$msi" Manufacturer)" = BorvikP ] || fail "Manufacturer"
    [ "$(property "$msi" ARPPRODUCTICON)" = BorvikP.ico ] || fail "no icon in the list of programs"
    [ "$(property "$msi" UpgradeCode)" = "{$upgrade_code}" ] || fail "the upgrade code changed"
    msiinfo export "$msi" Shortcut | tr -d '\r' |
        awk -F'\t' '$2 == "ProgramMenuFolder" && $3 == "Beschreibende Statistik" && $9 == "BorvikP.ico" { found = 1 }
                    END { exit !found }' || fail "no Start-menu entry \"Beschreibende Statistik\" with the icon"
    msiinfo export "$msi" Directory | tr -d '\r' |
        awk -F'\t' '$1 == "INSTALLDIR" && $2 == "ProgramFiles64Folder" && $3 == "BorvikP" { found = 1 }
                    END { exit !found }' || fail "not installed into Program Files\\BorvikP"
    msiinfo suminfo "$msi" | grep -q '^Template: x64;' || fail "not a 64-bit package"
    [ "$(property "$msi" ProductLanguage)" = 1031 ] || fail "the product's language is not German"
    echo "== msi: tables, properties, Start-menu entry and folder as expected"
}

# The entries of the list of installed programs whose name is BorvikP's, as
# "<product code> <version>" lines.
installed_entries() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY_/ { key = $0; sub(/.*\\/, "", key) }
             $1 == "DisplayName" && $0 ~ /BorvikP - Beschreibende Statistik$/ { name[key] = 1 }
             $1 == "DisplayVersion" { version[key] = $3 }
             $1 == "Publisher" { publisher[key] = $3 }
             END { for (key in name) print key, version[key], publisher[key] }'
}

msiexec() {
    local status=0
    wine msiexec "$@" || status=$?
    wineserver -w
    return "$status"
}

shortcuts() {
    find "$WINEPREFIX/drive_c" -name 'Beschreibende Statistik.lnk' 2>/dev/null
}

check_installed() {
    local exe=$1 version=$2 entries lnk
    cmp -s "$exe" "$program_files/BorvikP/BorvikP.exe" ||
        fail "Program Files\\BorvikP\\BorvikP.exe is not the exe of version $version"
    lnk=$(shortcuts)
    if [ -z "$lnk" ] || [ "$(wc -l <<<"$lnk")" != 1 ]; then
        fail "not one Start-menu entry but: ${lnk:-none}"
    fi
    # A shortcut holds its target's path in UTF-16.
    iconv -f UTF-16LE -t UTF-8 "$lnk" 2>/dev/null | tr -d '\0' | grep -qa 'BorvikP\\BorvikP.exe' ||
        strings -a "$lnk" | grep -q 'BorvikP\\BorvikP.exe' ||
        fail "the Start-menu entry does not point at BorvikP.exe"
    entries=$(installed_entries)
    if [ -z "$entries" ] || [ "$(wc -l <<<"$entries")" != 1 ]; then
        fail "not one entry in the list of programs but: ${entries:-none}"
    fi
    [ "$(cut -d' ' -f2 <<<"$entries")" = "$version" ] || fail "the entry's version is not $version: $entries"
    [ "$(cut -d' ' -f3 <<<"$entries")" = BorvikP ] || fail "the entry's publisher is not BorvikP: $entries"
    echo "   installed: $program_files_win\\BorvikP\\BorvikP.exe, ${lnk#"$WINEPREFIX"/}, entry $entries"
}

check() {
    local msi=$1 exe=$2 version=$3 work newer newer_exe newer_msi
    [ -f "$msi" ] || fail "no $msi"
    check_tables "$msi" "$version"

    work=$(mktemp -d)
    # shellcheck disable=SC2064 # the folder is known now
    trap "wineserver -k 2>/dev/null || true; rm -rf '$work'" EXIT
    export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w
    program_files=$WINEPREFIX/drive_c/Program\ Files
    program_files_win='C:\Program Files'

    msiexec /i "$(winepath -w "$msi")" /qn || fail "the silent install ended with status $?"
    check_installed "$exe" "$version"
    echo "== msi: silent install of $version"

    if [ "${BORVIK_MSI_RUN_CHECK:-1}" != 0 ]; then
        "$root/scripts/windows-run-check.sh" "$program_files/BorvikP/BorvikP.exe" ||
            fail "the installed BorvikP.exe"
        echo "== msi: the installed exe opens its window and computes the start-up sample"
    fi

    # A newer version: the next patch number, and an exe that differs from
    # the installed one (a byte after its end, which Windows never loads).
    IFS=. read -r major minor patch <<<"$version"
    newer=$major.${minor:-0}.$((${patch:-0} + 1))
    newer_exe=$work/BorvikP.exe
    cp "$exe" "$newer_exe"
    printf 'N' >>"$newer_exe"
    newer_msi=$work/BorvikP-$newer-x64.msi
    make_msi "$newer_exe" "$newer" "$newer_msi"
    msiexec /i "$(winepath -w "$newer_msi")" /qn || fail "the silent upgrade ended with status $?"
    check_installed "$newer_exe" "$newer"
    echo "== msi: $newer installed over $version replaces it: one entry, the newer exe"

    msiexec /x "$(winepath -w "$newer_msi")" /qn || fail "the silent uninstall ended with status $?"
    [ ! -e "$program_files/BorvikP" ] || fail "the uninstall left $(find "$program_files/BorvikP")"
    [ -z "$(shortcuts)" ] || fail "the uninstall left $(shortcuts)"
    [ -z "$(installed_entries)" ] || fail "the uninstall left the entry $(installed_entries)"
    echo "== msi: silent uninstall leaves no file, shortcut or entry"
}

case "${1:-}" in
make)
    [ $# -eq 4 ] || fail "usage: $0 make <BorvikP.exe> <version> <out.msi>"
    make_msi "$2" "$3" "$4"
    ;;
check)
    [ $# -eq 4 ] || fail "usage: $0 check <msi> <BorvikP.exe> <version>"
    check "$2" "$3" "$4"
    ;;
*)
    echo "usage: $0 make <BorvikP.exe> <version> <out.msi> | check <msi> <BorvikP.exe> <version>" >&2
    exit 2
    ;;
esac
