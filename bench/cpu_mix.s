| A processor workload shaped like a game's own code: table look-ups,
| byte-string scans and copies, a checksum, subroutine calls with register
| saves, counted loops and branches of every kind. It never ends; the bench
| runs it for a fixed number of instructions.
    .text
start:
    lea     table(%pc),%a4
    lea     text(%pc),%a5
    lea     0x4000,%a6
main_loop:
    bsr.w   lookups
    bsr.w   scan
    bsr.w   copy
    jsr     checksum
    bsr.s   branches
    addq.w  #1,%d7
    bra.s   main_loop

    .include "cpu_routines.inc"

| Comparisons and conditional branches in a small state machine.
branches:
    moveq   #15,%d4
1:  move.w  %d4,%d5
    andi.w  #3,%d5
    cmpi.w  #1,%d5
    beq.s   2f
    cmpi.w  #2,%d5
    bgt.s   3f
    blt.s   4f
    bne.s   5f
2:  addq.l  #1,%d6
    bra.s   5f
3:  subq.l  #1,%d6
    bhi.s   5f
4:  lsr.w   #1,%d5
    bcc.s   5f
    not.b   %d5
5:  tst.b   %d5           | the 68000's TST line: a no-op here
    bpl.s   6f
    clr.w   %d5
6:  btst    #0,%d4
    sne     %d5
    dbf     %d4,1b
    rts

    .include "cpu_data.inc"
