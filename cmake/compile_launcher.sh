#!/usr/bin/env bash
# Runs a C++ compile through ccache. Paths inside the checkout are passed
# relative to the build folder, also those behind -Xclang that ccache does not
# rewrite itself (the precompiled header's), so a checkout in another folder
# hits the same cache entries. Compiles that use or make a precompiled header
# need ccache's precompiled-header sloppiness; files that read the build time
# are never compiled with one.
base=${CCACHE_BASEDIR:-}
pch=""
for arg in "$@"; do
  case $arg in -include-pch | -emit-pch) pch=1 ;; esac
done
if [ -n "$pch" ]; then
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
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
exec ccache "$@"
