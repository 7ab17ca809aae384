| Writes ">" before each character it reads and then the character itself,
| until the key script runs out. A ">" with no space after it stays in the
| output stream's word, so the line editor does not draw it as a prompt.
    .text
    .include "vexal.inc"
    moveq   #1,%d0
    service SET_PRINTER
    moveq   #0,%d2
    moveq   #0,%d3
1:  moveq   #'>',%d1
    service PUT_CHAR
    moveq   #0,%d1
    service NEXT_INPUT_CHAR
    cmpi.b  #13,%d1
    bne.s   2f
    moveq   #'^',%d1
2:  service PUT_CHAR
    bra.s   1b
