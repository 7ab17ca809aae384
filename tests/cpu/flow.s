| Program flow, one case per label. A case ends at a quit: <case>_end for a
| single way through, <case>_taken or <case>_not_taken for a case with two.
| Any other service opcode (0xA0EE) marks a place the case must not reach.
    .text
    .include "cases.inc"

bra_skips_one_word:
    bra.s 1f              | second byte 0x02
    moveq #1,%d0
1:
    end_case bra_skips_one_word
bra_word:
    bra.w bra_word_end
    wrong
    end_case bra_word
bra_word_backward:
    bra.s 1f
bra_word_backward_end:
    quit
1:  bra.w bra_word_backward_end
bra_to_itself:
    bra.s bra_to_itself   | second byte 0xFE
| 0xFF is an ordinary displacement: the branch lands one byte on, where the
| word 0xFF00 is an F-line call.
bra_minus_one:
    .word 0x60FF          | bra.s with displacement -1
    .word 0x0000
    end_case bra_minus_one

bcc_short:
    beq.s bcc_short_taken
bcc_short_not_taken:
    quit
bcc_short_taken:
    quit
bcc_word:
    beq.w bcc_word_taken
bcc_word_not_taken:
    quit
    wrong
bcc_word_taken:
    quit

bsr_short:
    bsr.s bsr_short_end
    wrong
    end_case bsr_short
bsr_word:
    bsr.w bsr_word_end
    wrong
    end_case bsr_word
bsr_and_return:
    bsr.w 1f
    end_case bsr_and_return
1:  rts

rts_pops:
    rts
    wrong
    end_case rts_pops

jsr_displacement:
    jsr 4(%a0)
    wrong
jsr_displacement_base:
    wrong
    wrong
    end_case jsr_displacement
jsr_absolute:
    jsr jsr_absolute_end:w
    wrong
    end_case jsr_absolute
jmp_indirect:
    jmp (%a0)
    wrong
    end_case jmp_indirect
jmp_pc_relative:
    jmp jmp_pc_relative_end(%pc)
    wrong
    end_case jmp_pc_relative
jmp_postincrement:
    .word 0x4ED8          | jmp (%a0)+: no 68000 form
    wrong
    end_case jmp_postincrement
jsr_abort:
    .word 0x4EBD          | jsr with mode 7, register 5
jmp_abort:
    .word 0x4EFD          | jmp with mode 7, register 5

| Second bytes of 0x4E with bit 7 and bit 2 clear do nothing, and read no
| extension word; with bit 2 set they return.
line_4e_does_nothing:
    nop
    rte
    reset
    trap #0
    unlk %a0
    move.l %a0,%usp
    end_case line_4e_does_nothing
line_4e_stop:
    stop #0x7205          | the operand word is moveq #5,%d1
    end_case line_4e_stop
line_4e_rtr:
    rtr
line_4e_trapv:
    trapv
line_4e_trap_4:
    trap #4
line_4e_link_a4:
    link %a4,#0
returned:
    quit

dbf_falls_through:
    dbf %d1,dbf_falls_through_taken
dbf_falls_through_not_taken:
    quit
dbf_falls_through_taken:
    quit
dbf_loop:
    dbf %d1,dbf_loop
    end_case dbf_loop
dbeq_true:
    dbeq %d1,dbeq_true_taken
dbeq_true_not_taken:
    quit
dbeq_true_taken:
    quit

st_register:
    st %d1
    end_case st_register
sf_register:
    sf %d1
    end_case sf_register
seq_postincrement:
    seq (%a0)+
    end_case seq_postincrement
sne_stack:
    sne -(%a7)
    end_case sne_stack
scc_abort:
    .word 0x57FD          | seq with mode 7, register 5

| Signed conditions read N and Z only: after CMP.W of 1 against 0x8000 the
| subtraction's overflow is not seen.
cmp_then_blt:
    cmpi.w #1,%d1
    blt.s cmp_then_blt_taken
cmp_then_blt_not_taken:
    quit
cmp_then_blt_taken:
    quit
cmp_then_bge:
    cmpi.w #1,%d1
    bge.s cmp_then_bge_taken
cmp_then_bge_not_taken:
    quit
cmp_then_bge_taken:
    quit

| Every condition in each of the three instructions that test one.
    .irp cond, hi,ls,cc,cs,ne,eq,vc,vs,pl,mi,ge,lt,gt,le
b\cond\()_case:
    b\cond\().s b\cond\()_taken
b\cond\()_not_taken:
    quit
b\cond\()_taken:
    quit
    .endr
    .irp cond, t,f,hi,ls,cc,cs,ne,eq,vc,vs,pl,mi,ge,lt,gt,le
s\cond\()_case:
    s\cond %d0
    quit
    .endr
    .irp cond, t,f,hi,ls,cc,cs,ne,eq,vc,vs,pl,mi,ge,lt,gt,le
db\cond\()_case:
    db\cond %d1,db\cond\()_taken
db\cond\()_not_taken:
    quit
db\cond\()_taken:
    quit
    .endr
