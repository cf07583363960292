#!/usr/bin/env bash
# Runs a C++ compile through ccache, so that a checkout in another folder hits
# the cache entries this one made:
# - Paths inside the checkout are passed relative to the build folder, also
#   those behind -Xclang (the precompiled header's), which ccache does not
#   rewrite itself.
# - CMake names a unity unit's members by absolute paths; the compile takes a
#   copy of the unit beside it that names them relative to it. A member the
#   build makes (a compiled resource) is named through the build folder, so
#   the compiler's list of inputs names it as the build does, and a change to
#   it recompiles the unit in the same build.
# - A compile that makes or uses a precompiled header needs ccache's
#   sloppiness for it: the header's definitions and time macros are the
#   precompiled header's, not the source's. Files that read the build time
#   never use one, so their compiles keep the strict check. The check of file
#   times stays for every compile: one whose source or header changed after
#   it started is not cached, so an edit made during a build reaches the
#   next build's object.
# - The file-prefix map drops the checkout's root from the paths the compiler
#   writes; the relative spellings made here get maps of their own, so those
#   paths still start at the root.
root=$(cd "$(dirname "$0")/.." && pwd)
up=""
if [[ $PWD == "$root"/* ]]; then
  IFS=/ read -ra parts <<< "${PWD#"$root"/}"
  for _ in "${parts[@]}"; do up+="../"; done
fi
args=()
maps=()
if [[ -n $up ]]; then maps+=("-ffile-prefix-map=$up="); fi
for arg in "$@"; do
  case $arg in
    */Unity/unity_*_cxx.cxx)
      relocated=${arg%.cxx}_relative.cxx
      to_root=$(realpath --relative-to="$(dirname "$arg")" "$root")
      to_build=$(realpath --relative-to="$(dirname "$arg")" "$PWD")
      sed -e "s|^#include \"$PWD/|#include \"$to_build/|" -e "s|^#include \"$root/|#include \"$to_root/|" \
        "$arg" > "$relocated.new"
      if cmp -s "$relocated.new" "$relocated"; then rm "$relocated.new"; else mv "$relocated.new" "$relocated"; fi
      arg=$relocated
      unit_folder=$(dirname "$arg")
      maps+=("-ffile-prefix-map=${unit_folder#"$PWD"/}/$to_root/=") ;;
    -emit-pch | -include-pch)
      export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros" ;;
  esac
  if [[ $arg == "$PWD"/* ]]; then
    arg=${arg#"$PWD"/}
  elif [[ -n $up && $arg == "$root"/* ]]; then
    arg=$up${arg#"$root"/}
  fi
  args+=("$arg")
done
exec ccache "${args[@]}" "${maps[@]}"
