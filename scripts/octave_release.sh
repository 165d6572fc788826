#!/usr/bin/env bash
# Runs the Octave tests and the package install test against the Octave of
# another Debian release, beside the machine's own Octave (the releases
# tested: scripts/octave_releases.txt): in a root of that Debian suite, made
# once with debootstrap and then kept, the checkout is configured and built
# with CMake, and ctest runs every test whose name says octave or package --
# the same tests, with the same arguments and environment, from the same
# sources as on the machine itself.
#
#   bash scripts/octave_release.sh trixie                 root in build/octave-trixie-root
#   bash scripts/octave_release.sh sid /var/tmp/sid       root elsewhere
#   OCTAVE_TESTS='octave\.errors' bash scripts/octave_release.sh trixie    some tests only
#
# The suite is the one word that names a release.  Needs root (debootstrap,
# chroot, mount) and debootstrap; the first run fetches the root from
# Debian's archive (debootstrap's default mirror, or OCTAVE_MIRROR where it
# is set; apt in the root reads the same) and ends with ctest's line, e.g.
#   100% tests passed, 0 tests failed out of 12
# A root that cannot be made (the archive out of reach, a package missing
# from it) ends the run with one line "octave-SUITE: skipped: ..." and the
# status 77, which scripts/test.sh takes as skipped.
#
# Inside the root the checkout is /src, bind-mounted read-only, and the build
# folder is /build, bind-mounted from the checkout's own build folder
# (build/octave-SUITE), so that checkouts can share one root.  Every mount
# under the root is undone when the script ends, by a trap, also after a
# failure or a signal, so that removing the root can never reach through a
# mount into the checkout; a run that was killed outright leaves its mounts
# to the next run, which undoes them first.
set -euo pipefail
export PATH="$PATH:/usr/sbin:/sbin"

source "$(dirname "$0")/lib/paths.sh"
repo="$(cd "$root" && pwd -P)"
releases="$root/scripts/octave_releases.txt"
suite="${1:-}"
case "$suite" in
  "" | *[!a-z]*)
    examples="$(list_rows "$releases" | awk '$3 == "root" { printf "%s%s", or, $1; or = " or " }')"
    echo "usage: octave_release.sh SUITE [ROOT]   (SUITE: a Debian suite, e.g. $examples)" >&2
    exit 2 ;;
esac
target="${2:-$(release_root "$suite")}"
build="$(release_build "$suite")"
# debootstrap's own default mirror unless OCTAVE_MIRROR names one.
mirror="${OCTAVE_MIRROR:-}"
tests="${OCTAVE_TESTS:-octave|package}"
# What apt needs to read the suite's archive (scripts/octave_releases.txt).
mapfile -t apt_options < <(list_rows "$releases" |
  awk -v suite="$suite" '$1 == suite { for (i = 4; i <= NF; i++) print $i }')
# What the build and the tests need inside the root: Octave and its
# development files, the compiler and CMake (without GoogleTest the unit
# tests are not built, and none runs here), and strace for the test of the
# hand-over's page moves.
packages=(octave octave-dev g++ make cmake strace)
# made: written before debootstrap starts, it marks the folder as one this
# script may clear.  ready: written last, when the root is complete.
made=.compositionList-octave-$suite
ready=.compositionList-octave-$suite-ready

say() { echo "octave-$suite: $*"; }
die() { echo "octave-$suite: $*" >&2; exit 1; }
skip() { echo "octave-$suite: skipped: $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || die "needs root (debootstrap, chroot and mount)"
command -v debootstrap >/dev/null || die "needs debootstrap (apt-get install debootstrap)"

mkdir -p "$target"
target="$(cd "$target" && pwd -P)"
case "$target" in
  *[!A-Za-z0-9._/+-]*) die "the root's path holds a space or a special character: $target" ;;
esac
case "$repo/" in
  "$target"/*) die "the root $target holds the checkout itself" ;;
esac
if [ ! -e "$target/$made" ] && [ -n "$(ls -A "$target")" ]; then
  die "$target is not empty and was not made by this script: not touching it"
fi

# One run at a time on a root: the lock is the root folder itself, which is
# never removed (a root is remade by clearing what it holds).
exec 9<"$target"
if ! flock -n 9; then
  say "waiting for another run on $target"
  flock 9
fi

# --- Mounts ----------------------------------------------------------------
# Every mount point strictly below the root, deepest first.
mounts_under() {
  findmnt -rn -o TARGET | awk -v prefix="$target/" 'index($0, prefix) == 1' | sort -r
}

# Undoes every mount below the root: the script's own, debootstrap's, and
# those a killed run left.  A mount still busy is detached lazily, which
# takes it out of the tree at once.
unmount_all() {
  local mount round
  for round in 1 2 3 4; do
    [ -n "$(mounts_under)" ] || return 0
    while read -r mount; do
      umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
    done < <(mounts_under)
  done
  if [ -n "$(mounts_under)" ]; then
    echo "octave-$suite: still mounted below $target:" >&2
    mounts_under >&2
    return 1
  fi
}

# --- Processes ---------------------------------------------------------------
# Each step runs as a job in a session of its own (setsid: its own process
# group, no terminal), and the script waits for it: a signal to the script is
# taken at once, and ends the step with everything it started before the
# mounts are undone.
job=""
run() {
  setsid "$@" < /dev/null &
  job=$!
  local status=0
  wait "$job" || status=$?
  job=""
  return "$status"
}

end_job() {
  [ -n "$job" ] || return 0
  kill -TERM -- "-$job" 2>/dev/null || true
  local tick
  for tick in $(seq 50); do
    kill -0 -- "-$job" 2>/dev/null || break
    sleep 0.2
  done
  kill -KILL -- "-$job" 2>/dev/null || true
  wait "$job" 2>/dev/null || true
  job=""
}

on_exit() {
  local status=$?
  end_job
  unmount_all || status=1
  exit "$status"
}
on_signal() {
  # A Ctrl-C also ends a tee the output goes through: the cleanup must not
  # die of writing to it.
  trap '' PIPE
  trap - INT TERM HUP
  say "interrupted by SIG$1" 2>/dev/null || true
  end_job
  exit $((128 + $2))
}
trap on_exit EXIT
trap 'on_signal INT 2' INT
trap 'on_signal TERM 15' TERM
trap 'on_signal HUP 1' HUP

if [ -n "$(mounts_under)" ]; then
  say "undoing the mounts a killed run left below $target"
fi
unmount_all

in_root() {
  run chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive "$@"
}

mount_all() {
  mkdir -p "$target/src" "$target/build" "$target/proc" "$build"
  mount --bind "$repo" "$target/src"
  mount -o remount,bind,ro "$target/src"
  mount --bind "$build" "$target/build"
  mount --bind /proc "$target/proc"
}

# Installs whichever of the packages is missing (all of them in a new root;
# a later run picks up a package added to the list, or an install that was
# cut short).
install_packages() {
  in_root sh -c '
    name=$1 options=$2
    shift 2
    missing=""
    for p in "$@"; do
      dpkg-query -W -f="\${Status}" "$p" 2>/dev/null | grep -q "install ok installed" ||
        missing="$missing $p"
    done
    [ -n "$missing" ] || exit 0
    echo "$name: installing$missing (log: $0/install.log)"
    { dpkg --configure -a && apt-get -q $options update &&
        apt-get -q install -y --no-install-recommends $missing && apt-get clean
    } > /install.log 2>&1 || { tail -n 30 /install.log; exit 1; }' "$target" "octave-$suite" "${apt_options[*]}" "${packages[@]}" ||
    skip "the packages cannot be installed in $target (log: $target/install.log)"
}

# --- The root ----------------------------------------------------------------
start=$SECONDS
if [ ! -e "$target/$ready" ]; then
  if [ -e "$target/$made" ]; then
    say "the root in $target is incomplete: making it again"
    [ -z "$(mounts_under)" ] || die "something is still mounted below $target"
    find "$target" -mindepth 1 -maxdepth 1 ! -name "$made" -exec rm -rf --one-file-system -- {} +
  fi
  touch "$target/$made"
  say "making a Debian $suite root in $target (debootstrap --variant=minbase${mirror:+, $mirror})"
  log="$target/$made.debootstrap.log"
  # The log is opened by the job, not by the script: the trap's messages stay
  # on the terminal.
  run sh -c 'log=$1; shift; exec debootstrap --variant=minbase "$@" > "$log" 2>&1' \
    sh "$log" "$suite" "$target" ${mirror:+"$mirror"} || {
    tail -n 20 "$log" >&2
    skip "debootstrap cannot make the root (log: $log)"
  }
  unmount_all
  mount_all
  install_packages
  touch "$target/$ready"
  say "root made in $((SECONDS - start)) s"
else
  mount_all
  install_packages
fi

# --- Build and test ------------------------------------------------------------
# CI, which turns warnings into errors, passed on into the root.
start=$SECONDS
in_root env CI="${CI:-}" sh -c '
  set -e
  echo "$3: $(bash /src/scripts/octave.sh --version | head -n 1), $(g++ --version | head -n 1)"
  cmake -S /src -B /build > /build/build.log 2>&1 &&
    cmake --build /build -j"$(nproc)" >> /build/build.log 2>&1 ||
    { tail -n 60 /build/build.log; echo "$3: the build failed (log: $2/build.log)"; exit 1; }
  cd /build
  ctest --output-on-failure --no-tests=error -j"$(nproc)" -R "$1"' \
  sh "$tests" "$build" "octave-$suite" || status=$?
say "build and tests: $((SECONDS - start)) s"
exit "${status:-0}"
