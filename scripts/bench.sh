#!/usr/bin/env bash
# Runs every benchmark against its peer in one run and writes the table of ours, peer and ratio
# into docs/performance.md (scripts/bench_report.py lays it out). Takes some ten minutes: the
# peers msexpand and mscompress and the 512 MiB copies take most of it.
#
#   scripts/bench.sh [--no-copy]      --no-copy leaves out the COPYFILE( rows (bench/copy)
#
# Needs the default build's benchmark targets (built here) and the peers of
# scripts/install-deps.sh: mscompress, lua5.4, hyperfine, git, time.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
with_copy=1
[ "${1:-}" = "--no-copy" ] && with_copy=0

build=build/default
targets=(disktool distribution_file mspack_expand scripts_bench registry_bench profile_bench
         timers_bench qt_floor kvtx scrx16 txsim progman)
[ "$with_copy" = 1 ] && targets+=(copy_bench)
for program in setup unsetup; do
  [ -f "$program/CMakeLists.txt" ] && targets+=("$program")
done
scripts/build.sh default "${targets[@]}" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/w16-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
results="$work/results.txt"
: >"$results"
# One measurement: a key and its value (seconds, bytes, KiB, lines per second ...).
put() { echo "$1 $2" >>"$results"; }
note() { echo "bench: $*" >&2; }

# Mean wall time of a command in seconds over `runs` runs (hyperfine, after one run to warm up
# unless it runs once); "nan" when it fails.
mean_time() {
  local runs=$1
  shift
  local warmup=()
  [ "$runs" -gt 1 ] && warmup=(--warmup 1)
  if ! hyperfine --style none "${warmup[@]}" --runs "$runs" --export-json "$work/h.json" "$@" \
    >/dev/null 2>&1; then
    echo nan
    return
  fi
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' \
    "$work/h.json"
}
# Peak resident memory of one run of a command, in KiB.
peak_kib() {
  /usr/bin/time -f "%M" -o "$work/t.txt" "$@" >/dev/null 2>&1
  tail -1 "$work/t.txt"
}
# The median of a Google Benchmark result: file, benchmark name, field (real_time in the
# benchmark's unit, or a counter).
gbench() {
  python3 - "$1" "$2" "$3" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
names = {sys.argv[2] + "_median", sys.argv[2] + "/real_time_median"}
for run in data["benchmarks"]:
    if run["name"] in names:
        print(run[sys.argv[3]])
        break
else:
    print("nan")
PY
}

put machine.cores "$(nproc)"
put machine.load "$(cut -d' ' -f1 /proc/loadavg)"
put machine.cpu "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs | tr ' ' '_')"

# --- SZDD expansion and compression -------------------------------------------------------
note "SZDD files"
data="$work/szdd"
mkdir -p "$data/out"
for size in 4 16 64; do
  mkdir -p "$data/$size"
  "$build/bench/support/distribution_file" "$data/$size/BIG.DAT" $((size << 20))
  "$build/tools/disktool/disktool" compress "$data/$size/BIG.DAT" >/dev/null
done
put szdd.compressed64 "$(stat -c %s "$data/64/BIG.DA_")"
# Expansion of 64 MiB: ours as a program (written to a new file, flushed, renamed), libmspack's
# own file expansion, and cp of the expanded bytes, plainly and as safely as ours writes.
put expand64.ours "$(mean_time 10 "$build/tools/disktool/disktool expand $data/64/BIG.DA_ $data/out")"
put expand64.cp "$(mean_time 10 "cp $data/64/BIG.DAT $data/out/cp.dat")"
put expand64.cpsafe "$(mean_time 10 "cp $data/64/BIG.DAT $data/out/cp.new && sync $data/out/cp.new \
  && mv $data/out/cp.new $data/out/cp.dat")"
put expand64.mspack "$(mean_time 3 "$build/bench/szdd/mspack_expand $data/64/BIG.DA_ $data/out/ms.dat")"
cmp -s "$data/out/BIG.DAT" "$data/64/BIG.DAT" || { note "the expansion differs"; exit 1; }
for size in 4 64; do
  put "expand$size.kib" "$(peak_kib "$build/tools/disktool/disktool" expand "$data/$size/BIG.DA_" "$data/out")"
  put "compress$size.kib" "$(peak_kib "$build/tools/disktool/disktool" compress "$data/$size/BIG.DAT" "$data/out")"
done
put expand64.cp.kib "$(peak_kib cp "$data/64/BIG.DAT" "$data/out/cp.dat")"
put compress64.ours "$(mean_time 2 "$build/tools/disktool/disktool compress $data/64/BIG.DAT $data/out")"
# msexpand and mscompress read or write one byte per system call: 16 MiB, one run each.
note "msexpand and mscompress (slow)"
put expand16.ours "$(mean_time 3 "$build/tools/disktool/disktool expand $data/16/BIG.DA_ $data/out")"
put expand16.msexpand "$(mean_time 1 "msexpand < $data/16/BIG.DA_ > $data/out/msx.dat")"
put compress16.ours "$(mean_time 2 "$build/tools/disktool/disktool compress $data/16/BIG.DAT $data/out")"
put compress16.mscompress "$(mean_time 1 "rm -f $data/16/BIG.DAT_; mscompress $data/16/BIG.DAT")"
put compress16.ours.bytes "$(stat -c %s "$data/out/BIG.DA_")"
put compress16.mscompress.bytes "$(stat -c %s "$data/16/BIG.DAT_")"
put compress16.mscompress.kib "$(peak_kib sh -c "rm -f $data/16/BIG.DAT_; mscompress $data/16/BIG.DAT")"
rm -rf "$data"

# --- COPYFILE( against cp (bench/copy) ------------------------------------------------------
if [ "$with_copy" = 1 ]; then
  note "COPYFILE( against cp (512 MiB, 3 rounds)"
  "$build/bench/copy/copy_bench" 3 "$work/copy" >"$work/copy.txt"
  awk '$1 == "cp" || $1 == "plain.in" || $1 == "expand.in" || $1 == "plain" || $1 == "expand" {
         print "copy." $1 " " $2; print "copy." $1 ".kib " $4 }' "$work/copy.txt" >>"$results"
  rm -rf "$work/copy"
fi

# --- Script lines per second ---------------------------------------------------------------
note "script lines per second"
"$build/bench/scripts/scripts_bench" --benchmark_format=json --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true >"$work/scripts.json" 2>/dev/null
for name in StraightScript/lines:5000 StraightScript/lines:50000 WhileLoop/turns:100000 \
            WhileLoopAtTheEnd/turns:1000; do
  put "script.${name%%/*}.${name##*:}" "$(gbench "$work/scripts.json" "$name" items_per_second)"
done
put script.empty "$(gbench "$work/scripts.json" EmptyScript real_time)"
# The same loop (three lines a turn) in Lua 5.4 and in bash, and the straight script in sh.
turns_lua=10000000
turns_bash=200000
echo "local i = 0 while i < $turns_lua do i = i + 1 end" >"$work/loop.lua"
echo "i=0; while [ \$i -lt $turns_bash ]; do i=\$((i + 1)); done" >"$work/loop.sh"
put script.lua.loop "$(mean_time 3 "lua5.4 $work/loop.lua")"
put script.lua.turns "$turns_lua"
put script.bash.loop "$(mean_time 3 "bash $work/loop.sh")"
put script.bash.turns "$turns_bash"
python3 - "$work/straight.sh" <<'PY'
import sys
lines = []
for i in range(50000):
    kind = i % 5
    if kind == 0: lines.append(f"A=$(({i} + 3))")
    elif kind == 1: lines.append('B="Line $A of the script"')
    elif kind == 2: lines.append('if [ $A -gt 100 ]; then C=${B%${B#????}}; fi')
    elif kind == 3: lines.append("B=${B%script}Setup")
    else: lines.append(f": L{i}" if i % 50 == 4 else f"# step {i}")
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
put script.sh.straight "$(mean_time 3 "sh $work/straight.sh")"

# --- Registry and profile queries ------------------------------------------------------------
note "registry and profile files"
"$build/bench/registry/registry_bench" --benchmark_format=json --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true >"$work/registry.json" 2>/dev/null
for name in BM_QueryOneKey/keys:8000 BM_QueryOneKey/keys:80000 BM_ParseOnce/keys:80000; do
  put "registry.${name}" "$(gbench "$work/registry.json" "$name" real_time)"
done
"$build/bench/registry/registry_bench" --write-file "$work/CLASSES.REG" 80000
put registry.grep "$(mean_time 5 "grep -F 'HKEY_CLASSES_ROOT\\.k79999 ' $work/CLASSES.REG")"
"$build/bench/profile/profile_bench" --benchmark_format=json --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true >"$work/profile.json" 2>/dev/null
for name in ReadLastKey/keys:1000 ReadLastKey/keys:10000 WriteLastKey/keys:1000 \
            WriteLastKey/keys:10000; do
  put "profile.${name}" "$(gbench "$work/profile.json" "$name" real_time)"
done
"$build/bench/profile/profile_bench" --write-files "$work" 10000
put profile.git.read "$(mean_time 10 "git config -f $work/big.gitconfig S99.K99")"
put profile.git.write "$(mean_time 10 "git config -f $work/big.gitconfig S99.K99 written")"

# --- Timers and the live display on the real clock ---------------------------------------------
note "timers on the real clock (3 display cycles)"
"$build/bench/timers/timers_bench" 3 >"$work/timers.txt" 2>/dev/null || true
python3 - "$work/timers.txt" >>"$results" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
m = re.search(r"min (-?\d+) us, mean (-?\d+) us, max (-?\d+) us; (\d+) early, (\d+) more", text)
if m:
    for key, value in zip(["min", "mean", "max", "early", "late"], m.groups()):
        print(f"timers.{key} {value}")
m = re.search(r"drift (-?\d+) us per cycle", text)
if m:
    print(f"timers.drift {m.group(1)}")
PY
note "the live display for a minute on the real clock"
live_root="$work/live"
mkdir -p "$live_root"
printf 'wait 6000\nclick 1\nmenu 61204\nwait 72000\nclick 1\nmenu 57665\n' >"$work/live.ui"
W16_UI=headless W16_CLOCK=real W16_UI_SCRIPT="$work/live.ui" W16_TRANSCRIPT="$work/live.txt" \
  "$build/kvtx/kvtx" --demo &
live=$!
# Run time of all its threads, in nanoseconds.
cpu_ns() { awk '{ sum += $1 } END { print sum }' /proc/"$live"/task/*/schedstat; }
sleep 11
first=$(cpu_ns)
sleep 60
second=$(cpu_ns)
wait "$live" || true
put live.cpu_ns_per_minute $((second - first))
put live.reads "$(grep -c 'serial COM1 read' "$work/live.txt" || true)"

# --- Start-up ----------------------------------------------------------------------------------
note "start-up of each program"
export W16_ROOT="$work/root"
mkdir -p "$W16_ROOT"
printf 'click 1\nmenu 57665\n' >"$work/exit.ui"
put startup.kvtx "$(mean_time 10 "W16_UI=headless W16_UI_SCRIPT=$work/exit.ui $build/kvtx/kvtx --demo")"
mkdir -p "$W16_ROOT/drive_c"
: >"$W16_ROOT/drive_c/EMPTY.SCR"
put startup.scrx16 "$(mean_time 10 "W16_UI=headless $build/scrx16/scrx16 C:\\\\EMPTY.SCR")"
put startup.progman "$(mean_time 10 --prepare "$build/tools/progman/progman --exit || true" \
  "$build/tools/progman/progman --background")"
"$build/tools/progman/progman" --exit >/dev/null 2>&1 || true
put startup.txsim "$(mean_time 10 "sh -c '$build/tools/txsim/txsim --root $W16_ROOT --link $work/pty \
  >$work/txsim.out 2>&1 & p=\$!; until grep -q serving $work/txsim.out 2>/dev/null; do sleep 0.001; \
  done; kill \$p'")"
echo X >"$work/small.txt"
put startup.disktool "$(mean_time 10 "$build/tools/disktool/disktool info $work/small.txt")"
# setup without a disk and unsetup without an installation: each starts, shows its first
# message, which is answered, and ends (setup with status 1).
printf 'answer IDOK\n' >"$work/answer.ui"
for program in setup unsetup; do
  if [ -x "$build/$program/$program" ]; then
    put "startup.$program" "$(mean_time 10 \
      "W16_UI=headless W16_UI_SCRIPT=$work/answer.ui $build/$program/$program || true")"
  fi
done
put startup.qt_floor "$(mean_time 10 "QT_QPA_PLATFORM=offscreen $build/bench/startup/qt_floor")"
put startup.true "$(mean_time 10 "true")"

python3 scripts/bench_report.py "$results" >"$repo/docs/performance.md"
note "wrote docs/performance.md"
