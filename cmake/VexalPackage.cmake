# A Debian package of what `cmake --install` puts in place, for players who
# install with apt: `cmake --build build --target package` writes
# build/vexal_<version>_<arch>.deb, whose files go under /usr. Everything
# installed finds the rest from its own place (the window module, the demo,
# the CMake package), so the same install rules serve any prefix.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player and authoring tools for illustrated text adventures")
set(CPACK_PACKAGE_DESCRIPTION
    "Vexal plays illustrated text adventures whose logic is a program for a
virtual 68000, in a window, in a terminal or through a JSON pipe, with
undo, scrollback and resume. It comes with a demo game, Gannet Rock, and
with vexal-make and vexal-vm, the tools to write such games.")
set(CPACK_PACKAGE_CONTACT "The Vexal developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the programs and the window module link, as dpkg-shlibdeps
# finds them; the authors' tools assemble with GNU as for m68k, which is
# suggested rather than required because a player does not need it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "binutils-m68k-linux-gnu")
include(CPack)
