# The program folder as users get it (cmake --install <build> --prefix <folder>)
# and its Debian package (cpack -G DEB): the same folder under /opt/pilotdeck,
# with what Debian users expect beside it, which only the package installs
# (the component "system"): the menu entry and its icon, /usr/bin/pilotdeck,
# the manual page, the copyright and the changelog.
# The third plug-in folder ships empty; the data folder's plugins/ is the user's.
install(DIRECTORY DESTINATION spec_plugins)

set(PILOTDECK_PACKAGE_MAINTAINER "Pilotdeck developers <pilotdeck@norvane.com>" CACHE STRING
  "The Debian package's maintainer, name and mail address")
set(program_folder /opt/pilotdeck)
# The package's own revision of the one version: 1.8.1-1 is the first package of 1.8.1.
set(PILOTDECK_DEBIAN_REVISION 1)

set(package_sources ${PROJECT_SOURCE_DIR}/app/package)
set(package_files ${PROJECT_BINARY_DIR}/package)
configure_file(${package_sources}/changelog.in ${package_files}/changelog.Debian @ONLY)
configure_file(${package_sources}/pilotdeck.1 ${package_files}/pilotdeck.1 COPYONLY)
# Compressed as Debian's own tools do it: best, and without a time stamp.
find_program(PILOTDECK_GZIP gzip REQUIRED)
set(compressed "")
foreach(file changelog.Debian pilotdeck.1)
  add_custom_command(OUTPUT ${package_files}/${file}.gz
    COMMAND ${PILOTDECK_GZIP} -9nkf ${package_files}/${file}
    DEPENDS ${package_files}/${file} VERBATIM)
  list(APPEND compressed ${package_files}/${file}.gz)
endforeach()
add_custom_target(pilotdeck_package_files ALL DEPENDS ${compressed})
# The menu icon in the sizes desktops look for, laid out as the hicolor theme's folders.
pilotdeck_theme_icons(pilotdeck_package_files OWNERS package FOLDER ${package_files}/icons)
file(CREATE_LINK ${program_folder}/pilotdeck ${package_files}/pilotdeck SYMBOLIC)

set(system EXCLUDE_FROM_ALL COMPONENT system)
install(FILES ${package_files}/pilotdeck DESTINATION /usr/bin ${system})
install(FILES ${package_sources}/pilotdeck.desktop DESTINATION /usr/share/applications ${system})
install(DIRECTORY ${package_files}/icons/ DESTINATION /usr/share/icons/hicolor ${system})
install(FILES ${package_files}/pilotdeck.1.gz DESTINATION /usr/share/man/man1 ${system})
install(FILES ${package_sources}/copyright ${package_files}/changelog.Debian.gz
  DESTINATION /usr/share/doc/pilotdeck ${system})
install(FILES ${package_sources}/lintian-overrides DESTINATION /usr/share/lintian/overrides RENAME pilotdeck
  ${system})

# A stripped install (cpack, cmake --install --strip) also drops what Debian's
# own packages drop: the tools' version notes in .comment and .note. Every
# file of the program folder is installed by now.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE installed LIST_DIRECTORIES false \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*\")
    foreach(file IN LISTS installed)
      if(IS_SYMLINK \${file})
        continue()
      endif()
      file(READ \${file} magic LIMIT 4 HEX)
      if(magic STREQUAL 7f454c46)
        execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note \${file}
          COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()")

set(CPACK_PACKAGE_NAME pilotdeck)
set(CPACK_PACKAGE_VENDOR "Pilotdeck")
set(CPACK_PACKAGE_CONTACT ${PILOTDECK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Workstation for commissioning and operating Kairon service robots")
set(CPACK_PACKAGE_DESCRIPTION "Pilotdeck discovers Kairon service robots on the network, connects to them,
shows and drives them live, edits their maps and map layers, and reads their
health, diagnosis and logs. Plug-ins add lidar, configuration, area and tool
editors.

The program and its plug-ins live in one folder, /opt/pilotdeck; each user's
settings, database and logs live in their own data folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${program_folder})
# The program folder, then the system's files beside it.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/;${PROJECT_BINARY_DIR};${PROJECT_NAME};system;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PILOTDECK_DEBIAN_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The Debian packages the program's libraries need, read from the libraries themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Chinese texts and the Language dialog's "中文（简体）" need a font with CJK glyphs;
# Qt's own dialogs and boxes speak the chosen language through Debian's Qt translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-droid-fallback, qttranslations5-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/sdk ${CMAKE_BINARY_DIR}/app)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageWithoutOpt.cmake)
include(CPack)
