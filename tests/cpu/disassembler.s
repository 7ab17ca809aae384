| Encodings for the disassembler. Between `ordinary` and `ordinary_end` the
| processor decodes every instruction as the 68000 does and the text must be
| objdump's; the labelled cases after it are the processor's own readings.
    .text
ordinary:
| Every addressing mode, as source and as destination.
    move.l %d0,%d7
    move.l %a0,%d1
    move.w %a6,%d2
    move.l %a7,%d3
    move.b (%a0),%d0
    move.w (%a7)+,%d0
    move.l -(%a6),%d0
    move.b 5(%a1),%d0
    move.w -32768(%a2),%d0
    move.l 32767(%a3),%d0
    move.b 0x10(%a0,%d1.w),%d0
    move.w 0x7f(%a4,%a7.l),%d0
    move.l 0(%a5,%a6.w),%d0
    move.w 0x1234.w,%d0
    move.w 0x7ffe.w,%d0
    move.l 0x1234.l,%d0
    move.w 0x12345678,%d0
    move.w 0x00012345,%d0
    move.w ordinary(%pc),%d0
    move.w ordinary_end(%pc),%d0
    move.b ordinary(%pc,%d1.w),%d0
    move.l ordinary+0x60(%pc,%a2.l),%d0
    move.b #0x5a,%d0
    move.b #0xff,%d0
    move.w #0x8000,%d0
    move.w #0x7fff,%d0
    move.l #0x12345678,%d0
    move.l #0x80000000,%d0
    move.l #-2,%d0
    move.b %d0,(%a1)
    move.w %d0,(%a1)+
    move.l %d0,-(%a7)
    move.b %d0,-(%a7)
    move.w %d0,12(%a1)
    move.l %d0,0x20(%a1,%d2.l)
    move.b %d0,0x4000.w
    move.w %d0,0x00008000
    move.l 4(%a0),-8(%a1)
    move.w 0x10(%a0,%d0.w),0x1234.l
    move.l #0x11223344,0x55667788
    move.b (%a0)+,(%a1)+
| MOVEA, MOVEQ, MOVE to CCR, LEA, PEA.
    movea.w %d0,%a1
    movea.l %a1,%a7
    movea.w #-1,%a0
    movea.l #0x10000,%a6
    movea.l (%a7)+,%a5
    moveq #0,%d0
    moveq #-1,%d3
    moveq #127,%d7
    moveq #-128,%d4
    move.w %d0,%ccr
    move.w #0x1f,%ccr
    move.w (%a0),%ccr
    lea (%a0),%a1
    lea 4(%a7),%a6
    lea 2(%a0,%d0.w),%a2
    lea 0x1234.w,%a3
    lea 0x12345678,%a4
    lea ordinary(%pc),%a5
    lea .(%pc,%d3.l),%a7
    pea (%a0)
    pea 8(%a7)
    pea 0x1234.w
    pea ordinary(%pc)
| CLR, NEG, NOT, SWAP, EXT.
    clr.b %d0
    clr.w (%a0)+
    clr.l -(%a7)
    clr.b 0x1234.w
    neg.b %d1
    neg.w 2(%a0)
    neg.l (%a1)
    not.b %d2
    not.w (%a0,%d1.w)
    not.l 0x1234.l
    swap %d0
    swap %d7
    ext.w %d0
    ext.l %d5
| MOVEM in its two 68000 forms.
    movem.l %d0-%d7/%a0-%a6,-(%a7)
    movem.l (%a7)+,%d0-%d7/%a0-%a6
    movem.l %d0-%d7/%a0-%a7,-(%a7)
    movem.l (%a7)+,%d0/%a7
    movem.w %d0/%d2/%a1,-(%a0)
    movem.w (%a3)+,%d1-%d2/%d4/%d6-%a1/%a3
    movem.l %d3,-(%a2)
    movem.l (%a0)+,%a6
| JSR, JMP, RTS, NOP.
    jsr (%a0)
    jsr 4(%a1)
    jsr 2(%a0,%d0.w)
    jsr 0x1234.w
    jsr 0x00012345
    jsr ordinary(%pc)
    jmp .+0x20(%pc,%d0.w)
    jmp (%a7)
    jmp 0x4000.w
    rts
    nop
| ADDQ, SUBQ, Scc, DBcc.
    addq.b #1,%d0
    addq.w #8,%d1
    addq.l #3,(%a0)
    addq.w #1,%a0
    addq.l #8,%a7
    subq.b #2,-(%a7)
    subq.w #7,4(%a0)
    subq.l #8,%d0
    subq.l #1,%a3
    st %d0
    sf (%a0)
    shi 4(%a0)
    sls (%a1)+
    scc -(%a1)
    scs %d7
    sne 0x1234.w
    seq 0x12345678
    svc %d0
    svs %d0
    spl %d0
    smi %d0
    sge %d0
    slt %d0
    sgt %d0
    sle %d0
    dbt %d0,ordinary
    dbf %d1,ordinary_end
    dbhi %d2,.
    dbls %d3,.
    dbcc %d4,.
    dbcs %d5,.
    dbne %d6,.
    dbeq %d7,.
    dbvc %d0,.
    dbvs %d0,.
    dbpl %d0,.
    dbmi %d0,.
    dbge %d0,.
    dblt %d0,.
    dbgt %d0,.
    dble %d0,.
| Branches, short and word, backwards and forwards.
    bra.s .+4
    bra.s .-8
    bra.w ordinary
    bra.w ordinary_end
    bsr.s .+0x20
    bsr.w ordinary
    bhi.s .+4
    bls.s .+6
    bcc.s .+8
    bcs.s .-2
    bne.s .+0x80
    beq.s .-0x7e
    bvc.s .+4
    bvs.s .+4
    bpl.s .+4
    bmi.s .+4
    bge.s .+4
    blt.s .+4
    bgt.s .+4
    ble.s .+4
    bhi.w .+0x100
    beq.w ordinary
    ble.w ordinary_end
| Immediate forms, to CCR and to every destination.
    ori.b #0x10,%ccr
    andi.b #0xef,%ccr
    eori.b #4,%ccr
    ori.b #0xff,%d0
    ori.w #0x1234,(%a0)
    ori.l #-1,-(%a7)
    andi.b #0x0f,%d1
    andi.w #0xff00,4(%a0)
    andi.l #0xffff0000,(%a1)+
    eori.b #0x80,0x1234.w
    eori.w #1,%d2
    eori.l #0x55aa55aa,0x12345678
    subi.b #1,%d0
    subi.w #0x8000,(%a0)
    subi.l #1,%d0
    addi.b #0x7f,%d0
    addi.w #2,2(%a0,%d0.w)
    addi.l #0x10000,%d7
    cmpi.b #-1,%d0
    cmpi.w #0x1234,4(%a0)
    cmpi.l #0x7fffffff,(%a7)+
| Bit instructions, static and dynamic.
    btst #3,%d0
    btst #7,(%a0)+
    btst #31,%d1
    bchg #9,2(%a0)
    bclr #0,0x1234.w
    bset #31,%d0
    bset #7,0x12(%a0,%d1.l)
    btst %d0,%d1
    btst %d0,#0x12
    btst %d7,ordinary(%pc)
    bchg %d1,(%a0)
    bclr %d2,%d3
    bset %d1,-(%a7)
| OR, AND, EOR, CMP, ADD, SUB and their address forms.
    or.b %d0,%d1
    or.w (%a0),%d1
    or.l #0x12345678,%d2
    or.b %d1,(%a0)
    or.w %d2,-(%a1)
    or.l %d3,8(%a2)
    and.b #0x0f,%d0
    and.w 0x1234.w,%d1
    and.l %d1,%d2
    and.w %d1,(%a0)+
    and.l %d1,0x12345678
    eor.b %d0,%d1
    eor.w %d1,(%a0)
    eor.l %d7,-(%a7)
    cmp.b %d0,%d1
    cmp.w (%a0)+,%d1
    cmp.l #0x12345678,%d3
    cmpa.w %d0,%a1
    cmpa.l %a0,%a1
    cmpa.l #0x1000,%a7
    add.b %d0,%d1
    add.w %a0,%d0
    add.l 4(%a7),%d2
    add.b %d1,(%a0)
    add.w %d1,-(%a7)
    add.l %d7,0x1234.w
    adda.w %d0,%a0
    adda.w #-1,%a0
    adda.l #0x10000,%a7
    sub.b %d0,%d1
    sub.w #0x100,%d2
    sub.l (%a0)+,%d3
    sub.w %d1,(%a0)
    sub.l %d2,0x10(%a0,%d3.w)
    suba.w %d0,%a1
    suba.l %a0,%a1
    suba.l #8,%a7
| EXG.
    exg %d0,%d1
    exg %d7,%d3
    exg %a0,%a1
    exg %a7,%a6
    exg %d1,%a0
    exg %d7,%a7
| Shifts and rotates in register and memory form.
    asl.b #1,%d0
    asl.w #8,%d1
    asl.l %d2,%d3
    asr.b %d1,%d0
    asr.w #4,%d7
    asr.l #1,%d0
    lsl.b #8,%d3
    lsl.w %d0,%d1
    lsl.l #2,%d4
    lsr.b #1,%d0
    lsr.w %d0,%d1
    lsr.l #8,%d5
    rol.b #1,%d0
    rol.w %d6,%d7
    rol.l #3,%d0
    ror.b #7,%d1
    ror.w #1,%d0
    ror.l %d2,%d2
    asl.w (%a0)
    asr.w 4(%a1)
    lsl.w (%a0)+
    lsr.w -(%a0)
    rol.w 0x1234.w
    ror.w 0x12345678
ordinary_end:

| The processor's own readings, one labelled case each.
line_4a_tst:
    tst.b %d0
line_4a_tas:
    tas (%a0)
line_4a_illegal:
    illegal
line_4a_tst_with_displacement:
    tst.w 4(%a0)
line_4e_stop:
    stop #0x2700
line_4e_rte:
    rte
line_4e_rtr:
    rtr
line_4e_trapv:
    trapv
line_4e_reset:
    reset
line_4e_trap_1:
    trap #1
line_4e_trap_5:
    trap #5
line_4e_link:
    link %a6,#-8
line_4e_unlk:
    unlk %a4
line_4e_move_usp:
    move.l %a0,%usp
rts_a2:
    .word 0xA2FF
rts_a3:
    .word 0xA300
bsr_a4_short:
    .word 0xA410
bsr_a5_word:
    .word 0xA500, 0x0100
bsr_a4_backwards:
    .word 0xA4FE
tst_a6_byte:
    .word 0xA600
tst_a7_word_displacement:
    .word 0xA768, 0x0004
tst_a6_long_immediate:
    .word 0xA6BC, 0x1234, 0x5678
tst_a6_six_bytes:
    .word 0xA6D0
movem_a8_long:
    .word 0xA8E7, 0xFFFE
movem_a9_word_any_mode:
    .word 0xA981, 0x8001         | EA mode 0, which first byte 0x48 reads as EXT
movem_aa_long:
    .word 0xAADF, 0x7FFF
movem_ab_word_data_register_base:
    .word 0xAB03, 0x0003
service_quit_a0:
    .word 0xA0ED
service_quit_af:
    .word 0xAFED
service_print_message:
    .word 0xACF8
service_match_words:
    .word 0xA1FF
service_next_input_char:
    .word 0xA000
service_none_01:
    .word 0xA001
service_none_ec:
    .word 0xAEEC
line_f_low:
    .word 0xF000
line_f_high:
    .word 0xFFFF
divu_register:
    divu.w %d1,%d0
divu_immediate:
    divu.w #10,%d0
    .word 0x0000, 0x0001        | the rest of its six-byte immediate
divs_memory:
    divs.w (%a0),%d1
mulu_indexed:
    mulu.w 2(%a0,%d1.w),%d7
muls_memory:
    muls.w (%a0)+,%d2
muls_data_register:
    muls.w %d1,%d0
muls_address_register:
    .word 0xC3C8                | muls.w %a0,%d1, which the 68000 does not have
abcd_registers:
    abcd %d1,%d0
abcd_predecrement:
    abcd -(%a1),-(%a0)
sbcd_registers:
    sbcd %d1,%d0
sbcd_predecrement:
    sbcd -(%a1),-(%a0)
addx_registers:
    addx.w %d1,%d0
addx_predecrement:
    addx.l -(%a1),-(%a0)
subx_registers:
    subx.b %d2,%d3
cmpm_bytes:
    cmpm.b (%a0)+,(%a1)+
cmpm_longs:
    cmpm.l (%a2)+,(%a3)+
negx_register:
    negx.w %d0
negx_memory:
    negx.l 4(%a1)
chk_register:
    chk.w %d1,%d2
chk_immediate:
    chk.w #100,%d3
    .word 0x0000                | the rest of its long immediate
move_from_sr:
    move.w %sr,%d0
move_to_sr:
    move.w #0x2700,%sr
    .word 0x0000, 0x0000        | the rest of its six-byte immediate
ori_to_sr:
    ori.w #0x0700,%sr
    .word 0x0005                | its immediate destination
andi_to_sr:
    andi.w #0xf8ff,%sr
    .word 0xFFFF                | its immediate destination
subi_immediate_destination:
    .word 0x043C, 0x0001, 0x00FF  | subi.b #1 into the next word
movep_word_to_register:
    movep.w 4(%a0),%d0
movep_long_to_memory:
    movep.l %d1,8(%a2)
moves_line_0e:
    .word 0x0E50                | the 68010's MOVES, read as a dynamic bit
nbcd_register:
    nbcd %d0
nbcd_memory:
    nbcd (%a0)
movem_to_memory_indirect:
    movem.w %d0-%d1,(%a0)
movem_to_memory_displacement:
    movem.l %d0/%a6,8(%a1)
movem_from_memory_indirect:
    movem.w (%a0),%d0-%d1
movem_from_memory_displacement:
    movem.l 4(%a0),%d0/%a1
movem_from_memory_absolute:
    movem.l 0x1234.w,%d0
movem_from_data_register:
    .word 0x4CC3, 0x0101        | no 68000 form: the base is D3
moveq_odd_first_byte:
    .word 0x71FF
movea_byte:
    .word 0x1241                | movea.b %d1,%a1
move_byte_from_address_register:
    .word 0x1008                | move.b %a0,%d0
lea_register:
    .word 0x41C0                | lea %d0,%a0
lea_immediate:
    .word 0x45FC, 0x1234, 0x5678
jsr_register:
    .word 0x4E80                | jsr %d0
jmp_postincrement:
    .word 0x4ED8                | jmp (%a0)+
ori_six_bytes:
    .word 0x00C0, 0x1234, 0x5678, 0x9ABC  | size field 3 into D0
addi_six_bytes_to_memory:
    .word 0x06E8, 0x0000, 0x0001, 0x0010
clr_six_bytes:
    .word 0x42D0
not_six_bytes:
    .word 0x46E8, 0xFFFE
clr_address_register:
    .word 0x4249                | clr.w %a1
addq_byte_address_register:
    .word 0x5208                | addq.b #1,%a0
eori_immediate_destination:
    .word 0x0A7C, 0x0001, 0x0203  | the 68000's EORI to SR
roxl_register:
    roxl.w #1,%d0
roxr_register:
    roxr.l %d1,%d2
roxl_memory:
    roxl.w (%a0)
roxr_memory:
    roxr.w 2(%a1)
shift_size_3_long:
    .word 0xE9C0                | the 68020's BFEXTU; type field 0, left, count 4
shift_size_3_rox:
    .word 0xEFF1                | type 2 left, register count D7, into D1
shift_size_3_ror:
    .word 0xE8D8                | type 3 right, count 4, D0
abort_source:
    .word 0x303D, 0x1234        | move.w with source mode 7, register 5
abort_destination:
    .word 0x3BC1                | move.w %d1 to mode 7, register 5
abort_after_immediate:
    .word 0x067F, 0x0001        | addi.w #1 to mode 7, register 7
abort_jump:
    .word 0x4EFE
wraps_pc_relative:
    move.w 4(%pc),%d0
wraps_immediate_long:
    move.l #0x12345678,%d0
wraps_branch_back:
    bra.s .-8
