; frame_renderer: composes the frame a first-person game shows for a square of a maze and a facing,
; from a listing's views, in a buffer; then copies the finished frame to the screen, so that no
; partly drawn frame is ever seen.
;
; The packer (zx/frame_tables.cpp) writes the tables at frame_tables, where the program ends:
;   +0   DEFB the map's width, 1 to 64
;   +1   DEFB the map's height, 1 to 64
;   +2   DEFB 1 when a diagonal set is given, else 0
;   +3   DEFB s: each map row takes 2^s bytes (s 0 to 3)
;   +4   DEFB the edge rule: 0 replace, 1 or
;   +5   DEFW the straight set
;   +7   DEFW the diagonal set, 0 without one
;   +9   the map: height rows of 2^s bytes from the northern row; bit 7 of a row's first byte is
;        column 0; a set bit is a wall
;   a set       DEFB 1 when its entries carry an attribute byte, else 0
;               DEFB the number of squares, then each square, the nearest first
;   a square    DEFB along, DEFB across (signed): the map square is P + along·U + across·V, where U
;               and V are the facing's units (frame_units)
;               DEFB 0, overwritten while a frame is composed: 0FFh when the square is a wall
;               DEFB the number of its draws, then each draw
;   a draw      DEFB 1 to draw the entries' mirror images (column c at 31 − c, bits reversed), else 0
;               DEFB k, then k DEFW: the wall bytes of nearer squares; when all k are walls their
;               views cover every cell of this draw and it is left out
;               DEFW the first entry, DEFW how many entries a game draws (at least 1)
;   then the listings' blocks as an assembler makes them (a count, then the entries).
;
; Nearest first: every cell of the frame is taken by the nearest entry that draws it; a cell's
; mask byte says which frame took it. Under the replace rule an entry only fills a cell no nearer
; entry took, which gives what drawing far to near gives. Under the or rule a cell taken by an
; outline entry (class 128 or 192) stays open: farther entries are ORed into it until one of
; class 64, which replaces what lies below it, closes it; its attribute is the nearest entry's.
; A square's draws never draw one cell twice (the packer merges such a square's entries), so the
; order inside a square does not matter.
;
; The buffer, FRAME_BUFFER to 65535: per third of the screen a mask page, the third's eight pixel
; line pages (as on the screen) and its attribute page. Cells no entry takes this frame are cleared
; only if the previous frame took them. Two tables are built below 24000 on the first call:
; FRAME_ROWS (for an entry's first byte e: (row mod 8) × 32 at e, the row's mask page at e + 32)
; and FRAME_REVERSE (each byte with its bits reversed); the caller's stack stays above 23808.
;
; Interrupts must be off: entries are read with POP. render_frame changes every register; the
; stack pointer is as it was when it returns.

FRAME_ROWS      EQU 5B00h
FRAME_REVERSE   EQU 5C00h
FRAME_BUFFER    EQU 0E200h
FRAME_PAGE      EQU FRAME_BUFFER/256

frame_x:
        DEFB 0
frame_y:
        DEFB 0
frame_facing:
        DEFB 0                  ; 0 north, 1 north-east … 7 north-west, clockwise

; map_wall: carry set when the square D = x, E = y is a wall or lies outside the map (a
; coordinate of 255, −1, is outside), clear for a floor square. Changes AF and HL; keeps BC, DE,
; IX and IY.
map_wall:
        ld a,(frame_tables)
        dec a
        cp d                    ; width − 1 < x: outside
        ret c
        ld a,(frame_tables+1)
        dec a
        cp e
        ret c
        push bc
        ld l,e
        ld h,0
        ld a,(frame_tables+3)
        or a
        jr z,map_wall_row
        ld b,a
map_wall_rows:
        add hl,hl               ; y × 2^s
        djnz map_wall_rows
map_wall_row:
        ld a,d
        rrca
        rrca
        rrca
        and 1Fh                 ; x div 8
        ld c,a
        ld b,0
        add hl,bc
        ld bc,frame_tables+9
        add hl,bc
        ld a,d
        and 7
        ld b,a
        ld a,(hl)
        jr z,map_wall_bit
map_wall_shift:
        add a,a
        djnz map_wall_shift
map_wall_bit:
        pop bc
        rla                     ; the square's bit into carry
        ret

render_frame:
        ld a,(frame_ready)
        or a
        call z,frame_prepare
        ld a,(frame_tag)        ; this frame's tags: T closed, T + 1 open, T from 2 to 254
        ld c,a
        add a,2
        jr nz,render_tag
        ld a,2
render_tag:
        ld (frame_tag),a
        ld (fast_tag_test+1),a
        ld (fast_tag_take+1),a
        ld (general_tag_test+1),a
        ld (general_tag_take+1),a
        ld (general_close+1),a
        ld a,c                  ; the previous frame's closed tag (0 before the first frame)
        ld (frame_previous),a

        ld a,(frame_facing)     ; the facing's units U and V
        and 7
        ld c,a
        and 1
        ld b,a                  ; B: 1 for a diagonal facing
        add a,c
        ld hl,frame_units
        call frame_step         ; U: F, or F turned 45° clockwise
        ld a,b
        or a
        ld a,c
        jr z,render_straight_v
        add a,7-2
render_straight_v:
        add a,2
        call frame_step         ; V: F turned 90° clockwise, or 45° counter-clockwise
        ld hl,(frame_tables+5)
        ld a,b
        or a
        jr z,render_set
        ld hl,(frame_tables+7)
render_set:
        ld a,(hl)               ; the set's attribute flag
        inc hl
        ld (frame_attributes),a
        or a
        jr nz,render_coloured
        ld a,(frame_coloured)   ; a set without attributes wants the buffer's all 56
        or a
        jr z,render_rule
        push hl
        call frame_blank_attributes
        pop hl
        xor a
render_coloured:
        ld (frame_coloured),a
render_rule:
        ld a,(frame_tables+4)
        ld c,a
        rrca                    ; or: 80h, replace: 0
        ld (frame_or),a
        ld a,(frame_attributes)
        or c
        ld de,frame_fast        ; replace without attributes: the fast loop
        jr z,render_loop
        ld de,frame_general
render_loop:
        ld (frame_plain_loop),de
        ld b,(hl)               ; the squares
        inc hl
        push hl
        pop ix
        ld a,b
        or a
        jr z,render_finish

render_square:
        push bc
        ld hl,frame_units
        call frame_along_across
        ld d,a
        ld a,(frame_x)
        add a,d
        ld d,a                  ; D: x
        push de
        call frame_along_across
        pop de
        ld e,a
        ld a,(frame_y)
        add a,e
        ld e,a                  ; E: y
        call map_wall
        sbc a,a
        ld (ix+2),a
        ld (frame_wall),a
        ld b,(ix+3)             ; the draws
        ld de,4
        add ix,de
        ld a,b
        or a
        jr z,render_square_next
render_draw:
        push bc
        ld a,(ix+0)
        ld (frame_mirror),a
        ld b,(ix+1)             ; k wall bytes of nearer squares
        inc ix
        inc ix
        xor a
        or b
        jr z,render_nearer_done
        ld c,0FFh               ; C: 0FFh while every one is a wall
render_nearer:
        ld e,(ix+0)
        ld d,(ix+1)
        inc ix
        inc ix
        ld a,(de)
        and c
        ld c,a
        djnz render_nearer
        ld a,c
render_nearer_done:
        cpl
        ld hl,frame_wall
        and (hl)
        jr z,render_draw_next   ; a floor square, or one its nearer walls hide
        ld l,(ix+0)
        ld h,(ix+1)
        ld e,(ix+2)
        ld d,(ix+3)
        push ix
        call frame_draw
        pop ix
render_draw_next:
        ld de,4
        add ix,de
        pop bc
        djnz render_draw
render_square_next:
        pop bc
        djnz render_square

render_finish:
        ld a,(frame_previous)   ; cells the previous frame took and this one did not: cleared
        or a
        jr z,render_copy
        call frame_clear_stale
        ld a,(frame_or)         ; open cells exist only under or
        or a
        jr z,render_copy
        ld a,(frame_previous)
        inc a
        call frame_clear_stale
render_copy:
        ld de,16384
        ld a,FRAME_PAGE+1
        call frame_copy_third
        ld a,FRAME_PAGE+11
        call frame_copy_third
        ld a,FRAME_PAGE+21
        call frame_copy_third
        ld a,FRAME_PAGE+9
        call frame_copy_page
        ld a,FRAME_PAGE+19
        call frame_copy_page
        ld a,FRAME_PAGE+29
        jp frame_copy_page

; A := along × (HL) + across × (HL + 2) for the square at IX; HL advanced by 1 (x, then y).
frame_along_across:
        ld c,(hl)
        ld a,(ix+0)
        call frame_times
        ld e,a
        inc hl
        inc hl
        ld c,(hl)
        dec hl
        ld a,(ix+1)
        call frame_times
        add a,e
        ret

; A := A × C for C 1, 0 or 0FFh (−1); C kept.
frame_times:
        inc c
        jr z,frame_times_minus
        dec c
        ret nz
        xor a
        ret
frame_times_minus:
        dec c
        neg
        ret

; (HL), (HL + 1) := the step east and south of facing A mod 8; HL advanced by 2. frame_units
; holds U's x and y, then V's.
frame_step:
        push hl
        and 7
        add a,a
        ld e,a
        ld d,0
        ld hl,frame_steps
        add hl,de
        ld e,(hl)
        inc hl
        ld d,(hl)
        pop hl
        ld (hl),e
        inc hl
        ld (hl),d
        inc hl
        ret

; Draws DE (at least 1) entries from HL with the loop chosen for the frame.
frame_draw:
        ld (frame_left),de
        ld b,e                  ; B entries, then C − 1 runs of 256
        ld a,e
        or a
        ld a,d
        jr z,frame_draw_runs
        inc a
frame_draw_runs:
        ld c,a
        ld (frame_draw_stack),sp
        ld sp,hl
        ld a,(frame_mirror)
        or a
        jp nz,frame_general
        ld hl,(frame_plain_loop)
        jp (hl)
frame_draw_done:
        ld sp,(frame_draw_stack)
        ret

; replace, entries without attributes: a cell no nearer entry took is filled and taken.
frame_fast:
        pop de                  ; E: class + row, D: column
        ld h,FRAME_ROWS/256
        ld l,e
        ld a,(hl)
        or d
        set 5,l
        ld h,(hl)
        ld l,a                  ; HL: the cell's mask byte
        ld a,(hl)
fast_tag_test:
        cp 0
        jr z,fast_skip
fast_tag_take:
        ld (hl),0
        inc h
        pop de
        ld (hl),e
        inc h
        ld (hl),d
        inc h
        pop de
        ld (hl),e
        inc h
        ld (hl),d
        inc h
        pop de
        ld (hl),e
        inc h
        ld (hl),d
        inc h
        pop de
        ld (hl),e
        inc h
        ld (hl),d
        djnz frame_fast
        dec c
        jr nz,frame_fast
        jp frame_draw_done
fast_skip:
        ld hl,8
        add hl,sp
        ld sp,hl
        djnz frame_fast
        dec c
        jr nz,frame_fast
        jp frame_draw_done

; Any rule, attributes or none, mirrored or not.
frame_general:
        pop de                  ; E: class + row, D: column
        ld a,(frame_mirror)
        or a
        jr z,general_column
        ld a,31
        sub d
        ld d,a
general_column:
        ld h,FRAME_ROWS/256
        ld l,e
        ld a,(hl)
        or d
        set 5,l
        ld h,(hl)
        ld l,a                  ; HL: the cell's mask byte
        ld a,(hl)
general_tag_test:
        sub 0                   ; 0: closed, 1: open
        jr z,general_skip
        dec a
        jr z,general_open
        ld a,(frame_or)         ; a fresh cell: T, or T + 1 for an outline entry under or
        and e
        rlca
general_tag_take:
        add a,0
        ld (hl),a
        ld a,(frame_attributes)
        or a
        jr z,general_fresh
        dec sp
        pop af                  ; the attribute: into the attribute page, 9 pages on
        ld c,a
        ld a,h
        add a,9
        ld h,a
        ld (hl),c
        sub 9
        ld h,a
general_fresh:
        ld b,8
general_fresh_line:
        inc h
        dec sp
        pop af                  ; the next byte
        ld e,a
        ld a,(frame_mirror)
        or a
        ld a,e
        jr z,general_fresh_put
        ld d,FRAME_REVERSE/256
        ld a,(de)
general_fresh_put:
        ld (hl),a
        djnz general_fresh_line
        jr general_next

general_open:
        bit 7,e                 ; class 64 closes the cell
        jr nz,general_open_attribute
general_close:
        ld (hl),0
general_open_attribute:
        ld a,(frame_attributes)
        or a
        jr z,general_open_lines
        inc sp                  ; the nearer entry's attribute stays
general_open_lines:
        ld b,8
general_open_line:
        inc h
        dec sp
        pop af
        ld e,a
        ld a,(frame_mirror)
        or a
        ld a,e
        jr z,general_open_put
        ld d,FRAME_REVERSE/256
        ld a,(de)
general_open_put:
        or (hl)
        ld (hl),a
        djnz general_open_line
        jr general_next

general_skip:
        ld hl,8
        ld a,(frame_attributes)
        or a
        jr z,general_skip_bytes
        inc hl
general_skip_bytes:
        add hl,sp
        ld sp,hl
general_next:
        ld hl,(frame_left)
        dec hl
        ld (frame_left),hl
        ld a,h
        or l
        jp nz,frame_general
        jp frame_draw_done

; Clears every cell whose mask byte is A: its lines 0, its attribute 56, its mask byte 0.
frame_clear_stale:
        ld (stale_tag+1),a
        ld h,FRAME_PAGE
        call stale_third
        ld h,FRAME_PAGE+10
        call stale_third
        ld h,FRAME_PAGE+20
stale_third:
        ld l,0
        ld bc,256
stale_search:
stale_tag:
        ld a,0
        cpir
        ret nz
        dec hl
        ld (hl),0
        ld d,h
        xor a
        ld e,8
stale_line:
        inc h
        ld (hl),a
        dec e
        jr nz,stale_line
        inc h
        ld (hl),56
        ld h,d
        inc hl
        ld a,b
        or c
        jr nz,stale_search
        ret

; Copies the 2,048 bytes from page A to DE, then 256 bytes from page A to DE; DE advanced.
frame_copy_third:
        ld bc,2048
        jr frame_copy
frame_copy_page:
        ld bc,256
frame_copy:
        ld h,a
        ld l,0
        ldir
        ret

; The tables below 24000 and the cleared buffer, once.
frame_prepare:
        ld hl,FRAME_ROWS
prepare_rows:
        bit 5,l
        jr nz,prepare_rows_next
        ld a,l
        and 7
        rrca
        rrca
        rrca
        ld (hl),a               ; (row mod 8) × 32
        ld a,l
        rrca
        rrca
        rrca
        and 3                   ; the third
        ld c,a
        add a,a
        add a,a
        add a,c
        add a,a
        add a,FRAME_PAGE
        set 5,l
        ld (hl),a               ; its mask page
        res 5,l
prepare_rows_next:
        inc l
        jr nz,prepare_rows
        ld hl,FRAME_REVERSE
prepare_reverse:
        ld a,l
        ld b,8
prepare_bit:
        rra
        rl c
        djnz prepare_bit
        ld (hl),c
        inc l
        jr nz,prepare_reverse
        ld hl,FRAME_BUFFER
        ld de,FRAME_BUFFER+1
        ld bc,65535-FRAME_BUFFER
        ld (hl),0
        ldir
        ld a,1
        ld (frame_ready),a
        xor a
        ld (frame_coloured),a
frame_blank_attributes:
        ld h,FRAME_PAGE+9
        call blank_page
        ld h,FRAME_PAGE+19
        call blank_page
        ld h,FRAME_PAGE+29
blank_page:
        ld l,0
blank_byte:
        ld (hl),56
        inc l
        jr nz,blank_byte
        ret

; The step east and south of each facing, from north clockwise.
frame_steps:
        DEFB 0,-1, 1,-1, 1,0, 1,1, 0,1, -1,1, -1,0, -1,-1

frame_ready:
        DEFB 0                  ; 1 once the tables and the buffer are ready
frame_tag:
        DEFB 0                  ; the last frame's closed tag
frame_previous:
        DEFB 0
frame_coloured:
        DEFB 0                  ; non-zero when the buffer's attributes may differ from 56
frame_attributes:
        DEFB 0                  ; the set's entries carry an attribute
frame_or:
        DEFB 0                  ; 80h under the or rule
frame_wall:
        DEFB 0
frame_mirror:
        DEFB 0
frame_units:
        DEFB 0,0,0,0            ; U's steps east and south, then V's
frame_left:
        DEFW 0
frame_plain_loop:
        DEFW 0                  ; the loop for draws that are not mirrored
frame_draw_stack:
        DEFW 0
