| Single-bit instructions in static and dynamic form, one case per label;
| each case ends with the quit service, directly followed by the next label.
    .text
    .macro quit
    .word 0xA0ED
    .endm

btst_static_register:
    btst #3,%d0
    quit
bset_static_register:
    bset #33,%d0
    quit
bchg_static_register:
    bchg #31,%d0
    quit
bclr_static_register:
    bclr #15,%d0
    quit
bset_static_memory:
    bset #9,(%a0)
    quit
bset_static_displacement:
    bset #2,4(%a0)
    quit
bchg_static_memory:
    bchg #5,(%a0)
    quit
bchg_static_twice:
    bchg #5,(%a0)
    bchg #5,(%a0)
    quit

btst_dynamic_register:
    btst %d1,%d0
    quit
bclr_dynamic_register:
    bclr %d1,%d0
    quit
bset_dynamic_memory:
    bset %d1,(%a0)
    quit
bchg_dynamic_predecrement:
    bchg %d1,-(%a0)
    quit
btst_dynamic_immediate:
    btst %d1,#0x0F
    quit
bset_dynamic_d7:
    .word 0x0EC0                    | first byte 0x0E: BSET D7,D0
    quit

| MOVEP runs as a bit instruction on the address register's low byte; its
| displacement word 0x5288 then runs as ADDQ.L #1,A0, which keeps the CCR.
movep_w_to_register:
    movep.w 0x5288(%a1),%d0
    quit
movep_l_to_register:
    movep.l 0x5288(%a1),%d0
    quit
movep_w_to_memory:
    movep.w %d0,0x5288(%a1)
    quit
movep_l_to_memory:
    movep.l %d0,0x5288(%a1)
    quit

| Mode 7 with register field 5, 6 or 7 ends the run in every family.
abort_static_bit:
    .word 0x083E, 0x0001            | BTST #1 of mode 7, register 6
    quit
abort_dynamic_bit:
    .word 0x01FF                    | BSET D0 to mode 7, register 7
    quit
end_of_cases:
