| Programs that the decoded-instruction cache must run exactly as the
| generic handlers do: code that rewrites itself, code in the register file,
| code that wraps past 0xFFFF, fused compare-and-branch loops, and a restart
| that puts the code back. Each runs for a given count of instructions.
    .text

| Every pass raises the ADDI's immediate and the CMPI's, and turns the BEQ
| after the CMPI (which the cache fuses with it) into BNE and back.
self_modifying:
    lea     patch,%a1
    moveq   #0,%d0
    moveq   #0,%d1
    move.w  #40,%d7
patch:
    addi.w  #1,%d0
    cmpi.w  #5,%d0
    beq.s   1f
    addq.w  #1,%d1
1:  addq.w  #1,2(%a1)
    addq.w  #1,6(%a1)
    eori.b  #0x01,8(%a1)
    dbf     %d7,patch
    .word   0xA0ED

| Copies a routine into D2..D7 and calls it there: it changes D4 and D5,
| which hold its own code.
in_registers:
    lea     routine,%a0
    lea     0x08,%a1
    moveq   #5,%d0
1:  move.l  (%a0)+,(%a1)+
    dbf     %d0,1b
    moveq   #20,%d1
2:  jsr     0x08.w
    dbf     %d1,2b
    .word   0xA0ED
routine:
    addq.w  #1,%d5
    eori.w  #0x0101,%d4
    addq.b  #3,%d5
    cmpi.b  #0x40,%d5
    bne.s   3f
    moveq   #0,%d5
3:  rts
    .word   0x4E75, 0x4E75

| Copies a routine to 0xFFF8 and jumps there: its last instruction, at
| 0xFFFE, takes its immediate from 0x0000, and the program runs on into the
| register file, where D0 and D1 hold the rest of it.
wrapping:
    lea     wrapped,%a0
    lea     0xfff8,%a1
    moveq   #3,%d0
1:  move.w  (%a0)+,(%a1)+
    dbf     %d0,1b
    move.l  #0x12345244,%d0
    move.l  #0x4ef80100,%d1
    jmp     0xfff8.w
wrapped:
    addq.w  #1,%d2
    addq.w  #2,%d3
    addq.w  #1,%d2
    .word   0x0C42      | cmpi.w #(0x0000),%d2
    .org    0x100 - 0x40
    addq.w  #1,%d4
    jmp     0xfff8.w

| The scan of a string with a fused compare and DBEQ going round, and a
| compare fused with a BNE.
scan:
    lea     text,%a0
    move.b  #0x7A,%d0
    moveq   #63,%d1
1:  cmp.b   (%a0)+,%d0
    dbeq    %d1,1b
    cmpi.w  #0,%d1
    bne.s   scan
    addq.w  #1,%d2
    bra.s   scan
text:
    .ascii  "a string that is scanned for the last letter of the alphabet: z"
    .even

| Rewrites its own loop, then asks for a restart (service 0xA001 here),
| which puts the program back as it was loaded.
restart:
    lea     restart_patch,%a1
    moveq   #9,%d7
restart_patch:
    addq.w  #1,%d0
    cmpi.w  #3,%d0
    bne.s   1f
    addq.w  #1,2(%a1)
1:  dbf     %d7,restart_patch
    eori.w  #0x0100,(%a1)
    .word   0xA001
    bra.s   restart
