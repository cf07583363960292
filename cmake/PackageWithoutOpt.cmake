# Run by cpack after it made the Debian package: takes the entry for /opt itself
# out of the package's files. CPack lists every folder above a file, but /opt is
# the system's, and a package that lists it makes dpkg try to remove it with the
# package ("directory '/opt' not empty so not removed"). Every other entry stays
# as cpack made it, in its order, owned by root.
find_program(PILOTDECK_AR ar REQUIRED)
find_program(PILOTDECK_TAR tar REQUIRED)
find_program(PILOTDECK_GZIP gzip REQUIRED)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${parts} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  # Other generators' archives have no system to share /opt with.
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(parts ${package}.parts)
  file(REMOVE_RECURSE ${parts})
  file(MAKE_DIRECTORY ${parts}/root)
  run(${PILOTDECK_AR} x ${package})
  run(${PILOTDECK_TAR} --extract --preserve-permissions --file=data.tar.gz --directory=root)
  run(${PILOTDECK_TAR} --list --file=data.tar.gz OUTPUT_FILE entries)
  file(STRINGS ${parts}/entries entries)
  list(REMOVE_ITEM entries ./opt/)
  list(JOIN entries "\n" kept)
  file(WRITE ${parts}/kept "${kept}\n")
  file(REMOVE ${parts}/data.tar.gz ${package})
  run(${PILOTDECK_TAR} --create --no-recursion --owner=root:0 --group=root:0 --file=data.tar
    --directory=root --files-from=kept)
  run(${PILOTDECK_GZIP} -9n data.tar)
  # The members in the order dpkg requires.
  run(${PILOTDECK_AR} rcD ${package} debian-binary control.tar.gz data.tar.gz)
  file(REMOVE_RECURSE ${parts})
endforeach()
