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

| Look up 32 bytes through a table, as a parser maps characters to classes.
lookups:
    movem.l %d0-%d3/%a0,-(%sp)
    moveq   #31,%d0
    movea.l %a5,%a0
1:  moveq   #0,%d1
    move.b  (%a0)+,%d1
    andi.w  #0x3F,%d1
    move.b  0(%a4,%d1.w),%d2
    add.b   %d2,%d3
    dbf     %d0,1b
    movem.l (%sp)+,%d0-%d3/%a0
    rts

| Find a byte in a string, as a word matcher walks its input.
scan:
    movea.l %a5,%a0
    move.b  #0x7A,%d0
    moveq   #63,%d1
1:  cmp.b   (%a0)+,%d0
    dbeq    %d1,1b
    rts

| Copy 64 bytes a long at a time, as a game copies its records.
copy:
    movea.l %a5,%a0
    movea.l %a6,%a1
    moveq   #15,%d1
1:  move.l  (%a0)+,(%a1)+
    dbf     %d1,1b
    rts

| A word checksum with rotates and exclusive ors.
checksum:
    movem.l %d1-%d3/%a0,-(%sp)
    movea.l %a6,%a0
    moveq   #0,%d3
    moveq   #31,%d1
1:  move.w  (%a0)+,%d2
    eor.w   %d2,%d3
    rol.w   #3,%d3
    add.w   %d2,%d3
    dbf     %d1,1b
    move.w  %d3,checksum_out
    movem.l (%sp)+,%d1-%d3/%a0
    rts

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

checksum_out:
    .word   0
table:
    .byte   0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15
    .byte   16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
    .byte   32,33,34,35,36,37,38,39,40,41,42,43,44,45,46,47
    .byte   48,49,50,51,52,53,54,55,56,57,58,59,60,61,62,63
text:
    .ascii  "the quick brown fox jumps over the lazy dog and then it sleeps."
    .ascii  "z"
