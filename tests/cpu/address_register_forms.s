| MOVEA, ADDA and SUBA whose source overlaps the address register they write,
| one case per label. Each source lies one to three bytes above the
| register's low byte, so the bytes read last are bytes already written.
    .text
    .include "cases.inc"

| Word sources: A0's low byte and A1's top byte.
movea_word_overlapping:
    movea.w 0x23:w,%a0
    end_case movea_word_overlapping
adda_word_overlapping:
    adda.w 0x23:w,%a0
    end_case adda_word_overlapping
suba_word_overlapping:
    suba.w 0x23:w,%a0
    end_case suba_word_overlapping
| The source is the register's own low word.
adda_word_own_low_word:
    adda.w %a0,%a0
    end_case adda_word_own_low_word
| The predecrement happens first: A0 = 0x25 becomes 0x23 and is the source's
| address.
movea_word_predecrement:
    movea.w -(%a0),%a0
    end_case movea_word_predecrement

| Long sources two bytes and one byte above A0.
movea_long_overlapping:
    movea.l 0x22:w,%a0
    end_case movea_long_overlapping
adda_long_overlapping:
    adda.l 0x22:w,%a0
    end_case adda_long_overlapping
suba_long_overlapping:
    suba.l 0x21:w,%a0
    end_case suba_long_overlapping

| A byte-sized MOVEA into A2 of the four bytes ending at 0x2D: A2's low
| word and A3's upper word.
movea_byte_overlapping:
    .word 0x1478, 0x002D  | movea.b 0x2d:w,%a2: no 68000 form
    end_case movea_byte_overlapping

| An immediate in the register file: `op` #0x12345678,%a0 and the quit after
| it are copied into A0 and A1 and run from 0x20, so the immediate is A0's
| low word and A1's upper word. The quit is at 0x26.
    .macro immediate_in_registers name, op
\name:
    move.l 1f:w,0x20:w
    move.l 1f+4:w,0x24:w
    jmp 0x20:w
1:  \op #0x12345678,%a0
    quit
    .endm
    immediate_in_registers movea_long_immediate_in_registers, movea.l
    immediate_in_registers adda_long_immediate_in_registers, adda.l
    immediate_in_registers suba_long_immediate_in_registers, suba.l
