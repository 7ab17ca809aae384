| The extension opcodes: first bytes 0xA2-0xAB and the F-line. GNU as knows
| none of them, so each is a .word whose comment gives the 68000 instruction
| it stands for; the words after it are that instruction's own.
    .text
    .include "cases.inc"

rts_form:
    .word 0xA200          | rts
rts_form_any_byte:
    .word 0xA2FF          | rts
rts_form_odd:
    .word 0xA375          | rts
returned:
    quit

bsr_form_word:
    .word 0xA400          | bsr.w bsr_form_word_end
    .word bsr_form_word_end - .
    wrong
    end_case bsr_form_word
bsr_form_short:
    .word 0xA410          | bsr.s to 16 bytes past the opcode word
    .rept 8
    wrong
    .endr
    end_case bsr_form_short
bsr_form_odd:
    .word 0xA510          | bsr.s to 16 bytes past the opcode word
    .rept 8
    wrong
    .endr
    end_case bsr_form_odd

tst_form_register:
    .word 0xA600          | tst.b %d0
    end_case tst_form_register
tst_form_odd:
    .word 0xA700          | tst.b %d0
    end_case tst_form_odd
tst_form_displacement:
    .word 0xA668, 0x0010  | tst.w 16(%a0)
    end_case tst_form_displacement
tst_form_postincrement:
    .word 0xA699          | tst.l (%a1)+
    end_case tst_form_postincrement
tst_form_six_bytes:
    .word 0xA6D0          | tst (%a0) with size field 3
    end_case tst_form_six_bytes
tst_form_abort:
    .word 0xA63D          | tst.b with mode 7, register 5

movem_form_store_all:
    .word 0xA8E7, 0xFFFE  | movem.l %d0-%d7/%a0-%a6,-(%a7)
    end_case movem_form_store_all
movem_form_load_all:
    .word 0xAADF, 0x7FFF  | movem.l (%a7)+,%d0-%d7/%a0-%a6
    end_case movem_form_load_all
| Mode 0, which on line 4 would be EXT: here the mode is not looked at.
movem_form_store_mode_0:
    .word 0xA801, 0x8000  | movem.w %d0,-(%a1)
    end_case movem_form_store_mode_0
movem_form_store_odd:
    .word 0xA9C1, 0x4000  | movem.l %d1,-(%a1)
    end_case movem_form_store_odd
| Second byte 0x51: long, base register 1, which is D1.
movem_form_load_odd:
    .word 0xAB51, 0x0004  | movem.l (%d1),%d2
    end_case movem_form_load_odd

line_f_low:
    .word 0xF000
    wrong
line_f_high:
    .word 0xFFFF
    wrong
| Jumps to 0x000E, D3's low word, where the case puts an F-line opcode, so
| that the return address is 0x0010.
line_f_in_registers:
    jmp 0x0E:w
line_f_and_return:
    .word 0xF123
    end_case line_f_and_return
line_f_routine_rts:
    rts
line_f_routine_rts_form:
    .word 0xA2A2          | rts
