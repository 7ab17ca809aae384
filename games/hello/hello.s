| The hello demonstration: turns the printer echo on, prints its messages,
| fills in a placeholder, writes a status line and quits.
    .text
    .include "vexal.inc"

start:
    moveq   #1,%d0
    service SET_PRINTER
    moveq   #0,%d2
    moveq   #0,%d3
    moveq   #1,%d3              | the status line first, at its own cursor
    moveq   #3,%d0
    bsr.s   message
    moveq   #'^',%d1
    service PUT_CHAR
    moveq   #0,%d3
    moveq   #0,%d0
    bsr.s   message
    moveq   #1,%d0
    bsr.s   message             | stops at the placeholder
    moveq   #'1',%d1
    service PUT_CHAR
    ori.b   #1,%ccr
    service PRINT_MESSAGE
    moveq   #1,%d5              | row numbers 1 to 9
1:  moveq   #2,%d0
    bsr.s   message
    move.b  %d5,%d1
    addi.b  #'0',%d1
    service PUT_CHAR
    ori.b   #1,%ccr
    service PRINT_MESSAGE
    addq.b  #1,%d5
    cmpi.b  #10,%d5
    bcs.s   1b
    service QUIT

| Prints message D0.w from its beginning.
message:
    andi.b  #0xFE,%ccr
    service PRINT_MESSAGE
    rts
