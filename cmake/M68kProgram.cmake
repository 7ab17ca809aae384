# Programs for the virtual processor are written for GNU as for m68k (Debian's
# binutils-m68k-linux-gnu), linked to load at 0x40 and flattened to the image
# the system loads, with the symbol table beside it.
#
# The host services' include vexal.inc is not a source: vexal-make include
# writes it from the system's table of services into
# VEXAL_GENERATED_INCLUDE_DIR (target vexal_service_include), and every
# program is assembled with that directory and the game runtime's
# (VEXAL_RUNTIME_INCLUDE_DIR, games/include) on its path. The installed
# package (VexalConfig.cmake) sets both to its own folder beforehand.
if(NOT DEFINED VEXAL_GENERATED_INCLUDE_DIR)
  set(VEXAL_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/games/include)
  set(VEXAL_RUNTIME_INCLUDE_DIR ${PROJECT_SOURCE_DIR}/games/include)
  set(VEXAL_SERVICE_INCLUDE_TARGET vexal_service_include)
endif()
set(VEXAL_SERVICE_INCLUDE ${VEXAL_GENERATED_INCLUDE_DIR}/vexal.inc)
find_program(M68K_AS m68k-linux-gnu-as)
find_program(M68K_LD m68k-linux-gnu-ld)
find_program(M68K_OBJCOPY m68k-linux-gnu-objcopy)
find_program(M68K_NM m68k-linux-gnu-nm)
if(M68K_AS AND M68K_LD AND M68K_OBJCOPY AND M68K_NM)
  set(VEXAL_HAVE_M68K_TOOLS TRUE)
else()
  set(VEXAL_HAVE_M68K_TOOLS FALSE)
endif()

# vexal_assemble_m68k(SOURCE OUT): makes OUT.bin and OUT.sym from SOURCE.
function(vexal_assemble_m68k source out)
  get_filename_component(source_dir ${source} DIRECTORY)
  get_filename_component(out_dir ${out} DIRECTORY)
  file(GLOB includes CONFIGURE_DEPENDS ${source_dir}/*.inc ${VEXAL_RUNTIME_INCLUDE_DIR}/*.inc)
  # Ninja makes the folders of a command's outputs, Make does not: the
  # assembler would find no folder for its object file.
  add_custom_command(
    OUTPUT ${out}.bin ${out}.sym
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${M68K_AS} -m68000 -I ${VEXAL_GENERATED_INCLUDE_DIR} -I ${VEXAL_RUNTIME_INCLUDE_DIR} -I ${source_dir}
            -o ${out}.o ${source}
    COMMAND ${M68K_LD} -Ttext=0x40 -e 0x40 -o ${out}.elf ${out}.o
    COMMAND ${M68K_OBJCOPY} -O binary ${out}.elf ${out}.bin
    COMMAND ${M68K_NM} ${out}.elf > ${out}.sym
    DEPENDS ${source} ${includes} ${VEXAL_SERVICE_INCLUDE} ${VEXAL_SERVICE_INCLUDE_TARGET}
    COMMENT "Assembling ${source}"
    VERBATIM)
endfunction()
