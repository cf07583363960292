# Every outside library, found once for the whole tree.
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS system thread filesystem chrono date_time locale)
# Boost as the SDK, and everything built over it, compiles it.
add_library(pilotdeck_boost INTERFACE)
target_link_libraries(pilotdeck_boost INTERFACE Boost::headers)
target_compile_definitions(pilotdeck_boost INTERFACE BOOST_ASIO_NO_DEPRECATED BOOST_BIND_GLOBAL_PLACEHOLDERS)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
# Header-only; reads large replies into JsonCpp values.
pkg_check_modules(RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)
find_package(Eigen3 REQUIRED NO_MODULE)
# USB lidars.
pkg_check_modules(LIBUSB REQUIRED IMPORTED_TARGET libusb-1.0)
# DNS-SD through the daemon's compatibility library.
find_library(DNS_SD_LIBRARY dns_sd REQUIRED)
find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Concurrent Network Xml)
# The frame grabber's scan scene item.
find_package(Qt5 5.15 REQUIRED COMPONENTS Quick)
# The 3D engine of the scene view; Debian ships it without a CMake or pkg-config file.
find_path(IRRLICHT_INCLUDE_DIR irrlicht.h PATH_SUFFIXES irrlicht REQUIRED)
find_library(IRRLICHT_LIBRARY Irrlicht REQUIRED)
add_library(Irrlicht::Irrlicht UNKNOWN IMPORTED)
set_target_properties(Irrlicht::Irrlicht PROPERTIES
  IMPORTED_LOCATION ${IRRLICHT_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${IRRLICHT_INCLUDE_DIR})
if(PILOTDECK_TESTS)
  find_package(Qt5 5.15 REQUIRED COMPONENTS Test)
  # Qt's test-data lookup (QFINDTESTDATA, QTEST_MAIN), which no test uses, puts
  # the build folder's absolute path into every compile that links Qt Test, so
  # the compile cache could not serve a checkout in another folder.
  get_target_property(qt_test_definitions Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
  if(qt_test_definitions)
    list(FILTER qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
    set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${qt_test_definitions}")
  endif()
  # Frame tests read the 3D view's back buffer.
  find_package(OpenGL REQUIRED)
endif()
if(PILOTDECK_TESTS)
  find_package(GTest REQUIRED)
  # The zip writer deflates large runs of zeros (zip bombs) without holding them.
  find_package(ZLIB REQUIRED)
endif()
if(PILOTDECK_BENCH)
  find_package(benchmark REQUIRED)
  find_package(spdlog REQUIRED)
endif()
