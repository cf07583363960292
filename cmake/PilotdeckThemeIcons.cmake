# pilotdeck_theme_icons(<target> <table> <prefix>)
# Renders every image a table names (one line each: resource name, size in
# pixels, SVG, optional colour; see app/icons/icons.table) into the build tree
# with rsvg-convert, and compiles a resource file listing them into <target>
# under <prefix>/res/. An SVG path starting with drawn/ is beside the table; any
# other is in the icon theme.
find_program(PILOTDECK_RSVG_CONVERT rsvg-convert REQUIRED)
set(PILOTDECK_ICON_THEME /usr/share/icons/Papirus-Dark CACHE PATH "The icon theme the program's images are drawn from")
if(NOT IS_DIRECTORY ${PILOTDECK_ICON_THEME})
  message(FATAL_ERROR "The icon theme ${PILOTDECK_ICON_THEME} is missing: run scripts/install-deps")
endif()

function(pilotdeck_theme_icons target table prefix)
  get_filename_component(table_dir ${table} DIRECTORY)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_icons)
  file(MAKE_DIRECTORY ${out}/res)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} lines REGEX "^[^#]")
  set(entries "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(count LESS 3 OR count GREATER 4)
      message(FATAL_ERROR "${table}: \"${line}\" is not: name size svg [colour]")
    endif()
    list(GET fields 0 name)
    list(GET fields 1 size)
    list(GET fields 2 svg)
    if(svg MATCHES "^drawn/")
      set(svg ${table_dir}/${svg})
    else()
      set(svg ${PILOTDECK_ICON_THEME}/${svg})
    endif()
    if(NOT EXISTS ${svg})
      message(FATAL_ERROR "${table}: ${name} names ${svg}, which does not exist")
    endif()
    # The theme draws in its text colour; a stylesheet gives one image its own.
    set(style "")
    if(count EQUAL 4)
      list(GET fields 3 colour)
      file(CONFIGURE OUTPUT ${out}/${name}.css
        CONTENT ".ColorScheme-Text { color: ${colour} !important; }\n")
      set(style --stylesheet ${out}/${name}.css)
    endif()
    add_custom_command(OUTPUT ${out}/res/${name}
      COMMAND ${PILOTDECK_RSVG_CONVERT} --width ${size} --height ${size} ${style} ${svg} --output ${out}/res/${name}
      DEPENDS ${svg} ${table} VERBATIM)
    string(APPEND entries "    <file>res/${name}</file>\n")
  endforeach()
  file(CONFIGURE OUTPUT ${out}/${target}_icons.qrc CONTENT
    "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"${prefix}\">\n${entries}</qresource>\n</RCC>\n")
  qt5_add_resources(compiled ${out}/${target}_icons.qrc)
  target_sources(${target} PRIVATE ${compiled})
endfunction()
