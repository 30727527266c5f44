; text_line_print: prints characters in the bottom text line (row 23) with the program's own font,
; black ink on white paper whatever the screen held there. The glyph of character c lies at
; font8x8 + 8 * (c - 32): the whole font (listing/font8x8.asm), or the walk's few glyphs. The walk
; jumps to it; the viewer INCLUDEs it right after its own last instruction and falls into it.
;
; In:   HL = the first character, from 32
;       B  = how many, at least 1 (a caller with nothing to print does not call)
;       DE = the first cell's top pixel line: 16384 + 4096 + 7 * 32 + column
; Out:  AF, BC, DE and HL changed
; Stack: 6 bytes besides the return address.

text_line_print:
        push bc
        push hl
        ld a,(hl)
        sub 32
        ld l,a
        ld h,0
        add hl,hl
        add hl,hl
        add hl,hl
        ld bc,font8x8
        add hl,bc               ; HL: the character's glyph
        push de
        ld b,8
text_line_pixels:
        ld a,(hl)
        ld (de),a
        inc hl
        inc d                   ; the next pixel line of a cell is 256 bytes on
        djnz text_line_pixels
        pop de
        push de
        ld d,5Ah                ; 22528 + 23 * 32 = 5AE0h: the same low byte as the bitmap's cell
        ld a,56
        ld (de),a               ; black on white, whatever the screen's attribute there
        pop de
        inc e
        pop hl
        inc hl
        pop bc
        djnz text_line_print
        ret
