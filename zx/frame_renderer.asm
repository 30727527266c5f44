; frame_renderer: composes the frame a first-person game shows for a square of a maze and a facing,
; from a listing's views, in a buffer; then copies the finished frame to the screen, so that no
; partly drawn frame is ever seen.
;
; The packer (zx/frame_tables.cpp) writes the tables at frame_tables, an address the including
; program gives (24000, where a 48K's slow memory still holds them), in the layout
; zx/frame_tables_layout.h describes; frame_tables_layout.inc, which the build writes from that
; header, gives this code its offsets, bit fields and sizes. The program that includes the
; renderer starts at PROGRAM_ORG, which the build chooses so that it ends where the buffer starts
; (frame_buffer), above 7FFFh where the ULA never delays a fetch: the loops run there at full speed.
;
; Nearest first: every cell is taken by the nearest entry that draws it; a cell's mask byte holds
; the tag of the frame that took it. Under the replace rule an entry only fills a cell no nearer
; entry took, which leaves what drawing far to near leaves. Under the or rule a cell taken by an
; outline entry (class 128 or 192) stays open: farther entries are ORed into it until one that
; replaced what lay below it (class 64, or an outline entry the packer found inside its square's
; cover) closes it; its attribute is the nearest entry's. A square's cover records name the cells
; inside its outline that none of its entries draws: the renderer takes them as entries of blank
; lines that close their cells, in the attribute of the square's first entry. A square's draws
; never put two entries into one cell (the packer merges such a square's entries), so the order
; inside a square does not matter.
;
; The renderer is assembled in four builds, and the packer (frame_build in zx/frame_tables.h) picks
; the one a maze needs, so that no maze carries code or buffer pages it never uses:
;   FRAME_OR           1: the loops of the or rule; 0: those of replace
;   FRAME_ATTRIBUTES   1: the loop for entries with attributes and the buffer's attribute pages,
;                      for sets that carry attribute bytes
;
; The buffer, FRAME_BUFFER to 65535, is laid out as zx/frame_tables_layout.h says: per third of
; the screen a mask page, eight line pages and, in the build with attributes, an attribute page.
; A cell no entry takes is cleared only when the frame before took it. On the first call two work
; tables are built: a page of each byte with its bits reversed and the unrolled copy of a page.
; When frame_workspace_high is 1 (the packer sets it when the tables end at frame_workspace_bottom
; or below) they go right below the program, the copy at FRAME_COPY_HIGH and the reversed bytes on
; the whole page below it, FRAME_REVERSE_HIGH, where a 48K does not slow them down; otherwise below
; 24000, at FRAME_REVERSE_LOW (5B00h) and FRAME_COPY_LOW (5C00h), and the caller's stack must then
; stay above 23971 (5DA3h). When it is 2, the tables end at FRAME_COPY_HIGH or their last
; frame_moved_size bytes (at most FRAME_COPY_SIZE) lie from there, addressed at FRAME_COPY_LOW: the
; first call moves those bytes down there, then builds the copy at FRAME_COPY_HIGH, where the code
; every frame runs waits for nothing, and the reversed bytes at FRAME_REVERSE_LOW (the packer moves
; the entries of the farthest squares, which frames read least).
;
; The screen's attributes are 56 without attributes in the sets; with them they are copied only
; when a frame's may differ from 56 or the last copied ones did: between frames the caller may
; draw on the screen's pixels, not on its attributes.
;
; Interrupts must be off: entries are read with POP. render_frame changes every register; the
; stack pointer is as it was when it returns. It runs on a stack of its own, in the program above
; 7FFFh, which the ULA never slows down: the caller's stack holds only its return address.

        INCLUDE "frame_tables_layout.inc"

; The code below reads a set, a piece and a draw byte by byte in the layout's order and takes the
; bit fields by shifts and rotations; the assembly stops here if the layout has moved them.
        IF FRAME_SET_ATTRIBUTES != 0 OR FRAME_SET_PIECES != 1 OR FRAME_SET_HEADER_SIZE != 3
        .ERROR render_set reads a set's attribute flag, then its DEFW of pieces
        ENDIF
        IF FRAME_PIECE_ALONG != 0 OR FRAME_PIECE_ACROSS != 1 OR FRAME_PIECE_CLOSED != 2
        .ERROR render_piece reads along, across and the closed byte in turn
        ENDIF
        IF FRAME_PIECE_COUNTS != 3 OR FRAME_PIECE_HEADER_SIZE != 4 OR FRAME_HIDER_SIZE != 2
        .ERROR render_piece reads the counts byte, then k DEFW
        ENDIF
        IF FRAME_PIECE_SAME_SQUARE != 80h
        .ERROR piece_same takes the same-square bit by RLA
        ENDIF
        IF FRAME_DRAW_FLAGS != 0 OR FRAME_DRAW_FIRST != 1 OR FRAME_DRAW_COUNT_LOW != 3 OR FRAME_DRAW_SIZE != 4
        .ERROR piece_draw reads the flags, the first entry and the count's low byte in turn
        ENDIF
        IF FRAME_DRAW_MIRRORED != 1 OR FRAME_DRAW_COVER != 2
        .ERROR the flags index frame_loop_sets and the attributed loop takes them by RRA
        ENDIF
        IF FRAME_ENTRY_CLOSES != 20h
        .ERROR the or loops test and set bit 5 of an entry's high byte
        ENDIF
        IF FRAME_RECORD_CELL != 0 OR FRAME_RECORD_CELLS != 1 OR FRAME_RECORD_SIZE != 2
        .ERROR the cover loops pop a record's cell and its cells
        ENDIF
        IF FRAME_RECORD_THIRD_SHIFT != 5 OR FRAME_THIRD_PAGES != 9 OR FRAME_ATTRIBUTED_THIRD_PAGES != 10
        .ERROR RECORD_CELL finds the mask page as the third × 9 or × 10 from bits 5 and 6
        ENDIF
        IF FRAME_RECORD_ATTRIBUTE != 2 OR FRAME_ATTRIBUTED_RECORD_SIZE != 3
        .ERROR the attributed cover loop takes the attribute after the cells
        ENDIF
        IF FRAME_ENTRY_LINES != 8 OR FRAME_ENTRY_SIZE != 2 + 8 OR FRAME_ATTRIBUTED_ENTRY_SIZE != 2 + 1 + 8
        .ERROR the loops pop an entry's mask byte address, then its attribute and its eight lines
        ENDIF

        IF FRAME_ATTRIBUTES
THIRD_PAGES     EQU FRAME_ATTRIBUTED_THIRD_PAGES
        ELSE
THIRD_PAGES     EQU FRAME_THIRD_PAGES
        ENDIF
FRAME_PAGE      EQU 256-3*THIRD_PAGES
FRAME_BUFFER    EQU FRAME_PAGE*256
FRAME_REVERSE_LOW  EQU 5B00h
FRAME_COPY_LOW     EQU 5C00h
FRAME_COPY_HIGH    EQU PROGRAM_ORG-FRAME_COPY_SIZE
FRAME_REVERSE_HIGH EQU (FRAME_COPY_HIGH AND 0FF00h)-256
frame_buffer          EQU FRAME_BUFFER       ; where the program must end
frame_workspace_bottom EQU FRAME_REVERSE_HIGH ; where the tables must end for the work tables to go high
frame_copy_high       EQU FRAME_COPY_HIGH    ; where the tables' moved bytes lie as loaded
frame_copy_low        EQU FRAME_COPY_LOW     ; where they are moved to and addressed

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
        ld a,(frame_tables+FRAME_TABLES_WIDTH)
        dec a
        cp d                    ; width − 1 < x: outside
        ret c
        ld a,(frame_tables+FRAME_TABLES_HEIGHT)
        dec a
        cp e
        ret c
        push bc
        ld l,e
        ld h,0
        ld a,(frame_tables+FRAME_TABLES_ROW_SHIFT)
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
        ld bc,frame_tables+FRAME_TABLES_MAP
        add hl,bc
        ld a,d
        cpl
        and 7                   ; the square's bit, 7 − x mod 8
        add a,a
        add a,a
        add a,a
        add a,46h
        ld (map_wall_bit+1),a   ; into BIT b,(HL); carry clear
        pop bc
map_wall_bit:
        bit 0,(hl)
        ret z
        scf
        ret

render_frame:
        ld (frame_caller_stack),sp
        ld sp,frame_stack
        call render_on_own_stack
        ld sp,(frame_caller_stack)
        ret
render_on_own_stack:
        ld a,(frame_ready)
        or a
        call z,frame_prepare
        ld a,(frame_tag)        ; this frame's tags: T closed, T + 1 open under or, cleared by a
        ld (frame_previous),a   ; cover under replace; T from 2 to 254 (0 before the first frame)
        add a,2
        jr nz,render_tag
        IF FRAME_OR = 0
        call frame_restart_tags
        ENDIF
        ld a,2
render_tag:
        ld (frame_tag),a
        ld c,a
        ld hl,frame_tag_sites   ; into every instruction that tests or sets a tag
        call frame_patch
        inc c
        ld hl,frame_next_tag_sites
        call frame_patch
        IF FRAME_OR = 0
        dec c
        dec c
        ld hl,frame_below_tag_sites
        call frame_patch
        dec c
        ld hl,frame_inked_tag_sites
        call frame_patch
        ENDIF

render_axes:
        ld a,(frame_facing)     ; where x and y come from for the facing
        and 7
        ld c,a
        add a,a
        add a,a
        ld e,a
        ld d,0
        ld hl,frame_axes
        add hl,de
        ld a,(hl)
        ld (square_x),a
        inc hl
        ld a,(hl)
        inc hl
        call frame_sign
        ld (square_x_sign),de
        ld a,(hl)
        ld (square_y),a
        inc hl
        ld a,(hl)
        call frame_sign
        ld (square_y_sign),de
        ld a,(frame_x)
        ld (square_x_at+1),a
        ld a,(frame_y)
        ld (square_y_at+1),a
        ld hl,(frame_tables+FRAME_TABLES_STRAIGHT_SET)
        bit 0,c
        jr z,render_set
        ld hl,(frame_tables+FRAME_TABLES_DIAGONAL_SET)
        ld a,h
        or l
        jr nz,render_set
        ld hl,frame_no_set      ; no diagonal set: nothing to draw
render_set:
        ld a,(hl)               ; the set's attribute flag
        inc hl
        IF FRAME_ATTRIBUTES
        ld (frame_attributes),a
        or a
        jr nz,render_coloured
        ld a,(frame_coloured)   ; a set without attributes wants the buffer's all 56
        or a
        jr z,render_loops
        push hl
        call frame_blank_attributes
        pop hl
        xor a
render_coloured:
        ld (frame_coloured),a
render_loops:
        ld a,(frame_attributes) ; the loops for the rule, or for entries with attributes
        or a
        ld bc,frame_loop_sets
        jr z,render_loop_set
        ld bc,frame_loop_sets+FRAME_LOOPS_SIZE
render_loop_set:
        ld (frame_loops),bc
        ENDIF
        ld c,(hl)               ; the pieces, counted in BC'
        inc hl
        ld b,(hl)
        inc hl
        ld a,b
        or c
        jp z,render_finish
        push bc
        exx
        pop bc
        exx
        ld a,1                  ; no square known yet
        ld (frame_wall),a

render_piece:
        ld c,(hl)               ; along
        inc hl
        ld b,(hl)               ; across
        inc hl
        ld (piece_mark+1),hl    ; where its closed byte goes
        inc hl
        ld a,(hl)               ; the counts: the draws, k and the same square
        inc hl
        ld (frame_flags),a
        and FRAME_PIECE_HIDERS_MASK OR FRAME_PIECE_SAME_SQUARE
        jp nz,piece_flags
piece_find:
square_x:
        ld a,c                  ; along or across (LD A,C or LD A,B)
square_x_sign:
        nop                     ; or NEG
        nop
square_x_at:
        add a,0                 ; + frame_x
        ld d,a
square_y:
        ld a,c
square_y_sign:
        nop
        nop
square_y_at:
        add a,0                 ; + frame_y
        ld e,a
        push hl
        call map_wall
        pop hl
        sbc a,a                 ; 0FFh for a wall
        ld (frame_wall),a
piece_mark:
        ld (0),a                ; the piece's closed byte: 0FFh when drawn
        or a
        jp z,piece_skip
        ld a,(frame_flags)
        and FRAME_PIECE_DRAWS_MASK
piece_draw:
        ld (frame_draws_left),a
        ld a,(hl)               ; the flags, and the high byte of how many
        inc hl
        ld e,(hl)
        inc hl
        ld d,(hl)               ; DE: the first entry
        inc hl
        ld c,(hl)               ; BC: how many
        inc hl
        ld (frame_index),hl
        ld b,a
        REPT FRAME_DRAW_COUNT_SHIFT
        srl b
        ENDM
        and FRAME_DRAW_MIRRORED OR FRAME_DRAW_COVER
        IF FRAME_ATTRIBUTES
        ld (frame_draw_mode),a
        ENDIF
        add a,a
        IF FRAME_ATTRIBUTES
        ld hl,(frame_loops)
        add a,l
        ld l,a
        adc a,h
        ELSE
        add a,low frame_loop_sets
        ld l,a
        adc a,high frame_loop_sets
        ENDIF
        sub l
        ld h,a
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        ld (draw_jump+1),hl
        ld a,c                  ; A' = C: the entries of the first run (0: 256), then
        ex af,af'               ; frame_runs − 1 runs of 256
        ld a,c
        or a
        ld a,b
        jr z,piece_runs
        inc a
piece_runs:
        ld (frame_runs),a
        ld b,c                  ; the same in B and C for the loops that count with DJNZ
        ld c,a
        ld (frame_draw_stack),sp
        ex de,hl
        ld sp,hl
        IF FRAME_OR = 0
draw_tag:
        ld a,0                  ; T − 1, which replace_plain keeps in A
        ENDIF
draw_jump:
        jp 0
frame_draw_done:
        ld sp,(frame_draw_stack)
        ld hl,(frame_index)
        ld a,(frame_draws_left)
        dec a
        jr nz,piece_draw
        jr piece_next

piece_flags:
        REPT 8-FRAME_PIECE_HIDERS_SHIFT
        rlca
        ENDM
        and FRAME_PIECE_HIDERS_MASK SHR FRAME_PIECE_HIDERS_SHIFT ; k
        jr z,piece_same
        push bc
        ld b,a
        xor a
piece_hider:
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ex de,hl
        or (hl)                 ; one of them closed hides the piece
        ex de,hl
        djnz piece_hider
        pop bc
        inc a
        jr z,piece_hidden
piece_same:
        ld a,(frame_flags)
        rla
        jp nc,piece_find
        ld a,(frame_wall)       ; the square of the piece before, if known
        cp 1
        jp z,piece_find
        jp piece_mark
piece_hidden:
        ld a,1
        ld (frame_wall),a       ; its square stays unknown
        ld a,0FFh
        ld de,(piece_mark+1)
        ld (de),a
piece_skip:
        ld a,(frame_flags)      ; past the draws
        and FRAME_PIECE_DRAWS_MASK
        add a,a                 ; FRAME_DRAW_SIZE bytes each
        add a,a
        ld e,a
        ld d,0
        add hl,de
piece_next:
        exx
        dec bc
        ld a,b
        or c
        exx
        jp nz,render_piece

render_finish:
        ld a,(frame_previous)   ; cells the frame before took and this one did not: cleared
        or a
        jr z,render_copy
        call frame_clear_stale
        IF FRAME_OR
        ld a,(frame_previous)
        inc a
        call frame_clear_stale  ; the open ones
        ELSE
        IF FRAME_ATTRIBUTES
        ld a,(frame_previous)
        inc a
        call frame_clear_marks  ; those a cover cleared: their attribute
        ENDIF
        ENDIF
render_copy:
        ld a,FRAME_PAGE+1       ; each third's eight line pages
        ld bc,0840h
        call frame_copy_pages
        ld a,FRAME_PAGE+1+THIRD_PAGES
        ld bc,0848h
        call frame_copy_pages
        ld a,FRAME_PAGE+1+2*THIRD_PAGES
        ld bc,0850h
        call frame_copy_pages
        IF FRAME_ATTRIBUTES = 0
        ld hl,frame_ready       ; after the first frame's pixels, the screen's attributes, all 56
        ld a,(hl)
        dec a
        ret nz
        ld (hl),2
        ld hl,5800h
        ld de,5801h
        ld bc,767
        ld (hl),56
        ldir
        ret
        ELSE
        ld a,(frame_coloured)   ; attributes all 56 in the buffer and on the screen: left alone
        ld hl,frame_shown_coloured
        ld c,(hl)
        ld (hl),a
        or c
        ret z
        ld a,FRAME_PAGE+FRAME_ATTRIBUTE_PAGE
        ld bc,0158h
        call frame_copy_pages
        ld a,FRAME_PAGE+THIRD_PAGES+FRAME_ATTRIBUTE_PAGE
        ld bc,0159h
        call frame_copy_pages
        ld a,FRAME_PAGE+2*THIRD_PAGES+FRAME_ATTRIBUTE_PAGE
        ld bc,015Ah
        jp frame_copy_pages
        ENDIF

; C into each address of the list at HL up to a 0; HL past the 0.
frame_patch:
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld a,d
        or a
        ret z
        ld a,c
        ld (de),a
        jr frame_patch

; Batch n of frame_copy_pages: 16 bytes from offset 16 × n of the source page to the same offset
; of the destination page (the pages patched into its LD SP), popped in order and pushed back from
; the end.
COPY_BATCH_SIZE EQU 26
        MACRO COPY_BATCH, batch
        ld sp,batch*16
        pop af
        pop bc
        pop de
        pop hl
        exx
        ex af,af'
        pop af
        pop bc
        pop de
        pop hl
        ld sp,batch*16+16
        push hl
        push de
        push bc
        push af
        exx
        ex af,af'
        push hl
        push de
        push bc
        push af
        ENDM

; DE := the bytes of NEG when A is 1, of two NOPs when it is 0.
frame_sign:
        ld de,0
        or a
        ret z
        ld de,44EDh
        ret

; The loops that draw a run of entries from SP: B (0: 256) entries, then C − 1 runs of 256 (also
; A' and frame_runs), under replace the plain loop with the closed tag in A; the mirrored loops
; keep the page of the reversed bytes in D. Each ends with a jump to frame_draw_done. An entry starts
; with its cell's mask byte address, and the mask byte's page is followed by the cell's line pages
; and its attribute page (zx/frame_tables_layout.h).

; The next entry, or the next run of 256, or done; for the loops counting with DJNZ.
        MACRO NEXT_ENTRY, loop
        dec b
        jp nz,loop
        dec c
        jp nz,loop
        jp frame_draw_done
        ENDM

; The next entry, or the next run of 256, or done; for the loops that need B and C, counting in
; A' and frame_runs.
        MACRO NEXT_ENTRY_AF, loop
        ex af,af'
        dec a
        jr z,$+6
        ex af,af'
        jp loop
        ld a,(frame_runs)
        dec a
        jp z,frame_draw_done
        ld (frame_runs),a
        xor a
        ex af,af'
        jp loop
        ENDM

; HL := the entry's mask byte; with MIRRORED, that of the cell at column 31 − c.
        MACRO MASK_BYTE, mirrored
        pop hl
        IF mirrored
        ld a,l
        xor 1Fh
        ld l,a
        ENDIF
        ENDM

; The entry's eight bytes into the cell's lines (HL at its mask byte), replacing them or ORed in
; (DE changed); with MIRRORED each byte's bits reversed through the reversed bytes, whose page D holds
; (BC and E changed).
        MACRO LINES, mirrored, ored
        REPT 4
        inc h
        IF mirrored
        pop bc
        ld e,c
        ld a,(de)
        ELSE
        pop de
        ld a,e
        ENDIF
        IF ored
        or (hl)
        ENDIF
        ld (hl),a
        inc h
        IF mirrored
        ld e,b
        ld a,(de)
        ELSE
        ld a,d
        ENDIF
        IF ored
        or (hl)
        ENDIF
        ld (hl),a
        ENDM
        ENDM

; The test of a cell's mask byte in A: on to CLOSED when this frame closed the cell (under replace
; an entry's T or a cover's T + 1), under or on to OPEN when it is open (T + 1), on past the macro
; when it is fresh.
        MACRO TAKEN_TEST, test, closed, open
test:
        IF FRAME_OR
        sub 0                   ; T: 0 closed, 1 open
        jp z,closed
        dec a
        jp z,open
        ELSE
        cp 0                    ; T
        jp nc,closed
        ENDIF
        ENDM

; Past the entry's eight bytes.
        MACRO SKIP_LINES
        ld hl,FRAME_ENTRY_LINES
        add hl,sp
        ld sp,hl
        ENDM

        IF FRAME_OR = 0
; replace, plain: an entry fills a cell no nearer one took. A holds T − 1: a mask byte above it is
; a cell this frame closed, by an entry (T) or a cover (T + 1).
replace_plain:
        pop hl
        cp (hl)
        jr c,replace_plain_skip
replace_plain_take:
        ld (hl),0               ; T
        REPT 4
        inc h
        pop de
        ld (hl),e
        inc h
        ld (hl),d
        ENDM
        djnz replace_plain
        dec c
        jr nz,replace_plain
        jp frame_draw_done
replace_plain_skip:
        SKIP_LINES
        djnz replace_plain
        dec c
        jr nz,replace_plain
        jp frame_draw_done

; replace, mirrored.
replace_mirrored_start:
        ld d,FRAME_REVERSE_LOW/256 ; the reversed bytes' page
replace_mirrored:
        MASK_BYTE 1
        ld a,(hl)
replace_mirrored_test:
        cp 0                    ; T: closed at T and T + 1
        jr nc,replace_mirrored_skip
replace_mirrored_take:
        ld (hl),0
        LINES 1, 0
        NEXT_ENTRY_AF replace_mirrored
replace_mirrored_skip:
        SKIP_LINES
        NEXT_ENTRY_AF replace_mirrored
        ENDIF

        IF FRAME_OR

; The or rule. A cell is fresh, open (its mask byte the open tag T + 1) or closed (T). An entry
; fills a fresh cell or is ORed into an open one. One that closes its cell (class 64, or an outline
; entry inside its square's cover: the packer sets FRAME_ENTRY_CLOSES in its mask byte's high byte,
; as every mask page has it) closes the cell; the others leave it open.
or_plain:
        MASK_BYTE 0
        bit 5,h                 ; Z: the entry leaves its cell open
        set 5,h
        ld a,(hl)
        jr z,or_plain_outline
or_plain_test:
        sub 0                   ; 0: closed, 1: open
        jp z,or_plain_skip
        dec a
        jr z,or_plain_close
or_plain_take:
        ld (hl),0               ; closed
or_plain_fresh:
        LINES 0, 0
        NEXT_ENTRY or_plain
or_plain_close:
        ld (hl),0               ; closed
or_plain_open:
        LINES 0, 1
        NEXT_ENTRY or_plain
or_plain_outline:
or_plain_outline_test:
        sub 0
        jp z,or_plain_skip
        dec a
        jr z,or_plain_open      ; an open cell stays open
or_plain_outline_take:
        ld (hl),0               ; open
        jp or_plain_fresh
or_plain_skip:
        SKIP_LINES
        NEXT_ENTRY or_plain

or_mirrored_start:
        ld d,FRAME_REVERSE_LOW/256 ; the reversed bytes' page
or_mirrored:
        MASK_BYTE 1
        bit 5,h                 ; Z: the entry leaves its cell open
        set 5,h
        ld a,(hl)
        jp z,or_mirrored_outline
or_mirrored_test:
        sub 0                   ; 0: closed, 1: open
        jp z,or_mirrored_skip
        dec a
        jr z,or_mirrored_close
or_mirrored_take:
        ld (hl),0               ; closed
or_mirrored_fresh:
        LINES 1, 0
        NEXT_ENTRY_AF or_mirrored
or_mirrored_close:
        ld (hl),0               ; closed
or_mirrored_open:
        LINES 1, 1
        NEXT_ENTRY_AF or_mirrored
or_mirrored_outline:
or_mirrored_outline_test:
        sub 0
        jp z,or_mirrored_skip
        dec a
        jr z,or_mirrored_open   ; an open cell stays open
or_mirrored_outline_take:
        ld (hl),0               ; open
        jp or_mirrored_fresh
or_mirrored_skip:
        SKIP_LINES
        NEXT_ENTRY_AF or_mirrored
        ENDIF

        IF FRAME_ATTRIBUTES

; Entries with an attribute byte, under either rule: the draw's flags say mirrored (frame_mirror
; 1Fh); under or each entry's high byte says whether it closes its cell (frame_outline 0) or leaves
; it open (1), as for or_plain.
attributed_start:
        ld d,FRAME_REVERSE_LOW/256 ; the reversed bytes' page
        ld a,(frame_draw_mode)
        rra
        sbc a,a
        and 1Fh
        ld (frame_mirror),a
attributed:
        pop hl
        ld a,(frame_mirror)
        xor l
        ld l,a                  ; HL: the cell's mask byte
        IF FRAME_OR
        ld a,h
        cpl
        rlca
        rlca
        rlca
        and 1                   ; FRAME_ENTRY_CLOSES clear: 1
        ld (frame_outline),a
        set 5,h
        ENDIF
        ld a,(hl)
        TAKEN_TEST attributed_test, attributed_skip, attributed_open
        ld a,(frame_outline)    ; a fresh cell: closed, or open for an outline entry
attributed_take:
        add a,0
        ld (hl),a
        dec sp
        pop af                  ; the attribute: into the attribute page
        ld b,a
        ld a,h
        add a,FRAME_ATTRIBUTE_PAGE
        ld h,a
        ld (hl),b
        sub FRAME_ATTRIBUTE_PAGE
        ld h,a
        ld a,(frame_mirror)
        or a
        jp nz,attributed_fresh_mirrored
        LINES 0, 0
        NEXT_ENTRY_AF attributed
attributed_fresh_mirrored:
        LINES 1, 0
        NEXT_ENTRY_AF attributed
        IF FRAME_OR
attributed_open:
        ld a,(frame_outline)
        or a
        jr nz,attributed_open_lines
attributed_close:
        ld (hl),0
attributed_open_lines:
        inc sp                  ; the nearer entry's attribute stays
        ld a,(frame_mirror)
        or a
        jp nz,attributed_open_mirrored
        LINES 0, 1
        NEXT_ENTRY_AF attributed
attributed_open_mirrored:
        LINES 1, 1
        NEXT_ENTRY_AF attributed
        ENDIF
attributed_skip:
        ld hl,1+FRAME_ENTRY_LINES ; past the attribute and the eight bytes
        add hl,sp
        ld sp,hl
        NEXT_ENTRY_AF attributed
        ENDIF

; A cover's records from SP, counted as NEXT_ENTRY_AF counts entries: each a run of cells along a
; row, from its first cell rightwards, or for a mirrored draw from column 31 − c leftwards. A fresh
; cell gets blank lines and is closed; an open one (under or) is closed as it stands, the nearer
; entries' lines ORed onto the blank ones and their attribute kept; a closed one is left. Under
; replace a cell a cover clears takes the tag T + 1, and its lines are written only where the frame
; before drew ink (its mask byte T − 2): a cell a cover cleared then, or no frame took since it was
; cleared, is blank already.

; The test of a cover's cell, its mask byte in A: on to STEP when it is closed; under or on to CLOSE
; when it is open; under replace on to BLANK when its lines are blank already.
        MACRO COVER_TEST, test, step, close, inked, blank
        TAKEN_TEST test, step, close
        IF FRAME_OR = 0
inked:
        cp 0                    ; T − 2: the frame before drew ink there
        jr nz,blank
        ENDIF
        ENDM

; A record from SP: HL := the mask byte of its first cell (through the XOR at MIRROR + 1, its mirror
; image's), COUNT := its cells. Changes A and D.
        MACRO RECORD_CELL, mirror, count
        pop hl
        ld a,l
mirror:
        xor 0
        ld l,a
        ld a,h
        and FRAME_RECORD_CELLS_MASK
        inc a
        ld count,a
        ld a,h
        and 3 SHL FRAME_RECORD_THIRD_SHIFT ; the third × 32
        rrca
        rrca
        ld d,a                  ; × 8
        rrca
        rrca
        rrca
        IF FRAME_ATTRIBUTES
        add a,a                 ; × 2: ten pages a third
        ENDIF
        add a,d
        add a,FRAME_PAGE
        ld h,a
        ENDM

        MACRO COVER_START, mirror, step, xor_site, step_site
        ld a,mirror
        ld (xor_site+1),a       ; the XOR that finds the record's first cell
        ld a,step
        ld (step_site),a        ; INC L or DEC L
        ENDM
INC_L   EQU 2Ch
DEC_L   EQU 2Dh

cover_mirrored_start:
        COVER_START 1Fh, DEC_L, cover_mirror, cover_step
        jp cover_record
cover_start:
        COVER_START 0, INC_L, cover_mirror, cover_step
cover_record:
        RECORD_CELL cover_mirror, b
cover_cell:
        ld a,(hl)
        COVER_TEST cover_test, cover_step, cover_close, cover_inked, cover_close
        ld d,h
        xor a
        REPT FRAME_ENTRY_LINES
        inc h
        ld (hl),a
        ENDM
        ld h,d
cover_close:
        ld (hl),0               ; T, or T + 1 under replace
cover_step:
        inc l
        djnz cover_cell
        NEXT_ENTRY_AF cover_record

        IF FRAME_ATTRIBUTES
; The same for a set with attributes: the cells of a record cleared in its attribute.
attributed_cover_mirrored_start:
        COVER_START 1Fh, DEC_L, attributed_cover_mirror, attributed_cover_step
        jp attributed_cover_record
attributed_cover_start:
        COVER_START 0, INC_L, attributed_cover_mirror, attributed_cover_step
attributed_cover_record:
        RECORD_CELL attributed_cover_mirror, c
        dec sp
        pop af                  ; the attribute
        ld b,a
attributed_cover_cell:
        ld a,(hl)
        COVER_TEST attributed_cover_test, attributed_cover_step, attributed_cover_close, attributed_cover_inked, attributed_cover_blank
        ld d,h
        xor a
        REPT FRAME_ENTRY_LINES
        inc h
        ld (hl),a
        ENDM
        ld h,d
attributed_cover_blank:
        ld a,h                  ; the attribute page
        add a,FRAME_ATTRIBUTE_PAGE
        ld h,a
        ld (hl),b
        sub FRAME_ATTRIBUTE_PAGE
        ld h,a
attributed_cover_close:
        ld (hl),0               ; T, or T + 1 under replace
attributed_cover_step:
        inc l
        dec c
        jr nz,attributed_cover_cell
        NEXT_ENTRY_AF attributed_cover_record
        ENDIF

        IF FRAME_OR = 0
; Under replace a cell a cover cleared keeps its tag, odd and below every later T, until a frame
; takes it again: its lines stay blank, and the cover's test needs no pass to forget it (in the
; build with attributes one puts its attribute back). Before the tags start again from 2 the
; frame before's cells are cleared and every mask byte is 0.
frame_restart_tags:
        ld a,(frame_previous)
        call frame_clear_stale
        IF FRAME_ATTRIBUTES
        ld a,(frame_previous)
        inc a
        call frame_clear_marks
        ENDIF
        ld h,FRAME_PAGE
        call restart_page
        ld h,FRAME_PAGE+THIRD_PAGES
        call restart_page
        ld h,FRAME_PAGE+2*THIRD_PAGES
        call restart_page
        xor a
        ld (frame_previous),a
        ret
restart_page:
        ld l,0
        ld d,h
        ld e,1
        ld (hl),l
        ld bc,255
        ldir
        ret
        ENDIF

        IF FRAME_OR = 0 AND FRAME_ATTRIBUTES
; frame_clear_stale for cells whose lines are blank: their attribute 56.
frame_clear_marks:
        ld e,stale_lines_end-stale_lines
        jr clear_tagged
        ENDIF

; Clears every cell whose mask byte is A: its lines 0, its attribute 56, under or its mask byte 0.
; Under replace the tag stays: it lies below every later frame's, and the tags start again from 2
; only once every mask byte is 0 (frame_restart_tags).
frame_clear_stale:
        IF FRAME_OR = 0 AND FRAME_ATTRIBUTES
        ld e,0
clear_tagged:
        ld d,a
        ld a,e
        ld (stale_lines_jump+1),a
        ld a,d
        ENDIF
        ld e,0
        ld h,FRAME_PAGE
        call stale_third
        ld h,FRAME_PAGE+THIRD_PAGES
        call stale_third
        ld h,FRAME_PAGE+2*THIRD_PAGES
stale_third:
        ld l,0
        ld d,h                  ; the mask page
        ld bc,256
stale_search:
        cpir
        ret nz
        ex af,af'               ; the tag, and P/V: reset when the page's last byte was found
        dec l
        ld h,d                  ; HL went on to the next page past the last byte
        IF FRAME_OR
        ld (hl),e
        ENDIF
        IF FRAME_OR = 0 AND FRAME_ATTRIBUTES
stale_lines_jump:
        jr stale_lines          ; or past them
        ENDIF
stale_lines:
        REPT 8
        inc h
        ld (hl),e
        ENDM
stale_lines_end:
        IF FRAME_ATTRIBUTES
        ld a,d
        add a,FRAME_ATTRIBUTE_PAGE
        ld h,a
        ld (hl),56
        ENDIF
        ld h,d
        inc l
        ex af,af'
        jp pe,stale_search
        ret

; Copies B pages from page A to page C on by the stack, 16 bytes a batch, through the copy
; frame_prepare built: each batch's two LD SP take the pages. Between copy_stores and copy_jump
; only LD (nn),A and one-byte instructions, whose operands frame_prepare moves with the copy.
frame_copy_pages:
        ld (frame_copy_stack),sp
        sub c
        ld (copy_offset+1),a    ; the source page less the target page
copy_page:
        ld (frame_copy_state),bc ; the pages left and the target page, through the copy
        ld a,c
copy_offset:
        add a,0
copy_stores:
        ld (FRAME_COPY_LOW+0*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+1*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+2*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+3*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+4*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+5*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+6*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+7*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+8*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+9*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+10*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+11*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+12*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+13*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+14*COPY_BATCH_SIZE+2),a
        ld (FRAME_COPY_LOW+15*COPY_BATCH_SIZE+2),a
        ld a,c
        ld (FRAME_COPY_LOW+0*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+1*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+2*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+3*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+4*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+5*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+6*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+7*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+8*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+9*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+10*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+11*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+12*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+13*COPY_BATCH_SIZE+15),a
        ld (FRAME_COPY_LOW+14*COPY_BATCH_SIZE+15),a
        inc a                   ; the last batch ends at the next page
        ld (FRAME_COPY_LOW+15*COPY_BATCH_SIZE+15),a
copy_jump:
        jp FRAME_COPY_LOW
copy_done:
        ld bc,(frame_copy_state)
        inc c
        djnz copy_page
        ld sp,(frame_copy_stack)
        ret

; The model of a batch, which frame_prepare copies 16 times with the batches' offsets in the page,
; then a jump to copy_done.
copy_batch:
        COPY_BATCH 0
FRAME_COPY_SIZE EQU 16*COPY_BATCH_SIZE+3

; The work tables and the cleared buffer, once.
frame_prepare:
        ld a,(frame_workspace_high)
        or a
        ld c,FRAME_REVERSE_LOW/256
        ld de,FRAME_COPY_LOW
        jr z,prepare_workspace
        dec a
        push af                 ; NZ: the reversed bytes stay low
        jr z,prepare_stores
        ld bc,(frame_moved_size)
        ld a,b
        or c
        jr z,prepare_stores
        ld hl,FRAME_COPY_HIGH   ; the tables' last bytes to where they are addressed
        ldir
prepare_stores:
        ld hl,copy_stores       ; the copy's operands moved with it
        ld bc,FRAME_COPY_HIGH-FRAME_COPY_LOW
prepare_store:
        ld a,(hl)
        inc hl
        cp 32h                  ; LD (nn),A
        jr nz,prepare_next
        ld e,(hl)
        inc hl
        ld d,(hl)
        ex de,hl
        add hl,bc
        ex de,hl
        ld (hl),d
        dec hl
        ld (hl),e
        inc hl
        inc hl
prepare_next:
        ld de,copy_jump
        or a
        sbc hl,de
        add hl,de
        jr nz,prepare_store
        ld de,FRAME_COPY_HIGH
        ld (copy_jump+1),de
        pop af
        ld c,FRAME_REVERSE_HIGH/256
        jr z,prepare_workspace
        ld c,FRAME_REVERSE_LOW/256
prepare_workspace:
        push de
        ld hl,frame_reverse_sites
        call frame_patch        ; the reversed bytes' page into the mirrored loops
        ld h,c
        ld l,0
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
        pop de                  ; the copy's address
        xor a                   ; the batch's offset in the page
prepare_copy:
        ld hl,copy_batch
        ld bc,COPY_BATCH_SIZE
        ldir
        ld hl,1-COPY_BATCH_SIZE
        add hl,de
        ld (hl),a               ; its first LD SP: the offset
        add a,16
        ld bc,13
        add hl,bc
        ld (hl),a               ; its second: the offset + 16
        jr nz,prepare_copy
        ex de,hl
        ld (hl),0C3h            ; JP copy_done
        inc hl
        ld (hl),low copy_done
        inc hl
        ld (hl),high copy_done
        ld a,1
        ld (frame_ready),a
        IF FRAME_ATTRIBUTES = 0
        ret
        ELSE
        ld (frame_shown_coloured),a
        xor a
        ld (frame_coloured),a
frame_blank_attributes:
        ld h,FRAME_PAGE+FRAME_ATTRIBUTE_PAGE
        call blank_page
        ld h,FRAME_PAGE+THIRD_PAGES+FRAME_ATTRIBUTE_PAGE
        call blank_page
        ld h,FRAME_PAGE+2*THIRD_PAGES+FRAME_ATTRIBUTE_PAGE
blank_page:
        ld l,0
blank_byte:
        ld (hl),56
        inc l
        jr nz,blank_byte
        ret
        ENDIF

; For each facing from north clockwise, where x and y come from: LD A,C (79h) takes along, LD A,B
; (78h) across, then 1 negates it. The straight set's U is the facing and V the facing turned 90°
; clockwise; the diagonal set's U is the facing turned 45° clockwise and V 45° counter-clockwise;
; east is x + 1, south y + 1.
frame_axes:
        DEFB 78h,0, 79h,1       ; n:  x + across, y − along
        DEFB 79h,0, 78h,1       ; ne: x + along,  y − across
        DEFB 79h,0, 78h,0       ; e:  x + along,  y + across
        DEFB 78h,0, 79h,0       ; se: x + across, y + along
        DEFB 78h,1, 79h,0       ; s:  x − across, y + along
        DEFB 79h,1, 78h,0       ; sw: x − along,  y + across
        DEFB 79h,1, 78h,1       ; w:  x − along,  y − across
        DEFB 78h,1, 79h,1       ; nw: x − across, y − along

; The instructions whose operand is a tag of this frame, in lists each ended by a 0: T, the closed
; tag; T + 1, open under or and cleared by a cover under replace; under replace T − 1, below every
; closed mask byte, and T − 2, the tag of the cells the frame before drew ink in.
frame_tag_sites:
        IF FRAME_OR = 0
        DEFW replace_plain_take+1, replace_mirrored_test+1, replace_mirrored_take+1
        ELSE
        DEFW or_plain_test+1, or_plain_take+1, or_plain_close+1, or_plain_outline_test+1
        DEFW or_mirrored_test+1, or_mirrored_take+1, or_mirrored_close+1, or_mirrored_outline_test+1
        DEFW cover_close+1
        ENDIF
        DEFW cover_test+1
        IF FRAME_ATTRIBUTES
        DEFW attributed_test+1, attributed_take+1, attributed_cover_test+1
        IF FRAME_OR
        DEFW attributed_close+1, attributed_cover_close+1
        ENDIF
        ENDIF
        DEFW 0
frame_next_tag_sites:
        IF FRAME_OR
        DEFW or_plain_outline_take+1, or_mirrored_outline_take+1
        ELSE
        DEFW cover_close+1
        IF FRAME_ATTRIBUTES
        DEFW attributed_cover_close+1
        ENDIF
        ENDIF
        DEFW 0
        IF FRAME_OR = 0
frame_below_tag_sites:
        DEFW draw_tag+1, 0
frame_inked_tag_sites:
        DEFW cover_inked+1
        IF FRAME_ATTRIBUTES
        DEFW attributed_cover_inked+1
        ENDIF
        DEFW 0
        ENDIF

; The instructions whose operand is the reversed bytes' page; 0 ends the list.
frame_reverse_sites:
        IF FRAME_OR = 0
        DEFW replace_mirrored_start+1
        ELSE
        DEFW or_mirrored_start+1
        ENDIF
        IF FRAME_ATTRIBUTES
        DEFW attributed_start+1
        ENDIF
        DEFW 0

; A set of no pieces.
frame_no_set:
        DEFS FRAME_SET_HEADER_SIZE

; The loops by a draw's flags (plain, mirrored, cover, mirrored cover): for the build's rule, then
; for entries with attributes.
frame_loop_sets:
        IF FRAME_OR = 0
        DEFW replace_plain, replace_mirrored_start
        ELSE
        DEFW or_plain, or_mirrored_start
        ENDIF
        DEFW cover_start, cover_mirrored_start
FRAME_LOOPS_SIZE EQU $-frame_loop_sets
        IF FRAME_ATTRIBUTES
        DEFW attributed_start, attributed_start, attributed_cover_start, attributed_cover_mirrored_start
        ENDIF

frame_workspace_high:
        DEFB 0                  ; 1: the work tables below the buffer, 2: the copy only (the packer
                                ; writes it)
frame_moved_size:
        DEFW 0                  ; with 2, the tables' bytes moved from FRAME_COPY_HIGH to
                                ; FRAME_COPY_LOW (the packer writes it)
frame_ready:
        DEFB 0                  ; 1 once the tables and the buffer are ready, 2 once the screen's
                                ; attributes are 56 in the build without attribute pages
frame_tag:
        DEFB 0                  ; the last frame's closed tag
frame_previous:
        DEFB 0
        IF FRAME_ATTRIBUTES
frame_coloured:
        DEFB 0                  ; non-zero when the buffer's attributes may differ from 56
frame_shown_coloured:
        DEFB 0                  ; non-zero when the screen's attributes may differ from 56
frame_attributes:
        DEFB 0                  ; the set's entries carry an attribute
frame_mirror:
        DEFB 0                  ; 1Fh while the attributed loop draws mirror images
frame_outline:
        DEFB 0                  ; 1 while it draws an entry that leaves its cell open, under or
frame_loops:
        DEFW 0                  ; this set's loops by a draw's flags
frame_draw_mode:
        DEFB 0
        ENDIF
frame_flags:
        DEFB 0                  ; the piece's byte of draws, k and the square before
frame_wall:
        DEFB 0                  ; the square of the piece before: 0FFh a wall, 0 a floor, 1 not known
frame_draws_left:
        DEFB 0
frame_runs:
        DEFB 0
frame_index:
        DEFW 0                  ; the next draw's record
frame_draw_stack:
        DEFW 0
frame_copy_stack:
        DEFW 0
frame_copy_state:
        DEFW 0
frame_caller_stack:
        DEFW 0
; render_frame's own stack: at most four return addresses and pushed pairs deep.
        DEFS 10
frame_stack:
