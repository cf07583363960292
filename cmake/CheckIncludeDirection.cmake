# Fails when a source of sdk/, app/ or plugins/ includes a header of a layer
# above its own, or a plug-in reaches past the host API. Run as a CTest test:
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckIncludeDirection.cmake
# An include is resolved as the compiler would: a quoted name beside the file
# first, then under each include root; names that resolve to no file of ours
# (system, Boost, generated headers) are not checked.

cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludeDirection: SOURCE_DIR is not set")
endif()

# Lowest first; the folders of one entry form one layer and may include each other.
# app/ follows its data, one folder a layer: the host API at the bottom (the
# interfaces and bases the plug-ins see), the robot controller and client data
# model, the local services, the plug-in host, the robot registry, the 3D
# scene, the layers that fill it, the work modes, the workspace that stacks
# them, the shared widgets its panels and the windows above use, the
# commands, the views, the editors and the cloud, the main window on top.
# Plug-ins sit on their framework; the tools use the points of interest.
set(layers
  "sdk/system"
  "sdk/context sdk/data"
  "sdk/core sdk/algorithm"
  "sdk/message sdk/features sdk/service"
  "sdk/robot_platforms sdk/actions"
  "app/host_api"
  "app/controller"
  "app/services"
  "app/plugin_host"
  "app/robots"
  "app/scene"
  "app/layers"
  "app/workmodes"
  "app/widgets"
  "app/workspace"
  "app/commands"
  "app/views"
  "app/map_editor"
  "app/cloud"
  "app/main"
  "plugins/framework"
  "plugins/framegrabber plugins/lidar plugins/vexel_cfg_tool plugins/config_tool plugins/areas plugins/poi"
  "plugins/tools")

# Upward edges that stay, each "including file or folder/|included header|why".
set(exceptions "")

# A plug-in sees the host only through app/host_api, and of plugins/ only its
# own tree (plugins/<name>/), the framework and these other trees,
# each "plug-in tree|tree it uses|why".
set(plugin_reaches
  "plugins/framegrabber|plugins/lidar|the frame grabber drives its lidars through the lidar driver stack"
  "plugins/config_tool|plugins/vexel_cfg_tool|the configuration tool keeps device configuration in the vexel tool's files and model")

set(include_roots sdk app plugins .)

# Sets out_var to the layer index of a repository-relative path, or -1.
function(layer_of path out_var)
  set(index 0)
  foreach(layer IN LISTS layers)
    string(REPLACE " " ";" folders "${layer}")
    foreach(folder IN LISTS folders)
      string(LENGTH "${folder}/" length)
      string(SUBSTRING "${path}" 0 ${length} head)
      if(head STREQUAL "${folder}/")
        set(${out_var} ${index} PARENT_SCOPE)
        return()
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out_var} -1 PARENT_SCOPE)
endfunction()

# Sets out_var to the repository-relative file an include names, or "".
function(resolve_include file name quoted out_var)
  set(candidates "")
  if(quoted)
    get_filename_component(dir "${SOURCE_DIR}/${file}" DIRECTORY)
    list(APPEND candidates "${dir}/${name}")
  endif()
  foreach(root IN LISTS include_roots)
    list(APPEND candidates "${SOURCE_DIR}/${root}/${name}")
  endforeach()
  foreach(candidate IN LISTS candidates)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      get_filename_component(real "${candidate}" REALPATH)
      file(RELATIVE_PATH relative "${SOURCE_DIR}" "${real}")
      set(${out_var} "${relative}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_var} "" PARENT_SCOPE)
endfunction()

function(is_exception file target out_var)
  foreach(entry IN LISTS exceptions)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 from)
    list(GET fields 1 to)
    string(LENGTH "${from}" length)
    string(SUBSTRING "${file}" 0 ${length} head)
    if(target STREQUAL to AND (file STREQUAL from OR (from MATCHES "/$" AND head STREQUAL from)))
      set(${out_var} "${entry}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_var} "" PARENT_SCOPE)
endfunction()

# Sets out_var to the plug-in tree ("plugins/<name>") of a path, or "".
function(plugin_tree_of path out_var)
  set(tree "")
  if(path MATCHES "^(plugins/[^/]+)/")
    set(tree "${CMAKE_MATCH_1}")
  endif()
  set(${out_var} "${tree}" PARENT_SCOPE)
endfunction()

# Sets out_var to why a plug-in's file may not include target, or "";
# used_var collects the plug-in reaches that were needed.
function(plugin_refusal file target out_var used_var)
  set(reason "")
  set(used ${${used_var}})
  plugin_tree_of("${file}" own)
  plugin_tree_of("${target}" theirs)
  if(target MATCHES "^app/" AND NOT target MATCHES "^app/host_api/")
    set(reason "a concrete host header (a plug-in sees the host through app/host_api only)")
  elseif(theirs AND NOT theirs STREQUAL own AND NOT theirs STREQUAL "plugins/framework")
    set(reason "another plug-in's header")
    foreach(entry IN LISTS plugin_reaches)
      string(REPLACE "|" ";" fields "${entry}")
      list(GET fields 0 from)
      list(GET fields 1 to)
      if(own STREQUAL from AND theirs STREQUAL to)
        set(reason "")
        list(APPEND used "${entry}")
      endif()
    endforeach()
  endif()
  set(${out_var} "${reason}" PARENT_SCOPE)
  set(${used_var} ${used} PARENT_SCOPE)
endfunction()

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" REALPATH)
set(sources "")
foreach(top sdk app plugins)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.hpp" "${SOURCE_DIR}/${top}/*.cpp")
  list(APPEND sources ${found})
endforeach()
list(SORT sources)

set(failures "")
set(used_exceptions "")
set(used_reaches "")
foreach(file IN LISTS sources)
  layer_of("${file}" own)
  if(own EQUAL -1)
    list(APPEND failures "${file}: its folder is in no layer; add it to the layer list")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_2}")
    set(quoted OFF)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted ON)
    endif()
    resolve_include("${file}" "${name}" ${quoted} target)
    if(NOT target)
      continue()
    endif()
    if(file MATCHES "^plugins/")
      plugin_refusal("${file}" "${target}" refusal used_reaches)
      if(refusal)
        list(APPEND failures "${file}: includes ${target}, ${refusal}")
        continue()
      endif()
    endif()
    layer_of("${target}" theirs)
    if(theirs GREATER own)
      is_exception("${file}" "${target}" entry)
      if(entry)
        list(APPEND used_exceptions "${entry}")
      else()
        list(APPEND failures "${file}: includes ${target}, a layer above its own")
      endif()
    endif()
  endforeach()
endforeach()

# A listed edge that no longer exists is dropped from the list, so it stays true.
foreach(entry IN LISTS exceptions)
  if(NOT entry IN_LIST used_exceptions)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 from)
    list(GET fields 1 to)
    list(APPEND failures "exception ${from} -> ${to} matches no include any more; remove it")
  endif()
endforeach()

foreach(entry IN LISTS plugin_reaches)
  if(NOT entry IN_LIST used_reaches)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 from)
    list(GET fields 1 to)
    list(APPEND failures "plug-in reach ${from} -> ${to} matches no include any more; remove it")
  endif()
endforeach()

if(failures)
  list(LENGTH failures count)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${count} include(s) point up the layers or past the host API:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "include direction: ${count} files checked")
