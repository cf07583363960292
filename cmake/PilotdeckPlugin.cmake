# The one way a plug-in library is built, in the layout the host loads:
#   <root>/<id>/bin/<id>.so, <root>/<id>/plugin.json, <root>/<id>/res/...
#
# pilotdeck_plugin(<target> ID <id> SOURCES ... [ROOT dir] [DESCRIPTION file]
#                  [RES_DIR dir] [TRANSLATIONS ts...] [RESOURCES qrc...] [LIBS ...]
#                  [ICONS owner... [ICONS_INTO library]])
# ROOT defaults to <build>/plugins; DESCRIPTION to plugin.json and RES_DIR to
# res/ beside the CMakeLists.txt, when they exist. ICONS: the owners of the
# icon table's rows rendered by pilotdeck_theme_icons, their files into the
# plug-in folder and their resources into ICONS_INTO (default: the plug-in
# library). A plug-in without a
# description the host would register is refused. Each TRANSLATIONS file
# <lang>.ts (or plugin_<lang>.ts) becomes res/lang/plugin_<lang>.qm. Symbols stay
# hidden but the five exports, which are marked for export. A plug-in built in
# the default ROOT ships: it installs as <program folder>/internal_plugins/<id>/.

include(PilotdeckTranslations)

# The host registers a plug-in only when its description is one JSON object
# with non-empty string "id", "name" and "version", and loads it only when that
# "id" names its library: refuse anything else before a plug-in is built that
# would never load.
function(pilotdeck_check_plugin_description target id description)
  set(where "pilotdeck_plugin(${target})")
  if(NOT description)
    message(FATAL_ERROR "${where}: no plugin.json description (give DESCRIPTION or put one beside CMakeLists.txt)")
  endif()
  file(READ ${description} text)
  string(JSON root_type ERROR_VARIABLE error TYPE "${text}")
  if(error)
    message(FATAL_ERROR "${where}: ${description} is not JSON: ${error}")
  endif()
  if(NOT root_type STREQUAL "OBJECT")
    message(FATAL_ERROR "${where}: ${description} holds a JSON ${root_type}, not an object")
  endif()
  foreach(key id name version)
    string(JSON type ERROR_VARIABLE error TYPE "${text}" ${key})
    if(NOT error AND type STREQUAL "STRING")
      string(JSON value GET "${text}" ${key})
    else()
      set(value "")
    endif()
    if(value STREQUAL "")
      message(FATAL_ERROR "${where}: ${description} has no non-empty string \"${key}\"")
    endif()
  endforeach()
  string(JSON described_id GET "${text}" id)
  if(NOT described_id STREQUAL id)
    message(FATAL_ERROR "${where}: ${description} describes \"${described_id}\", not the library ${id}")
  endif()
endfunction()

function(pilotdeck_plugin target)
  cmake_parse_arguments(P "" "ID;ROOT;DESCRIPTION;RES_DIR;ICONS_INTO" "SOURCES;TRANSLATIONS;RESOURCES;LIBS;ICONS" ${ARGN})
  if(NOT P_ID)
    message(FATAL_ERROR "pilotdeck_plugin(${target}): ID is required")
  endif()
  set(shipped OFF)
  if(NOT P_ROOT)
    set(P_ROOT ${CMAKE_BINARY_DIR}/plugins)
    set(shipped ON)
    # The shipped plug-ins, for the test that reads every built description.
    set_property(GLOBAL APPEND PROPERTY pilotdeck_shipped_plugins ${target})
  endif()
  if(NOT P_DESCRIPTION AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/plugin.json)
    set(P_DESCRIPTION ${CMAKE_CURRENT_SOURCE_DIR}/plugin.json)
  endif()
  if(NOT P_RES_DIR AND IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/res)
    set(P_RES_DIR ${CMAKE_CURRENT_SOURCE_DIR}/res)
  endif()
  pilotdeck_check_plugin_description(${target} ${P_ID} "${P_DESCRIPTION}")
  set(folder ${P_ROOT}/${P_ID})

  add_library(${target} MODULE ${P_SOURCES} ${P_RESOURCES})
  pilotdeck_target(${target})
  target_link_libraries(${target} PRIVATE pilotdeck_plugin_framework ${P_LIBS})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".so" OUTPUT_NAME ${P_ID}
    LIBRARY_OUTPUT_DIRECTORY ${folder}/bin
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(P_RESOURCES)
    set_target_properties(${target} PROPERTIES AUTORCC ON)
    foreach(qrc ${P_RESOURCES})
      get_filename_component(stem ${qrc} NAME_WE)
      set_source_files_properties(${qrc} PROPERTIES AUTORCC_OPTIONS "-name;${target}_${stem}")
    endforeach()
  endif()

  if(P_DESCRIPTION)
    configure_file(${P_DESCRIPTION} ${folder}/plugin.json COPYONLY)
  endif()
  if(P_RES_DIR)
    pilotdeck_plugin_resources(${target} ${P_RES_DIR} ${folder}/res)
  endif()
  if(P_ICONS)
    if(NOT P_ICONS_INTO)
      set(P_ICONS_INTO ${target})
    endif()
    pilotdeck_theme_icons(${P_ICONS_INTO} OWNERS ${P_ICONS} FOLDER ${folder})
    if(shipped)
      # For the test that reads every shipped plug-in's icons: "<id> <owner>...".
      list(JOIN P_ICONS " " owners)
      set_property(GLOBAL APPEND PROPERTY pilotdeck_shipped_icon_owners "${P_ID} ${owners}")
    endif()
  endif()

  pilotdeck_translations(${target} FOLDER ${folder}/res/lang PREFIX plugin_ TS ${P_TRANSLATIONS})

  if(shipped)
    pilotdeck_install_plugin(${target} ${P_ID} ${folder})
  endif()
endfunction()

# Each file of the plug-in's res/ gets a copy rule of its own, so an edited or
# added file reaches the plug-in folder in the next build, with no relink.
function(pilotdeck_plugin_resources target from into)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*)
  set(copies "")
  foreach(file ${files})
    get_filename_component(subfolder ${into}/${file} DIRECTORY)
    add_custom_command(OUTPUT ${into}/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${subfolder}
      COMMAND ${CMAKE_COMMAND} -E copy ${from}/${file} ${into}/${file}
      DEPENDS ${from}/${file} VERBATIM)
    list(APPEND copies ${into}/${file})
  endforeach()
  add_custom_target(${target}_resources DEPENDS ${copies})
  add_dependencies(${target} ${target}_resources)
endfunction()

# The built plug-in folder as it ships; the library again from the target, so
# its run path points at the program folder's lib/ (three levels up from bin/).
function(pilotdeck_install_plugin target id folder)
  set(destination internal_plugins/${id})
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../../../lib")
  install(TARGETS ${target} LIBRARY DESTINATION ${destination}/bin)
  install(DIRECTORY ${folder}/ DESTINATION ${destination} PATTERN bin EXCLUDE)
endfunction()
