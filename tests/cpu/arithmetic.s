| Integer arithmetic and comparison, one case per label; each case ends with
| the quit service, directly followed by the next label.
    .text
    .macro quit
    .word 0xA0ED
    .endm

add_b_register:
    add.b %d1,%d0
    quit
add_w_register:
    add.w %d1,%d0
    quit
add_l_register:
    add.l %d1,%d0
    quit
add_w_to_memory:
    add.w %d0,(%a0)
    quit
add_l_to_memory:
    add.l %d1,(%a0)
    quit
add_l_from_displacement:
    add.l 4(%a0),%d2
    quit
addx_registers:
    addx.w %d1,%d2
    quit
addx_predecrement:
    addx.b -(%a1),-(%a0)
    quit
addi_b_register:
    addi.b #0x01,%d0
    quit
addi_l_displacement:
    addi.l #0x00010000,2(%a0)
    quit
addi_size_3:
    .word 0x06C1, 0x0000, 0x0001    | ADDI, size field 3, to D1: six bytes
    quit
addq_b_eight:
    addq.b #8,%d0
    quit
addq_w_address:
    addq.w #1,%a0
    quit
addq_b_address:
    .word 0x5208                    | ADDQ.B #1,A0: no 68000 form
    quit
addq_l_postincrement:
    addq.l #3,(%a0)+
    quit
adda_w_register:
    adda.w %d1,%a0
    quit
adda_l_register:
    adda.l %d1,%a0
    quit

sub_b_register:
    sub.b %d1,%d0
    quit
sub_w_register:
    sub.w %d1,%d0
    quit
sub_l_register:
    sub.l %d1,%d0
    quit
sub_w_to_memory:
    sub.w %d0,(%a0)
    quit
sub_w_from_absolute:
    sub.w 0x3:w,%d0
    quit
subx_registers:
    subx.b %d1,%d2
    quit
subi_w_register:
    subi.w #1,%d0
    quit
subi_size_3:
    .word 0x04C0, 0x0000, 0x0000    | SUBI, size field 3, from D0: six bytes
    quit
subq_w_register:
    subq.w #1,%d0
    quit
subq_w_address:
    subq.w #1,%a0
    quit
subq_b_predecrement:
    subq.b #8,-(%a0)
    quit
suba_w_register:
    suba.w %d1,%a0
    quit
suba_l_register:
    suba.l %d1,%a0
    quit

cmp_b_register:
    cmp.b %d1,%d0
    quit
cmp_w_register:
    cmp.w %d1,%d0
    quit
cmp_l_postincrement:
    cmp.l (%a0)+,%d0
    quit
cmpa_w_register:
    cmpa.w %d1,%a0
    quit
cmpa_l_register:
    cmpa.l %d1,%a0
    quit
cmpi_b_displacement:
    cmpi.b #5,4(%a0)
    quit
cmpi_l_register:
    cmpi.l #0x00010000,%d0
    quit
cmpi_size_3:
    .word 0x0CF8, 0x0000, 0x0000    | CMPI, size field 3, with an absolute word
    .word 0x3000                    | the destination's address, and the immediate's last word
    quit

neg_b_register:
    neg.b %d0
    quit
neg_l_register:
    neg.l %d0
    quit
neg_w_displacement:
    neg.w 2(%a0)
    quit

| Mode 7 with register field 5, 6 or 7 ends the run in every family.
abort_add:
    .word 0xD07D                    | ADD.W from mode 7, register 5
    quit
abort_adda:
    .word 0xD0FE                    | ADDA.W from mode 7, register 6
    quit
abort_cmpi:
    .word 0x0C3F, 0x0001            | CMPI.B #1 to mode 7, register 7
    quit
end_of_cases:
