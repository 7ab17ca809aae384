| A small demonstration for the virtual processor: counts the primes below
| 10,000 with a sieve and quits. D0 ends as the count (1229 = 0x4CD) and D1
| as the largest prime found (9973 = 0x26F5).
    .text
    .equ    LIMIT, 10000
    .equ    SIEVE, 0x2000

start:
    lea     SIEVE,%a0
    move.w  #LIMIT-1,%d7
clear:
    move.b  #1,(%a0)+
    dbf     %d7,clear

    moveq   #0,%d0              | primes found
    moveq   #2,%d2              | candidate
next:
    lea     SIEVE,%a0
    .word   0x4A30,0x2000       | (the 68000's TST line runs as nothing here)
    move.b  0(%a0,%d2.w),%d3
    beq.s   composite
    addq.w  #1,%d0
    move.w  %d2,%d1
    move.w  %d2,%d4
    add.w   %d2,%d4             | first multiple
strike:
    cmpi.w  #LIMIT,%d4
    bcc.s   composite
    clr.b   0(%a0,%d4.w)
    add.w   %d2,%d4
    bra.s   strike
composite:
    addq.w  #1,%d2
    cmpi.w  #LIMIT,%d2
    bcs.s   next
    .word   0xA0ED              | the quit service
