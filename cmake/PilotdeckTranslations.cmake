# The one way a translation ships: pilotdeck_translations(<target> FOLDER dir
# PREFIX name TS ts...) compiles each <lang>.ts (or <prefix><lang>.ts) into
# <dir>/<prefix><lang>.qm with lrelease before <target> builds.
# pilotdeck_translation_check() adds the test that fails while a shipped
# translation lacks a text of its component's sources, and the target
# update_translations that brings the files up to date for the translator.

find_program(PILOTDECK_LRELEASE NAMES lrelease lrelease-qt5 HINTS /usr/lib/qt5/bin /usr/lib/x86_64-linux-gnu/qt5/bin)
find_program(PILOTDECK_LUPDATE NAMES lupdate lupdate-qt5 HINTS /usr/lib/qt5/bin /usr/lib/x86_64-linux-gnu/qt5/bin)

function(pilotdeck_translations target)
  cmake_parse_arguments(T "" "FOLDER;PREFIX" "TS" ${ARGN})
  set(qm_files "")
  foreach(ts ${T_TS})
    if(NOT PILOTDECK_LRELEASE)
      message(FATAL_ERROR "pilotdeck_translations(${target}): lrelease not found (Debian qttools5-dev-tools)")
    endif()
    get_filename_component(ts_path ${ts} ABSOLUTE)
    get_filename_component(stem ${ts} NAME_WE)
    string(REGEX REPLACE "^${T_PREFIX}" "" language "${stem}")
    set(qm ${T_FOLDER}/${T_PREFIX}${language}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${T_FOLDER}
      COMMAND ${PILOTDECK_LRELEASE} -silent ${ts_path} -qm ${qm}
      DEPENDS ${ts_path} VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  if(qm_files)
    add_custom_target(${target}_translations DEPENDS ${qm_files})
    add_dependencies(${target} ${target}_translations)
  endif()
endfunction()

function(pilotdeck_translation_check)
  find_package(Python3 COMPONENTS Interpreter)
  if(NOT PILOTDECK_LUPDATE OR NOT Python3_Interpreter_FOUND)
    message(FATAL_ERROR "pilotdeck_translation_check: needs lupdate (Debian qttools5-dev-tools) and python3")
  endif()
  set(script ${PROJECT_SOURCE_DIR}/scripts/translations.py)
  set(run ${CMAKE_COMMAND} -E env LUPDATE=${PILOTDECK_LUPDATE} ${Python3_EXECUTABLE} ${script})
  add_test(NAME translations_complete COMMAND ${run} check)
  add_custom_target(update_translations COMMAND ${run} update WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} USES_TERMINAL VERBATIM)
endfunction()
