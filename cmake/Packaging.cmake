# Installation and packages.
#
# Linux: `cmake --install` puts the program in <prefix>/bin, its start helper for Wine in
# <prefix>/lib/quorvel (where the program looks when it is not beside it), the desktop entry and
# the icon in the desktop's places under <prefix>/share; CPack makes a .deb of that, whose library
# dependencies dpkg-shlibdeps finds and which recommends wine, through which the game is started.
# Windows: the folder holds quorvel.exe alone (its rule is in src/win32ui), zipped by CPack.

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurations and start of Dungeon Siege under Wine")
set(CPACK_STRIP_FILES ON)

if(QUORVEL_BUILD_WIN32UI)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME quorvel-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  include(CPack)
  return()
endif()
if(NOT QUORVEL_BUILD_QT OR WIN32)
  return()
endif()

include(GNUInstallDirs)

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(quorvel_winstart GLOBAL PROPERTY quorvel_winstart)
if(quorvel_winstart)
  # Beside the program in the build; installed, one folder over, as the program expects it.
  install(PROGRAMS ${quorvel_winstart} DESTINATION lib/quorvel)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quorvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon in the theme's sizes, drawn by the program's own drawing at build time.
find_package(Qt6 QUIET COMPONENTS Svg)
add_executable(quorvel_icon ${PROJECT_SOURCE_DIR}/packaging/ExportIcon.cpp)
target_link_libraries(quorvel_icon PRIVATE qtfront)
set(quorvel_icon_theme ${CMAKE_BINARY_DIR}/icons/hicolor)
set(quorvel_icon_sizes 16 22 24 32 48 64 128 256)
set(quorvel_icon_files)
foreach(size ${quorvel_icon_sizes})
  list(APPEND quorvel_icon_files ${quorvel_icon_theme}/${size}x${size}/apps/quorvel.png)
endforeach()
if(TARGET Qt6::Svg)
  target_link_libraries(quorvel_icon PRIVATE Qt6::Svg)
  target_compile_definitions(quorvel_icon PRIVATE QUORVEL_WITH_SVG)
  list(APPEND quorvel_icon_files ${quorvel_icon_theme}/scalable/apps/quorvel.svg)
else()
  message(STATUS "Qt 6 SVG module not found (qt6-svg-dev): the icon is installed without its scalable drawing")
endif()
add_custom_command(
  OUTPUT ${quorvel_icon_files}
  COMMAND quorvel_icon ${quorvel_icon_theme} ${quorvel_icon_sizes}
  DEPENDS quorvel_icon
  COMMENT "Drawing the program's icon"
  VERBATIM)
add_custom_target(quorvel_icons ALL DEPENDS ${quorvel_icon_files})
foreach(file ${quorvel_icon_files})
  file(RELATIVE_PATH place ${quorvel_icon_theme} ${file})
  get_filename_component(folder ${place} DIRECTORY)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${folder})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(QUORVEL_PACKAGE_CONTACT "Quorvel developers" CACHE STRING "The .deb's Maintainer field")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quorvel keeps named configurations of the game Dungeon Siege and its expansion:\n\
which resource and map packages are active, which folders and start-up options the\n\
game uses. It switches the package files on disk and starts the game, or the\n\
programs of its tool kit, through Wine with the chosen configuration.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine, xdg-utils")
include(CPack)

if(QUORVEL_BUILD_TESTS)
  # Installs into a temporary folder and builds the .deb there: what lands where, the desktop entry,
  # the icon, the package's fields.
  if(quorvel_winstart)
    set(quorvel_helper_installed with-helper)
  else()
    set(quorvel_helper_installed without-helper)
  endif()
  add_test(NAME packaging COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/check-install ${CMAKE_BINARY_DIR}
                                  ${PROJECT_VERSION} ${quorvel_helper_installed})
  set_tests_properties(packaging PROPERTIES LABELS packaging TIMEOUT 300)
endif()
