# Sourced by run.sh and test.sh: installs what a fresh Debian 12 machine lacks.
QM_PACKAGES="build-essential cmake ninja-build ccache pkg-config qt6-base-dev qt6-serialport-dev
  libgl-dev libgtest-dev libgmock-dev libbenchmark-dev unifont fonts-dejavu-core mold"

qm_install_missing() {
  local missing=()
  for p in $QM_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

qm_jobs() { nproc 2>/dev/null || echo 2; }

# One compiler cache for every checkout: ccache sees paths relative to the checkout,
# leaves the build folder out of its hash, accepts the targets' precompiled headers,
# and debug information names the checkout "." (QM_PATH_FLAGS, for cmake), so that an
# object is the same wherever it was compiled. Set here, not in the user's own
# ccache configuration, so that every clone hits the cache the same way.
qm_ccache_env() {
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  # Depend mode hashes the compiler's own dependency list instead of running the
  # preprocessor once more: a miss on an empty cache costs no extra pass.
  export CCACHE_DEPEND=true
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  # A hit hashes every file its source includes, the precompiled header too (up to
  # 150 MB): remembered by inode and time, a warm tree hashes each file once, not once
  # a source.
  export CCACHE_INODECACHE=true
  QM_PATH_FLAGS=(-DCMAKE_C_FLAGS="-fdebug-prefix-map=$PWD=." -DCMAKE_CXX_FLAGS="-fdebug-prefix-map=$PWD=.")
}
