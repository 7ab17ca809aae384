| Logic instructions and the encodings that run as them, one case per label;
| each case ends with the quit service, directly followed by the next label.
    .text
    .macro quit
    .word 0xA0ED
    .endm

andi_w_register:
    andi.w #0x00FF,%d0
    quit
ori_b_register:
    ori.b #0x80,%d0
    quit
eori_l_displacement:
    eori.l #0xFFFF0000,6(%a0)
    quit
andi_b_postincrement:
    andi.b #0x0F,(%a0)+
    quit
or_b_from_memory:
    or.b (%a0),%d0
    quit
or_w_to_memory:
    or.w %d0,(%a0)
    quit
or_l_to_memory:
    or.l %d1,(%a0)
    quit
and_l_register:
    and.l %d1,%d0
    quit
and_w_predecrement:
    and.w %d0,-(%a0)
    quit
eor_b_register:
    eor.b %d1,%d0
    quit
eor_w_to_memory:
    eor.w %d0,(%a0)
    quit
not_b_register:
    not.b %d0
    quit
not_l_displacement:
    not.l 2(%a0)
    quit
not_size_3:
    move.w %d1,%sr                  | runs as NOT with size field 3: six bytes
    quit

ori_to_ccr:
    ori.b #0x10,%ccr
    quit
ori_to_ccr_upper_bits:
    ori.b #0xE0,%ccr
    quit
andi_to_ccr:
    andi.b #0x00,%ccr
    quit
andi_to_ccr_word:
    .word 0x023C, 0xFF0F            | ANDI to CCR whose immediate word has a high byte
    quit
eori_to_ccr:
    eori.b #0x04,%ccr
    quit
eori_to_ccr_all:
    eori.b #0xFF,%ccr
    quit

| The status-register forms combine into the program word that follows.
ori_to_status_register:
    ori.w #0x1234,%sr
    .word 0x0101
    quit
andi_to_status_register:
    andi.w #0x0000,%sr
    .word 0x8181
    quit
eori_to_status_register:
    eori.w #0x8000,%sr
    .word 0x0101
    quit

ori_size_3:
    .word 0x00C1, 0x8000, 0x0000    | ORI, size field 3, to D1: six bytes
    quit
andi_size_3:
    .word 0x02F8, 0xFFFF, 0x0FFF    | ANDI, size field 3, with an absolute word
    .word 0x3000                    | the destination's address, and the immediate's last word
    quit
eori_size_3:
    .word 0x0AC0, 0x8000, 0x0000    | EORI, size field 3, to D0: six bytes
    quit

divu_postincrement:
    divu.w (%a0)+,%d1
    quit
divs_memory:
    divs.w (%a0),%d1
    quit
mulu_register:
    mulu.w %d1,%d0
    quit
muls_memory:
    muls.w (%a0),%d1
    quit
muls_register:
    muls.w %d1,%d2
    quit
muls_address_register:
    .word 0xC5C9                    | MULS.W A1,D2: no 68000 form
    quit
abcd_registers:
    abcd %d1,%d2
    quit
abcd_predecrement:
    abcd -(%a1),-(%a2)
    quit
sbcd_registers:
    sbcd %d1,%d2
    quit
sbcd_predecrement:
    sbcd -(%a1),-(%a2)
    quit
cmpm_b:
    cmpm.b (%a1)+,(%a0)+
    quit
cmpm_l:
    cmpm.l (%a1)+,(%a0)+
    quit

| Mode 7 with register field 5, 6 or 7 ends the run in every family.
abort_ori:
    .word 0x003D, 0x0001            | ORI.B #1 to mode 7, register 5
    quit
abort_eor:
    .word 0xB17E                    | EOR.W D0 to mode 7, register 6
    quit
abort_not:
    .word 0x467F                    | NOT.W of mode 7, register 7
    quit
end_of_cases:
