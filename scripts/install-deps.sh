#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, only those missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev qt6-charts-dev libqt6charts6 libqt6opengl6-dev
  libxlsxwriter-dev libzip-dev libkainjow-mustache-dev libsqlite3-dev libpq-dev libicu-dev
  googletest libgtest-dev libbenchmark-dev
  postgresql xvfb xauth imagemagick poppler-utils fonts-dejavu-core qt6-translations-l10n
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
echo "Eksik paketler kuruluyor: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
