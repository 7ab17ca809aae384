| The processor workload in ordinary 68000 instructions only, each with its
| ordinary meaning, so that the same image runs on any 68000 interpreter
| (loaded at 0x40, started there) for a rate to set beside this one's: the
| mix of cpu_mix.s without this system's TST and no-operation forms, without
| the branches on conditions that read V (GT, LT, GE, LE, VC, VS), and with
| nothing that reads X. The stack and every address used lie between 0x40
| and 0x7FFF, words and longs at even addresses, so that neither the
| registers in memory nor 16-bit addresses show. It never ends.
    .text
start:
    lea     0x7f00,%sp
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

| Comparisons and conditional branches in a small state machine, on the
| conditions that read C, Z and N only.
branches:
    moveq   #15,%d4
1:  move.w  %d4,%d5
    andi.w  #3,%d5
    cmpi.w  #1,%d5
    beq.s   2f
    cmpi.w  #2,%d5
    bhi.s   3f
    bcs.s   4f
    bne.s   5f
2:  addq.l  #1,%d6
    bra.s   5f
3:  subq.l  #1,%d6
    bhi.s   5f
4:  lsr.w   #1,%d5
    bcc.s   5f
    not.b   %d5
5:  cmpi.b  #0x80,%d5
    bcs.s   6f
    clr.w   %d5
6:  btst    #0,%d4
    sne     %d5
    dbf     %d4,1b
    rts

    .include "cpu_data.inc"
