# Each target compiles its files in batches of PILOTDECK_BATCH_SIZE (eight by
# default): a generated file that includes its members. A batch parses its
# headers and emits the inline code they share once, so under the sanitizers
# it costs about 40% less than its members one by one. Members are named
# relative to the batch's own folder, so a batch reads the same in every
# checkout and the compile cache serves it in any of them.
#
# One translation unit must not change what a member means: which files may
# share a batch, and which stay on their own, PilotdeckBatchPlan.cmake decides.
option(PILOTDECK_UNITY "Compile each target's files in batches" ON)

include(${CMAKE_CURRENT_LIST_DIR}/PilotdeckBatchPlan.cmake)

# pilotdeck_batch(target): replaces the target's C++ files of this checkout by
# batches of them, each a generated file that includes its members. Qt's
# generators still see each member's header.
function(pilotdeck_batch target)
  if(NOT PILOTDECK_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(kept "")
  set(files "")
  foreach(source IN LISTS sources)
    set(path "${source}")
    if(NOT source MATCHES "\\$<" AND NOT IS_ABSOLUTE "${path}")
      set(path "${source_dir}/${path}")
    endif()
    string(FIND "${path}" "${PROJECT_SOURCE_DIR}/" at)
    if(at EQUAL 0 AND path MATCHES "\\.cpp$" AND EXISTS "${path}")
      list(APPEND files "${path}")
    else()
      list(APPEND kept "${source}")
    endif()
  endforeach()
  pilotdeck_plan_batches(batches ${files})
  set(folder ${binary_dir}/${target}_batches)
  set(index 0)
  foreach(batch IN LISTS batches)
    string(REPLACE "|" ";" members "${batch}")
    list(LENGTH members size)
    if(size EQUAL 1)
      list(APPEND kept "${batch}")
      continue()
    endif()
    set(content "// Generated: one batch of ${target}'s files.\n")
    foreach(member IN LISTS members)
      file(RELATIVE_PATH path "${folder}" "${member}")
      string(APPEND content "#include \"${path}\"\n")
      string(REGEX REPLACE "\\.cpp$" "" stem "${member}")
      foreach(header "${stem}.h" "${stem}_p.h")
        if(EXISTS "${header}")
          list(APPEND kept "${header}")
        endif()
      endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${folder}/batch_${index}.cpp CONTENT "${content}")
    list(APPEND kept ${folder}/batch_${index}.cpp)
    math(EXPR index "${index} + 1")
  endforeach()
  list(REMOVE_DUPLICATES kept)
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()
