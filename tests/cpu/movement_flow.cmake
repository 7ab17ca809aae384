# Data movement, program flow and the extension opcodes: assembled cases and
# the table-driven tests that run them.
foreach(program movement flow extension)
  vexal_test_program(${program}.s)
endforeach()
target_sources(vexal_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/instruction_case.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movement_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flow_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/extension_test.cpp
)
