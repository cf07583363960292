# The program folder as users get it (cmake --install <build> --prefix <folder>)
# and its Debian package of the same folder under /opt/pilotdeck (cpack -G DEB).
# The third plug-in folder ships empty; the data folder's plugins/ is the user's.
install(DIRECTORY DESTINATION spec_plugins)

set(CPACK_PACKAGE_NAME pilotdeck)
set(CPACK_PACKAGE_VENDOR "Pilotdeck")
set(CPACK_PACKAGE_CONTACT "Pilotdeck developers <pilotdeck@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Workstation for commissioning and operating Kairon service robots")
set(CPACK_PACKAGING_INSTALL_PREFIX /opt/pilotdeck)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The Debian packages the program's libraries need, read from the libraries themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/sdk ${CMAKE_BINARY_DIR}/app)
include(CPack)
