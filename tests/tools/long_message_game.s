| Prints message 0, which may run on through the whole text area, then
| quits.
    .text
    .include "vexal.inc"
    moveq   #0,%d0
    moveq   #0,%d2
    moveq   #0,%d3
    service PRINT_MESSAGE
    service QUIT
