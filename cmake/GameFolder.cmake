# vexal_game_folder(DIR PROGRAM source.s MESSAGES messages.txt
#                   [PICTURES manifest.txt IMAGES image.png ...] [INDEX index.s]
#                   FILES_VAR variable)
#
# Makes the game folder DIR: VEXAL1 assembled from the program, VEXAL2 and
# VEXAL3 compiled from the messages, and the pictures: DISK1.PIX, DISK2.PIX
# and vexal4 made from the manifest and its images, or, for a game without
# pictures, vexal4 alone assembled from an index program. The files made
# are listed in FILES_VAR, for a target to depend on.
#
# In the tree it uses the target vexal-make; installed (find_package(Vexal),
# VexalConfig.cmake) the installed one, Vexal::vexal-make.
if(NOT DEFINED VEXAL_MAKE_TARGET)
  set(VEXAL_MAKE_TARGET vexal-make)
endif()
function(vexal_game_folder dir)
  cmake_parse_arguments(GAME "" "PROGRAM;MESSAGES;PICTURES;INDEX;FILES_VAR" "IMAGES" ${ARGN})
  if(NOT VEXAL_HAVE_M68K_TOOLS)
    message(FATAL_ERROR "vexal_game_folder needs GNU as for m68k (Debian: binutils-m68k-linux-gnu)")
  endif()
  vexal_assemble_m68k(${GAME_PROGRAM} ${dir}/program)
  add_custom_command(
    OUTPUT ${dir}/VEXAL1 ${dir}/VEXAL2 ${dir}/VEXAL3
    COMMAND ${CMAKE_COMMAND} -E copy ${dir}/program.bin ${dir}/VEXAL1
    COMMAND $<TARGET_FILE:${VEXAL_MAKE_TARGET}> messages ${GAME_MESSAGES} -o ${dir}
    DEPENDS ${dir}/program.bin ${GAME_MESSAGES} ${VEXAL_MAKE_TARGET}
    VERBATIM)
  set(files ${dir}/VEXAL1 ${dir}/VEXAL2 ${dir}/VEXAL3 ${dir}/vexal4)
  if(GAME_PICTURES)
    add_custom_command(
      OUTPUT ${dir}/DISK1.PIX ${dir}/DISK2.PIX ${dir}/vexal4
      COMMAND $<TARGET_FILE:${VEXAL_MAKE_TARGET}> pictures ${GAME_PICTURES} -o ${dir}
      DEPENDS ${GAME_PICTURES} ${GAME_IMAGES} ${VEXAL_MAKE_TARGET}
      VERBATIM)
    list(APPEND files ${dir}/DISK1.PIX ${dir}/DISK2.PIX)
  else()
    vexal_assemble_m68k(${GAME_INDEX} ${dir}/index)
    add_custom_command(
      OUTPUT ${dir}/vexal4
      COMMAND ${CMAKE_COMMAND} -E copy ${dir}/index.bin ${dir}/vexal4
      DEPENDS ${dir}/index.bin
      VERBATIM)
  endif()
  set(${GAME_FILES_VAR} ${files} PARENT_SCOPE)
endfunction()
