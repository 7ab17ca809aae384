| A loop that keeps the CCR, the stack and memory busy, then quits after
| D7 + 1 passes.
    .text
start:
    lea     0x3000,%a0
1:  move.w  %d7,%d0
    andi.w  #7,%d0
    addq.w  #1,%d1
    cmpi.w  #3,%d0
    bgt.s   2f
    bsr.s   sub
2:  move.b  %d0,(%a0)+
    dbf     %d7,1b
    .word   0xA0ED
sub:
    movem.l %d0-%d1,-(%sp)
    not.w   %d1
    movem.l (%sp)+,%d0-%d1
    rts
