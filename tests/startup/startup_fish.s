| A host-service number that does not exist.
    .text
    .word   0xA001
