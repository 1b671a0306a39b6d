#!/usr/bin/env bash
# Installs the Debian packages a task needs, and only those not already there.
# Usage: scripts/install-deps.sh [build|test|bench|fuzz|package]...
set -euo pipefail

build_pkgs=(g++ make cmake pkg-config libglut-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
  libx11-dev libenet-dev libopenal-dev libsndfile1-dev libasound2-dev libsdl2-dev)
test_pkgs=(python3 googletest libgtest-dev xvfb xauth xdotool x11-utils imagemagick
  desktop-file-utils dpkg-dev file graphicsmagick python3-pil python3-ezdxf libasound2)
# The package test builds the package and checks it with Debian's and AppStream's own tools.
test_pkgs+=(git lintian appstream mandoc)
# It builds the source package too, with debhelper, as a distribution builds it.
test_pkgs+=(debhelper libgl-dev)
bench_pkgs=(libbenchmark-dev time)
fuzz_pkgs=(clang libclang-rt-14-dev)
# CPack's dependency list comes from dpkg-shlibdeps (dpkg-dev), which needs file; dpkg-buildflags
# (dpkg-dev) gives Debian's compiler flags, git the last commit's date.
package_pkgs=(dpkg-dev file git)

wanted=("${build_pkgs[@]}")
for task in "$@"; do
  case "$task" in
    build) ;;
    test) wanted+=("${test_pkgs[@]}") ;;
    bench) wanted+=("${test_pkgs[@]}" "${bench_pkgs[@]}") ;;
    fuzz) wanted+=("${test_pkgs[@]}" "${fuzz_pkgs[@]}") ;;
    package) wanted+=("${package_pkgs[@]}") ;;
    *) echo "install-deps: unknown task '$task'" >&2; exit 2 ;;
  esac
done

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: run as root or install sudo" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
