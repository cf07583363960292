#!/usr/bin/env bash
# Runs a C++ compile through ccache. Paths inside the checkout are passed
# relative to the build folder, also those behind -Xclang that ccache does not
# rewrite itself (the precompiled header's), so a checkout in another folder
# hits the same cache entries. Compiles that use or make a precompiled header
# need ccache's precompiled-header sloppiness; files that read the build time
# are never compiled with one. A precompiled header gets a checksum file that
# its users hash instead of it. clang's carries CMake's wrapper header inside,
# since one restored from the cache would otherwise look for the wrapper in
# the checkout that made it.
base=${CCACHE_BASEDIR:-}
pch=""
emit=""
output=""
next_is_output=""
for arg in "$@"; do
  [ -z "$next_is_output" ] || { output=$arg; next_is_output=""; }
  case $arg in
    -include-pch) pch=1 ;;
    c++-header) pch=1 emit=1 ;;
    -o) next_is_output=1 ;;
  esac
done
if [ -n "$pch" ]; then
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
  # Users of a precompiled header hash its checksum, made once beside it,
  # instead of its tens of megabytes each.
  export CCACHE_PCH_EXTSUM=1
fi
if [ -n "$base" ] && [[ $PWD == "$base"/* ]]; then
  up=""
  IFS=/ read -ra parts <<< "${PWD#"$base"/}"
  for _ in "${parts[@]}"; do up+="../"; done
  args=()
  for arg in "$@"; do
    if [[ $arg == "$PWD"/* ]]; then
      arg=${arg#"$PWD"/}
    elif [[ $arg == "$base"/* ]]; then
      arg=$up${arg#"$base"/}
    fi
    args+=("$arg")
  done
  set -- "${args[@]}"
fi
if [ -z "$emit" ]; then
  exec ccache "$@"
fi
wrapper=""
emit_pch=""
after_include=""
for arg in "$@"; do
  case $arg in
    -emit-pch) emit_pch=1 ;;
    -include) after_include=1 ;;
    -Xclang) ;;
    *) [ -z "$after_include" ] || { [ -n "$wrapper" ] || wrapper=$arg; after_include=""; } ;;
  esac
done
if [ -n "$emit_pch" ] && [ -n "$wrapper" ]; then
  set -- "$@" -Xclang "-fmodules-embed-file=$wrapper"
fi
rm -f "$output.sum"
# A precompiled header is always made anew: one restored from the cache may
# have been made from another checkout's headers, which the compiler then
# finds changed. Its users still hit the cache through its checksum.
CCACHE_DISABLE=1 ccache "$@" || exit
sha256sum < "$output" > "$output.sum"
