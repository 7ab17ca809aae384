| Runs for ever.
    .text
1:  bra.s   1b
