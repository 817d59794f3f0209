#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in cmake g++ make pkg-config libgtest-dev libgmock-dev libncurses-dev tmux libbenchmark-dev locales libarchive-dev zlib1g-dev liblzma-dev nlohmann-json3-dev libssl-dev dpkg-dev file lintian; do
  have "$p" || need+=("$p")
done
# The archivers zub runs where libarchive cannot read an upload (unzip, arj,
# nomarch, arc, 7z, and unar last), which the tests also use to make their
# archives, with zip for split ZIPs.
for p in unzip zip arj arc nomarch p7zip-full unar; do
  have "$p" || need+=("$p")
done
# clang's fuzzing runtime, for the fuzz targets.
if have clang-14; then have libclang-rt-14-dev || need+=(libclang-rt-14-dev); fi
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${need[*]} (run as root, or install them)" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${need[@]}" >/dev/null
fi
