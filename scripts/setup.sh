# Shared by scripts/run and scripts/test: installs the missing Debian packages and builds a preset.
# Sourced, not run.

repo_root() { cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd; }

missing_packages() {
    local root="$1" pkg missing=()
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done < "$root/scripts/packages.txt"
    echo "${missing[@]}"
}

install_packages() {
    local root="$1" missing
    missing=$(missing_packages "$root")
    [[ -z "$missing" ]] && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "These Debian packages are missing: $missing" >&2
        echo "Install them with:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        return 1
    fi
    echo "Installing: $missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2 && apt-get install -y -q --no-install-recommends $missing >&2
}

# With ccache installed, compiles go through it; its cache lives in the user's cache folder, outside
# the clone, and paths are taken relative to the clone, so a fresh clone elsewhere builds from it.
build_preset() {
    local root="$1" preset="$2" launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
        export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    fi
    cmake --preset "$preset" -S "$root" "${launcher[@]}" >/dev/null && cmake --build --preset "$preset" -j "$(nproc)"
}
