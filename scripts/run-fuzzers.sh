#!/usr/bin/env bash
# Runs every reader fuzzer and the packet decoder's side by side for a set time and fails if any
# of them finds a crash.
# Usage: scripts/run-fuzzers.sh BUILD_DIR SECONDS
# Seeds: fuzz/corpus/<target>, the matching files of data/ and tests/assets/regressions/<target>.
# Leaks that only a library could mend: fuzz/<target>.supp.
# What a run learns stays in BUILD_DIR/corpus-work, so the next run starts from there.
set -uo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
seconds=$2

declare -A data_suffix=([dxf_reader_fuzzer]=dxf [bmp_reader_fuzzer]=bmp [recording_reader_fuzzer]=rec
  [packet_decoder_fuzzer]=packet [sound_file_fuzzer]=wav [keys_file_fuzzer]=conf)
targets=(dxf_reader_fuzzer bmp_reader_fuzzer recording_reader_fuzzer packet_decoder_fuzzer
  sound_file_fuzzer keys_file_fuzzer)
declare -A pids

for target in "${targets[@]}"; do
  work=$build_dir/corpus-work/$target
  seeds=$build_dir/seeds/$target
  artifacts=$build_dir/artifacts/$target
  mkdir -p "$work" "$seeds" "$artifacts"
  find data -maxdepth 1 -iname "*.${data_suffix[$target]}" -exec cp {} "$seeds" \; 2>/dev/null
  dirs=("$work" "$seeds" "fuzz/corpus/$target")
  [ -d "tests/assets/regressions/$target" ] && dirs+=("tests/assets/regressions/$target")
  # A leak inside a library the reader uses, that the reader cannot mend, is named in the target's
  # suppressions file.
  leaks=()
  [ -f "fuzz/$target.supp" ] && leaks=(env "LSAN_OPTIONS=suppressions=$PWD/fuzz/$target.supp")
  "${leaks[@]}" "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -max_len=8192 \
    -dict="fuzz/$target.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "${dirs[@]}" >"$build_dir/$target.log" 2>&1 &
  pids[$target]=$!
done

status=0
for target in "${targets[@]}"; do
  wait "${pids[$target]}"
  result=$?
  runs=$(grep -o '^Done [0-9]* runs in [0-9]* second(s)' "$build_dir/$target.log")
  if [ $result -eq 0 ]; then
    echo "fuzz: $target: ${runs:-no summary}, no crash"
  else
    status=1
    echo "fuzz: $target FAILED (status $result); log: $build_dir/$target.log"
    grep -E '^==[0-9]+==ERROR|runtime error:|SUMMARY:|Test unit written to' "$build_dir/$target.log"
    echo "fuzz: copy the crash file to tests/assets/regressions/$target/, fix the reader, rerun"
  fi
done
exit $status
