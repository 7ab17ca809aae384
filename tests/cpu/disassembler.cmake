vexal_test_program(disassembler.s)
target_sources(vexal_tests PRIVATE disassembler_test.cpp)

# objdump's listing of the same image, for the encodings that must read as a
# 68000 listing reads them.
find_program(M68K_OBJDUMP m68k-linux-gnu-objdump REQUIRED)
set(disassembler_listing ${VEXAL_TEST_PROGRAM_DIR}/disassembler.objdump)
add_custom_command(
  OUTPUT ${disassembler_listing}
  COMMAND ${M68K_OBJDUMP} -z -b binary -m m68k:68000 --adjust-vma=0x40 -D
          ${VEXAL_TEST_PROGRAM_DIR}/disassembler.bin > ${disassembler_listing}
  DEPENDS ${VEXAL_TEST_PROGRAM_DIR}/disassembler.bin
  COMMENT "Listing test program disassembler.s with objdump"
  VERBATIM)
add_custom_target(test_listing_disassembler DEPENDS ${disassembler_listing})
add_dependencies(vexal_tests test_listing_disassembler)
