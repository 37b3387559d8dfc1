#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (one per reader of a file the game reads).
#   scripts/fuzz.sh                  every target, 60 seconds each
#   scripts/fuzz.sh TARGET [SECONDS] one target ("list" names them), or several: a,b,c
#   scripts/fuzz.sh all SECONDS      every target for SECONDS each
# Builds the targets in build-asan/ (scripts/sanitized-build.sh: clang, AddressSanitizer,
# UndefinedBehaviorSanitizer, coverage) and seeds each from the game's built content in build/. The
# corpus grows in build-fuzz/corpus/TARGET across runs; a crash, hang (over 5 s) or allocation
# over 512 MB stops the target and leaves its input in build-fuzz/artifacts/TARGET/. Once the
# fault is mended, keep that input in tests/fuzz_cases/TARGET/: CTest replays it.
# Exits non-zero when any target found something. FUZZ_JOBS=N runs N targets at once.
# FUZZ_TIMEOUT=S counts an input as a hang after S seconds (5): raise it for runs that share a
# busy machine at a low priority, where a starved process can look hung.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

./scripts/install-deps.sh --fuzz

targets=(pack layout mahjong_level nonogram_level font atlas localization profile save_folder
         image_png image_jpeg image_bmp image_dds particle sprite_animation clip comic
         ogg_sound theora config editions nonogram_webpbn nonogram_non mahjong_layout mahjong_map)
target=${1:-all}
seconds=${2:-60}
if [ "$target" = list ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
if [ "$target" != all ]; then
  IFS=, read -ra chosen <<<"$target"
  for name in "${chosen[@]}"; do
    [[ " ${targets[*]} " == *" $name "* ]] || { echo "fuzz.sh: no target $name (try: list)" >&2; exit 2; }
  done
  targets=("${chosen[@]}")
fi

source scripts/sanitized-build.sh
sanitized_build "${targets[@]/#/fuzz_}"
res=build/Resources

# Seed files per target: built content first, then the hand-made seeds of fuzz/seeds/TARGET.
seed_files() {
  set +o pipefail # head closing a long find is not a failure
  case "$1" in
    layout) ls $res/xml/screens/*/*.xml $res/xml/templates/*.xml ;;
    mahjong_level) ls $res/xml/levels/1/*.xml | head -8 ;;
    nonogram_level) ls $res/xml/levels_nonograms/1/*.xml | head -8 ;;
    font) ls $res/fonts/*.xml ;;
    atlas) ls $res/atlases/*.xml ;;
    localization) ls $res/xml/strings.xml ;;
    image_png) find $res/images -name '*.png' -size -8k | head -12 ;;
    image_jpeg) ;; # the comic pictures are large: the small seeds of fuzz/seeds keep runs fast
    particle) ls $res/xml/effects/*.xml ;;
    clip) ls $res/xml/animations/*.xml ;;
    comic) ls $res/xml/comics/*.xml ;;
    ogg_sound) find $res/sounds -name '*.ogg' -size -16k | head -8 ;;
    theora) ls $res/video/*.ogv ;;
    config) ls $res/xml/config.xml $res/xml/config/*.xml ;;
  esac
  [ -d fuzz/seeds/$1 ] && find fuzz/seeds/$1 -type f
  return 0
}

# Seeds made from several files, joined with the file marker the targets cut at.
joined_seeds() {
  local - # head stops reading early, so cat may die of a closed pipe: not a failure
  set +o pipefail
  local out=$2
  case "$1" in
    pack)
      local folder=build-fuzz/pack-seed
      rm -rf $folder && mkdir -p $folder/xml/levels && cp $res/xml/config.xml $folder/xml/ &&
        cp $res/xml/levels/1/1.xml $folder/xml/levels/ && : >$folder/xml/empty.txt
      build/bin/orxpack create $folder $out/game.pack >/dev/null ;;
    nonogram_level)
      for level in $res/xml/levels_nonograms/1/1.xml $res/xml/levels_nonograms/1/2.xml; do
        { cat $level; printf '<!--next file-->'; cat $res/xml/levels_nonograms/*.xml | head -c 4000; } \
          >$out/with_balance_$(basename $level)
      done ;;
    editions)
      for game in mahjong nonograms; do
        { cat build/dist/$game/Resources/edition.xml; printf '<!--next file-->'
          cat $res/xml/editions/$game/resources_map.xml; } >$out/$game.xml
      done ;;
    layout)
      { cat $res/xml/screens/title/*.xml | head -c 6000; printf '<!--next file-->'
        cat $res/xml/templates/*.xml | head -c 3000; } >$out/screen_and_template.xml ;;
  esac
}

# Dictionary: the shared XML words and the seeds' element and attribute names for XML
# formats, plus the target's own words.
make_dictionary() {
  local dict=build-fuzz/dictionaries/$1.dict
  mkdir -p build-fuzz/dictionaries
  : >$dict
  case "$1" in
    pack | image_* | ogg_sound | theora) ;;
    *)
      cat fuzz/dictionaries/xml.dict >>$dict
      cat "$2"/* 2>/dev/null | grep -aoE '<[A-Za-z_:]+|[A-Za-z_:]+="' | sort -u |
        sed 's/"/\\"/g; s/.*/"&"/' >>$dict || true ;;
  esac
  [ -f fuzz/dictionaries/$1.dict ] && cat fuzz/dictionaries/$1.dict >>$dict
  echo $dict
}

export ASAN_OPTIONS=$ASAN_OPTIONS:allocator_may_return_null=1
mkdir -p build-fuzz/logs

run_one() {
  local name=$1
  local corpus=build-fuzz/corpus/$name seeds=build-fuzz/seeds/$name artifacts=build-fuzz/artifacts/$name/
  mkdir -p $corpus $artifacts
  rm -rf $seeds && mkdir -p $seeds
  seed_files $name | while read -r file; do cp "$file" $seeds/; done
  joined_seeds $name $seeds
  local dict
  dict=$(make_dictionary $name $seeds)
  local options=(-max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-5}" -rss_limit_mb=2048 -malloc_limit_mb=512
                 -max_len=65536 -close_fd_mask=1 -print_final_stats=1 -artifact_prefix=$artifacts)
  [ -s $dict ] && options+=(-dict=$dict)
  local log=build-fuzz/logs/$name.log
  if build-asan/fuzz/fuzz_$name "${options[@]}" $corpus $seeds >$log 2>&1; then
    echo "$name: $(grep -m1 'stat::number_of_executed_units' $log | awk '{print $2}') runs in ${seconds} s, corpus $(ls $corpus | wc -l), no fault"
  else
    echo "$name: FAULT, see $log and $artifacts"
    grep -m3 -E 'ERROR|runtime error|Timeout|out-of-memory|malloc limit' $log || true
    return 1
  fi
}

status=0
jobs=${FUZZ_JOBS:-1}
running=0
for name in "${targets[@]}"; do
  if [ "$jobs" -le 1 ]; then
    run_one $name || status=1
  else
    run_one $name >build-fuzz/logs/$name.summary 2>&1 &
    running=$((running + 1))
    if [ $running -ge "$jobs" ]; then
      wait -n || status=1
      running=$((running - 1))
    fi
  fi
done
if [ "$jobs" -gt 1 ]; then
  while [ $running -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
  done
  for name in "${targets[@]}"; do
    # A run that stops on a failed set-up step leaves its summary empty: say so.
    [ -s build-fuzz/logs/$name.summary ] || echo "$name: stopped before fuzzing"
    cat build-fuzz/logs/$name.summary
  done
fi
exit $status
