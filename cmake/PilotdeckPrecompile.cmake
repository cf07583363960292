# Precompiled headers. Each family of targets (the SDK, the application, the
# plug-ins, the tests) precompiles one short list of the system headers most
# of its files read: parsing them is most of a sanitized compile. clang takes a
# precompiled header only with the flags it was made with, so a family's header
# is made once per set of flags (fuzzer-instrumented or test code; hidden
# symbols or not) by a small object library, and the family's
# targets with those flags reuse it. Only system headers go in, so what a target's own headers
# mean stays its own.
# GCC builds take none by default: with one, a unit of the ThreadSanitizer
# build compiled about a tenth faster, which about pays for making the 70 MB
# header of each family and flag set, and lengthens the build's start by one.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  option(PILOTDECK_PCH "Precompile each family's common system headers" ON)
else()
  option(PILOTDECK_PCH "Precompile each family's common system headers" OFF)
endif()

set(pilotdeck_pch_std <algorithm> <atomic> <chrono> <cstdint> <functional> <map> <memory> <mutex> <string>
  <utility> <vector>)
set(pilotdeck_pch_boost <boost/make_shared.hpp> <boost/optional.hpp> <boost/shared_ptr.hpp>)
set(pilotdeck_pch_qt <QCoreApplication> <QHBoxLayout> <QLabel> <QObject> <QPushButton> <QString> <QVBoxLayout>
  <QWidget>)

# Each family's headers, and the libraries whose settings they compile with.
set(pilotdeck_pch_sdk_headers ${pilotdeck_pch_std} ${pilotdeck_pch_boost} <json/json.h>)
set(pilotdeck_pch_sdk_libs pilotdeck_boost PkgConfig::JSONCPP)
set(pilotdeck_pch_application_headers ${pilotdeck_pch_sdk_headers} ${pilotdeck_pch_qt}
  <irrlicht/ISceneManager.h> <irrlicht/IVideoDriver.h>)
set(pilotdeck_pch_application_libs ${pilotdeck_pch_sdk_libs} Qt5::Widgets Irrlicht::Irrlicht)
set(pilotdeck_pch_plugins_headers ${pilotdeck_pch_sdk_headers} ${pilotdeck_pch_qt} <QLineEdit>)
set(pilotdeck_pch_plugins_libs ${pilotdeck_pch_sdk_libs} Qt5::Widgets)
# No Qt: its keyword macros (emit, slots) would reach the SDK's tests too.
set(pilotdeck_pch_tests_headers ${pilotdeck_pch_std} ${pilotdeck_pch_boost} <thread> <boost/filesystem.hpp>
  <gtest/gtest.h> <gmock/gmock.h>)
set(pilotdeck_pch_tests_libs pilotdeck_boost Boost::filesystem GTest::gmock)

# A target's family is the top folder that declares it.
set(pilotdeck_pch_family_sdk sdk)
set(pilotdeck_pch_family_app application)
set(pilotdeck_pch_family_plugins plugins)
set(pilotdeck_pch_family_tests tests)
set(pilotdeck_pch_family_bench tests)
set(pilotdeck_pch_family_fuzz sdk)

# pilotdeck_precompile(target [TEST_CODE] [PRECOMPILE family]): the target
# reuses its family's precompiled header for its flags, once the folders have
# set them all; PRECOMPILE names another family than its folder's.
function(pilotdeck_precompile target)
  cmake_parse_arguments(T "TEST_CODE" "PRECOMPILE" "" ${ARGN})
  if(NOT PILOTDECK_PCH)
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" top "${folder}")
  set(family "${pilotdeck_pch_family_${top}}")
  if(T_PRECOMPILE)
    set(family ${T_PRECOMPILE})
  endif()
  if(family)
    set_target_properties(${target} PROPERTIES PILOTDECK_PCH_FAMILY ${family} PILOTDECK_TEST_CODE "${T_TEST_CODE}")
    set_property(GLOBAL APPEND PROPERTY PILOTDECK_PCH_TARGETS ${target})
  endif()
endfunction()

# The precompiled header's maker for a family and a set of flags:
# fuzzer-instrumented or test code, and hidden symbols or not.
function(pilotdeck_pch_maker target out_var)
  get_target_property(family ${target} PILOTDECK_PCH_FAMILY)
  get_target_property(test_code ${target} PILOTDECK_TEST_CODE)
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
  set(maker pilotdeck_pch_${family})
  if(test_code)
    string(APPEND maker _test_code)
  endif()
  if(visibility)
    string(APPEND maker _${visibility})
  endif()
  if(inlines_hidden)
    string(APPEND maker _inlines_hidden)
  endif()
  set(${out_var} ${maker} PARENT_SCOPE)
  if(TARGET ${maker})
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/pilotdeck_pch_maker.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Makes the precompiled header its family of targets shares.\n")
  add_library(${maker} OBJECT ${source})
  if(test_code)
    pilotdeck_compile_flags(${maker} TEST_CODE)
  else()
    pilotdeck_compile_flags(${maker})
  endif()
  if(visibility)
    set_target_properties(${maker} PROPERTIES CXX_VISIBILITY_PRESET ${visibility})
  endif()
  if(inlines_hidden)
    set_target_properties(${maker} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
  endif()
  target_link_libraries(${maker} PRIVATE ${pilotdeck_pch_${family}_libs})
  list(TRANSFORM pilotdeck_pch_${family}_headers REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:\\1>" OUTPUT_VARIABLE headers)
  target_precompile_headers(${maker} PRIVATE ${headers})
  # A header restored from the compile cache is newer than the files it was
  # made from, and may come from a checkout in another folder: it carries
  # CMake's two files it was made from inside (named relative to the build
  # folder, where every compile runs), instead of looking for them there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${maker} PRIVATE "SHELL:-Xclang -fno-pch-timestamp"
      "SHELL:-Xclang -fmodules-embed-file=CMakeFiles/${maker}.dir/cmake_pch.hxx"
      "SHELL:-Xclang -fmodules-embed-file=CMakeFiles/${maker}.dir/cmake_pch.hxx.cxx")
  endif()
endfunction()

function(pilotdeck_precompile_all)
  get_property(targets GLOBAL PROPERTY PILOTDECK_PCH_TARGETS)
  foreach(target IN LISTS targets)
    pilotdeck_pch_maker(${target} maker)
    target_precompile_headers(${target} REUSE_FROM ${maker})
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL pilotdeck_precompile_all)
