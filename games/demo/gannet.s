| Gannet Rock: the demonstration game. The light of a lighthouse island must
| be lit before the mail steamer reaches the reef; the player, the keeper's
| niece or nephew, has the evening to find the key, the oil, the crank, the
| rag and the tinderbox. Eight places with their pictures, sixteen things in
| the object table, a dictionary with phrases, synonyms, possessives and
| scenery that is only in some places, a score out of 100, and the words of
| the system's menu. Its messages are messages.txt, its tables
| gannet_tables.inc, its pictures pictures.txt; the routines that games
| share are in game_runtime.inc.
    .text
    .include "vexal.inc"
    .include "game_macros.inc"

    | Above the part of memory that a restart writes back, so they outlive it.
    .equ    SP_KEEP, 0x7000         | the stack pointer of the start
    .equ    PRINTER_KEEP, 0x7004    | 1 while the printer echo is on
    .equ    LINE_MAX, 200           | more than the editor's 191 characters
    .equ    NAME_MAX, 20
    .equ    MAX_WORDS, 40

    | Dictionary sections, with SCENERY (6, only where filter_strings puts
    | them) and SYNONYMS (11); section 10 is empty.
    .equ    FIRST_SECTION, 4
    .equ    VERBS, 4
    .equ    DIRECTIONS, 5
    .equ    NOUNS, 7
    .equ    LITTLE, 8               | left out of commands
    .equ    META, 9                 | the menu's words and the like

    .equ    V_LOOK, 0
    .equ    V_PICK_UP, 1
    .equ    V_TAKE, 2
    .equ    V_DROP, 3
    .equ    V_INVENTORY, 4
    .equ    V_EXAMINE, 5
    .equ    V_OPEN, 6
    .equ    V_CLOSE, 7
    .equ    V_UNLOCK, 8
    .equ    V_HIT, 9
    .equ    V_SEARCH, 10
    .equ    V_FILL, 11
    .equ    V_LIGHT, 12
    .equ    V_WIND, 13
    .equ    V_CLEAN, 14
    .equ    V_READ, 15
    .equ    V_WAIT, 16
    .equ    V_SCORE, 17
    .equ    V_CLIMB, 18
    .equ    V_USE, 19
    .equ    V_POUR, 20
    .equ    V_ROW, 21

    .equ    D_NORTH, 0
    .equ    D_SOUTH, 1
    .equ    D_EAST, 2
    .equ    D_WEST, 3
    .equ    D_UP, 4
    .equ    D_DOWN, 5
    .equ    D_IN, 6
    .equ    D_OUT, 7

    .equ    S_SEA, 0
    .equ    S_SKY, 1
    .equ    S_GANNET, 2
    .equ    S_ROCKS, 3
    .equ    S_LEDGE, 4
    .equ    S_PATH, 5
    .equ    S_HEARTH, 6
    .equ    S_TABLE, 7
    .equ    S_WINDOW, 8
    .equ    S_STAIRS, 9
    .equ    S_TOWER, 10
    .equ    S_DOOR, 11
    .equ    S_SHINGLE, 12
    .equ    S_JETTY, 13
    .equ    S_REEF, 14
    .equ    S_COTTAGE, 15
    .equ    S_RAILING, 16
    .equ    S_MAINLAND, 17

    | The nouns of section 7: entry n names object n + 1, up to the ship.
    .equ    N_IT, 16
    .equ    N_KEEPER, 17

    .equ    X_QUIT, 0
    .equ    X_SAVE, 1
    .equ    X_RESTORE, 2
    .equ    X_NORMAL, 3
    .equ    X_BRIEF, 4
    .equ    X_VERBOSE, 5
    .equ    X_TITLE, 6
    .equ    X_FASTER, 7
    .equ    X_SLOWER, 8
    .equ    X_GRAPHICS, 9
    .equ    X_HINT, 10
    .equ    X_PRINTER, 11
    .equ    X_CREDITS, 12
    .equ    X_FILES, 13
    .equ    X_TEXT, 14
    .equ    X_GOODIES, 15
    .equ    X_RESTART, 16
    .equ    X_YES, 17

    | Places.
    .equ    JETTY, 1
    .equ    BEACH, 2
    .equ    CLIFF, 3
    .equ    COTTAGE, 4
    .equ    TOWER, 5
    .equ    STORE, 6
    .equ    LAMP_ROOM, 7
    .equ    GALLERY, 8
    | Exits that are not a plain place.
    .equ    X_DOOR, 0x80            | into the tower, when the door is open
    .equ    X_OUT_GALLERY, 0x81     | the gallery, and the ending once the light burns
    .equ    X_BOAT, 0x82            | rowing home

    | Objects, and what their records hold beside the fields that
    | game_macros.inc names. Of POINTS, bit 15 is fixed in place.
    .equ    OBJECTS, 16
    .equ    BOAT, 1
    .equ    HOOK, 2
    .equ    NEST, 3
    .equ    KEY, 4
    .equ    DRIFTWOOD, 5
    .equ    CRANK, 6
    .equ    DRAWER, 7
    .equ    TINDERBOX, 8
    .equ    RAG, 9
    .equ    LOGBOOK, 10
    .equ    CAN, 11
    .equ    BARREL, 12
    .equ    LAMP, 13
    .equ    CLOCKWORK, 14
    .equ    LENS, 15
    .equ    SHIP, 16
    .equ    STATE, 4                | the can full, the lamp filled and lit, ...
    .equ    OUT_OF_REACH, 4         | a HOLD
    .equ    FULL, 0                 | STATE bits: the can holds oil
    .equ    FILLED, 0               | the lamp holds oil
    .equ    LIT, 1                  | the lamp burns
    .equ    DONE, 0                 | the lens is clean, the clockwork wound

    | The deeds that score, bits of `deeds`, with their points.
    .equ    DEED_LOG, 0             | 5: the logbook read
    .equ    DEED_DOOR, 1            | 10: the tower unlocked
    .equ    DEED_CAN, 2             | 10: the can filled
    .equ    DEED_LAMP, 3            | 10: the lamp filled
    .equ    DEED_LENS, 4            | 10: the lens cleaned
    .equ    DEED_WIND, 5            | 10: the clockwork wound
    .equ    DEED_LIGHT, 6           | 20: the lamp lit
    .equ    DEED_END, 7             | 10: the steamer seen safe
                                    | (the key gives 10 and the crank 5 when taken)

    | Pictures.
    .equ    P_LAMP_LIT, 7
    .equ    P_GALLERY_NIGHT, 9
    .equ    P_TITLE, 30
    .equ    P_NONE, 0xFF
    .equ    PC_LOAD, 0              | PictureCommand sub-commands
    .equ    PC_CLOSE, 1
    .equ    PC_HALVE, 2
    .equ    PC_OPEN, 3
    .equ    PC_FASTER, 5
    .equ    PC_SLOWER, 6

    | Messages; game_runtime.inc numbers its own, from 1500 on.
    .equ    M_INTRO, 0
    .equ    M_PARDON, 2
    .equ    M_NOT_UNDERSTOOD, 5
    .equ    M_SPECIFY, 6
    .equ    M_SCENERY, 7
    .equ    M_NO_SUCH, 8
    .equ    M_NOUN_ALONE, 9
    .equ    M_STATUS_SCORE, 10
    .equ    M_HERE, 13
    .equ    M_IN, 14
    .equ    M_ALREADY, 16
    .equ    M_CANNOT_REACH, 17
    .equ    M_FIXED, 18
    .equ    M_NO_WAY, 21
    .equ    M_CANNOT_OPEN, 22
    .equ    M_NOTHING_HAPPENS, 23
    .equ    M_WAIT, 24              | three of them
    .equ    M_SCORE, 27
    .equ    M_POINTS, 28
    .equ    M_RESTART, 35
    .equ    M_REALLY_QUIT, 36
    .equ    M_GOODBYE, 37
    .equ    M_NOT_QUITTING, 38
    .equ    M_NORMAL, 39
    .equ    M_BRIEF, 40
    .equ    M_VERBOSE, 41
    .equ    M_TITLE, 42
    .equ    M_FASTER, 43
    .equ    M_SLOWER, 44
    .equ    M_GRAPHICS_OFF, 45
    .equ    M_GRAPHICS_ON, 46
    .equ    M_PRINTER_ON, 47
    .equ    M_PRINTER_OFF, 48
    .equ    M_PRINTER_FAILED, 49
    .equ    M_CREDITS, 50
    .equ    M_FILES_MENU, 51
    .equ    M_TEXT_MENU, 52
    .equ    M_GOODIES_MENU, 53
    .equ    M_GAME_OVER, 54
    .equ    M_NO_GRAPHICS, 55
    .equ    M_CANNOT_DO, 56
    .equ    M_USE_HOW, 57
    .equ    M_KEEPER, 58
    .equ    M_NOTHING_TO_READ, 59
    .equ    M_FIND_NOTHING, 60
    .equ    M_ROW, 61
    .equ    M_NO_BOAT, 62
    .equ    M_NO_VIOLENCE, 63
    .equ    M_CANNOT_LIGHT, 64
    .equ    M_CANNOT_FILL, 65
    .equ    M_DOOR_STAYS, 66
    .equ    M_CANNOT_CLOSE, 67
    .equ    M_CANNOT_UNLOCK, 73
    .equ    M_SPARK, 74
    .equ    M_CANNOT_CLEAN, 75
    .equ    M_CANNOT_WIND, 76
    .equ    M_REALLY_RESTART, 78
    .equ    M_NOT_RESTARTING, 79
    .equ    M_NO_QUESTION, 80
    .equ    M_PLACE, 100            | + the place
    .equ    M_NEST_FULL, 121
    .equ    M_NEST_EMPTY, 122
    .equ    M_DOOR_LOCKED_HERE, 123
    .equ    M_DOOR_OPEN_HERE, 124
    .equ    M_LAMP_DARK, 125
    .equ    M_LAMP_TURNS, 126
    .equ    M_STEAMER, 127
    .equ    M_LAMP_WRONG, 128
    .equ    M_CAN_EMPTY_STATE, 130
    .equ    M_CAN_FULL_STATE, 131
    .equ    M_DRAWER_SHUT, 132
    .equ    M_DRAWER_OPEN, 133
    .equ    M_LAMP_DRY, 134
    .equ    M_LAMP_OILED, 135
    .equ    M_LAMP_BURNS, 136
    .equ    M_LENS_DIRTY, 137
    .equ    M_LENS_CLEAN, 138
    .equ    M_CLOCK_DOWN, 139
    .equ    M_CLOCK_TICKS, 140
    .equ    M_NEST_GLINT, 141
    .equ    M_NEST_BARE, 142
    .equ    M_FIND_CRANK, 143
    .equ    M_NOTHING_MORE, 144
    .equ    M_DOOR, 145
    .equ    M_NEST_HIGH, 150
    .equ    M_KNOCK, 151
    .equ    M_KNOCK_AGAIN, 152
    .equ    M_NO_KEY, 153
    .equ    M_UNLOCK, 154
    .equ    M_DOOR_ALREADY_OPEN, 155
    .equ    M_DOOR_LOCKED, 156
    .equ    M_FILL_CAN, 157
    .equ    M_CAN_ALREADY_FULL, 158
    .equ    M_NO_SOURCE, 159
    .equ    M_NOTHING_TO_FILL_WITH, 160
    .equ    M_FILL_LAMP, 161
    .equ    M_LAMP_ALREADY_FULL, 162
    .equ    M_CAN_EMPTY, 163
    .equ    M_NO_RAG, 164
    .equ    M_CLEAN, 165
    .equ    M_ALREADY_CLEAN, 166
    .equ    M_NO_CRANK, 167
    .equ    M_WIND, 168
    .equ    M_ALREADY_WOUND, 169
    .equ    M_NO_TINDERBOX, 170
    .equ    M_NO_OIL, 171
    .equ    M_LIGHT, 172
    .equ    M_ALREADY_LIT, 173
    .equ    M_DIM, 174
    .equ    M_STILL, 175
    .equ    M_LIGHT_DONE, 176
    .equ    M_LOGBOOK, 180
    .equ    M_ENDING, 185
    .equ    M_HINT, 200             | 200 to 216
    .equ    H_LOG, 0
    .equ    H_HOOK, 1
    .equ    H_NEST, 2
    .equ    H_KNOCK, 3
    .equ    H_TAKE_KEY, 4
    .equ    H_DOOR, 5
    .equ    H_CAN, 6
    .equ    H_BARREL, 7
    .equ    H_FILL_LAMP, 8
    .equ    H_RAG, 9
    .equ    H_CLEAN, 10
    .equ    H_CRANK, 11
    .equ    H_WIND, 12
    .equ    H_TINDERBOX, 13
    .equ    H_LIGHT, 14
    .equ    H_GALLERY, 15
    .equ    H_DONE, 16
    .equ    M_SCENERY_LOOK, 220     | + the scenery entry

start:
    move.l  %sp,SP_KEEP
    moveq   #1,%d0
    service SET_PRINTER             | echo to the printer when there is one
    cmpi.b  #0,%d7
    seq     PRINTER_KEEP            | 0xFF for on, 0 for off
    andi.b  #1,PRINTER_KEEP
begin:
    movea.l SP_KEEP,%sp
    bsr     set_objects
    say     M_INTRO
    bsr     arrive
main_loop:
    bsr     show_status
    bsr     read_command
    bsr     restore_view
    bsr     match_line
    bsr     obey
    bra     main_loop

| What match_line matched of a word: its first match (or NONE and the
| filter's flag), where it was typed, its possessive, and where its match
| ended (after the last word of a phrase).
take_word:
    cmpi.w  #MAX_WORDS,word_count
    bcc     1f
    bsr     keep_match
    move.w  %d0,(%a4)+              | 0x0200 + the letter after an apostrophe
    move.w  %a6,(%a4)+
    addq.w  #1,word_count
1:  rts

| The commands: the first word that counts is the verb (or a direction or a
| word of the menu), the next two the nouns. Little words and possessives
| ("the keeper's log") do not count.
obey:
    move.w  word_count,%d7
    bne     1f
    say     M_PARDON
    rts
1:  subq.w  #1,%d7
    lea     words,%a4
2:  cmpi.w  #NONE,(%a4)
    bne     3f
    move.w  2(%a4),%d0              | dropped by the filter ...
    beq     say_unknown
    move.w  6(%a4),%d0              | ... and a possessive: a word that only qualifies
    beq     say_unknown
3:  lea     10(%a4),%a4
    dbf     %d7,2b
    lea     verb_section,%a0
    moveq   #3*4-1,%d0
5:  clr.w   (%a0)+
    dbf     %d0,5b
    lea     words,%a4
    move.w  word_count,%d7
    subq.w  #1,%d7
4:  move.w  (%a4),%d0
    cmpi.w  #NONE,%d0
    beq     7f
    cmpi.w  #LITTLE,%d0
    beq     7f
    move.w  6(%a4),%d1
    bne     7f
    lea     verb_section,%a0
    move.w  (%a0),%d1
    beq     6f
    lea     noun_section,%a0
    move.w  (%a0),%d1
    beq     6f
    lea     noun2_section,%a0
    move.w  (%a0),%d1
    bne     7f
6:  move.w  (%a4),(%a0)+            | section, entry, where it was typed and ended
    move.w  2(%a4),(%a0)+
    move.w  4(%a4),(%a0)+
    move.w  8(%a4),(%a0)+
7:  lea     10(%a4),%a4
    dbf     %d7,4b
    move.w  verb_section,%d0
    bne     10f
    say     M_NOT_UNDERSTOOD
    rts
10: cmpi.w  #META,%d0
    bne     11f
    move.w  verb_entry,%d0
    dispatch meta_table
11: move.b  game_over,%d1
    beq     12f
    say     M_GAME_OVER
    rts
12: addq.w  #1,moves
    cmpi.w  #DIRECTIONS,%d0
    bne     13f
    move.w  verb_entry,%d0
    bra     go_direction
13: cmpi.w  #VERBS,%d0
    bne     14f
    move.w  verb_entry,%d0
    dispatch verb_table
14: say     M_NOUN_ALONE            | a noun with no verb
    lea     verb_section,%a0
    bsr     print_typed
    bra     say_rest

verb_table:
    .word   do_look, do_take, do_take, do_drop, do_inventory, do_examine, do_open
    .word   do_close, do_unlock, do_hit, do_search, do_fill, do_light, do_wind
    .word   do_clean, do_read, do_wait, do_score, do_climb, do_use, do_pour, do_row

meta_table:
    .word   do_quit, do_save, do_restore, do_normal, do_brief, do_verbose, do_title
    .word   do_faster, do_slower, do_graphics, do_hint, do_printer, do_credits
    .word   do_files, do_text, do_goodies, do_restart, do_yes

| ---------------------------------------------------------------- nouns

| Z set when the first noun is scenery entry D0.w.
noun_is_scenery:
    cmpi.w  #SCENERY,noun_section
    bne     1f
    cmp.w   noun_entry,%d0
1:  rts

| Z set when the first noun is noun entry D0.w of section 7.
noun_is:
    cmpi.w  #NOUNS,noun_section
    bne     1f
    cmp.w   noun_entry,%d0
1:  rts

| Makes the first noun name object D0.w.
set_noun_object:
    move.w  #NOUNS,noun_section
    subq.w  #1,%d0
    move.w  %d0,noun_entry
    clr.l   noun_section+4          | not typed
    rts

| Makes the first noun name object D0.w when the command named none.
default_noun:
    move.w  noun_section,%d1
    beq     set_noun_object
    rts

| The first noun must name object D1.w, here and seen: Z set, D0.w the
| object and A0.w its record. Otherwise the reply has been given and Z is
| clear: need_object's, or message D2.w for scenery or another object.
need_this:
    move.w  %d2,-(%sp)              | 2(%sp): the reply
    move.w  %d1,-(%sp)              | (%sp): the object
    cmpi.w  #SCENERY,noun_section
    beq     1f
    bsr     need_object
    bne     2f
    cmp.w   (%sp),%d0
    beq     3f
1:  move.w  2(%sp),%d0
    bsr     say_message
2:  moveq   #1,%d7
3:  lea     4(%sp),%sp              | the flags stay
    rts

| The object that the first noun names, here and seen: Z set, D0.w its
| number, A0.w its record. Otherwise the reply has been given and Z is clear.
need_object:
    move.w  noun_section,%d0
    bne     1f
    say     M_SPECIFY               | "What do you want to <verb>?"
    lea     verb_section,%a0
    bsr     print_typed
    bsr     say_rest
    bra     refuse
1:  cmpi.w  #SCENERY,%d0
    bne     2f
    say     M_SCENERY
    bra     refuse
2:  moveq   #N_KEEPER,%d0
    bsr     noun_is
    bne     3f
    say     M_KEEPER
    bra     refuse
3:  move.w  noun_entry,%d0
    bsr     find_object
    move.w  %d0,%d1
    bne     4f
    say     M_NO_SUCH
    bra     refuse
4:  service OBJECT_ADDRESS          | clears bit 15, the mark of the pronoun
    btst    #0,HIDDEN(%a0)
    bne     5f
    bsr     is_present
    beq     6f
5:  move.w  %d0,%d6                 | "You see no <the words typed> here."
    move.w  #M_NOT_HERE,%d0
    cmpi.w  #N_IT,noun_entry
    beq     50f
    move.w  noun_section+4,%d1      | a noun the command did not name
    bne     51f
50:
    bsr     say_with_name
    bra     refuse
51: bsr     say_message
    lea     noun_section,%a0
    bsr     print_typed
    bsr     say_rest
refuse:
    moveq   #1,%d7
    rts
6:  move.w  %d0,it_object
    ori.w   #0x8000,it_object
    moveq   #0,%d7
    rts

| need_object, and the object must be carried as well.
need_carried:
    bsr     need_object
    bne     1f
    cmpi.b  #CARRIED,LOCATION(%a0)
    beq     1f
    move.w  %d0,%d6
    move.w  #M_NOT_CARRIED,%d0
    bsr     say_with_name
    moveq   #1,%d7
1:  rts

| ---------------------------------------------------------------- places

| Into the place in `room`: its picture, then what the description mode says.
arrive:
    bsr     show_room_picture
    moveq   #0,%d0
    move.b  room,%d0
    lea     visited,%a0
    move.b  verbosity,%d1
    beq     2f                      | normal: in full the first time
    subq.b  #1,%d1
    beq     3f                      | brief
1:  st      0(%a0,%d0.w)            | verbose
    bra     do_look_place
2:  move.b  0(%a0,%d0.w),%d1
    beq     1b
3:  st      0(%a0,%d0.w)
    bsr     print_room_name         | brief: the name and what is here
    emit    '.'
    newline
    bra     list_objects

| The place in full: its text, what it adds about the state of things,
| and what is to be seen.
do_look_place:
    moveq   #0,%d0
    move.b  room,%d0
    addi.w  #M_PLACE,%d0
    bsr     say_message
    move.b  room,%d0
    cmpi.b  #CLIFF,%d0
    bne     2f
    cmpi.w  #NEST,objects+14*KEY+LINK
    bne     1f
    say     M_NEST_FULL
    bra     9f
1:  say     M_NEST_EMPTY
    bra     9f
2:  cmpi.b  #TOWER,%d0
    bne     4f
    move.b  door_open,%d1
    bne     3f
    say     M_DOOR_LOCKED_HERE
    bra     9f
3:  say     M_DOOR_OPEN_HERE
    bra     9f
4:  cmpi.b  #LAMP_ROOM,%d0
    bne     7f
    move.b  light_done,%d1
    beq     5f
    say     M_LAMP_TURNS
    bra     9f
5:  btst    #LIT,objects+14*LAMP+STATE
    bne     6f
    say     M_LAMP_DARK
    bra     9f
6:  say     M_LAMP_WRONG
    bra     9f
7:  cmpi.b  #GALLERY,%d0
    bne     9f
    say     M_STEAMER
9:  bra     list_objects

| What list_objects shows: the things here that are not fixed (those are in
| the place's text), and what is in the open containers.
list_here:
    move.w  POINTS(%a0),%d1
    bmi     1f                      | fixed things are in the place's text
    bsr     is_reachable
    bne     1f
    move.w  %d0,%d6
    move.w  #M_HERE,%d0
    bra     say_with_name
1:  rts

list_inside:                        | "In the <container> you can see the <object>."
    move.w  LINK(%a0),%d6
    beq     1f
    bsr     is_present
    bne     1f
    bsr     is_reachable
    bne     1f
    move.w  %d0,%d7
    move.w  #M_IN,%d0
    bra     say_with_names
1:  rts

| The picture of the place, loaded when it is not the one on show.
show_room_picture:
    move.b  graphics_on,%d0
    beq     9f
    moveq   #0,%d0
    move.b  room,%d0
    lea     room_pictures,%a0
    move.b  0(%a0,%d0.w),%d0
    cmpi.b  #LAMP_ROOM,room
    bne     1f
    move.b  light_done,%d1
    beq     2f
    moveq   #P_LAMP_LIT,%d0
1:  cmpi.b  #GALLERY,room
    bne     2f
    btst    #DEED_END,deeds
    beq     2f
    moveq   #P_GALLERY_NIGHT,%d0
2:  cmp.b   current_picture,%d0
    beq     9f
    move.b  %d0,current_picture
    moveq   #1,%d1                  | load and show
    moveq   #PC_LOAD,%d2
    service PICTURE_COMMAND
9:  rts

| After a long text the window was halved; after the title the title was on
| show. The next command brings the place back.
restore_view:
    move.b  window_halved,%d0
    beq     1f
    clr.b   window_halved
    moveq   #PC_OPEN,%d2
    service PICTURE_COMMAND
1:  cmpi.b  #P_TITLE,current_picture
    bne     2f
    bra     show_room_picture
2:  rts

| Halves the picture window, so that a long text has room.
make_room_for_text:
    move.b  graphics_on,%d0
    beq     1f
    move.b  #1,window_halved
    moveq   #PC_HALVE,%d2
    service PICTURE_COMMAND
1:  rts

go_direction:                       | D0.w: the direction
    moveq   #0,%d1
    move.b  room,%d1
    lsl.w   #3,%d1
    add.w   %d0,%d1
    lea     exits,%a0
    move.b  0(%a0,%d1.w),%d0
    bne     1f
    say     M_NO_WAY
    rts
1:  bmi     2f
go_to:                              | D0.b: the place
    move.b  %d0,room
    bra     arrive
2:  cmpi.b  #X_DOOR,%d0
    bne     3f
    move.b  door_open,%d1
    bne     21f
    say     M_DOOR_LOCKED
    rts
21: moveq   #STORE,%d0
    bra     go_to
3:  cmpi.b  #X_OUT_GALLERY,%d0
    bne     4f
    move.b  light_done,%d1
    bne     ending
    moveq   #GALLERY,%d0
    bra     go_to
4:  say     M_ROW
    rts

| The light burns and the player goes out to watch: the end.
ending:
    move.b  #GALLERY,room
    moveq   #DEED_END,%d0
    moveq   #10,%d1
    bsr     deed_quietly
    bsr     show_room_picture
    say     M_ENDING
    bsr     say_score
    st      game_over
    say     M_GAME_OVER
    rts

| ---------------------------------------------------------------- verbs

do_look:
    move.w  noun_section,%d0
    bne     do_examine              | "look nest"
    bra     do_look_place

do_take:
    bsr     need_object
    bne     9f
    move.w  %d0,%d6
    cmpi.b  #CARRIED,LOCATION(%a0)
    bne     1f
    move.w  #M_ALREADY,%d0
    bra     say_with_name
1:  move.w  POINTS(%a0),%d1
    bpl     2f
    move.w  #M_FIXED,%d0
    bra     say_with_name
2:  bsr     is_reachable
    beq     3f
    move.w  #M_CANNOT_REACH,%d0
    bra     say_with_name
3:  bsr     take_object
    move.w  POINTS(%a0),%d0         | the first time it is worth points
    andi.w  #0x3FFF,%d0
    beq     9f
    andi.w  #0xC000,POINTS(%a0)
    bra     award
9:  rts

do_examine:
    cmpi.w  #SCENERY,noun_section
    bne     2f
    move.w  noun_entry,%d0
    cmpi.w  #S_DOOR,%d0
    bne     1f
    say     M_DOOR
    bra     door_state
1:  addi.w  #M_SCENERY_LOOK,%d0
    bra     say_message
2:  bsr     need_object
    bne     9f
    bsr     print_description
    cmpi.w  #NEST,%d0
    bne     4f
    cmpi.w  #NEST,objects+14*KEY+LINK
    bne     3f
    bclr    #0,objects+14*KEY+HIDDEN    | the key is seen now
    say     M_NEST_GLINT
    rts
3:  say     M_NEST_BARE
    rts
4:  cmpi.w  #DRAWER,%d0
    bne     6f
    btst    #0,OPENED(%a0)
    bne     5f
    say     M_DRAWER_SHUT
    rts
5:  say     M_DRAWER_OPEN
    bra     show_contents
6:  cmpi.w  #BOAT,%d0
    beq     show_contents
    cmpi.w  #LAMP,%d0
    bne     7f
    btst    #LIT,STATE(%a0)
    beq     7f
    say     M_LAMP_BURNS
    rts
7:  lea     state_notes,%a1
8:  move.w  (%a1)+,%d1
    beq     9f                      | nothing more to say of this one
    cmp.w   %d1,%d0
    beq     say_state
    addq.l  #4,%a1
    bra     8b
9:  rts

| What EXAMINE says of the state of things: per object, a bit of its STATE
| and the message while the bit is clear; the message after that one is
| for once it is set.
state_notes:
    .word   CAN, FULL, M_CAN_EMPTY_STATE
    .word   LAMP, FILLED, M_LAMP_DRY
    .word   LENS, DONE, M_LENS_DIRTY
    .word   CLOCKWORK, DONE, M_CLOCK_DOWN
    .word   0

    .macro  message_after first, next
    .if     \next != \first + 1
    .error  "state_notes wants \next right after \first"
    .endif
    .endm
    message_after M_CAN_EMPTY_STATE, M_CAN_FULL_STATE
    message_after M_LAMP_DRY, M_LAMP_OILED
    message_after M_LENS_DIRTY, M_LENS_CLEAN
    message_after M_CLOCK_DOWN, M_CLOCK_TICKS

| The note at A1 for the object whose record is at A0.
say_state:
    move.w  (%a1)+,%d1
    move.w  (%a1),%d0
    btst    %d1,STATE(%a0)
    beq     say_message
    addq.w  #1,%d0
    bra     say_message

door_state:
    move.b  door_open,%d0
    bne     1f
    say     M_DOOR_LOCKED_HERE
    rts
1:  say     M_DOOR_OPEN_HERE
    rts

| What the container D0.w holds that can be reached: "Inside it you see ...".
show_contents:
    move.w  %d0,%d2
    moveq   #1,%d5
    lea     objects+14+LINK,%a0
    lea     1f,%a4
    bra     for_each
1:  bsr     is_reachable
    bne     2f
    move.w  %d0,%d6
    move.w  #M_INSIDE,%d0
    bra     say_with_name
2:  rts

do_open:
    moveq   #S_DOOR,%d0
    bsr     noun_is_scenery
    bne     2f
    move.b  door_open,%d0
    beq     1f
    say     M_DOOR_ALREADY_OPEN
    rts
1:  is_carried KEY
    beq     unlock_door
    say     M_DOOR_LOCKED
    rts
2:  moveq   #DRAWER,%d1
    move.w  #M_CANNOT_OPEN,%d2
    bsr     need_this
    beq     open_container
    rts

do_close:
    moveq   #S_DOOR,%d0
    bsr     noun_is_scenery
    bne     1f
    say     M_DOOR_STAYS
    rts
1:  moveq   #DRAWER,%d1
    move.w  #M_CANNOT_CLOSE,%d2
    bsr     need_this
    beq     close_container
    rts

do_unlock:
    move.w  noun_section,%d0
    bne     1f
    cmpi.b  #TOWER,room             | "unlock" at the door
    beq     2f
    cmpi.b  #STORE,room
    beq     2f
1:  moveq   #S_DOOR,%d0
    bsr     noun_is_scenery
    beq     2f
    say     M_CANNOT_UNLOCK
    rts
2:  move.b  door_open,%d0
    beq     3f
    say     M_DOOR_ALREADY_OPEN
    rts
3:  is_carried KEY
    beq     unlock_door
    say     M_NO_KEY
    rts
unlock_door:
    st      door_open
    say     M_UNLOCK
    moveq   #DEED_DOOR,%d0
    moveq   #10,%d1
    bra     deed

do_hit:
    cmpi.b  #CLIFF,room             | "hit" on the cliff path: the nest
    bne     1f
    moveq   #NEST,%d0
    bsr     default_noun
1:  moveq   #S_LEDGE,%d0            | "hit the ledge" is as good
    bsr     noun_is_scenery
    bne     2f
    moveq   #NEST,%d0
    bsr     set_noun_object
2:  moveq   #NEST,%d1
    move.w  #M_NO_VIOLENCE,%d2
    bsr     need_this
    bne     9f
    is_carried HOOK
    beq     5f
    say     M_NEST_HIGH
    rts
5:  cmpi.w  #NEST,objects+14*KEY+LINK
    beq     6f
    say     M_KNOCK_AGAIN
    rts
6:  lea     objects+14*KEY,%a0      | the key falls to the path
    move.b  #CLIFF,LOCATION(%a0)
    clr.w   LINK(%a0)
    clr.b   HOLD(%a0)
    clr.b   HIDDEN(%a0)
    move.w  #KEY,it_object
    say     M_KNOCK
9:  rts

do_search:
    move.w  noun_section,%d0
    bne     1f
    cmpi.b  #BEACH,room
    beq     2f
1:  moveq   #S_SHINGLE,%d0          | "search the beach"
    bsr     noun_is_scenery
    beq     2f
    moveq   #DRIFTWOOD-1,%d0
    bsr     noun_is
    bne     11f
    bsr     need_object             | the driftwood must be here
    beq     2f
    rts
11: say     M_FIND_NOTHING
    rts
2:  lea     objects+14*CRANK,%a0
    btst    #0,HIDDEN(%a0)
    bne     3f
    say     M_NOTHING_MORE
    rts
3:  bclr    #0,HIDDEN(%a0)
    move.w  #CRANK,it_object
    say     M_FIND_CRANK
    rts

do_fill:
    moveq   #CAN,%d0                | "fill": the can down here, the lamp up there
    cmpi.b  #LAMP_ROOM,room
    bne     1f
    moveq   #LAMP,%d0
1:  bsr     default_noun
    cmpi.w  #SCENERY,noun_section
    beq     3f
    bsr     need_object
    bne     9f
    cmpi.w  #CAN,%d0
    beq     fill_can
    cmpi.w  #LAMP,%d0
    beq     fill_lamp
3:  say     M_CANNOT_FILL
9:  rts

fill_can:
    cmpi.b  #CARRIED,LOCATION(%a0)
    beq     1f
    move.w  %d0,%d6
    move.w  #M_NOT_CARRIED,%d0
    bra     say_with_name
1:  btst    #FULL,STATE(%a0)
    beq     2f
    say     M_CAN_ALREADY_FULL
    rts
2:  cmpi.b  #STORE,room
    beq     3f
    say     M_NO_SOURCE
    rts
3:  bset    #FULL,STATE(%a0)
    say     M_FILL_CAN
    moveq   #DEED_CAN,%d0
    moveq   #10,%d1
    bra     deed

fill_lamp:
    btst    #FILLED,STATE(%a0)
    beq     1f
    say     M_LAMP_ALREADY_FULL
    rts
1:  is_carried CAN
    beq     2f
    say     M_NOTHING_TO_FILL_WITH
    rts
2:  btst    #FULL,objects+14*CAN+STATE
    bne     3f
    say     M_CAN_EMPTY
    rts
3:  bclr    #FULL,objects+14*CAN+STATE
    bset    #FILLED,STATE(%a0)
    say     M_FILL_LAMP
    moveq   #DEED_LAMP,%d0
    moveq   #10,%d1
    bra     deed

| "pour the oil into the lamp": with the can and the lamp, as filling.
do_pour:
    moveq   #LAMP,%d0
    bsr     set_noun_object
    bra     do_fill

do_light:
    moveq   #LAMP,%d0
    bsr     default_noun
    cmpi.w  #SCENERY,noun_section
    beq     2f
    bsr     need_object
    bne     9f
    cmpi.w  #TINDERBOX,%d0
    bne     3f
    say     M_SPARK
    rts
3:  cmpi.w  #LAMP,%d0
    beq     4f
2:  say     M_CANNOT_LIGHT
    rts
4:  btst    #LIT,STATE(%a0)
    beq     5f
    say     M_ALREADY_LIT
    rts
5:  btst    #FILLED,STATE(%a0)
    bne     6f
    say     M_NO_OIL
    rts
6:  is_carried TINDERBOX
    beq     7f
    say     M_NO_TINDERBOX
    rts
7:  bset    #LIT,STATE(%a0)
    say     M_LIGHT
    moveq   #DEED_LIGHT,%d0
    moveq   #20,%d1
    bsr     deed
    btst    #DONE,objects+14*LENS+STATE
    bne     8f
    say     M_DIM
8:  btst    #DONE,objects+14*CLOCKWORK+STATE
    bne     check_light
    say     M_STILL
    bra     check_light
9:  rts

do_wind:
    move.w  noun_section,%d0
    beq     1f
    moveq   #CRANK-1,%d0            | "turn the crank": the clockwork
    bsr     noun_is
    bne     2f
1:  moveq   #CLOCKWORK,%d0
    bsr     set_noun_object
2:  moveq   #CLOCKWORK,%d1
    move.w  #M_CANNOT_WIND,%d2
    bsr     need_this
    bne     9f
    btst    #DONE,STATE(%a0)
    beq     5f
    say     M_ALREADY_WOUND
    rts
5:  is_carried CRANK
    beq     6f
    say     M_NO_CRANK
    rts
6:  bset    #DONE,STATE(%a0)
    say     M_WIND
    moveq   #DEED_WIND,%d0
    moveq   #10,%d1
    bsr     deed
    bra     check_light
9:  rts

do_clean:
    moveq   #LENS,%d0
    bsr     default_noun
    moveq   #LENS,%d1
    move.w  #M_CANNOT_CLEAN,%d2
    bsr     need_this
    bne     9f
    btst    #DONE,STATE(%a0)
    beq     4f
    say     M_ALREADY_CLEAN
    rts
4:  is_carried RAG
    beq     5f
    say     M_NO_RAG
    rts
5:  bset    #DONE,STATE(%a0)
    say     M_CLEAN
    moveq   #DEED_LENS,%d0
    moveq   #10,%d1
    bsr     deed
    bra     check_light
9:  rts

| Once the lamp burns, the lens is clean and the clockwork turns it, the
| light is lit: its picture comes up.
check_light:
    move.b  light_done,%d0
    bne     1f
    move.b  objects+14*LAMP+STATE,%d0
    btst    #LIT,%d0
    beq     1f
    btst    #DONE,objects+14*LENS+STATE
    beq     1f
    btst    #DONE,objects+14*CLOCKWORK+STATE
    beq     1f
    st      light_done
    bsr     show_room_picture
    say     M_LIGHT_DONE
1:  rts

do_read:
    moveq   #LOGBOOK,%d0
    bsr     default_noun
    moveq   #LOGBOOK,%d1
    move.w  #M_NOTHING_TO_READ,%d2
    bsr     need_this
    bne     9f
    bsr     make_room_for_text
    say     M_LOGBOOK
    moveq   #DEED_LOG,%d0
    moveq   #5,%d1
    bra     deed
9:  rts

do_wait:
    moveq   #3,%d1
    service RANDOM_BELOW
    moveq   #0,%d0
    move.b  %d1,%d0
    addi.w  #M_WAIT,%d0
    bra     say_message

do_score:
    bra     say_score

do_climb:
    moveq   #D_UP,%d0
    cmpi.b  #LAMP_ROOM,room         | the stair goes down from the top
    bne     1f
    moveq   #D_DOWN,%d0
1:  bra     go_direction

do_use:
    bsr     need_carried
    bne     9f
    move.w  %d0,noun2_entry         | with what it is
    cmpi.w  #HOOK,%d0
    bne     1f
    moveq   #NEST,%d0
    bsr     set_noun_object
    bra     do_hit
1:  cmpi.w  #KEY,%d0
    bne     2f
    move.w  #SCENERY,noun_section
    move.w  #S_DOOR,noun_entry
    bra     do_unlock
2:  lea     tool_verbs,%a1
3:  move.w  (%a1)+,%d1
    beq     4f
    movea.w (%a1)+,%a0
    cmp.w   %d1,%d0
    bne     3b
    clr.w   noun_section            | the verb finds its own noun
    jmp     (%a0)
4:  move.w  %d0,%d6
    move.w  #M_USE_HOW,%d0
    bra     say_with_name
9:  rts

tool_verbs:                         | "use the <tool>": what the tool is for
    .word   CRANK, do_wind
    .word   RAG, do_clean
    .word   TINDERBOX, do_light
    .word   CAN, do_fill
    .word   0

do_row:
    cmpi.b  #JETTY,room
    beq     1f
    say     M_NO_BOAT
    rts
1:  say     M_ROW
    rts

| ---------------------------------------------------------------- score

| Deed D0.b, worth D1.w points, the first time only.
deed:
    bset    %d0,deeds
    bne     1f
    move.w  %d1,%d0
    bra     award
1:  rts

deed_quietly:                       | the same, without the notice
    bset    %d0,deeds
    bne     1f
    add.w   %d1,score
1:  rts

| D0.w more points, with a notice.
award:
    add.w   %d0,score
    move.w  %d0,%d6
    say     M_POINTS
    move.w  %d6,%d0
    bsr     print_dec
    bra     say_rest

say_score:                          | "You have scored N out of 100 points, in M moves."
    say     M_SCORE
    move.w  score,%d0
    bsr     print_dec
    bsr     say_rest
    move.w  moves,%d0
    bsr     print_dec
    bra     say_rest

| ---------------------------------------------------------------- the menu's words

do_quit:
    move.b  game_over,%d0
    bne     1f
    say     M_REALLY_QUIT
    bsr     ask_yes
    beq     1f
    say     M_NOT_QUITTING
    rts
1:  say     M_GOODBYE
    move.w  score,%d0
    bsr     print_dec
    bsr     say_rest
    move.w  moves,%d0
    bsr     print_dec
    bsr     say_rest
    service QUIT

do_restore:
    bsr     load_game
    bne     9f
    bsr     show_room_picture
    bra     do_look_place
9:  rts

| As QUIT, RESTART asks first while the game is on: a word that slips out
| would cost the whole evening.
do_restart:
    move.b  game_over,%d0
    bne     1f
    say     M_REALLY_RESTART
    bsr     ask_yes
    beq     1f
    say     M_NOT_RESTARTING
    rts
1:  say     M_RESTART
    service RESTART                 | the game as it was loaded, preferences too
    moveq   #PC_CLOSE,%d2           | the whole screen for the opening again
    service PICTURE_COMMAND
    bra     begin

do_normal:
    clr.b   verbosity
    say     M_NORMAL
    rts

do_brief:
    move.b  #1,verbosity
    say     M_BRIEF
    rts

do_verbose:
    move.b  #2,verbosity
    say     M_VERBOSE
    rts

| The title in the window, opened to its full height; the next command
| brings the place back.
do_title:
    move.b  graphics_on,%d0
    bne     1f
    say     M_NO_GRAPHICS
    rts
1:  move.b  #P_TITLE,current_picture
    moveq   #P_TITLE,%d0
    moveq   #1,%d1
    moveq   #PC_LOAD,%d2
    service PICTURE_COMMAND
    moveq   #PC_OPEN,%d2
    service PICTURE_COMMAND
    say     M_TITLE
    rts

do_faster:
    moveq   #PC_FASTER,%d2
    service PICTURE_COMMAND
    say     M_FASTER
    rts

do_slower:
    moveq   #PC_SLOWER,%d2
    service PICTURE_COMMAND
    say     M_SLOWER
    rts

do_graphics:
    move.b  graphics_on,%d0
    beq     1f
    clr.b   graphics_on
    clr.b   window_halved
    move.b  #P_NONE,current_picture
    moveq   #0,%d1                  | close the window and forget the picture
    moveq   #PC_LOAD,%d2
    service PICTURE_COMMAND
    say     M_GRAPHICS_OFF
    rts
1:  move.b  #1,graphics_on
    say     M_GRAPHICS_ON
    bra     show_room_picture

do_printer:
    move.b  PRINTER_KEEP,%d0
    beq     1f
    moveq   #0,%d0
    service SET_PRINTER
    clr.b   PRINTER_KEEP
    say     M_PRINTER_OFF
    rts
1:  moveq   #1,%d0
    service SET_PRINTER
    cmpi.b  #0,%d7
    beq     2f
    say     M_PRINTER_FAILED
    rts
2:  move.b  #1,PRINTER_KEEP
    say     M_PRINTER_ON
    rts

do_credits:
    bsr     make_room_for_text
    say     M_CREDITS
    rts

do_files:
    say     M_FILES_MENU
    rts

do_text:
    say     M_TEXT_MENU
    rts

do_goodies:
    say     M_GOODIES_MENU
    rts

| YES where nothing was asked: a script that answers a question that a
| fresh save does not ask (the walkthrough's) goes on as it should.
do_yes:
    say     M_NO_QUESTION
    rts

| The next thing to do, by what has been done.
do_hint:
    moveq   #H_DONE,%d0
    move.b  game_over,%d1
    bne     9f
    moveq   #H_LOG,%d0
    btst    #DEED_LOG,deeds
    beq     9f
    move.b  door_open,%d1
    bne     3f
    is_carried KEY
    beq     2f
    moveq   #H_HOOK,%d0
    is_carried HOOK
    bne     9f
    moveq   #H_NEST,%d0
    btst    #0,objects+14*KEY+HIDDEN
    bne     9f
    moveq   #H_KNOCK,%d0
    cmpi.w  #NEST,objects+14*KEY+LINK
    beq     9f
    moveq   #H_TAKE_KEY,%d0
    bra     9f
2:  moveq   #H_DOOR,%d0
    bra     9f
3:  btst    #FILLED,objects+14*LAMP+STATE
    bne     4f
    moveq   #H_CAN,%d0
    is_carried CAN
    bne     9f
    moveq   #H_BARREL,%d0
    btst    #FULL,objects+14*CAN+STATE
    beq     9f
    moveq   #H_FILL_LAMP,%d0
    bra     9f
4:  btst    #DONE,objects+14*LENS+STATE
    bne     5f
    moveq   #H_RAG,%d0
    is_carried RAG
    bne     9f
    moveq   #H_CLEAN,%d0
    bra     9f
5:  btst    #DONE,objects+14*CLOCKWORK+STATE
    bne     6f
    moveq   #H_CRANK,%d0
    is_carried CRANK
    bne     9f
    moveq   #H_WIND,%d0
    bra     9f
6:  btst    #LIT,objects+14*LAMP+STATE
    bne     7f
    moveq   #H_TINDERBOX,%d0
    is_carried TINDERBOX
    bne     9f
    moveq   #H_LIGHT,%d0
    bra     9f
7:  moveq   #H_GALLERY,%d0
9:  addi.w  #M_HINT,%d0
    bra     say_message

| ---------------------------------------------------------------- the status line

| The place's name and, from column 70, the score. The screen keeps what
| the row had beyond what is written, so the score fills its field with
| blanks, which the stream 255 keeps: a score of 40 after one of 100 would
| read 400 otherwise. The tab writes blanks over the longest name.
show_status:
    movem.l %d0-%d2/%a1,-(%sp)
    move.b  #255,stream
    bsr     print_room_name
    say     M_STATUS_SCORE
    move.w  score,%d0
    moveq   #3,%d2                  | 100 at most
    bsr     print_field
    newline
    clr.b   stream
    movem.l (%sp)+,%d0-%d2/%a1
    rts

| ---------------------------------------------------------------- output

print_typed:                        | the words typed for the word record at A0, a phrase whole
    movem.l %d1/%a1-%a2,-(%sp)
    movea.w 4(%a0),%a1
    movea.w 6(%a0),%a2              | where the match ended
1:  move.b  (%a1),%d1
    beq     3f
    cmpa.l  %a2,%a1
    bcs     2f                      | inside the phrase, blanks too
    cmpi.b  #' ',%d1
    beq     3f
2:  bsr     putc
    addq.l  #1,%a1
    bra     1b
3:  movem.l (%sp)+,%d1/%a1-%a2
    rts

    .include "game_runtime.inc"

    .include "gannet_tables.inc"
