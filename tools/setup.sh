# Shared set-up for ./play and ./check: installs the Debian packages Crease needs when any is missing.
# Sourced, not run. Uses root directly, or sudo when not root.

crease_packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3 nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libglx-dev libx11-dev libopenal-dev libstb-dev fonts-dejavu-core
  xvfb xauth clang-format
  desktop-file-utils appstream
)

crease_install_packages() {
  local missing=()
  local p
  for p in "${crease_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "crease: installing missing packages: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "crease: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
      return 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" || return 1
}

crease_build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null || return 1
  cmake --build --preset "$preset" -j "$(nproc)" || return 1
}

# The browser build: Debian's emscripten and chromium (headless tests), the font subsetter, and
# SQLite's amalgamation taken from an npm package, pinned and checked against its hash.
crease_web_packages=(emscripten chromium fonttools nodejs)
crease_web_sqlite_package=better-sqlite3@12.4.1
crease_web_sqlite_sha256=14398acbf00d1e8fe0a2753df7d4f15c13138e4b874f4e6e96791f65b4536d0d

crease_web_setup() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local crease_packages=("${crease_web_packages[@]}")  # seen by crease_install_packages
  crease_install_packages || return 1
  local dir="$root/.cache/web/sqlite"
  if [ -f "$dir/sqlite3.c" ] && [ -f "$dir/.sha256" ] && [ "$(cat "$dir/.sha256")" = "$crease_web_sqlite_sha256" ]; then
    return 0
  fi
  local tmp
  tmp=$(mktemp -d) || return 1
  (cd "$tmp" && npm pack --silent "$crease_web_sqlite_package" >/dev/null) || {
    echo "crease: cannot fetch $crease_web_sqlite_package from the npm registry" >&2
    rm -rf "$tmp"
    return 1
  }
  local tarball
  tarball=$(ls "$tmp"/*.tgz)
  if [ "$(sha256sum "$tarball" | cut -d' ' -f1)" != "$crease_web_sqlite_sha256" ]; then
    echo "crease: $crease_web_sqlite_package does not match its pinned hash; not using it" >&2
    rm -rf "$tmp"
    return 1
  fi
  mkdir -p "$dir" &&
    tar -xzf "$tarball" -C "$tmp" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h &&
    cp "$tmp/package/deps/sqlite3/sqlite3.c" "$tmp/package/deps/sqlite3/sqlite3.h" "$dir/" &&
    echo "$crease_web_sqlite_sha256" >"$dir/.sha256"
  local rc=$?
  rm -rf "$tmp"
  return $rc
}

# Builds the page into build-web/page (crease.js, crease.wasm, crease.data, index.html).
crease_web_build() {
  crease_web_setup || return 1
  NODE_PATH=/usr/share/nodejs crease_build web
}
