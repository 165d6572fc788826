#!/usr/bin/env bash
# Runs one case list through each host named (scripts/run_cases.sh), checks
# that every answer is one well-formed line per case, and fails when two
# hosts answer any case differently, naming the first such cases:
#   BUILD_DIR=build bash tests/cases/compare_hosts.sh build/tests/cases/seeded.cases recording octave windows
# The answers stay in the current folder as <host>.answers; the time each
# host took is printed, not judged.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: compare_hosts.sh CASES HOST..." >&2; exit 2; }
list=$1
shift
source "$(dirname "$0")/../../scripts/lib/paths.sh"
read_build_paths "$build"
cases="$(built cases_runner)"
expected=$("$cases" --inputs "$list" | wc -l)

status=0
for host in "$@"; do
  start=$(date +%s%N)
  if ! bash "$root/scripts/run_cases.sh" --host "$host" "$list" > "$host.answers"; then
    echo "FAIL $host: run_cases.sh failed"
    status=1
    continue
  fi
  end=$(date +%s%N)
  # One line per case: warn|nowarn, then "value R C" and R*C words of 16
  # hexadecimal digits, or "error IDENTIFIER".
  bad=$(awk '
    { ok = ($1 == "warn" || $1 == "nowarn") && $0 !~ /^ |  | $/ }
    ok && $2 == "error" { ok = NF == 3 }
    ok && $2 == "value" {
      ok = $3 ~ /^[0-9]+$/ && $4 ~ /^[0-9]+$/ && NF == 4 + $3 * $4
      for (i = 5; ok && i <= NF; i++) ok = length($i) == 16 && $i !~ /[^0-9a-f]/
    }
    ok && $2 != "error" && $2 != "value" { ok = 0 }
    !ok { print NR; exit }' "$host.answers")
  lines=$(wc -l < "$host.answers")
  bytes=$(wc -c < "$host.answers")
  ms=$(((end - start) / 1000000))
  printf '%-9s %5d cases in %d.%03d s, %d bytes of answers\n' "$host" "$lines" \
    $((ms / 1000)) $((ms % 1000)) "$bytes"
  if [ -n "$bad" ]; then
    echo "FAIL $host: answer line $bad is not in the answer format"
    status=1
  elif [ "$lines" -ne "$expected" ]; then
    echo "FAIL $host: $lines answers for $expected cases"
    status=1
  fi
done

inputs=$("$cases" --inputs "$list")
first=$1
for host in "${@:2}"; do
  [ -f "$host.answers" ] && [ -f "$first.answers" ] || continue
  cmp -s "$first.answers" "$host.answers" && continue
  status=1
  echo "FAIL $host answers differently from $first, first at the cases:"
  awk 'NR == FNR { a[FNR] = $0; next } a[FNR] != $0 { print FNR; if (++n == 5) exit }' \
    "$first.answers" "$host.answers" |
    while read -r k; do
      echo "  case $k, inputs (bits) $(sed -n "${k}p" <<< "$inputs")"
      echo "    $first: $(sed -n "${k}p" "$first.answers" | cut -c1-200)"
      echo "    $host: $(sed -n "${k}p" "$host.answers" | cut -c1-200)"
    done
done
[ $status -eq 0 ] && echo "$# host(s), the same $expected answers"
exit $status
