| An addressing mode that does not exist: mode 7, register 5.
    .text
    .word   0x303D
