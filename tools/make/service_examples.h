// A short example of each host service, in GNU as for m68k with vexal.inc,
// for the service reference of the authors' guide (service_reference.h).
// Entry n is service n's; the test of the reference assembles each one.
// Labels that an example does not define (objects, name_buf, M_TAKEN ...)
// stand for the game's own.
#pragma once

#include <array>
#include <string_view>

#include "services/trap_table.h"

namespace vexal::make {

// ServiceReference picks an example by service number, so the order here must follow the numbers.
// Neighbouring literals join into one string and only a comma ends an entry: without the comma
// after entry 4, the examples of 4 and 5 would become one, every later example would move down a
// number and the last would be empty, and it would still compile, since an array accepts fewer
// initialisers than its size. One entry too many does not compile. Each text ends with a newline
// because the reference puts its closing code fence straight after it.
inline constexpr std::array<std::string_view, services::kServiceCount> kServiceExamples = {
    // 0 Quit
    "    service QUIT                | the game ends here\n",
    // 1 Restart
    "    service RESTART             | the program's first 26,000 bytes as loaded\n"
    "    bra     start               | registers and PC are left: start again\n",
    // 2 SetPrinter
    "    moveq   #1,%d0              | echo on\n"
    "    service SET_PRINTER\n"
    "    cmpi.b  #0,%d7\n"
    "    bne     no_printer          | 0xFF: no printer; the echo stays off\n",
    // 3 PictureCommand
    "    moveq   #4,%d0              | picture 4\n"
    "    moveq   #1,%d1              | load it and show it\n"
    "    moveq   #0,%d2              | sub-command 0\n"
    "    service PICTURE_COMMAND\n",
    // 4 SkipStrings
    "    moveq   #3,%d0              | string 3 of the list, counted from 0\n"
    "    lea     room_names,%a1\n"
    "    service SKIP_STRINGS        | A1 at its first byte\n",
    // 5 ScanObjectsDown
    "    move.w  #OBJECTS,%d2        | from the last object down to 1\n"
    "    moveq   #0,%d4              | no object stops the scan early\n"
    "    service SCAN_OBJECTS_DOWN\n"
    "    bcc     no_points           | C clear: no object has points left\n",
    // 6 PutChar
    "    moveq   #'!',%d1\n"
    "    moveq   #0,%d2              | an @ prints s (0) or nothing (other)\n"
    "    moveq   #0,%d3              | 0 the main text, 1 the status line\n"
    "    service PUT_CHAR\n",
    // 7 SaveGame
    "    lea     name_buf,%a0        | SAVE1 and a 0: written as SAVE1.GAM\n"
    "    lea     state_start,%a1\n"
    "    move.w  #state_end-state_start,%d1\n"
    "    service SAVE_GAME\n"
    "    cmpi.b  #0,%d7\n"
    "    bne     save_failed\n",
    // 8 LoadGame
    "    lea     name_buf,%a0\n"
    "    lea     state_start,%a1\n"
    "    move.w  #state_end-state_start,%d1\n"
    "    service LOAD_GAME\n"
    "    cmpi.b  #0,%d7\n"
    "    bne     load_failed         | no such file, or a read error\n"
    "    cmpi.w  #state_end-state_start,%d0\n"
    "    bne     wrong_size          | another game's file, or a damaged one\n",
    // 9 RandomBelow
    "    moveq   #6,%d1\n"
    "    service RANDOM_BELOW        | D1.b from 0 to 5\n",
    // 10 RandomByte
    "    service RANDOM_BYTE         | D0.b from 0 to 255\n",
    // 11 PrintMessage
    "    move.w  #M_TAKEN,%d0        | \"You take the @.\"\n"
    "    moveq   #0,%d2\n"
    "    moveq   #0,%d3\n"
    "    andi.b  #0xFE,%ccr          | C clear: from its start\n"
    "    service PRINT_MESSAGE       | stops at the placeholder with C set\n"
    "    bsr     print_name          | the program writes the name\n"
    "    ori.b   #1,%ccr             | C set: on from the placeholder\n"
    "    service PRINT_MESSAGE\n",
    // 12 FindReachableObject
    "    move.w  %d6,%d0             | the object named\n"
    "    service FIND_REACHABLE_OBJECT\n"
    "    bne     out_of_reach        | Z clear: none at or below it\n"
    "    cmp.w   %d6,%d0\n"
    "    bne     out_of_reach        | a lower object passed, not this one\n",
    // 13 SearchObjectField
    "    lea     objects+14+LOCATION,%a0 | the field in record 1\n"
    "    moveq   #1,%d3              | records 1 ...\n"
    "    moveq   #OBJECTS,%d4        | ... to OBJECTS\n"
    "    move.b  #CARRIED,%d2        | the value sought\n"
    "    moveq   #0,%d5              | a byte field\n"
    "    service SEARCH_OBJECT_FIELD\n"
    "    bcc     carries_nothing     | C set: D3.w is the object + 1\n",
    // 14 SkipWords
    "    move.w  %d0,%d2             | word D0 (1 or more) of the list\n"
    "    lea     object_names,%a1\n"
    "    service SKIP_WORDS          | A1 at its first byte\n",
    // 15 SkipWordsAndStrings
    "    lea     object_names,%a0    | word D0 and string D0 (1 or more)\n"
    "    lea     descriptions,%a1\n"
    "    service SKIP_WORDS_AND_STRINGS\n",
    // 16 SetObjectTable
    "    lea     objects,%a0         | object 0's record\n"
    "    lea     newline_routine,%a3 | what every F-line opcode calls\n"
    "    service SET_OBJECT_TABLE\n",
    // 17 ObjectAddress
    "    moveq   #LAMP,%d0\n"
    "    service OBJECT_ADDRESS      | A0.w: objects + 14 * LAMP\n"
    "    move.b  #CARRIED,LOCATION(%a0)\n",
    // 18 MatchWords
    "    lea     line,%a6            | the word typed, and the rest of the line\n"
    "    lea     dictionary,%a3\n"
    "    lea     matches,%a2         | the records go here\n"
    "    moveq   #11,%d6             | the first section's number\n"
    "    moveq   #0,%d2\n"
    "    lea     synonyms,%a5\n"
    "    lea     filter_strings,%a0\n"
    "    lea     required,%a1\n"
    "    service MATCH_WORDS\n"
    "    lea     matches,%a0\n"
    "    cmpa.w  %a0,%a2             | A2 at the start: no record\n"
    "    beq     unknown_word\n",
    // 19 NextInputChar
    "1:  moveq   #0,%d1              | 0 a command, 1 plain input\n"
    "    service NEXT_INPUT_CHAR\n"
    "    cmpi.b  #13,%d1             | every line ends with a carriage return\n"
    "    beq     2f\n"
    "    move.b  %d1,(%a0)+\n"
    "    bra     1b\n"
    "2:  moveq   #'^',%d1            | the cursor stays on the typed line:\n"
    "    service PUT_CHAR            | a new line moves on (D2.b, D3.b 0)\n",
};

}  // namespace vexal::make
