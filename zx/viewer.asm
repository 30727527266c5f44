; viewer: shows the views of a listing on a 48K Spectrum, one at a time or all together.
;
; One code block from 24000 holds this program, then the index the packer appends at view_index
; (zx/viewer_block.cpp), then the views' names and the listing's assembled bytes:
;   view_index+0  DEFW the number of views, at least 1
;   view_index+2  DEFB 0 when the entries carry no attribute byte, 1 when they do
;   view_index+3  per view, in listing order: DEFW the block's address, DEFW the name's address
;   a name        DEFB its length (0 to 32), then its characters, ASCII 32 to 126
;
; Keys: P or 8 the next view, O or 5 the previous one (round at the ends), SPACE every view in
; listing order, N the current view's name on or off. One action a key press: after acting the
; viewer waits until every key has been up for a while, so a held key or a bouncing contact acts
; once.
;
; Interrupts stay disabled and no ROM routine is called, so the viewer runs the same under any 48K
; ROM: keys are read from port 0FEh, text is printed with the program's own font. The stack lies
; below 24000.
;
; The build assembles it twice: with WORD_COUNTS 0 for a listing whose blocks start with a count
; byte, drawn with draw_view, and with WORD_COUNTS 1 for one written with word counts, drawn with
; draw_view_wide. The block packer picks the one the listing needs.

        INCLUDE "spectrum_program.asm"

        ORG 24000

viewer:
        PROGRAM_START
        ld hl,0
        ld (viewer_current),hl
        xor a
        ld (viewer_all),a
        ld (viewer_name),a
        call viewer_redraw

viewer_keys:
        ld a,KEYS_POIUY
        in a,(ULA_PORT)
        rra
        jr nc,viewer_next       ; P
        rra
        jr nc,viewer_previous   ; O
        ld a,KEYS_09876
        in a,(ULA_PORT)
        and 4
        jr z,viewer_next        ; 8
        ld a,KEYS_12345
        in a,(ULA_PORT)
        and 10h
        jr z,viewer_previous    ; 5
        ld a,KEYS_SPACE
        in a,(ULA_PORT)
        rra
        jr nc,viewer_everything ; SPACE
        and 4                   ; N, moved from bit 3 to bit 2
        jr nz,viewer_keys
        ld a,(viewer_name)
        xor 1
        ld (viewer_name),a
        jr viewer_act

viewer_next:
        ld hl,(viewer_current)
        inc hl
        ld de,(view_count)
        or a
        sbc hl,de
        jr z,viewer_show        ; past the last view: the first
        add hl,de
        jr viewer_show
viewer_previous:
        ld hl,(viewer_current)
        ld a,h
        or l
        jr nz,viewer_previous_one
        ld hl,(view_count)      ; before the first view: the last
viewer_previous_one:
        dec hl
viewer_show:
        ld (viewer_current),hl
        xor a
        ld (viewer_all),a
        jr viewer_act
viewer_everything:
        ld a,1
        ld (viewer_all),a
viewer_act:
        call viewer_redraw
        call viewer_wait_release
        jr viewer_keys

; Waits until no key has been down for about 20 ms.
viewer_wait_release:
        WAIT_RELEASE viewer_wait_release
        ret

; Clears the screen and draws what the state asks for: the current view or every view, and the
; current view's name when it is on.
viewer_redraw:
        ld hl,16384
        ld de,16385
        ld bc,6143
        ld (hl),0
        ldir                    ; the bitmap
        ld hl,22528
        ld de,22529
        ld bc,767
        ld (hl),56
        ldir                    ; the attributes: black ink on white paper
        ld a,(viewer_all)
        or a
        jr nz,viewer_draw_all
        ld hl,(viewer_current)
        call viewer_draw_one
        jr viewer_draw_name
viewer_draw_all:
        ld hl,0
viewer_draw_all_next:
        push hl
        call viewer_draw_one
        pop hl
        inc hl
        ld de,(view_count)
        or a
        sbc hl,de
        add hl,de
        jr c,viewer_draw_all_next
viewer_draw_name:
        ld a,(viewer_name)
        or a
        ret z
        ld hl,(viewer_current)
        call viewer_record
        inc hl
        inc hl
        ld e,(hl)
        inc hl
        ld d,(hl)
        ex de,hl                ; HL: the name's length
        ld b,(hl)
        inc hl
        ld de,16384+4096+7*32   ; row 23: the bottom third's last cell row, column 0
        ld a,b
        or a
        ret z
        INCLUDE "text_line.asm"   ; prints the name and returns

; Draws view number HL.
viewer_draw_one:
        call viewer_record
        ld e,(hl)
        inc hl
        ld d,(hl)
        ex de,hl
        ld a,(view_attributes)
        IF WORD_COUNTS
        jp draw_view_wide
        ELSE
        jp draw_view
        ENDIF

; HL := the index record of view number HL.
viewer_record:
        add hl,hl
        add hl,hl
        ld de,view_records
        add hl,de
        ret

viewer_current:
        DEFW 0                  ; the view P and O move from, whose name N shows
viewer_all:
        DEFB 0                  ; 1 after SPACE: every view is on the screen
viewer_name:
        DEFB 0                  ; 1 while the name is shown

        INCLUDE "draw_view.asm"
        IF WORD_COUNTS
        INCLUDE "draw_view_wide.asm"
        ENDIF
        INCLUDE "listing/font8x8.asm"

; The index starts where the program ends; the packer appends it.
view_index:
view_count      EQU view_index
view_attributes EQU view_index+2
view_records    EQU view_index+3
