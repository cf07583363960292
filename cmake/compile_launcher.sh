#!/usr/bin/env bash
# Runs a C++ compile through ccache. A compile that makes or uses a precompiled
# header needs ccache's sloppiness for it: the header's definitions and time
# macros, and a header newer than the compile's start, are the precompiled
# header's, not the source's. Files that read the build time never use one, so
# their compiles keep the strict check.
for arg in "$@"; do
  case $arg in
    -emit-pch | -include-pch)
      export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
      break ;;
  esac
done
exec ccache "$@"
