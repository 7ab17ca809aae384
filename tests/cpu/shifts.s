| Shifts and rotates in register and memory form, one case per label; each
| case ends with the quit service, directly followed by the next label.
    .text
    .macro quit
    .word 0xA0ED
    .endm

asl_b_immediate:
    asl.b #1,%d0
    quit
lsl_b_immediate:
    lsl.b #1,%d0
    quit
asr_w_immediate:
    asr.w #1,%d0
    quit
rol_b_immediate:
    rol.b #1,%d0
    quit
ror_b_immediate:
    ror.b #1,%d0
    quit
ror_w_immediate:
    ror.w #1,%d0
    quit
rol_w_four:
    rol.w #4,%d0
    quit
lsl_l_eight:
    lsl.l #8,%d0
    quit
roxl_w_immediate:
    roxl.w #1,%d0
    quit
roxr_w_immediate:
    roxr.w #1,%d0
    quit
roxl_b_two:
    roxl.b #2,%d0
    quit
roxr_b_two:
    roxr.b #2,%d0
    quit
asr_l_size_3:
    .word 0xE8C0                    | size field 3 in 0xE8: ASR.L #4,D0
    quit
lsl_l_size_3:
    .word 0xEFC9                    | size field 3 in 0xEF: LSL.L #7,D1
    quit

asl_w_count:
    asl.w %d1,%d0
    quit
asr_l_count:
    asr.l %d1,%d0
    quit
lsl_l_count:
    lsl.l %d1,%d0
    quit
lsr_l_count:
    lsr.l %d1,%d0
    quit
ror_b_count:
    ror.b %d1,%d0
    quit
rol_l_count:
    rol.l %d1,%d0
    quit
roxl_l_count:
    roxl.l %d1,%d0
    quit
roxr_w_count:
    roxr.w %d1,%d0
    quit

asr_memory:
    asr.w (%a0)
    quit
asl_memory:
    asl.w (%a0)
    quit
lsr_memory:
    lsr.w (%a0)
    quit
lsl_memory:
    lsl.w (%a0)
    quit
roxr_memory:
    roxr.w (%a0)
    quit
roxl_memory:
    roxl.w (%a0)
    quit
ror_memory:
    ror.w (%a0)
    quit
rol_memory:
    rol.w (%a0)
    quit
asl_memory_displacement:
    asl.w 2(%a0)
    quit
lsl_memory_postincrement:
    lsl.w (%a0)+
    quit
lsl_memory_data_register:
    .word 0xE3C0                    | memory-form LSL with EA D0: no 68000 form
    quit

| Mode 7 with register field 5, 6 or 7 ends the run in every family.
abort_memory_shift:
    .word 0xE0FD                    | memory-form ASR of mode 7, register 5
    quit
end_of_cases:
