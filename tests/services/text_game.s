| A small game that only talks: it turns the printer on, prints messages
| (one with a placeholder filled by PutChar), a status line, enough rows for
| the "<MORE>" prompt, and quits.
    .text
    .include "vexal.inc"

start:
    moveq   #1,%d0
    service SET_PRINTER
    move.b  %d7,result
    moveq   #0,%d2
    moveq   #0,%d3
    moveq   #0,%d0              | "the cat.it sat^"
    andi.b  #0xFE,%ccr
    service PRINT_MESSAGE
    moveq   #1,%d0              | "you see @ here.^": stops at the placeholder
    andi.b  #0xFE,%ccr
    service PRINT_MESSAGE
    scs     stopped
    moveq   #'a',%d1
    service PUT_CHAR
    moveq   #' ',%d1
    service PUT_CHAR
    moveq   #'l',%d1
    service PUT_CHAR
    moveq   #'a',%d1
    service PUT_CHAR
    moveq   #'m',%d1
    service PUT_CHAR
    moveq   #'p',%d1
    service PUT_CHAR
    ori.b   #1,%ccr
    service PRINT_MESSAGE       | goes on after the placeholder
    scs     stopped_again
    moveq   #1,%d3              | the status line
    moveq   #3,%d0
    andi.b  #0xFE,%ccr
    service PRINT_MESSAGE
    moveq   #0,%d3
    move.w  #29,%d6             | thirty rows: one "<MORE>" prompt
1:  moveq   #2,%d0
    andi.b  #0xFE,%ccr
    service PRINT_MESSAGE
    dbf     %d6,1b
    service QUIT

result:
    .byte   0x55
stopped:
    .byte   0
stopped_again:
    .byte   0
