| Entry points for the command-line tests; start-up always begins at 0x40.
    .text
    moveq   #-1,%d3
    move.l  #0x12345678,%d0
    .word   0xA1ED              | the quit service through another first byte
