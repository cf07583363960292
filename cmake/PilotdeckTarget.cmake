# One place that gives every target of our own its warnings and sanitizers,
# and registers test executables with CTest.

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

# pilotdeck_target(target [TEST_CODE]); TEST_CODE: tests, their support and
# benchmarks, which no fuzz target links, so they skip the fuzzer's coverage
# instrumentation (a fifth of a test file's compile time).
function(pilotdeck_target target)
  cmake_parse_arguments(T "TEST_CODE" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  pilotdeck_batch(${target})
  pilotdeck_precompile(${target})
  pilotdeck_sanitizer_flags(san)
  if(san)
    set(compile_san ${san})
    if(T_TEST_CODE)
      list(REMOVE_ITEM compile_san -fsanitize=fuzzer-no-link)
    endif()
    target_compile_options(${target} PRIVATE ${compile_san} -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE ${san})
  endif()
  set_property(GLOBAL APPEND PROPERTY PILOTDECK_TARGETS ${target})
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

# pilotdeck_uses_app(source out_var): ON when the source includes an application
# header, which is named by its top folder ("controller/...").
function(pilotdeck_uses_app source out_var)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/app/*)
  list(FILTER folders EXCLUDE REGEX "\\.")
  list(JOIN folders "|" names)
  file(READ ${source} text)
  set(uses OFF)
  if(names AND text MATCHES "#include \"(${names})/")
    set(uses ON)
  endif()
  set(${out_var} ${uses} PARENT_SCOPE)
endfunction()

# pilotdeck_plugin_core(source out_var): the core library of the plug-in whose
# headers the source includes ("vexel_cfg_tool/...", "framegrabber/...", "lidar/...",
# "tools/sensor_map/...", "tools/patrol/...", "tools/peer_log/...", "tools/audit_log/...", "areas/..."), or empty.
function(pilotdeck_plugin_core source out_var)
  file(READ ${source} text)
  set(core "")
  if(text MATCHES "#include \"vexel_cfg_tool/")
    set(core pilotdeck_vexel_cfg_tool)
  elseif(text MATCHES "#include \"config_tool/")
    set(core pilotdeck_config_tool)
  elseif(text MATCHES "#include \"framegrabber/")
    set(core pilotdeck_framegrabber_core)
  elseif(text MATCHES "#include \"poi/")
    set(core pilotdeck_poi)
  elseif(text MATCHES "#include \"lidar/")
    set(core pilotdeck_lidar)
  elseif(text MATCHES "#include \"tools/audit_log/")
    set(core pilotdeck_audit_log)
  elseif(text MATCHES "#include \"tools/peer_log/")
    set(core pilotdeck_peer_log)
  elseif(text MATCHES "#include \"tools/sensor_map/")
    set(core pilotdeck_sensor_map)
  elseif(text MATCHES "#include \"tools/patrol/")
    set(core pilotdeck_patrol)
  elseif(text MATCHES "#include \"tools/virtualtrack/")
    set(core pilotdeck_virtualtrack)
  elseif(text MATCHES "#include \"areas/")
    set(core pilotdeck_areas)
  endif()
  set(${out_var} ${core} PARENT_SCOPE)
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
