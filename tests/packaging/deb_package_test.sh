#!/usr/bin/env bash
# The Debian package of this build: made by CPack from the build as it is,
# listed with dpkg-deb, unpacked into a throwaway root, its programs run from
# there, and checked by lintian when that is installed (errors fail, warnings
# are shown).
# Usage: deb_package_test.sh CPACK BUILD_DIR VERSION DEB_VERSION
set -euo pipefail
cpack=$1 build=$2 version=$3 debVersion=$4

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack"; }
deb="$tmp/out/zub_${debVersion}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(ls "$tmp/out")"

# The control fields, the dependencies computed from the programs.
dpkg-deb --field "$deb" >"$tmp/control"
cat "$tmp/control"
field() { sed -n "s/^$1: //p" "$tmp/control"; }
[ "$(field Package)" = zub ] || fail "Package"
[ "$(field Version)" = "$debVersion" ] || fail "Version"
[ "$(field Section)" = utils ] || fail "Section"
[[ "$(field Depends)" == *libc6* && "$(field Depends)" == *libncursesw6* && "$(field Depends)" == *libarchive13* ]] || fail "Depends: $(field Depends)"
[ "$(field Recommends)" = "unzip, arj, nomarch | arc, p7zip-full | 7zip, unar" ] ||
  fail "Recommends: $(field Recommends)"
[ -n "$(field Description)" ] || fail "no short description"
grep -q '^ [^ .]' "$tmp/control" || fail "no long description"

# The files, all under /usr and owned by root.
dpkg-deb --contents "$deb" >"$tmp/contents"
cat "$tmp/contents"
for path in usr/bin/zub usr/bin/zubcfg usr/share/man/man1/zub.1.gz usr/share/man/man1/zubcfg.1.gz \
  usr/share/doc/zub/copyright usr/share/doc/zub/changelog.Debian.gz usr/share/doc/zub/README.md.gz \
  usr/share/doc/zub/behaviour.md.gz; do
  grep -q " \./$path\$" "$tmp/contents" || fail "$path is not in the package"
done
if awk '{print $6}' "$tmp/contents" | grep -v '^\./usr/'; then fail "files outside /usr"; fi
if awk '{print $2}' "$tmp/contents" | grep -v '^root/root$'; then fail "files not owned by root"; fi

# Installed into a throwaway root: the programs run and tell the version.
dpkg -x "$deb" "$tmp/root"
[ "$("$tmp/root/usr/bin/zub" --version </dev/null)" = "zub $version" ] || fail "zub --version"
[ "$("$tmp/root/usr/bin/zubcfg" --version </dev/null)" = "zubcfg $version" ] || fail "zubcfg --version"
for page in zub zubcfg; do
  gzip -t "$tmp/root/usr/share/man/man1/$page.1.gz" || fail "$page.1.gz"
  zcat "$tmp/root/usr/share/man/man1/$page.1.gz" | head -1 | grep -qF "\"zub $version\"" ||
    fail "$page.1 does not carry version $version"
done
zcat "$tmp/root/usr/share/doc/zub/changelog.Debian.gz" | head -1 | grep -q "^zub ($debVersion) " ||
  fail "the changelog's latest entry is not $debVersion"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$tmp/root/usr/share/doc/zub/copyright" || fail "copyright is not machine-readable"
# The package grants the terms of the project's LICENSE, word for word.
sed -n '/^License: Expat$/,/^$/{/^License:/d;s/^ \.$//;s/^ //;p}' "$tmp/root/usr/share/doc/zub/copyright" \
  >"$tmp/licence"
sed -n '/^Permission is hereby granted/,$p' "$(dirname "$0")/../../LICENSE" | diff - "$tmp/licence" ||
  fail "the copyright file does not carry the Expat terms of LICENSE"

if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1 || true
  cat "$tmp/lintian"
  if grep -q '^E: ' "$tmp/lintian"; then fail "lintian reports errors"; fi
else
  echo "lintian is not installed: not run"
fi
echo "PASS: $(basename "$deb")"
