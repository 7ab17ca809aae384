| Addressing modes, one case per label; each ends with the quit service.
    .text
    .macro quit
    .word 0xA0ED
    .endm

a7_byte_postincrement:
    move.b (%a7)+,%d0
    quit
a7_byte_predecrement:
    move.b %d1,-(%a7)
    quit
a3_byte_postincrement:
    move.b (%a3)+,%d0
    quit
a3_long_postincrement:
    move.l (%a3)+,%d0
    quit
postincrement_wraps:
    move.w (%a0)+,%d0
    quit
pc_relative:
    move.w pc_relative_data(%pc),%d0
    quit
pc_relative_data:
    .word 0x1234
absolute_long:
    move.b 0x00012345,%d0
    quit
immediate_byte:
    move.b #0x5A,%d0
    quit
immediate_long:
    move.l #0x12345678,%d0
    quit
long_wraps_into_d0:
    move.l %d1,(%a0)
    quit
source_words_first:
    move.w 2(%a0),4(%a1)
    quit
indexed:
    move.b 1(%a0,%d1.w),%d0
    move.b -1(%a0,%a2.l),%d2
    quit
pc_indexed:
    move.b pc_indexed_data(%pc,%d1.w),%d0
    quit
pc_indexed_data:
    .byte 0x11, 0x22, 0x33, 0x44
register_as_memory:
    move.l %d1,0x0008
    move.b #0x77,0x0007
    quit
abort_mode_7_5:
    .word 0x303D          | move.w with source mode 7, register 5: no such mode
    quit
abort_mode_7_7:
    .word 0x303F
    quit
