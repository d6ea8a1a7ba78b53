#!/usr/bin/env bash
# Runs Qt's moc through a cache of its outputs, as ccache does for the compiler.
# moc reads some 800 headers for each window header and takes most of a minute
# for them on two cores, in every fresh tree, although its outputs rarely change;
# CMake's automoc step calls this in its place (cmake/MocCache.cmake).
#   moc-cache.sh REAL_MOC SOURCE_DIR BINARY_DIR MOC_ARGUMENTS...
#
# An output is found by what moc was given: its arguments with the checkout and the
# build folder named alike, the header and the predefined macros. It is used only
# while every file moc read for it is unchanged: the project's by content, the
# system's and moc's own by size and time. The cache sits beside the compiler's
# (QM_MOC_CACHE_DIR, else $CCACHE_DIR/qm-moc, else ~/.cache/ccache/qm-moc).
# Every process started costs milliseconds here, against some 700 for moc itself:
# what bash can do alone, it does.
#
# QM_MOC_DROP_INCLUDES (folders separated by ':') names the compiler's own include
# folders, which automoc hands moc too: moc looks there for Qt's declarations and
# macros and finds none, but reading the standard library's headers for every
# window header took two thirds of its time. Its outputs are the same without them.
set -uo pipefail
real=$1 src=$2 bin=$3
shift 3
if [[ -n ${QM_MOC_DROP_INCLUDES:-} ]]; then
  IFS=: read -r -a drop <<< "$QM_MOC_DROP_INCLUDES"
  kept=()
  for a in "$@"; do
    for d in "${drop[@]}"; do
      [[ $a == "-I$d" ]] && continue 2
    done
    kept+=("$a")
  done
  set -- "${kept[@]}"
fi

out='' predefs='' wants_deps=0
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case ${args[i]} in
    -o) out=${args[i + 1]:-} ;;
    --include) predefs=${args[i + 1]:-} ;;
    --output-dep-file) wants_deps=1 ;;
  esac
done
input=${args[${#args[@]} - 1]:-}
# Anything but a header run with a dependency list goes straight to moc.
if [[ -z $out || $wants_deps == 0 || ! -f $input ]]; then
  exec "$real" "$@"
fi

cache=${QM_MOC_CACHE_DIR:-${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}/qm-moc}

# moc includes the header by its path from the output: the build folder's depth
# under the checkout matters, not its name.
if [[ $bin == "$src"/* ]]; then
  depth=${bin#"$src"/}
  depth=${depth//[^\/]/}
else
  depth="$bin $src"
fi
header='' defined=''
IFS= read -r -d '' header < "$input"
[[ -n $predefs ]] && IFS= read -r -d '' defined < "$predefs"
material=$depth$'\n'
for a in "$@"; do
  a=${a//"$bin"/@B}
  material+=${a//"$src"/@S}$'\n'
done
material+=$header$'\n'$defined
read -r key _ < <(sha256sum <<< "$material")
entry=$cache/${key:0:2}/${key:2}

# What the files moc read look like now, given their names as stored.
fingerprint() {
  local p own=() sys=("$real") hash
  for p in "$@"; do
    if [[ $p == @[BS]/* ]]; then own+=("$p"); else sys+=("$p"); fi
  done
  own=("${own[@]/#@B/$bin}")
  own=("${own[@]/#@S/$src}")
  if ((${#own[@]})); then
    while read -r hash _; do echo "$hash"; done < <(sha256sum -- "${own[@]}" 2>/dev/null)
  fi
  stat -L -c '%n %s %Y' -- "${sys[@]}" 2>/dev/null
}

# The dependency list moc writes beside its output, for automoc to read.
write_deps() {
  local paths=("${@/#@B/$bin}")
  paths=("${paths[@]/#@S/$src}")
  {
    printf '%s:' "$out"
    printf ' \\\n  %s' "${paths[@]}"
    echo
  } > "$out.d"
}

if [[ -f $entry/sum && -f $entry/deps ]]; then
  mapfile -t deps < "$entry/deps"
  stored=''
  IFS= read -r -d '' stored < "$entry/sum"
  now=$(fingerprint "${deps[@]}")
  if [[ $now == "$stored" ]] && cp "$entry/out.cpp" "$out" 2>/dev/null; then
    # Read again after the copy: another build may have replaced the entry meanwhile.
    again=''
    IFS= read -r -d '' again < "$entry/sum" 2>/dev/null
    if [[ $again == "$now" ]]; then
      write_deps "${deps[@]}"
      : > "$entry/used"
      exit 0
    fi
  fi
fi

"$real" "$@" || exit $?

# Keep what moc wrote; a list with an escaped space is not parsed here, only used.
[[ -f $out.d ]] || exit 0
text=''
IFS= read -r -d '' text < "$out.d"
[[ $text == *'\ '* || $text != *': '* ]] && exit 0
body=${text#*: }
read -r -d '' -a listed <<< "${body//\\$'\n'/ }"
deps=("${listed[@]/#"$bin"/@B}")
deps=("${deps[@]/#"$src"/@S}")

mkdir -p "$cache/${key:0:2}" 2>/dev/null || exit 0
tmp=$(mktemp -d "$cache/${key:0:2}/.new.XXXXXX" 2>/dev/null) || exit 0
now=$(fingerprint "${deps[@]}")
if printf '%s\n' "${deps[@]}" > "$tmp/deps" && cp "$out" "$tmp/out.cpp" &&
   printf '%s' "$now" > "$tmp/sum" && : > "$tmp/used"; then
  rm -rf "$entry"
  mv -T "$tmp" "$entry" 2>/dev/null
fi
rm -rf "$tmp"

# Keep the outputs used last, a few thousand of them.
shopt -s nullglob
used=("$cache"/*/*/used)
if ((${#used[@]} > 4000)); then
  ls -t "${used[@]}" | tail -n +3001 | while read -r u; do rm -rf "${u%/used}"; done
fi
exit 0
