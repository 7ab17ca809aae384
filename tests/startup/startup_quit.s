| Writes a marker high in memory, then calls the quit service.
    .text
    move.w  #0x1234,0x8000
    move.w  #0x5678,0xFFF0
    .word   0xA0ED
