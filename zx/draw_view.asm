; draw_view: draws one view block of a listing on the screen, as a game does.
;
; A block, as a listing's DEFB lines assemble, is a count byte and then that many entries:
;   class + row   class 64, 128 or 192 in bits 7-6, character row 0-23 in bits 5-0
;   column        character column 0-31
;   attribute     only in a listing written with attribute values
;   8 bytes       the cell's pixel lines, top first, bit 7 the leftmost pixel
; Each entry's bytes replace the eight pixel lines of its cell and its attribute, when there is
; one, the cell's attribute byte. A count of 0 draws nothing. A listing written with word counts
; is drawn with draw_view_wide (draw_view_wide.asm) instead.
;
; In:   HL = the block's count byte (a view's label in the listing)
;       A  = 0 for entries without an attribute byte, anything else for entries with one
; Out:  HL = the byte after the last entry drawn (the next block, for a count below 256)
;       AF, BC and DE changed; IX, IY, the alternate registers and interrupts untouched
; Stack: 4 bytes besides the return address.
;
; Only relative jumps: the routine runs wherever it is put.

draw_view:
        ld c,a                  ; C: non-zero when entries carry an attribute
        ld a,(hl)
        inc hl
        or a
        ret z                   ; DJNZ with B = 0 would draw 256 entries
        ld b,a
; B entries (256 when B is 0) from HL, C non-zero when they carry an attribute; draw_view_wide
; calls it for its runs.
draw_view_entry:
        push bc
        ld a,(hl)               ; class + row
        inc hl
        and 3Fh
        ld d,a                  ; D: row
        and 7
        rrca
        rrca
        rrca                    ; (row mod 8) * 32: the cell's place within its third
        or (hl)                 ; + column
        inc hl
        ld e,a                  ; E: low byte of the cell's bitmap and attribute addresses
        ld a,d
        and 18h                 ; the third of the screen, (row div 8) * 2048 as the high byte
        or 40h
        ld d,a                  ; DE = 16384 + the cell's top pixel line
        ld a,c
        or a
        jr z,draw_view_lines
        ld a,d
        rrca
        rrca
        rrca                    ; 08h + row div 8
        or 50h
        push de
        ld d,a                  ; DE = 22528 + 32 * row + column
        ld a,(hl)
        ld (de),a
        inc hl
        pop de
draw_view_lines:
        ld b,8
draw_view_line:
        ld a,(hl)
        ld (de),a
        inc hl
        inc d                   ; the next pixel line of a cell is 256 bytes on
        djnz draw_view_line
        pop bc
        djnz draw_view_entry
        ret
