| Data movement, one case per label; each case ends at the quit service under
| the label <case>_end, so a case that reads too many or too few words stops
| somewhere else.
    .text
    .macro end_case name
\name\()_end:
    .word 0xA0ED
    .endm

move_byte:
    move.b %d1,%d0
    end_case move_byte
move_word_to_odd_address:
    move.w %d1,0x2001
    end_case move_word_to_odd_address
move_long:
    move.l %d1,(%a0)
    end_case move_long
| The destination starts one byte below the source: each byte is copied from
| the least significant end up, so the source's last byte fills all four.
move_long_down_one_byte:
    move.l 0x2001,0x2000
    end_case move_long_down_one_byte
move_long_up_one_byte:
    move.l 0x2000,0x2001
    end_case move_long_up_one_byte

movea_word:
    movea.w %d1,%a0
    end_case movea_word
movea_long:
    movea.l %d1,%a2
    end_case movea_long
movea_word_immediate:
    movea.w #0x7FFF,%a1
    end_case movea_word_immediate
movea_byte:
    .word 0x1658          | movea.b (%a0)+,%a3: no 68000 form
    end_case movea_byte

moveq_zero:
    moveq #0,%d3
    end_case moveq_zero
moveq_minus_one:
    moveq #-1,%d3
    end_case moveq_minus_one
moveq_positive:
    moveq #0x7F,%d7
    end_case moveq_positive
moveq_bit8_set:
    .word 0x7381          | moveq #-127,%d1 with opcode bit 8 set
    end_case moveq_bit8_set

move_to_ccr:
    move.w %d1,%ccr
    end_case move_to_ccr
move_to_ccr_immediate:
    move.w #0x0004,%ccr
    end_case move_to_ccr_immediate

lea_displacement:
    lea 0x10(%a1),%a2
    end_case lea_displacement
lea_indirect:
    lea (%a1),%a2
    end_case lea_indirect
lea_indexed:
    lea 2(%a0,%d1.w),%a3
    end_case lea_indexed
lea_pc_relative:
    lea lea_pc_relative_end(%pc),%a0
    end_case lea_pc_relative
lea_postincrement:
    .word 0x45D9          | lea (%a1)+,%a2: no 68000 form
    end_case lea_postincrement
lea_predecrement:
    .word 0x45E1          | lea -(%a1),%a2: no 68000 form
    end_case lea_predecrement
| Every odd first byte of line 4, 0x41 to 0x4F, is LEA.
lea_every_odd_first_byte:
    lea 1(%a0),%a1
    lea 2(%a0),%a2
    lea 3(%a0),%a3
    lea 4(%a0),%a4
    lea 5(%a0),%a5
    lea 6(%a0),%a6
    lea 7(%a0),%a7
    lea 8(%a0),%a0
    end_case lea_every_odd_first_byte
lea_from_chk:
    chk.w (%a1),%d2
    end_case lea_from_chk
lea_from_negx:
    negx.w (%a1)
    end_case lea_from_negx
lea_from_move_from_sr:
    move.w %sr,%d1
    end_case lea_from_move_from_sr

pea_indirect:
    pea (%a1)
    end_case pea_indirect
pea_from_stack_pointer:
    pea 4(%a7)
    end_case pea_from_stack_pointer
pea_address_register:
    .word 0x4849          | pea %a1: no 68000 form
    end_case pea_address_register

clr_long:
    clr.l %d0
    end_case clr_long
clr_byte:
    clr.b %d0
    end_case clr_byte
clr_word_postincrement:
    clr.w (%a0)+
    end_case clr_word_postincrement
clr_six_bytes:
    .word 0x42D0          | clr (%a0) with size field 3
    end_case clr_six_bytes

| The 68000's TST line does nothing: no flags, no step of (A0)+, and an
| extension word the 68000 would read runs as the next instruction.
line_4a_does_nothing:
    tst.b %d0
    tst.l (%a0)+
    tas %d0
    illegal
    end_case line_4a_does_nothing
line_4a_reads_no_extension:
    tst.w 0x7205          | the address word is moveq #5,%d1
    end_case line_4a_reads_no_extension

exg_data:
    exg %d1,%d2
    end_case exg_data
exg_address:
    exg %a1,%a2
    end_case exg_address
exg_data_address:
    exg %d1,%a2
    end_case exg_data_address
exg_from_abcd:
    abcd %d1,%d2
    end_case exg_from_abcd
exg_from_abcd_memory:
    abcd -(%a1),-(%a2)
    end_case exg_from_abcd_memory
exg_from_muls:
    muls.w %d1,%d2
    end_case exg_from_muls

swap:
    swap %d1
    end_case swap
swap_from_nbcd:
    nbcd %d1
    end_case swap_from_nbcd

ext_word:
    ext.w %d1
    end_case ext_word
ext_long:
    ext.l %d1
    end_case ext_long

movem_to_memory_long:
    movem.l %d0/%a7,-(%a7)
    end_case movem_to_memory_long
movem_to_memory_word:
    movem.w %d1-%d2/%a3,-(%a0)
    end_case movem_to_memory_word
movem_to_memory_empty:
    movem.l #0,-(%a0)
    end_case movem_to_memory_empty
movem_to_memory_wraps:
    movem.l %d1-%d2,-(%a0)
    end_case movem_to_memory_wraps
| The mask is read in predecrement order whatever the mode: GNU as writes
| this control-mode mask with bit 1 for D1, which here selects A6.
movem_to_memory_indirect:
    movem.l %d1,(%a0)
    end_case movem_to_memory_indirect

movem_to_registers_word:
    movem.w (%a0)+,%d1/%a2
    end_case movem_to_registers_word
movem_to_registers_base_in_list:
    movem.l (%a0)+,%d0-%d1/%a0
    end_case movem_to_registers_base_in_list
movem_to_registers_empty:
    movem.l (%a0)+,#0
    end_case movem_to_registers_empty
| Bits 3-0 of the second byte number the base: for (%a1) they name D1.
movem_to_registers_indirect:
    movem.l (%a1),%d2
    end_case movem_to_registers_indirect
