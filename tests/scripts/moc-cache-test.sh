#!/usr/bin/env bash
# scripts/moc-cache.sh against a stand-in moc that counts its runs: an output is
# reused in another build folder of the same depth and only while every file moc
# read is unchanged; the compiler's own include folders do not reach moc.
#   moc-cache-test.sh SOURCE_DIR_OF_THE_PROJECT
set -euo pipefail
project=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QM_MOC_CACHE_DIR=$work/cache
export QM_MOC_DROP_INCLUDES=$work/cc:$work/cc/more

# The stand-in writes what moc would: an output naming the header, and a list of
# every file it read (the header, what the header includes, a system header).
fake=$work/moc
cat > "$fake" <<'EOF'
#!/usr/bin/env bash
out='' ; for ((i = 1; i <= $#; i++)); do [[ ${!i} == -o ]] && { j=$((i + 1)); out=${!j}; }; done
input=${!#}
echo run >> "$(dirname "$0")/runs"
printf '%s\n' "$@" > "$(dirname "$0")/args"
{ echo "moc of $(basename "$input")"; cat "$input"; } > "$out"
printf '%s: %s \\\n  %s \\\n  %s\n' "$out" "$input" "$(dirname "$input")/Included.h" "$(dirname "$0")/sys/system.h" > "$out.d"
EOF
chmod +x "$fake"
mkdir -p "$work/sys" "$work/co/src" "$work/other/src"
echo '#define SYSTEM 1' > "$work/sys/system.h"

runs() { [[ -f $work/runs ]] && wc -l < "$work/runs" || echo 0; }
# moc as automoc calls it, from checkout $1 into build folder $2.
moc() {
  local co=$1 build=$2
  mkdir -p "$co/$build/gen"
  echo '#define PREDEF 1' > "$co/$build/gen/predefs.h"
  bash "$project/scripts/moc-cache.sh" "$fake" "$co" "$co/$build" -DQT_LIB "-I$work/cc" "-I$co/src" \
       "-I$work/cc/more" "-I$work/cc/kept" \
       --include "$co/$build/gen/predefs.h" --output-dep-file -o "$co/$build/gen/moc_Window.cpp" \
       "$co/src/Window.h"
}
expect() { # runs-so-far what
  local got; got=$(runs)
  [[ $got == "$1" ]] || { echo "FAIL: $2: moc ran $got times, expected $1"; exit 1; }
}
for co in "$work/co" "$work/other"; do
  echo 'class Window { Q_OBJECT };' > "$co/src/Window.h"
  echo '#define INCLUDED 1' > "$co/src/Included.h"
done

moc "$work/co" build-a;  expect 1 "first run"
[[ $(grep -c '^-I' "$work/args") == 2 ]] && grep -qx -- "-I$work/co/src" "$work/args" &&
  grep -qx -- "-I$work/cc/kept" "$work/args" ||
  { echo "FAIL: moc was given the compiler's include folders:"; cat "$work/args"; exit 1; }
moc "$work/co" build-b;  expect 1 "another build folder of the same depth"
cmp "$work/co/build-a/gen/moc_Window.cpp" "$work/co/build-b/gen/moc_Window.cpp"
grep -q "^  $work/co/src/Included.h" "$work/co/build-b/gen/moc_Window.cpp.d" ||
  { echo "FAIL: the reused dependency list names the other build folder"; exit 1; }
grep -q "^$work/co/build-b/gen/moc_Window.cpp:" "$work/co/build-b/gen/moc_Window.cpp.d" ||
  { echo "FAIL: the reused dependency list names the wrong output"; exit 1; }
moc "$work/other" build-a; expect 1 "another checkout"
moc "$work/co" deeper/build; expect 2 "a build folder at another depth"

echo '#define INCLUDED 2' > "$work/co/src/Included.h"
moc "$work/co" build-a; expect 3 "an included project header changed"
moc "$work/co" build-b; expect 3 "the same change in another build folder"

echo 'class Window { Q_OBJECT int x; };' > "$work/co/src/Window.h"
moc "$work/co" build-a; expect 4 "the header changed"
grep -q "int x" "$work/co/build-a/gen/moc_Window.cpp" || { echo "FAIL: stale output"; exit 1; }

touch -d '2001-01-01' "$work/sys/system.h"
moc "$work/co" build-a; expect 5 "a system header changed"

rm "$work/co/src/Included.h"
moc "$work/co" build-a; expect 6 "a file moc read is gone"
echo "moc cache: all cases pass"
