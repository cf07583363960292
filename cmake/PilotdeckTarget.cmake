# One place that gives every target of our own its warnings, sanitizers,
# unity build and precompiled header, and registers test executables with CTest.

# Each target compiles its files in unity units of this many: a unit parses
# the headers its members share, and emits their inline code, once. A file
# that must stand alone is marked SKIP_UNITY_BUILD_INCLUSION, with its reason,
# in the CMakeLists.txt that adds it.
set(PILOTDECK_BATCH_SIZE 8 CACHE STRING "Source files one unity unit includes at most")

# The checkout's root, which the compiler's file-prefix map drops from every
# path it writes into an object (__FILE__ in an error text, debug line tables):
# a message names a source from the project's root, and the program carries
# no folder of the machine that built it.
get_filename_component(pilotdeck_source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

function(pilotdeck_sanitizer_flags out_var)
  set(flags "")
  if(PILOTDECK_SANITIZE STREQUAL "thread")
    set(flags -fsanitize=thread)
    # GCC flags asio's standalone fences, which the sanitizer cannot model; the
    # locks beside them are what it checks.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      list(APPEND flags -Wno-tsan)
    endif()
  elseif(PILOTDECK_SANITIZE)
    set(flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  endif()
  if(PILOTDECK_FUZZ)
    list(APPEND flags -fsanitize=fuzzer-no-link)
  endif()
  set(${out_var} ${flags} PARENT_SCOPE)
endfunction()

# The release build (no sanitizer) takes Debian's hardening: fortified libc
# calls, stack protectors, format strings that cannot be outside input,
# relocations read-only and bound at start, and position-independent
# executables. Fortification needs the optimiser, so a Debug build goes without.
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)

# pilotdeck_hardening_flags(compile_var link_var)
function(pilotdeck_hardening_flags compile_var link_var)
  set(compile "")
  set(link "")
  if(NOT PILOTDECK_SANITIZE AND NOT PILOTDECK_FUZZ)
    set(compile $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2> -fstack-protector-strong -Wformat
      -Werror=format-security)
    set(link -Wl,-z,relro,-z,now)
  endif()
  set(${compile_var} ${compile} PARENT_SCOPE)
  set(${link_var} ${link} PARENT_SCOPE)
endfunction()

# pilotdeck_target(target [TEST_CODE] [PRECOMPILE family]); TEST_CODE: tests,
# their support and benchmarks, which no fuzz target links, so they skip the
# fuzzer's coverage instrumentation (a fifth of a test file's compile time).
# PRECOMPILE: the family whose precompiled header the target reuses, when it
# is not its folder's (cmake/PilotdeckPrecompile.cmake).
function(pilotdeck_target target)
  pilotdeck_compile_flags(${target} ${ARGN})
  pilotdeck_sanitizer_flags(san)
  pilotdeck_hardening_flags(compile_hardening hardening)
  if(san OR hardening)
    target_link_options(${target} PRIVATE ${san} ${hardening})
  endif()
  # Executables compile as position-independent code, as the libraries do: Qt
  # asks it of every user, and one precompiled header then serves both.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PILOTDECK_BATCH_SIZE})
  pilotdeck_precompile(${target} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY PILOTDECK_TARGETS ${target})
endfunction()

# pilotdeck_compile_flags(target [TEST_CODE]): the warnings and sanitizers of
# pilotdeck_target, which a precompiled header's maker shares with its users.
function(pilotdeck_compile_flags target)
  cmake_parse_arguments(T "TEST_CODE" "" "" ${ARGN})
  pilotdeck_hardening_flags(hardening link_hardening)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -ffile-prefix-map=${pilotdeck_source_root}/=
    ${hardening})
  pilotdeck_sanitizer_flags(san)
  if(san)
    if(T_TEST_CODE)
      list(REMOVE_ITEM san -fsanitize=fuzzer-no-link)
    endif()
    target_compile_options(${target} PRIVATE ${san} -fno-omit-frame-pointer)
  endif()
endfunction()

# Each test executable runs as a few CTest tests, GoogleTest shards of it, so
# the suite starts a handful of processes instead of one per case (a sanitized
# process takes about a second to start).
set(PILOTDECK_TEST_SHARDS 4 CACHE STRING "CTest tests per test executable")

# pilotdeck_test(NAME name SOURCES ... LIBS ... [MAIN main.cpp] [NO_CTEST] [XVFB]);
# without MAIN, GoogleTest's own main. XVFB: the executable renders on Qt's xcb
# platform (its main starts its own X server) and carries the CTest label xvfb.
function(pilotdeck_test)
  cmake_parse_arguments(T "NO_CTEST;XVFB" "NAME;MAIN" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${T_MAIN})
  pilotdeck_target(${T_NAME} TEST_CODE)
  if(T_MAIN)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  endif()
  if(T_NO_CTEST)
    return()
  endif()
  set(platform "QT_QPA_PLATFORM=offscreen")
  set(asan "detect_leaks=1")
  if(T_XVFB)
    # Mesa renders on the test's own thread. The thread-local block of its
    # driver is a heap block; one that starts 16 bytes into a page is taken by
    # the sanitizer runtime's interception for an old glibc's block with a
    # header, whose "range" crashes LeakSanitizer's scan at exit. Without the
    # interception the block is scanned as the heap block it is.
    set(platform "QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1;LP_NUM_THREADS=0")
    set(asan "${asan}:intercept_tls_get_addr=0")
  endif()
  math(EXPR last "${PILOTDECK_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${T_NAME}.${shard} COMMAND ${T_NAME} --gtest_brief=1)
    # Qt Quick's compiled-scene cache lives in the user's cache folder, named
    # after the executable: shards running at once, and other checkouts' builds
    # of it, would share one.
    set_tests_properties(${T_NAME}.${shard} PROPERTIES ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${PILOTDECK_TEST_SHARDS};GTEST_SHARD_INDEX=${shard};ASAN_OPTIONS=${asan};UBSAN_OPTIONS=print_stacktrace=1;${platform};QML_DISABLE_DISK_CACHE=1")
    if(T_XVFB)
      set_tests_properties(${T_NAME}.${shard} PROPERTIES LABELS xvfb)
    endif()
  endforeach()
endfunction()

# Which C++ files each of our targets compiles, for the unity clash check
# (scripts/unity_clashes.py): one "target<TAB>file" a line, written once every
# folder has added its files and marked those that stand alone.
function(pilotdeck_write_unity_sources)
  get_property(targets GLOBAL PROPERTY PILOTDECK_TARGETS)
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_source_file_property(alone "${source}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      if(source MATCHES "\\.(cpp|cc|cxx)$" AND NOT source MATCHES "\\$<" AND NOT alone)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}")
        string(APPEND lines "${target}\t${source}\n")
      endif()
    endforeach()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/unity_sources.txt CONTENT "${lines}")
endfunction()
cmake_language(DEFER CALL pilotdeck_write_unity_sources)
