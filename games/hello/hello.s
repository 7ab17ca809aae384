| The hello demonstration: turns the printer echo on, prints its messages,
| fills in a placeholder, writes a status line and quits. It has no
| dictionary and no objects, so of the game runtime it takes the output
| routines alone (game_output.inc), which ask nothing of it but `stream`.
    .text
    .include "vexal.inc"
    .include "game_macros.inc"

    .equ    M_WELCOME, 0
    .equ    M_ASKED, 1              | its placeholder: the number of this message
    .equ    M_ROW, 2                | its placeholder: the row's number
    .equ    M_TITLE, 3              | the status line

start:
    moveq   #1,%d0
    service SET_PRINTER
    move.b  #1,stream               | the status line first, at its own cursor
    say     M_TITLE
    emit    '^'
    clr.b   stream
    say     M_WELCOME
    say     M_ASKED                 | stops at the placeholder
    moveq   #M_ASKED,%d0
    bsr     print_dec
    bsr     say_rest
    moveq   #1,%d5                  | rows 1 to 9
1:  say     M_ROW
    move.w  %d5,%d0
    bsr     print_dec
    bsr     say_rest
    addq.w  #1,%d5
    cmpi.w  #10,%d5
    bcs     1b
    service QUIT

    .include "game_output.inc"

stream:
    .byte   0
    .even
