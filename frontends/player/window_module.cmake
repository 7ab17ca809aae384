# The window module's place: the same path relative to the player in the
# build tree as where both are installed (by default
# <prefix>/lib/vexal/vexal-window.so beside <prefix>/bin/vexal), so that
# the player finds it in both without a search.
include(GNUInstallDirs)
file(RELATIVE_PATH vexal_window_dir ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/vexal)
set_target_properties(vexal_window PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${vexal_window_dir})
target_sources(vexal PRIVATE window_loader.cpp)
target_link_libraries(vexal PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(vexal PRIVATE VEXAL_HAVE_WINDOW=1
                                         VEXAL_WINDOW_MODULE="${vexal_window_dir}/$<TARGET_FILE_NAME:vexal_window>")
# Building the player builds its window.
add_dependencies(vexal vexal_window)
install(TARGETS vexal_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/vexal)
