#!/usr/bin/env bash
# A cluster of Octave's parallel package on this machine: starts servers,
# each in namespaces of its own, runs one command as their client, and
# stops them, whatever happened:
#   local_cluster.sh [--servers N] [--seconds S] [--path DIR]... -- COMMAND [ARG...]
# e.g. local_cluster.sh --path build/hosts/octave -- bash scripts/octave.sh client.m
# COMMAND runs in network and mount namespaces of its own, with
# WALK_SERVERS holding the servers' names ("walk-server1 walk-server2" for
# N = 2, the default); the script exits with its status.  With N = 0 it
# starts no server and needs no root: COMMAND runs here, within S seconds,
# once the package is found (for the tests of local processes).
#
# Each server has its own network, host name, mount and process-id
# namespaces: its ports are the package's fixed 12501 and 12502, its /tmp
# (where the server keeps its pid file and logs) is a folder of this run,
# and it runs as the user nobody (the server refuses root) with copies of
# the Octave files (.m, .mex, .oct) of each DIR on its Octave path, in the
# order given.  A bridge in the client's namespace joins the servers' and
# the client's, at 198.18.0.0/24 (a range kept for tests of networks), and
# an /etc/hosts of their own names them.  Nothing else reaches them.  That
# matters, since a server runs any command a client sends, and without TLS
# in the package (Debian 12's octave-parallel is built without GnuTLS) it
# authenticates nobody: the namespaces have no link to the machine's
# network, and only root can enter them.
#
# Bounded: the namespaces' holders end after S seconds (default 120), and
# with each its process-id namespace, the server and every Octave it
# started; the client is stopped at the same time, every wait has a limit,
# and on exit a trap ends the holders by their process ids and waits until
# every process of the servers' namespaces is gone.
#
# Where it cannot run (no parallel package; for servers, not root, no
# unshare, nsenter, setpriv, ip or ss, no namespaces, bridge or veth here,
# no user nobody) it says so in one line and exits 77.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
servers=2
seconds=120
paths=()
while [ $# -gt 0 ]; do
  case "$1" in
    --servers) servers="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --path) paths+=("$(cd "$2" && pwd)"); shift 2 ;;
    --) shift; break ;;
    *) echo "local_cluster.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: local_cluster.sh [--servers N] [--seconds S] [--path DIR]... -- COMMAND [ARG...]" >&2; exit 2; }
[[ "$servers" =~ ^[0-9]+$ ]] && [ "$servers" -le 50 ] ||
  { echo "local_cluster.sh: --servers takes 0 to 50" >&2; exit 2; }
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "local_cluster.sh: --seconds takes a whole number" >&2; exit 2; }

skip() { echo "local cluster: skipped ($*)"; exit 77; }
# The server's program and the Octave it starts for each client, found as
# pserver finds them.  pserver itself cannot start these servers: in
# parallel 4.0.1, pserver (OPTIONS) refuses every options structure, and
# pserver () asks for TLS, which a package built without GnuTLS lacks.
programs="$(bash "$root/scripts/octave.sh" --eval '
  if (isempty (pkg ("list", "parallel"))) exit (1); endif
  pkg load parallel
  folder = fileparts (which ("pserver"));
  server = {fullfile(folder, "bin", "octave-pserver"), "/usr/libexec/octave-pserver"};
  server = server(cellfun (@(f) exist (f, "file") == 2, server));
  octave = fullfile (OCTAVE_HOME, "bin", "octave-cli");
  if (exist ([octave "-" OCTAVE_VERSION], "file"))
    octave = [octave "-" OCTAVE_VERSION];
  endif
  printf ("%s\n%s\n", strjoin (server(1:min (1, end)), ""), octave);' 2>/dev/null)" ||
  skip "Octave's parallel package is not installed (Debian: octave-parallel)"
{ read -r server_program; read -r octave_program; } <<< "$programs"
[ "$servers" -gt 0 ] || exec timeout --kill-after=5 "$seconds" "$@"

[ "$(id -u)" -eq 0 ] || skip "it needs root, for network namespaces"
for tool in unshare nsenter setpriv ip ss; do
  command -v "$tool" > /dev/null || skip "no $tool here"
done
id -u nobody > /dev/null 2>&1 || skip "no user nobody to run the servers as"
[ -n "$server_program" ] || skip "the parallel package's server, octave-pserver, is not where pserver looks"

# Seconds left before the holders end.
deadline=$((SECONDS + seconds))
left() { echo $((deadline - SECONDS > 1 ? deadline - SECONDS : 1)); }
# wait_until LIMIT WHAT COMMAND...: COMMAND every 0.1 s until it succeeds,
# for at most LIMIT seconds.
wait_until() {
  local tries=$(($1 * 10)) what="$2"
  shift 2
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || { echo "local cluster: gave up waiting for $what" >&2; return 1; }
    sleep 0.1
  done
}

work="$(mktemp -d "${TMPDIR:-/tmp}/local-cluster.XXXXXX")"
holders=()   # the process ids of the namespaces' holders: the client's first
client=""    # the client's process id, once it runs
declare -A ns   # "HOLDER KIND" (0 for the client's): a descriptor's path on that namespace

# Whether process $1 is still a child of this script (running $2, if
# given): once bash has reaped an ended child, its process id may be
# another's.
ours() {
  local stat
  { read -r stat < "/proc/$1/stat"; } 2>/dev/null || return 1
  [[ "$stat" == "$1 ("${2:-*}") "?" $$ "* ]]
}
# Whether no process runs in the servers' process-id namespaces any more
# (-ef: the same namespace; an ended process has none).
servers_gone() {
  local i p
  for ((i = 1; i <= servers; i++)); do
    [ -n "${ns[$i pid]:-}" ] || continue
    for p in /proc/[0-9]*; do
      ! [ "$p/ns/pid" -ef "${ns[$i pid]}" ] || return 1
    done
  done
}
# Each holder's child, the first process of its namespaces, is killed,
# and the holder, which reaps it, ends too; in a server's process-id
# namespace every other process ends with that child.  A child is killed
# only when seen in its holder's namespaces; else the holder is, and
# --kill-child kills the child.
stop() {
  local status=$? i pid child
  if [ -n "$client" ] && ours "$client"; then
    kill -TERM "$client"   # nsenter becomes env, then timeout, which hands it on
    wait "$client" 2>/dev/null || true
  fi
  for i in "${!holders[@]}"; do
    pid="${holders[$i]}"
    ours "$pid" unshare || continue
    child=""
    { read -r child < "/proc/$pid/task/$pid/children"; } 2>/dev/null || true  # one line, unended
    if [ -n "$child" ] && [ -n "${ns[$i net]:-}" ] && [ "/proc/$child/ns/net" -ef "${ns[$i net]}" ]; then
      kill -KILL "$child"
    else
      kill -KILL "$pid"
    fi
  done
  wait "${holders[@]}" 2>/dev/null || true
  wait_until 10 "the servers' processes to end" servers_gone || status=1
  rm -rf "$work"
  exit "$status"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A namespace holder: unshare, itself in the new namespaces, its child
# `sleep` the first process of the new process-id namespace.
holder() {
  unshare "$@" --fork --kill-child sleep "$seconds" 2>> "$work/unshare.log" &
  holders+=($!)
}
separate() {
  [ -e "/proc/$1/ns/net" ] || skip "no namespaces here: $(tail -n 1 "$work/unshare.log")"
  ! [ "/proc/$1/ns/net" -ef /proc/$$/ns/net ]
}
holder --net --mount
for ((i = 1; i <= servers; i++)); do
  holder --net --uts --mount --pid
done
# Once a holder's network namespace is seen to be another than this
# script's, its namespaces are held open on descriptors, and everything
# below enters them through those, never through a process id; each is
# checked, as opened, to be none of this script's own.
for i in "${!holders[@]}"; do
  pid="${holders[$i]}"
  wait_until 10 "the namespaces of process $pid" separate "$pid"
  kinds=(net mnt)
  [ "$i" -eq 0 ] || kinds+=(uts pid_for_children)
  for kind in "${kinds[@]}"; do
    exec {fd}< "/proc/$pid/ns/$kind"
    kind="${kind%_for_children}"
    ns["$i $kind"]="/proc/$$/fd/$fd"
    if [ "${ns[$i $kind]}" -ef "/proc/$$/ns/$kind" ]; then
      echo "local cluster: process $pid's $kind namespace is this script's own" >&2
      exit 1
    fi
  done
done
in_net() { local i="$1"; shift; nsenter --net="${ns[$i net]}" -- "$@"; }
in_mount() { local i="$1"; shift; nsenter --mount="${ns[$i mnt]}" -- "$@"; }

# The servers look up the name of each address that connects to them, and
# the client and the servers know each other by name: an /etc/hosts of
# this run's names, in each mount namespace.
{
  echo "127.0.0.1 localhost"
  echo "198.18.0.1 walk-client"
  for ((i = 1; i <= servers; i++)); do
    echo "198.18.0.$((i + 1)) walk-server$i"
  done
} > "$work/hosts"
chmod 644 "$work/hosts"
in_mount 0 mount --bind "$work/hosts" /etc/hosts
in_net 0 ip link set lo up
in_net 0 ip link add walk-bridge type bridge 2>> "$work/ip.log" ||
  skip "no bridge here: $(tail -n 1 "$work/ip.log")"
in_net 0 ip address add 198.18.0.1/24 dev walk-bridge
in_net 0 ip link set walk-bridge up
names=()
for ((i = 1; i <= servers; i++)); do
  names+=("walk-server$i")
  in_net 0 ip link add "walk-server$i" type veth peer name eth0 netns "${ns[$i net]}" 2>> "$work/ip.log" ||
    skip "no veth here: $(tail -n 1 "$work/ip.log")"
  in_net 0 ip link set "walk-server$i" master walk-bridge up
  in_net "$i" ip link set lo up
  in_net "$i" ip address add "198.18.0.$((i + 1))/24" dev eth0
  in_net "$i" ip link set eth0 up

  # The server's /tmp, holding the Octave files of each --path folder.
  tmp="$work/server$i"
  octave_path=""
  mkdir -p "$tmp/home"
  for k in "${!paths[@]}"; do
    mkdir -p "$tmp/path$k"
    find "${paths[$k]}" -maxdepth 1 -type f \( -name '*.m' -o -name '*.mex' -o -name '*.oct' \) \
      -exec cp {} "$tmp/path$k/" \;
    octave_path="$octave_path${octave_path:+:}/tmp/path$k"
  done
  chown -R nobody: "$tmp"
  chmod 700 "$tmp"
  in_mount "$i" mount --bind "$work/hosts" /etc/hosts
  in_mount "$i" mount --bind "$tmp" /tmp
  nsenter --uts="${ns[$i uts]}" -- hostname "walk-server$i"
  # The program starts the server and returns; the server lives on in the
  # process-id namespace.  No TLS: see the header.
  nsenter --net="${ns[$i net]}" --uts="${ns[$i uts]}" --mount="${ns[$i mnt]}" --pid="${ns[$i pid]}" \
          --wd=/tmp -- \
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- \
    env -i PATH="$PATH" HOME=/tmp/home TMPDIR=/tmp OCTAVE_PATH="$octave_path" \
    timeout "$(left)" "$server_program" --octave-binary "$octave_program" --no-auth \
    > "$work/server$i.log" 2>&1 || { cat "$work/server$i.log" >&2; exit 1; }
done
listening() { [ "$(in_net "$1" ss -Hltn '( sport = :12501 or sport = :12502 )' | wc -l)" -eq 2 ]; }
for ((i = 1; i <= servers; i++)); do
  wait_until 30 "server $i to listen" listening "$i" || { cat "$work/server$i.log" >&2; exit 1; }
done

# In the background, so that a signal to this script reaches its trap at
# once, which then stops the client.
nsenter --net="${ns[0 net]}" --mount="${ns[0 mnt]}" --wd="$PWD" -- \
  env WALK_SERVERS="${names[*]}" timeout --kill-after=5 "$(left)" "$@" &
client=$!
status=0
wait "$client" || status=$?
client=""
exit "$status"
