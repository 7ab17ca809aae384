# Arithmetic, logic, shift and bit instructions: assembled cases and the
# table-driven tests that run them.
vexal_test_program(arithmetic.s)
vexal_test_program(logic.s)
vexal_test_program(shifts.s)
vexal_test_program(bits.s)
target_sources(vexal_tests PRIVATE
  arithmetic_logic_case.cpp
  arithmetic_test.cpp
  logic_test.cpp
  shifts_test.cpp
  bits_test.cpp
)
