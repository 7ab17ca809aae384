# What `cmake --install` puts where: the three programs, the demo game, the
# manual pages, the authors' guide, the desktop entry and its icon, and the
# CMake package that gives games outside the tree vexal_game_folder()
# (find_package(Vexal)).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS vexal vexal-make vexal-vm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The player finds the demo from its own place (installed_game.h): the
# demo's folder relative to the installed player.
set(VEXAL_INSTALL_GAMES_DIR ${CMAKE_INSTALL_DATADIR}/vexal/games)
file(RELATIVE_PATH installed_demo ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vexal/games/demo)
target_compile_definitions(vexal PRIVATE VEXAL_INSTALLED_DEMO="${installed_demo}")
if(VEXAL_HAVE_M68K_TOOLS)
  set(demo ${CMAKE_BINARY_DIR}/games/demo)
  install(FILES ${demo}/VEXAL1 ${demo}/VEXAL2 ${demo}/VEXAL3 ${demo}/vexal4 ${demo}/DISK1.PIX ${demo}/DISK2.PIX
                ${PROJECT_SOURCE_DIR}/games/demo/walkthrough.keys
          DESTINATION ${VEXAL_INSTALL_GAMES_DIR}/demo)
endif()

install(FILES man/vexal.1 man/vexal-make.1 man/vexal-vm.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# An author of an installed Vexal has the guide, the runtime's reference and
# the README that they link to, side by side as in the tree.
install(FILES docs/authoring.md docs/game_runtime.md README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES data/vexal.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/vexal.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/vexal.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

# For programs assembled outside the tree: vexal.inc as the build writes it,
# and the game runtime with its macros, in one folder.
set(VEXAL_INSTALL_INCLUDE_DIR ${CMAKE_INSTALL_DATADIR}/vexal/include)
file(GLOB runtime_includes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/games/include/*.inc)
install(FILES ${VEXAL_SERVICE_INCLUDE} ${runtime_includes} DESTINATION ${VEXAL_INSTALL_INCLUDE_DIR})

set(VEXAL_INSTALL_MAKE ${CMAKE_INSTALL_BINDIR}/vexal-make)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vexal)
configure_package_config_file(cmake/VexalConfig.cmake.in ${CMAKE_BINARY_DIR}/VexalConfig.cmake
  INSTALL_DESTINATION ${package_dir}
  PATH_VARS VEXAL_INSTALL_MAKE VEXAL_INSTALL_INCLUDE_DIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VexalConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VexalConfig.cmake ${CMAKE_BINARY_DIR}/VexalConfigVersion.cmake
              cmake/M68kProgram.cmake cmake/GameFolder.cmake
        DESTINATION ${package_dir})
