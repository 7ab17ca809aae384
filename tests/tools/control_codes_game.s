| Writes what a terminal takes for commands through PutChar, on the status
| line and in the main text: a window title (ESC ] 0 ; ... BEL), a colour
| (ESC [ 31 m), a screen clear (ESC [ 2 J), a delete, and bytes with the
| high bit set (0x9B is CSI for some terminals). Then it reads lines until
| the input ends.
    .text
    .include "vexal.inc"
    .equ    ESC, 0x1B
    .equ    BEL, 0x07
    moveq   #1,%d0
    service SET_PRINTER
    moveq   #0,%d2
    moveq   #1,%d3
    lea     status,%a0
    bsr     write
    moveq   #0,%d3
    lea     main,%a0
    bsr     write
1:  moveq   #0,%d1
    service NEXT_INPUT_CHAR
    bra.s   1b

write:
1:  move.b  (%a0)+,%d1
    beq.s   2f
    service PUT_CHAR
    bra.s   1b
2:  rts

status:
    .ascii  "room"
    .byte   ESC
    .ascii  "]0;owned"
    .byte   BEL
    .ascii  "^"
    .byte   0
main:
    .ascii  "hi"
    .byte   ESC
    .ascii  "[2J"
    .byte   ESC
    .ascii  "[31mred"
    .byte   ESC
    .ascii  "]0;title"
    .byte   BEL, 0x7F, 0x9B
    .ascii  "2Jend^"
    .byte   0
