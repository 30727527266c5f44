; draw_view_wide: draws one view block of a listing written with word counts (--wide-counts).
;
; The block is a count word, low byte first, and then that many entries, each as draw_view reads
; them (draw_view.asm, which must be assembled with this file). A word keeps every entry of a view
; of more than 255 cells, where a count byte keeps only the low byte of the number.
;
; In:   HL = the block's count word (a view's label in the listing)
;       A  = 0 for entries without an attribute byte, anything else for entries with one
; Out:  HL = the byte after the last entry (the next block)
;       AF, BC and DE changed; IX, IY, the alternate registers and interrupts untouched
; Stack: 8 bytes besides the return address.
;
; Only relative jumps and a call to draw_view_entry: the routine runs wherever it is put.

draw_view_wide:
        ld c,a                  ; C: non-zero when entries carry an attribute
        ld e,(hl)
        inc hl
        ld d,(hl)               ; DE: the count
        inc hl
        ld a,e
        or a
        jr z,draw_view_wide_runs
        ld b,a                  ; first the count mod 256 entries
        push de
        call draw_view_entry
        pop de
draw_view_wide_runs:
        ld a,d                  ; then a run of 256 entries for each unit of the high byte
        or a
        ret z
        ld b,0                  ; DJNZ from B = 0 draws 256
        push de
        call draw_view_entry
        pop de
        dec d
        jr draw_view_wide_runs
