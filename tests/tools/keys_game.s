| Keys: a house of two rooms and five things, for typing at. After each
| line it shows what every word matched (section:entry, with 's for a
| possessive, - when the filter dropped the last match, + when a phrase took
| more than one word), then acts on the command. It saves, loads and
| restarts, shows random numbers, and ends when the player escapes through
| the hatch or quits. Its messages are keys_game_messages.txt; the routines
| that games share are in game_runtime.inc.
    .text
    .include "vexal.inc"
    .include "game_macros.inc"

    .equ    SP_KEEP, 0x7000         | keeps the stack pointer of the start, above the restart area
    .equ    LINE_MAX, 200           | more than the editor's 191 characters
    .equ    NAME_MAX, 20

    | Dictionary sections, with SCENERY (6, in some rooms only: filtered by
    | the room) and SYNONYMS (11); 9 and 10 are empty.
    .equ    FIRST_SECTION, 4
    .equ    VERBS, 4
    .equ    DIRECTIONS, 5
    .equ    NOUNS, 7
    .equ    LITTLE, 8               | left out of commands
    .equ    N_IT, 5                 | "it"

    .equ    HALL, 1
    .equ    CELLAR, 2

    | Objects. Of their records' POINTS, bit 15 is fixed in place and bit 14
    | glows; a HOLD of SEALED_IN is out of reach.
    .equ    OBJECTS, 5
    .equ    COIN, 1
    .equ    BOX, 2
    .equ    LAMP, 3
    .equ    KEY, 4
    .equ    GEM, 5
    .equ    SEALED_IN, 4

    | Messages; game_runtime.inc numbers its own, from 1500 on.
    .equ    M_INTRO, 0
    .equ    M_PARDON, 2
    .equ    M_NOT_UNDERSTOOD, 5
    .equ    M_SPECIFY, 6
    .equ    M_SCENERY, 7
    .equ    M_NO_SUCH, 8
    .equ    M_HALL, 10
    .equ    M_CELLAR_DARK, 11
    .equ    M_CELLAR_LIT, 12
    .equ    M_HERE, 13
    .equ    M_IN, 14
    .equ    M_ALREADY, 21
    .equ    M_CANNOT_REACH, 22
    .equ    M_FIXED, 23
    .equ    M_CANNOT_OPEN, 28
    .equ    M_RED_DOOR, 29
    .equ    M_IRON_DOOR, 30
    .equ    M_HATCH_LOCKED, 31
    .equ    M_ESCAPE, 32
    .equ    M_PICK, 33
    .equ    M_DOWN, 34
    .equ    M_UP, 35
    .equ    M_NO_WAY, 36
    .equ    M_TREASURES, 37
    .equ    M_RANDOM, 38
    .equ    M_RESTART, 45
    .equ    M_GOODBYE, 46
    .equ    M_STATUS_SCORE, 48
    .equ    M_CANNOT_CLOSE, 51

    .equ    C_SPACE, 32
    .equ    C_APOSTROPHE, 39

start:
    move.l  %sp,SP_KEEP
    moveq   #1,%d0
    service SET_PRINTER             | echo to the printer when there is one
begin:
    movea.l SP_KEEP,%sp
    bsr     set_objects
    say     M_INTRO
    bsr     do_look
main_loop:
    bsr     show_status
    bsr     read_command
    bsr     parse
    bsr     obey
    bra.s   main_loop

| Matches every word of line_buf, shows the matches, and keeps each word's
| first record (or NONE and the filter's flag) in `words`.
parse:
    bsr     match_line
    move.w  word_count,%d0
    beq.s   1f
    newline
    cmpi.w  #100,%d0
    bls.s   1f
    move.w  #100,word_count
1:  rts

take_word:                          | what match_line matched: shown, and kept
    move.w  %d0,possessive
    move.w  %d1,dropped
    move.w  word_count,%d0
    beq.s   1f
    emit    C_SPACE                 | between the words' groups
1:  emit    '['
    moveq   #0,%d4                  | items shown in this group
    lea     match_list,%a1
3:  cmpa.l  %a2,%a1
    beq.s   4f
    bsr     group_space
    move.w  (%a1)+,%d0
    bsr     print_dec
    emit    ':'
    move.w  (%a1)+,%d0
    bsr     print_dec
    bra.s   3b
4:  move.w  possessive,%d0
    beq.s   5f
    bsr     group_space
    emit    C_APOSTROPHE
    move.b  possessive+1,%d1
    bsr     putc
5:  move.w  dropped,%d0
    beq.s   6f
    bsr     group_space
    emit    '-'
6:  move.l  %a6,%d0
    sub.l   %a5,%d0
    cmpi.w  #1,%d0
    bls.s   7f                      | a phrase moves A6 past its last word
    bsr     group_space
    emit    '+'
7:  emit    ']'
    cmpi.w  #100,word_count
    bcc.s   9f
    move.w  dropped,%d1
    bsr     keep_match
9:  addq.w  #1,word_count
    rts

group_space:                        | a space before every item of a group but the first
    move.w  %d4,%d0
    beq.s   1f
    emit    C_SPACE
1:  addq.w  #1,%d4
    rts

| Acts on the words that parse kept.
obey:
    move.w  word_count,%d7
    bne.s   1f
    say     M_PARDON
    rts
1:  subq.w  #1,%d7
    lea     words,%a4
2:  cmpi.w  #NONE,(%a4)
    beq     say_unknown
    addq.l  #6,%a4
    dbf     %d7,2b
    clr.w   verb_section
    clr.w   noun_section
    lea     words,%a4
    move.w  word_count,%d7
    subq.w  #1,%d7
3:  move.w  (%a4),%d0
    cmpi.w  #LITTLE,%d0
    beq.s   5f
    move.w  verb_section,%d1
    bne.s   4f
    move.w  (%a4),verb_section
    move.w  2(%a4),verb_entry
    bra.s   5f
4:  move.w  noun_section,%d1
    bne.s   5f
    move.w  (%a4),noun_section
    move.w  2(%a4),noun_entry
5:  addq.l  #6,%a4
    dbf     %d7,3b
    move.w  verb_section,%d0
    cmpi.w  #DIRECTIONS,%d0
    beq     do_go
    cmpi.w  #VERBS,%d0
    bne.s   6f
    move.w  verb_entry,%d0
    dispatch verb_table
6:  say     M_NOT_UNDERSTOOD
    rts

verb_table:
    .word   do_look, do_take, do_pick, do_take, do_drop, do_inventory, do_open
    .word   do_examine, do_score, do_random, do_words, do_save, do_load
    .word   do_restart, do_quit, do_close

| The object that the noun names, here and seen: Z set, D0.w its number,
| A0.w its record. Otherwise the reply has been given and Z is clear.
need_object:
    move.w  noun_section,%d0
    bne.s   1f
    say     M_SPECIFY
    bra.s   refuse
1:  cmpi.w  #SCENERY,%d0
    bne.s   2f
    say     M_SCENERY
    bra.s   refuse
2:  cmpi.w  #NOUNS,%d0
    beq.s   21f
    moveq   #0,%d0                  | another section names no object
    bra.s   22f
21: move.w  noun_entry,%d0
    bsr     find_object
22: move.w  %d0,%d1
    bne.s   3f
    say     M_NO_SUCH
    bra.s   refuse
3:  service OBJECT_ADDRESS          | clears bit 15, the mark of the pronoun
    move.w  %d0,it_object
    ori.w   #0x8000,it_object
    btst    #0,HIDDEN(%a0)
    bne.s   4f
    bsr     is_present
    beq.s   5f
4:  move.w  %d0,%d6
    move.w  #M_NOT_HERE,%d0
    bsr     say_with_name
refuse:
    moveq   #1,%d7
    rts
5:  moveq   #0,%d7
    rts

do_look:
    move.b  room,%d0
    cmpi.b  #HALL,%d0
    bne.s   1f
    say     M_HALL
    bra     list_objects
1:  bsr     lamp_here
    beq.s   2f
    say     M_CELLAR_DARK
    bra     list_objects
2:  bclr    #0,objects+14*KEY+HIDDEN   | the lamp shows the key
    say     M_CELLAR_LIT
    bra     list_objects

list_here:
    bsr     is_reachable
    bne.s   1f
    cmpi.b  #CELLAR,room
    bne.s   2f
    bsr     lamp_here
    beq.s   2f
    btst    #6,POINTS(%a0)          | in the dark only what glows is seen
    beq.s   1f
2:  move.w  %d0,%d6
    move.w  #M_HERE,%d0
    bra     say_with_name
1:  rts

list_inside:                        | "... the <object> in the <container>."
    move.w  LINK(%a0),%d7
    beq.s   1f
    bsr     is_present
    bne.s   1f
    bsr     is_reachable
    bne.s   1f
    move.w  %d0,%d6
    move.w  #M_IN,%d0
    bra     say_with_names
1:  rts

| Z set when the lamp is carried or in the room.
lamp_here:
    is_carried LAMP
    beq.s   1f
    movem.l %d0-%d1,-(%sp)
    move.b  objects+14*LAMP+LOCATION,%d0
    cmp.b   room,%d0
    movem.l (%sp)+,%d0-%d1
1:  rts

do_take:
    bsr     need_object
    bne.s   9f
    move.w  %d0,%d6
    cmpi.b  #CARRIED,LOCATION(%a0)
    bne.s   1f
    move.w  #M_ALREADY,%d0
    bra     say_with_name
1:  bsr     is_reachable
    beq.s   2f
    move.w  #M_CANNOT_REACH,%d0
    bra     say_with_name
2:  move.w  POINTS(%a0),%d1
    bpl     take_object
    move.w  #M_FIXED,%d0
    bra     say_with_name
9:  rts

do_pick:
    say     M_PICK
    rts

do_open:
    cmpi.w  #SCENERY,noun_section
    bne.s   5f
    move.w  noun_entry,%d0
    bne.s   1f
    say     M_RED_DOOR
    rts
1:  subq.w  #1,%d0
    bne.s   2f
    say     M_IRON_DOOR
    rts
2:  subq.w  #1,%d0
    bne.s   3f
    say     M_CANNOT_OPEN
    rts
3:  is_carried KEY
    beq.s   4f
    say     M_HATCH_LOCKED
    rts
4:  say     M_ESCAPE
    bsr     compute_score
    bsr     print_dec
    bsr     say_rest
    service QUIT
5:  bsr     need_object
    bne.s   9f
    cmpi.w  #BOX,%d0
    beq     open_container
    say     M_CANNOT_OPEN
9:  rts

do_close:
    bsr     need_object
    bne.s   9f
    cmpi.w  #BOX,%d0
    beq     close_container
    say     M_CANNOT_CLOSE
9:  rts

do_examine:
    bsr     need_object
    beq     print_description
    rts

do_score:
    say     M_TREASURES
    clr.b   first_done
    moveq   #OBJECTS,%d2
    moveq   #0,%d4
1:  service SCAN_OBJECTS_DOWN       | the next object down with points
    bcc.s   2f
    move.w  %d2,%d0
    service OBJECT_ADDRESS
    bsr     list_name
    emit    C_SPACE
    emit    '('
    move.w  POINTS(%a0),%d0
    andi.w  #0x3FFF,%d0
    bsr     print_dec
    emit    ')'
    subq.w  #1,%d2
    bra.s   1b
2:  bsr     say_rest
    bsr     compute_score
    bsr     print_dec
    bra     say_rest

| D0.w: the points of the treasures carried.
compute_score:
    movem.l %d1-%d2/%d4/%a0,-(%sp)
    moveq   #0,%d1
    moveq   #OBJECTS,%d2
    moveq   #0,%d4
1:  service SCAN_OBJECTS_DOWN
    bcc.s   3f
    move.w  %d2,%d0
    service OBJECT_ADDRESS
    cmpi.b  #CARRIED,LOCATION(%a0)
    bne.s   2f
    move.w  POINTS(%a0),%d0
    andi.w  #0x3FFF,%d0
    add.w   %d0,%d1
2:  subq.w  #1,%d2
    bra.s   1b
3:  move.w  %d1,%d0
    movem.l (%sp)+,%d1-%d2/%d4/%a0
    rts

do_random:
    say     M_RANDOM
    moveq   #10,%d1
    service RANDOM_BELOW
    moveq   #0,%d0
    move.b  %d1,%d0
    bsr     print_dec
    bsr     say_rest
    moveq   #2,%d2
1:  service RANDOM_BYTE
    bsr     print_hex2
    move.w  %d2,%d1
    beq.s   2f
    emit    C_SPACE
2:  dbf     %d2,1b
    bsr     say_rest
    moveq   #1,%d1
    service RANDOM_BELOW
    moveq   #0,%d0
    move.b  %d1,%d0
    bsr     print_dec
    bra     say_rest

| The dictionary, one entry a row: section:entry, the entry, and for a
| synonym where it leads.
do_words:
    lea     dictionary,%a1
    moveq   #FIRST_SECTION,%d5
    moveq   #0,%d6
1:  move.b  (%a1),%d1
    cmpi.b  #0x81,%d1
    beq.s   5f
    cmpi.b  #0x82,%d1
    bne.s   2f
    addq.l  #1,%a1
    addq.w  #1,%d5
    moveq   #0,%d6
    bra.s   1b
2:  move.w  %d5,%d0
    bsr     print_dec
    emit    ':'
    move.w  %d6,%d0
    bsr     print_dec
    emit    C_SPACE
    bsr     print_word
    cmpi.w  #SYNONYMS,%d5
    bne.s   3f
    emit    C_SPACE
    emit    '='
    emit    C_SPACE
    lea     synonym_table,%a0
    move.w  %d6,%d0
    add.w   %d0,%d0
    move.w  0(%a0,%d0.w),%d2
    move.w  %d2,%d0
    andi.w  #0x1F,%d0
    bsr     print_dec
    emit    ':'
    move.w  %d2,%d0
    lsr.w   #5,%d0
    bsr     print_dec
3:  newline
    addq.w  #1,%d6
    bra.s   1b
5:  rts

do_load:
    bsr     load_game
    bne.s   9f
    bsr     print_dec               | the count of bytes read
    bsr     say_rest
    bra     do_look
9:  rts

do_restart:
    say     M_RESTART
    service RESTART
    bra     begin

do_quit:
    say     M_GOODBYE
    service QUIT

do_go:
    move.b  room,%d1
    move.w  verb_entry,%d0
    bne.s   2f
    cmpi.b  #HALL,%d1               | down
    bne.s   3f
    move.b  #CELLAR,room
    say     M_DOWN
    bra     do_look
2:  cmpi.b  #CELLAR,%d1             | up
    bne.s   3f
    move.b  #HALL,room
    say     M_UP
    bra     do_look
3:  say     M_NO_WAY
    rts

| The status line: the room's name and, from column 70, the score.
show_status:
    movem.l %d0-%d1/%a1,-(%sp)
    move.b  #1,stream
    bsr     print_room_name
    say     M_STATUS_SCORE
    bsr     compute_score
    bsr     print_dec
    newline
    clr.b   stream
    movem.l (%sp)+,%d0-%d1/%a1
    rts

    .include "game_runtime.inc"

print_hex2:                         | D0.b as two hex digits
    movem.l %d0-%d1/%a0,-(%sp)
    lea     hex_digits,%a0
    moveq   #0,%d1
    move.b  %d0,%d1
    lsr.b   #4,%d1
    move.b  0(%a0,%d1.w),%d1
    bsr     putc
    moveq   #0,%d1
    move.b  %d0,%d1
    andi.b  #0x0F,%d1
    move.b  0(%a0,%d1.w),%d1
    bsr     putc
    movem.l (%sp)+,%d0-%d1/%a0
    rts

hex_digits:
    .ascii  "0123456789ABCDEF"

| A word of a word list or the dictionary: its last character gets bit 7.
    .macro  entry text, last
    .ascii  "\text"
    .byte   \last + 0x80
    .endm

dictionary:
    | section 4: verbs
    entry   "loo", 'k'              | 0
    entry   "pick_u", 'p'           | 1: a phrase, ahead of the word it starts with
    entry   "pic", 'k'              | 2
    entry   "tak", 'e'              | 3
    entry   "dro", 'p'              | 4
    entry   "inventor", 'y'         | 5
    entry   "ope", 'n'              | 6
    entry   "examin", 'e'           | 7
    entry   "scor", 'e'             | 8
    entry   "rando", 'm'            | 9
    entry   "word", 's'             | 10
    entry   "sav", 'e'              | 11
    entry   "loa", 'd'              | 12
    entry   "restar", 't'           | 13
    entry   "qui", 't'              | 14
    entry   "clos", 'e'             | 15
    .byte   0x82
    | section 5: directions
    entry   "dow", 'n'
    entry   "u", 'p'
    .byte   0x82
    | section 6: things in some rooms only, as filter_strings says
    entry   "doo", 'r'              | 0: the red door, in the hall
    entry   "doo", 'r'              | 1: the iron door, in the cellar
    entry   "stair", 's'            | 2: in both
    entry   "hatc", 'h'             | 3: in the cellar
    .byte   0x82
    | section 7: the objects' nouns, and the pronoun
    entry   "lam", 'p'
    entry   "bo", 'x'
    entry   "coi", 'n'
    entry   "ke", 'y'
    entry   "ge", 'm'
    entry   "i", 't'
    .byte   0x82
    | section 8: little words
    entry   "th", 'e'
    entry   "", 'a'
    entry   "a", 'n'
    entry   "a", 't'
    .byte   0x82, 0x82, 0x82
    | section 11: synonyms, led to their words by synonym_table
    entry   "ge", 't'
    entry   "put_dow", 'n'
    entry   "", 'i'
    entry   "", 'x'
    entry   "", 'l'
    entry   "lanter", 'n'
    entry   "", 'd'
    entry   "", 'u'
    .byte   0x81

synonym_table:                      | entry << 5 | section
    .word   3<<5+VERBS, 4<<5+VERBS, 5<<5+VERBS, 7<<5+VERBS, 0<<5+VERBS
    .word   0<<5+NOUNS, 0<<5+DIRECTIONS, 1<<5+DIRECTIONS

filter_strings:                     | per entry of section 6, the rooms it is in, each + 3
    .byte   HALL+3, 0
    .byte   CELLAR+3, 0
    .byte   HALL+3, CELLAR+3, 0
    .byte   CELLAR+3, 0

object_names:                       | a word list, object 0 first
    entry   "", '-'
    entry   "gold coi", 'n'
    entry   "wooden bo", 'x'
    entry   "brass lam", 'p'
    entry   "iron ke", 'y'
    entry   "red ge", 'm'

descriptions:                       | a string list, object 0 first
    .asciz  ""
    .asciz  "A gold coin, worth ten points."
    .asciz  "A wooden box, nailed to the floor."
    .asciz  "A brass lamp. It is lit."
    .asciz  "An iron key, a little rusty."
    .asciz  "A red gem that glows in the dark. It is worth five points."

room_names:                         | a string list, the hall first
    .asciz  "hall"
    .asciz  "cellar"

    .macro  object location, noun, hidden, hold, link, points
    .byte   \location, 0
    .word   \noun
    .byte   0, \hidden, \hold, 0
    .word   \link, 0, \points
    .endm

| What a saved game holds: the objects, the room and the pronoun.
state_start:
objects:
    object  0, 0, 0, 0, 0, 0
    object  0, NOUNS<<8+2, 0, SEALED_IN, BOX, 10        | gold coin, in the box
    object  HALL, NOUNS<<8+1, 0, 0, 0, 0x8000           | wooden box, fixed in place
    object  HALL, NOUNS<<8+0, 0, 0, 0, 0                | brass lamp
    object  CELLAR, NOUNS<<8+3, 1, 0, 0, 0              | iron key, unseen until the lamp comes
    object  CELLAR, NOUNS<<8+4, 0, 0, 0, 0x4000+5       | red gem: it glows
room:
    .byte   HALL, 0
it_object:
    .word   0
state_end:

required:                           | the values a filtered entry must have: the room
    .word   0, 0
stream:
    .byte   0
first_done:
    .byte   0
word_count:
    .word   0
possessive:
    .word   0
dropped:
    .word   0
verb_section:
    .word   0
verb_entry:
    .word   0
noun_section:
    .word   0
noun_entry:
    .word   0
line_buf:
    .space  LINE_MAX+8
name_buf:
    .space  NAME_MAX+8
match_list:
    .space  64
words:                              | per word: section, entry, where it was typed
    .space  6*100
