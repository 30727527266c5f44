; frame_renderer: composes the frame a first-person game shows for a square of a maze and a facing,
; from a listing's views, in a buffer; then copies the finished frame to the screen, so that no
; partly drawn frame is ever seen.
;
; The packer (zx/frame_tables.cpp) writes the tables at korvel_frame_tables, an address the including
; program gives, in the layout zx/frame_tables_layout.h describes; frame_tables_layout.inc, which
; the build writes from that header, gives this code its offsets, bit fields and sizes. The engine
; (zx/engine.asm) includes it and goes where a game puts it; left to itself, and in the walk, its
; code ends where the buffer starts (korvel_frame_buffer), above 7FFFh where the ULA never delays a
; fetch: the loops run there at full speed.
;
; Every global name carries the prefix korvel_ (KORVEL_ for constants and macros), so that a
; game's own names never meet the engine's.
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
; The renderer is assembled in eight builds, and the packer (frame_build in zx/frame_tables.h) picks
; the one a maze needs, so that no maze carries code or buffer pages it never uses:
;   KORVEL_FRAME_OR           1: the loops of the or rule; 0: those of replace
;   KORVEL_FRAME_ATTRIBUTES   1: the loop for entries with attributes and the buffer's attribute pages,
;                      for sets that carry attribute bytes
;   KORVEL_FRAME_FACES        1: walls of several faces: a map square holds a face in its bits, and
;                      each piece names the face its square must hold to be drawn
;
; The buffer, 3 × KORVEL_THIRD_PAGES pages from KORVEL_FRAME_BUFFER, is laid out as zx/frame_tables_layout.h says: per third of
; the screen a mask page, eight line pages and, in the build with attributes, an attribute page.
; A cell no entry takes is cleared only when the frame before took it. On the first call two work
; tables are built: a page of each byte with its bits reversed, on page KORVEL_FRAME_REVERSE_PAGE, and
; the unrolled copy of a page (korvel_frame_copy_size bytes) from KORVEL_FRAME_COPY_AT; the including program
; predefines both (zx/engine_block.cpp and zx/maze_block.cpp choose them). Before it builds the
; copy, the first call moves the korvel_frame_moved_size bytes that lie from KORVEL_FRAME_COPY_AT to
; KORVEL_FRAME_MOVED_TO, where the tables address them: the walk's packer puts the entries of the
; farthest squares there when that leaves its code room for the copy; the engine a game takes moves
; none.
; The buffer lies at the top of memory unless the including program predefines KORVEL_FRAME_BUFFER_PAGE.
;
; The map is read where the including program keeps it, given once by korvel_frame_use_map. The including
; program defines where the player stands: korvel_frame_x, korvel_frame_y and korvel_frame_facing, bytes.
;
; The screen's attributes are 56 without attributes in the sets; with them they are copied only
; when a frame's may differ from 56 or the last copied ones did: between frames the caller may
; draw on the screen's pixels, not on its attributes.
;
; Interrupts must be off: entries are read with POP. korvel_render_frame changes every register but IX
; and IY; the stack pointer is as it was when it returns. It runs on a stack of its own, in its code:
; the caller's stack holds only its return address.

        INCLUDE "frame_tables_layout.inc"
        INCLUDE "engine_layout.inc"

; The code below reads a set, a piece and a draw byte by byte in the layout's order and takes the
; bit fields by shifts and rotations; the assembly stops here if the layout has moved them.
        IF KORVEL_FRAME_SET_ATTRIBUTES != 0 OR KORVEL_FRAME_SET_PIECES != 1 OR KORVEL_FRAME_SET_HEADER_SIZE != 3
        .ERROR korvel_render_set reads a set's attribute flag, then its DEFW of pieces
        ENDIF
        IF KORVEL_FRAME_PIECE_ALONG != 0 OR KORVEL_FRAME_PIECE_ACROSS != 1 OR KORVEL_FRAME_PIECE_CLOSED != 2
        .ERROR korvel_render_piece reads along, across and the closed byte in turn
        ENDIF
        IF KORVEL_FRAME_PIECE_COUNTS != 3 OR KORVEL_FRAME_PIECE_HEADER_SIZE != 4 OR KORVEL_FRAME_HIDER_SIZE != 2
        .ERROR korvel_render_piece reads the counts byte, then k DEFW
        ENDIF
        IF KORVEL_FRAME_PIECE_HIDERS_MASK SHR KORVEL_FRAME_PIECE_HIDERS_SHIFT != 3
        .ERROR korvel_piece_flags reads up to three hiders
        ENDIF
        IF KORVEL_FRAME_PIECE_SAME_SQUARE != 80h
        .ERROR korvel_piece_same takes the same-square bit by RLA
        ENDIF
        IF KORVEL_FRAME_DRAW_FLAGS != 0 OR KORVEL_FRAME_DRAW_FIRST != 1 OR KORVEL_FRAME_DRAW_COUNT_LOW != 3 OR KORVEL_FRAME_DRAW_SIZE != 4
        .ERROR korvel_piece_draw reads the flags, the first entry and the count's low byte in turn
        ENDIF
        IF KORVEL_FRAME_DRAW_MIRRORED != 1 OR KORVEL_FRAME_DRAW_COVER != 2
        .ERROR the flags index korvel_frame_loop_sets and the korvel_attributed loop takes them by RRA
        ENDIF
        IF KORVEL_FRAME_ENTRY_CLOSES != 20h
        .ERROR the or loops test and set bit 5 of an entry's high byte
        ENDIF
        IF KORVEL_FRAME_RECORD_CELL != 0 OR KORVEL_FRAME_RECORD_CELLS != 1 OR KORVEL_FRAME_RECORD_SIZE != 2
        .ERROR the cover loops pop a record's cell and its cells
        ENDIF
        IF KORVEL_FRAME_RECORD_THIRD_SHIFT != 5 OR KORVEL_FRAME_THIRD_PAGES != 9 OR KORVEL_FRAME_ATTRIBUTED_THIRD_PAGES != 10
        .ERROR KORVEL_RECORD_CELL finds the mask page as the third × 9 or × 10 from bits 5 and 6
        ENDIF
        IF KORVEL_FRAME_RECORD_ATTRIBUTE != 2 OR KORVEL_FRAME_ATTRIBUTED_RECORD_SIZE != 3
        .ERROR the korvel_attributed cover loop takes the attribute after the cells
        ENDIF
        IF KORVEL_FRAME_ENTRY_LINES != 8 OR KORVEL_FRAME_ENTRY_SIZE != 2 + 8 OR KORVEL_FRAME_ATTRIBUTED_ENTRY_SIZE != 2 + 1 + 8
        .ERROR the loops pop an entry's mask byte address, then its attribute and its eight lines
        ENDIF

        IF KORVEL_FRAME_FACES
KORVEL_SQUARE_UNKNOWN  EQU 0FFh        ; korvel_frame_wall before a square is looked up
        ELSE
KORVEL_SQUARE_UNKNOWN  EQU 1
        ENDIF
        IF KORVEL_FRAME_ATTRIBUTES
KORVEL_THIRD_PAGES     EQU KORVEL_FRAME_ATTRIBUTED_THIRD_PAGES
        ELSE
KORVEL_THIRD_PAGES     EQU KORVEL_FRAME_THIRD_PAGES
        ENDIF
        IF DEFINED KORVEL_FRAME_BUFFER_PAGE
KORVEL_FRAME_PAGE      EQU KORVEL_FRAME_BUFFER_PAGE
        ELSE
KORVEL_FRAME_PAGE      EQU 256-3*KORVEL_THIRD_PAGES
        ENDIF
KORVEL_FRAME_BUFFER    EQU KORVEL_FRAME_PAGE*256
korvel_frame_buffer       EQU KORVEL_FRAME_BUFFER     ; where the program must end
korvel_frame_copy_size    EQU KORVEL_FRAME_COPY_SIZE  ; the unrolled copy's bytes (zx/frame_tables.h places it)
KORVEL_FRAME_MOVED_TO     EQU 5C00h   ; where the moved bytes are addressed (zx/frame_tables.h)

; korvel_frame_use_map: HL the address of a map (its header, in the layout zx/engine_layout.h gives):
; korvel_map_wall reads it from now on. Its width, height, row bytes and first square go into korvel_map_wall's
; operands, so that the test of a square reads nothing but the square's byte. Changes AF, BC, DE
; and HL.
korvel_frame_use_map:
        ld a,(hl)               ; width − 1 and height − 1: the largest x and y inside
        dec a
        ld (korvel_map_wall_width+1),a
        inc hl
        ld a,(hl)
        dec a
        ld (korvel_map_wall_height+1),a
        inc hl
        ld a,(hl)               ; the bytes a row, 2^s: ADD HL,HL s times
        ld c,KORVEL_MAP_MOST_SHIFTS
korvel_use_map_shift:
        rra
        jr c,korvel_use_map_rows
        dec c
        jr korvel_use_map_shift
korvel_use_map_rows:
        ld a,c                  ; the JR skips the other KORVEL_MAP_MOST_SHIFTS − s
        ld (korvel_map_wall_rows+1),a
        IF KORVEL_FRAME_FACES
        inc hl                  ; the bits a square, 2^t: four operands from korvel_map_bits + 4t
        ld a,(hl)
        ld de,korvel_map_bits
korvel_use_map_bits:
        rra
        jr c,korvel_use_map_square
        inc de
        inc de
        inc de
        inc de
        jr korvel_use_map_bits
korvel_use_map_square:
        ld a,(de)
        ld (korvel_map_square_columns+1),a
        inc de
        ld a,(de)
        ld (korvel_map_square_within+1),a
        inc de
        ld a,(de)
        ld (korvel_map_square_times+1),a
        inc de
        ld a,(de)
        ld (korvel_map_wall_value+1),a
        ld (korvel_set_wall_value+1),a
        cpl
        ld (korvel_set_wall_clear+1),a
        ld de,KORVEL_MAP_SQUARES-KORVEL_MAP_SQUARE_BITS
        ELSE
        ld de,KORVEL_MAP_SQUARES-KORVEL_MAP_ROW_BYTES
        ENDIF
        add hl,de
        ld (korvel_map_wall_squares+1),hl
        ret
KORVEL_MAP_MOST_SHIFTS EQU 6           ; a row of up to 64 bytes

        IF KORVEL_FRAME_FACES
; For a map of 2^t bits a square, t from 0 to 3: how many of korvel_map_square's three SRLs the
; JR skips (2t bytes: x ÷ the squares a byte), the squares of a byte less 1, how many of its three
; ADD A,A the JR skips (3 − t: × the bits a square), and a square's bits.
korvel_map_bits:
        DEFB 0, 7, 3, 1
        DEFB 2, 3, 2, 3
        DEFB 4, 1, 1, 0Fh
        DEFB 6, 0, 0, 0FFh

        ENDIF

; korvel_map_wall: carry set when the square D = x, E = y is a wall or lies outside the map (a
; coordinate of 255, −1, is outside), clear for a floor square. Changes AF and HL; keeps BC, DE,
; IX and IY. With korvel_map_wall_op's operand 86h or 0C6h instead of 46h it clears or sets the square's
; bit instead of testing it (the engine's set_wall).
; With faces, korvel_map_square: HL := the byte of the square D = x, E = y, A := how far to the
; right its bits must turn to lie from bit 0, carry clear; carry set when the square lies outside
; the map. Changes BC; keeps DE. korvel_map_wall reads the face there.
        IF KORVEL_FRAME_FACES
korvel_map_square:
        ELSE
korvel_map_wall:
        ENDIF
korvel_map_wall_width:
        ld a,0                  ; width − 1 < x: outside
        cp d
        ret c
korvel_map_wall_height:
        ld a,0
        cp e
        ret c
        IF KORVEL_FRAME_FACES = 0
        push bc
        ENDIF
        ld l,e
        ld h,0
korvel_map_wall_rows:
        jr $+2                  ; into the ADDs: y × the row's bytes, 2^s
        REPT KORVEL_MAP_MOST_SHIFTS
        add hl,hl
        ENDM
        ld a,d
        IF KORVEL_FRAME_FACES
korvel_map_square_columns:
        jr $+2                  ; into the SRLs: x ÷ the squares a byte
        srl a
        srl a
        srl a
        ELSE
        rrca
        rrca
        rrca
        and 1Fh                 ; x div 8
        ENDIF
        ld c,a
        ld b,0
        add hl,bc
korvel_map_wall_squares:
        ld bc,0
        add hl,bc
        ld a,d
        cpl
        IF KORVEL_FRAME_FACES
korvel_map_square_within:
        and 7                   ; the squares after it in its byte
korvel_map_square_times:
        jr $+2                  ; into the ADDs: × the bits a square; carry clear
        ELSE
        and 7                   ; the square's bit, 7 − x mod 8
        ENDIF
        add a,a
        add a,a
        add a,a
        IF KORVEL_FRAME_FACES
        ret

; korvel_map_wall: A := the face of the square D = x, E = y (0 the floor), carry set when it is
; not the floor; KORVEL_MAP_OUTSIDE_VALUE for a square outside the map. Changes AF and HL; keeps BC,
; DE, IX and IY.
korvel_map_wall:
        push bc
        call korvel_map_square
        jr c,korvel_map_wall_outside
        ld b,a
        ld a,(hl)
        inc b
        jr korvel_map_wall_turn
korvel_map_wall_rotate:
        rrca
korvel_map_wall_turn:
        djnz korvel_map_wall_rotate
        pop bc
korvel_map_wall_value:
        and 1                   ; a square's bits
        add a,0FFh              ; carry: not the floor
        inc a
        ret
korvel_map_wall_outside:
        pop bc
        ld a,KORVEL_MAP_OUTSIDE_VALUE
        scf
        ret
        ELSE
korvel_map_wall_op:
        add a,46h
        ld (korvel_map_wall_bit+1),a   ; into BIT b,(HL); carry clear
        pop bc
korvel_map_wall_bit:
        bit 0,(hl)
        ret z
        scf
        ret
        ENDIF

korvel_render_frame:
        ld (korvel_frame_caller_stack),sp
        ld sp,korvel_frame_stack
        call korvel_render_on_own_stack
        ld sp,(korvel_frame_caller_stack)
        ret
korvel_render_on_own_stack:
        ld a,(korvel_frame_ready)
        or a
        call z,korvel_frame_prepare
        ld a,(korvel_frame_tag)        ; this frame's tag T (0 before the first frame): under or T
        ld (korvel_frame_previous),a   ; closed and T + 1 open, from 2 up to 254; under replace T
        IF KORVEL_FRAME_OR             ; an entry's and T − 1 a cover's, from 252 down to 2
        add a,2
        jr nz,korvel_render_tag
        ld a,2
        ELSE
        cp 4
        jr c,korvel_render_restart
        sub 2
        jr korvel_render_tag
korvel_render_restart:
        call korvel_frame_restart_tags
        ld a,252
        ENDIF
korvel_render_tag:
        ld (korvel_frame_tag),a
        ld c,a
        ld hl,korvel_frame_tag_sites   ; into every instruction that tests or sets a tag
        call korvel_frame_patch
        inc c
        ld hl,korvel_frame_next_tag_sites
        call korvel_frame_patch
        IF KORVEL_FRAME_OR = 0
        inc c
        ld hl,korvel_frame_inked_tag_sites
        call korvel_frame_patch
        ld a,c
        sub 3
        ld c,a
        ld hl,korvel_frame_cover_tag_sites
        call korvel_frame_patch
        ENDIF

korvel_render_axes:
        ld a,(korvel_frame_facing)     ; where x and y come from for the facing
        and 7
        ld c,a
        add a,a
        add a,a
        ld e,a
        ld d,0
        ld hl,korvel_frame_axes
        add hl,de
        ld a,(hl)
        ld (korvel_square_x),a
        inc hl
        ld a,(hl)
        inc hl
        call korvel_frame_sign
        ld (korvel_square_x_sign),de
        ld a,(hl)
        ld (korvel_square_y),a
        inc hl
        ld a,(hl)
        call korvel_frame_sign
        ld (korvel_square_y_sign),de
        ld a,(korvel_frame_x)
        ld (korvel_square_x_at+1),a
        ld a,(korvel_frame_y)
        ld (korvel_square_y_at+1),a
        ld hl,(korvel_frame_tables+KORVEL_FRAME_TABLES_STRAIGHT_SET)
        bit 0,c
        jr z,korvel_render_set
        ld hl,(korvel_frame_tables+KORVEL_FRAME_TABLES_DIAGONAL_SET)
        ld a,h
        or l
        jr nz,korvel_render_set
        ld hl,korvel_frame_no_set      ; no diagonal set: nothing to draw
korvel_render_set:
        ld a,(hl)               ; the set's attribute flag
        inc hl
        IF KORVEL_FRAME_ATTRIBUTES
        ld (korvel_frame_attributes),a
        or a
        jr nz,korvel_render_coloured
        ld a,(korvel_frame_coloured)   ; a set without attributes wants the buffer's all 56
        or a
        jr z,korvel_render_loops
        push hl
        call korvel_frame_blank_attributes
        pop hl
        xor a
korvel_render_coloured:
        ld (korvel_frame_coloured),a
korvel_render_loops:
        ld a,(korvel_frame_attributes) ; the loops for the rule, or for entries with attributes
        or a
        ld bc,korvel_frame_loop_sets
        jr z,korvel_render_loop_set
        ld bc,korvel_frame_loop_sets+KORVEL_FRAME_LOOPS_SIZE
korvel_render_loop_set:
        ld (korvel_frame_loops),bc
        ENDIF
        ld c,(hl)               ; the pieces: C' of them, then B' − 1 runs of 256 (C' 0: 256)
        inc hl
        ld b,(hl)
        inc hl
        ld a,b
        or c
        jp z,korvel_render_finish
        ld a,c
        or a
        jr z,korvel_render_pieces
        inc b
korvel_render_pieces:
        push bc
        exx
        pop bc
        exx
        ld a,KORVEL_SQUARE_UNKNOWN     ; no square known yet
        ld (korvel_frame_wall),a

; ORs into A the closed byte of the hider at HL (0FFh for a square drawn or hidden), HL past it.
        MACRO KORVEL_PIECE_HIDER
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ex de,hl
        or (hl)
        ex de,hl
        ENDM

korvel_render_piece:
        ld c,(hl)               ; along
        inc hl
        ld b,(hl)               ; across
        inc hl
        ld (korvel_piece_mark+1),hl    ; where its closed byte goes
        inc hl
        ld a,(hl)               ; the counts: the draws, k and the same square
        inc hl
        ld (korvel_frame_flags),a
        IF KORVEL_FRAME_FACES
        ld a,(hl)               ; the face its square must hold
        inc hl
        ld (korvel_piece_face+1),a
        ld a,(korvel_frame_flags)
        ENDIF
        and KORVEL_FRAME_PIECE_HIDERS_MASK OR KORVEL_FRAME_PIECE_SAME_SQUARE
        jp nz,korvel_piece_flags
korvel_piece_find:
korvel_square_x:
        ld a,c                  ; along or across (LD A,C or LD A,B)
korvel_square_x_sign:
        nop                     ; or NEG
        nop
korvel_square_x_at:
        add a,0                 ; + korvel_frame_x
        ld d,a
korvel_square_y:
        ld a,c
korvel_square_y_sign:
        nop
        nop
korvel_square_y_at:
        add a,0                 ; + korvel_frame_y
        ld e,a
        push hl
        call korvel_map_wall
        pop hl
        IF KORVEL_FRAME_FACES
        ld (korvel_frame_wall),a
korvel_piece_face:
        cp 0                    ; the piece's face: drawn on a square of that face only
        ld a,0
        jr nz,korvel_piece_mark
        dec a
        ELSE
        sbc a,a                 ; 0FFh for a wall
        ld (korvel_frame_wall),a
        ENDIF
korvel_piece_mark:
        ld (0),a                ; the piece's closed byte: 0FFh when drawn
        or a
        jp z,korvel_piece_skip
        ld a,(korvel_frame_flags)
        and KORVEL_FRAME_PIECE_DRAWS_MASK
korvel_piece_draw:
        ld (korvel_frame_draws_left),a
        ld a,(hl)               ; the flags, and the high byte of how many
        inc hl
        ld e,(hl)
        inc hl
        ld d,(hl)               ; DE: the first entry
        inc hl
        ld c,(hl)               ; BC: how many
        inc hl
        ld (korvel_frame_index),hl
        ld b,a
        REPT KORVEL_FRAME_DRAW_COUNT_SHIFT
        srl b
        ENDM
        and KORVEL_FRAME_DRAW_MIRRORED OR KORVEL_FRAME_DRAW_COVER
        IF KORVEL_FRAME_ATTRIBUTES
        ld (korvel_frame_draw_mode),a
        ENDIF
        add a,a
        IF KORVEL_FRAME_ATTRIBUTES
        ld hl,(korvel_frame_loops)
        add a,l
        ld l,a
        adc a,h
        ELSE
        ld hl,korvel_frame_loop_sets
        add a,l
        ld l,a
        adc a,h
        ENDIF
        sub l
        ld h,a
        ld a,(hl)
        inc hl
        ld h,(hl)
        ld l,a
        ld (korvel_draw_jump+1),hl
        ld a,c                  ; A' = C: the entries of the first run (0: 256), then
        ex af,af'               ; korvel_frame_runs − 1 runs of 256
        ld a,c
        or a
        ld a,b
        jr z,korvel_piece_runs
        inc a
korvel_piece_runs:
        ld (korvel_frame_runs),a
        ld b,c                  ; the same in B and C for the loops that count with DJNZ
        ld c,a
        ld (korvel_frame_draw_stack),sp
        ex de,hl
        ld sp,hl
        IF KORVEL_FRAME_OR = 0
korvel_draw_tag:
        ld a,0                  ; T, which korvel_replace_plain keeps in A
        ENDIF
korvel_draw_jump:
        jp 0
korvel_frame_draw_done:
        ld sp,(korvel_frame_draw_stack)
        ld hl,(korvel_frame_index)
        ld a,(korvel_frame_draws_left)
        dec a
        jr nz,korvel_piece_draw
        jr korvel_piece_next

korvel_piece_flags:
        REPT 8-KORVEL_FRAME_PIECE_HIDERS_SHIFT
        rlca
        ENDM
        and KORVEL_FRAME_PIECE_HIDERS_MASK SHR KORVEL_FRAME_PIECE_HIDERS_SHIFT ; k
        jr z,korvel_piece_same
        cp 2
        ld a,0
        jr c,korvel_piece_hider_1
        jr z,korvel_piece_hider_2
        KORVEL_PIECE_HIDER              ; one of them closed hides the piece
korvel_piece_hider_2:
        KORVEL_PIECE_HIDER
korvel_piece_hider_1:
        KORVEL_PIECE_HIDER
        inc a
        jr z,korvel_piece_hidden
korvel_piece_same:
        ld a,(korvel_frame_flags)
        rla
        jp nc,korvel_piece_find
        ld a,(korvel_frame_wall)       ; the square of the piece before, if known
        cp KORVEL_SQUARE_UNKNOWN
        jp z,korvel_piece_find
        IF KORVEL_FRAME_FACES
        jp korvel_piece_face
        ELSE
        jp korvel_piece_mark
        ENDIF
korvel_piece_hidden:
        ld a,KORVEL_SQUARE_UNKNOWN
        ld (korvel_frame_wall),a       ; its square stays unknown
        ld a,0FFh
        ld de,(korvel_piece_mark+1)
        ld (de),a
korvel_piece_skip:
        ld a,(korvel_frame_flags)      ; past the draws
        and KORVEL_FRAME_PIECE_DRAWS_MASK
        add a,a                 ; KORVEL_FRAME_DRAW_SIZE bytes each
        add a,a
        ld e,a
        ld d,0
        add hl,de
korvel_piece_next:
        exx
        dec c
        exx
        jp nz,korvel_render_piece
        exx
        dec b
        exx
        jp nz,korvel_render_piece

korvel_render_finish:
        ld a,(korvel_frame_previous)   ; cells the frame before took and this one did not: cleared
        or a
        jr z,korvel_render_copy
        call korvel_frame_clear_stale
        IF KORVEL_FRAME_OR
        ld a,(korvel_frame_previous)
        inc a
        call korvel_frame_clear_stale  ; the open ones
        ELSE
        IF KORVEL_FRAME_ATTRIBUTES
        ld a,(korvel_frame_previous)
        dec a
        call korvel_frame_clear_marks  ; those a cover cleared: their attribute
        ENDIF
        ENDIF
korvel_render_copy:
        ld a,KORVEL_FRAME_PAGE+1       ; each third's eight line pages
        ld bc,0840h
        call korvel_frame_copy_pages
        ld a,KORVEL_FRAME_PAGE+1+KORVEL_THIRD_PAGES
        ld bc,0848h
        call korvel_frame_copy_pages
        ld a,KORVEL_FRAME_PAGE+1+2*KORVEL_THIRD_PAGES
        ld bc,0850h
        call korvel_frame_copy_pages
        IF KORVEL_FRAME_ATTRIBUTES = 0
        ld hl,korvel_frame_ready       ; after the first frame's pixels, the screen's attributes, all 56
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
        ld a,(korvel_frame_coloured)   ; attributes all 56 in the buffer and on the screen: left alone
        ld hl,korvel_frame_shown_coloured
        ld c,(hl)
        ld (hl),a
        or c
        ret z
        ld a,KORVEL_FRAME_PAGE+KORVEL_FRAME_ATTRIBUTE_PAGE
        ld bc,0158h
        call korvel_frame_copy_pages
        ld a,KORVEL_FRAME_PAGE+KORVEL_THIRD_PAGES+KORVEL_FRAME_ATTRIBUTE_PAGE
        ld bc,0159h
        call korvel_frame_copy_pages
        ld a,KORVEL_FRAME_PAGE+2*KORVEL_THIRD_PAGES+KORVEL_FRAME_ATTRIBUTE_PAGE
        ld bc,015Ah
        jp korvel_frame_copy_pages
        ENDIF

; C into each address of the list at HL up to a 0; HL past the 0.
korvel_frame_patch:
        ld e,(hl)
        inc hl
        ld d,(hl)
        inc hl
        ld a,d
        or a
        ret z
        ld a,c
        ld (de),a
        jr korvel_frame_patch

; Batch n of korvel_frame_copy_pages: 16 bytes from offset 16 × n of the source page to the same offset
; of the destination page (the pages patched into its LD SP), popped in order and pushed back from
; the end.
KORVEL_COPY_BATCH_SIZE EQU 26
        MACRO KORVEL_COPY_BATCH, batch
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
korvel_frame_sign:
        ld de,0
        or a
        ret z
        ld de,44EDh
        ret

; The loops that draw a run of entries from SP: B (0: 256) entries, then C − 1 runs of 256 (also
; A' and korvel_frame_runs), under replace the plain loop with the closed tag in A; the mirrored loops
; keep the page of the reversed bytes in D. Each ends with a jump to korvel_frame_draw_done. An entry starts
; with its cell's mask byte address, and the mask byte's page is followed by the cell's line pages
; and its attribute page (zx/frame_tables_layout.h).

; The next entry, or the next run of 256, or done; for the loops counting with DJNZ.
        MACRO KORVEL_NEXT_ENTRY, loop
        dec b
        jp nz,loop
        dec c
        jp nz,loop
        jp korvel_frame_draw_done
        ENDM

; The next entry, or the next run of 256, or done; for the loops that need B and C, counting in
; A' and korvel_frame_runs.
        MACRO KORVEL_NEXT_ENTRY_AF, loop
        ex af,af'
        dec a
        jr z,$+6
        ex af,af'
        jp loop
        ld a,(korvel_frame_runs)
        dec a
        jp z,korvel_frame_draw_done
        ld (korvel_frame_runs),a
        xor a
        ex af,af'
        jp loop
        ENDM

; HL := the entry's mask byte; with MIRRORED, that of the cell at column 31 − c.
        MACRO KORVEL_MASK_BYTE, mirrored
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
        MACRO KORVEL_LINES, mirrored, ored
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
; an entry's T or a cover's T − 1: T or below), under or on to OPEN when it is open (T + 1), on past
; the macro when it is fresh.
        MACRO KORVEL_TAKEN_TEST, test, closed, open
test:
        IF KORVEL_FRAME_OR
        sub 0                   ; T: 0 closed, 1 open
        jp z,closed
        dec a
        jp z,open
        ELSE
        cp 0                    ; T + 1
        jp c,closed
        ENDIF
        ENDM

; Past the entry's eight bytes.
        MACRO KORVEL_SKIP_LINES
        ld hl,KORVEL_FRAME_ENTRY_LINES
        add hl,sp
        ld sp,hl
        ENDM

        IF KORVEL_FRAME_OR = 0
; replace, plain: an entry fills a cell no nearer one took. A holds T: a mask byte of T or below is
; a cell this frame closed, by an entry (T) or a cover (T − 1), and a fresh cell takes A. The loop
; takes two entries a turn, a DJNZ for each pair: B counts the pairs, and a run of an odd count
; starts at the second.
        MACRO KORVEL_REPLACE_PLAIN_ENTRY, skip
        pop hl
        cp (hl)
        jr nc,skip
        ld (hl),a
        REPT 4
        inc h
        pop de
        ld (hl),e
        inc h
        ld (hl),d
        ENDM
        ENDM
korvel_replace_plain_start:
        dec b                   ; n entries (B 0: 256) make ⌈n / 2⌉ pairs; carry clear: n odd
        srl b
        inc b
        jr nc,korvel_replace_plain_second
korvel_replace_plain:
        KORVEL_REPLACE_PLAIN_ENTRY korvel_replace_plain_skip
korvel_replace_plain_second:
        KORVEL_REPLACE_PLAIN_ENTRY korvel_replace_plain_second_skip
korvel_replace_plain_next:
        djnz korvel_replace_plain
        dec c
        jp z,korvel_frame_draw_done
        ld b,128                ; the next run of 256
        jp korvel_replace_plain
korvel_replace_plain_skip:
        KORVEL_SKIP_LINES
        jp korvel_replace_plain_second
korvel_replace_plain_second_skip:
        KORVEL_SKIP_LINES
        jp korvel_replace_plain_next

; replace, mirrored.
korvel_replace_mirrored_start:
        ld d,KORVEL_FRAME_REVERSE_PAGE
korvel_replace_mirrored:
        KORVEL_MASK_BYTE 1
        ld a,(hl)
korvel_replace_mirrored_test:
        cp 0                    ; T + 1: closed at T and T − 1
        jr c,korvel_replace_mirrored_skip
korvel_replace_mirrored_take:
        ld (hl),0
        KORVEL_LINES 1, 0
        KORVEL_NEXT_ENTRY_AF korvel_replace_mirrored
korvel_replace_mirrored_skip:
        KORVEL_SKIP_LINES
        KORVEL_NEXT_ENTRY_AF korvel_replace_mirrored
        ENDIF

        IF KORVEL_FRAME_OR

; The or rule. A cell is fresh, open (its mask byte the open tag T + 1) or closed (T). An entry
; fills a fresh cell or is ORed into an open one. One that closes its cell (class 64, or an outline
; entry inside its square's cover: the packer sets KORVEL_FRAME_ENTRY_CLOSES in its mask byte's high byte,
; as every mask page has it) closes the cell; the others leave it open.
korvel_or_plain:
        KORVEL_MASK_BYTE 0
        bit 5,h                 ; Z: the entry leaves its cell open
        set 5,h
        ld a,(hl)
        jr z,korvel_or_plain_outline
korvel_or_plain_test:
        sub 0                   ; 0: closed, 1: open
        jp z,korvel_or_plain_skip
        dec a
        jr z,korvel_or_plain_close
korvel_or_plain_take:
        ld (hl),0               ; closed
korvel_or_plain_fresh:
        KORVEL_LINES 0, 0
        KORVEL_NEXT_ENTRY korvel_or_plain
korvel_or_plain_close:
        ld (hl),0               ; closed
korvel_or_plain_open:
        KORVEL_LINES 0, 1
        KORVEL_NEXT_ENTRY korvel_or_plain
korvel_or_plain_outline:
korvel_or_plain_outline_test:
        sub 0
        jp z,korvel_or_plain_skip
        dec a
        jr z,korvel_or_plain_open      ; an open cell stays open
korvel_or_plain_outline_take:
        ld (hl),0               ; open
        jp korvel_or_plain_fresh
korvel_or_plain_skip:
        KORVEL_SKIP_LINES
        KORVEL_NEXT_ENTRY korvel_or_plain

korvel_or_mirrored_start:
        ld d,KORVEL_FRAME_REVERSE_PAGE
korvel_or_mirrored:
        KORVEL_MASK_BYTE 1
        bit 5,h                 ; Z: the entry leaves its cell open
        set 5,h
        ld a,(hl)
        jp z,korvel_or_mirrored_outline
korvel_or_mirrored_test:
        sub 0                   ; 0: closed, 1: open
        jp z,korvel_or_mirrored_skip
        dec a
        jr z,korvel_or_mirrored_close
korvel_or_mirrored_take:
        ld (hl),0               ; closed
korvel_or_mirrored_fresh:
        KORVEL_LINES 1, 0
        KORVEL_NEXT_ENTRY_AF korvel_or_mirrored
korvel_or_mirrored_close:
        ld (hl),0               ; closed
korvel_or_mirrored_open:
        KORVEL_LINES 1, 1
        KORVEL_NEXT_ENTRY_AF korvel_or_mirrored
korvel_or_mirrored_outline:
korvel_or_mirrored_outline_test:
        sub 0
        jp z,korvel_or_mirrored_skip
        dec a
        jr z,korvel_or_mirrored_open   ; an open cell stays open
korvel_or_mirrored_outline_take:
        ld (hl),0               ; open
        jp korvel_or_mirrored_fresh
korvel_or_mirrored_skip:
        KORVEL_SKIP_LINES
        KORVEL_NEXT_ENTRY_AF korvel_or_mirrored
        ENDIF

        IF KORVEL_FRAME_ATTRIBUTES

; Entries with an attribute byte, under either rule: the draw's flags say mirrored (korvel_frame_mirror
; 1Fh); under or each entry's high byte says whether it closes its cell (korvel_frame_outline 0) or leaves
; it open (1), as for korvel_or_plain.
korvel_attributed_start:
        ld d,KORVEL_FRAME_REVERSE_PAGE
        ld a,(korvel_frame_draw_mode)
        rra
        sbc a,a
        and 1Fh
        ld (korvel_frame_mirror),a
korvel_attributed:
        pop hl
        ld a,(korvel_frame_mirror)
        xor l
        ld l,a                  ; HL: the cell's mask byte
        IF KORVEL_FRAME_OR
        ld a,h
        cpl
        rlca
        rlca
        rlca
        and 1                   ; KORVEL_FRAME_ENTRY_CLOSES clear: 1
        ld (korvel_frame_outline),a
        set 5,h
        ENDIF
        ld a,(hl)
        KORVEL_TAKEN_TEST korvel_attributed_test, korvel_attributed_skip, korvel_attributed_open
        ld a,(korvel_frame_outline)    ; a fresh cell: closed, or open for an outline entry
korvel_attributed_take:
        add a,0
        ld (hl),a
        dec sp
        pop af                  ; the attribute: into the attribute page
        ld b,a
        ld a,h
        add a,KORVEL_FRAME_ATTRIBUTE_PAGE
        ld h,a
        ld (hl),b
        sub KORVEL_FRAME_ATTRIBUTE_PAGE
        ld h,a
        ld a,(korvel_frame_mirror)
        or a
        jp nz,korvel_attributed_fresh_mirrored
        KORVEL_LINES 0, 0
        KORVEL_NEXT_ENTRY_AF korvel_attributed
korvel_attributed_fresh_mirrored:
        KORVEL_LINES 1, 0
        KORVEL_NEXT_ENTRY_AF korvel_attributed
        IF KORVEL_FRAME_OR
korvel_attributed_open:
        ld a,(korvel_frame_outline)
        or a
        jr nz,korvel_attributed_open_lines
korvel_attributed_close:
        ld (hl),0
korvel_attributed_open_lines:
        inc sp                  ; the nearer entry's attribute stays
        ld a,(korvel_frame_mirror)
        or a
        jp nz,korvel_attributed_open_mirrored
        KORVEL_LINES 0, 1
        KORVEL_NEXT_ENTRY_AF korvel_attributed
korvel_attributed_open_mirrored:
        KORVEL_LINES 1, 1
        KORVEL_NEXT_ENTRY_AF korvel_attributed
        ENDIF
korvel_attributed_skip:
        ld hl,1+KORVEL_FRAME_ENTRY_LINES ; past the attribute and the eight bytes
        add hl,sp
        ld sp,hl
        KORVEL_NEXT_ENTRY_AF korvel_attributed
        ENDIF

; A cover's records from SP, counted as KORVEL_NEXT_ENTRY_AF counts entries: each a run of cells along a
; row, from its first cell rightwards, or for a mirrored draw from column 31 − c leftwards. A fresh
; cell gets blank lines and is closed; an open one (under or) is closed as it stands, the nearer
; entries' lines ORed onto the blank ones and their attribute kept; a closed one is left. Under
; replace a cell a cover clears takes the tag T − 1, and its lines are written only where the frame
; before drew ink (its mask byte T + 2): a cell a cover cleared then, or no frame took since it was
; cleared, is blank already.

; The test of a cover's cell, its mask byte in A: on to STEP when it is closed; under or on to CLOSE
; when it is open; under replace on to BLANK when its lines are blank already.
        MACRO KORVEL_COVER_TEST, test, step, close, inked, blank
        KORVEL_TAKEN_TEST test, step, close
        IF KORVEL_FRAME_OR = 0
inked:
        cp 0                    ; T + 2: the frame before drew ink there
        jr nz,blank
        ENDIF
        ENDM

; A record from SP: HL := the mask byte of its first cell (through the XOR at MIRROR + 1, its mirror
; image's), COUNT := its cells. Changes A and D.
        MACRO KORVEL_RECORD_CELL, mirror, count
        pop hl
        ld a,l
mirror:
        xor 0
        ld l,a
        ld a,h
        and KORVEL_FRAME_RECORD_CELLS_MASK
        inc a
        ld count,a
        ld a,h
        and 3 SHL KORVEL_FRAME_RECORD_THIRD_SHIFT ; the third × 32
        rrca
        rrca
        ld d,a                  ; × 8
        rrca
        rrca
        rrca
        IF KORVEL_FRAME_ATTRIBUTES
        add a,a                 ; × 2: ten pages a third
        ENDIF
        add a,d
        add a,KORVEL_FRAME_PAGE
        ld h,a
        ENDM

        MACRO KORVEL_COVER_START, mirror, step, xor_site, step_site
        ld a,mirror
        ld (xor_site+1),a       ; the XOR that finds the record's first cell
        ld a,step
        ld (step_site),a        ; INC L or DEC L
        ENDM
KORVEL_INC_L   EQU 2Ch
KORVEL_DEC_L   EQU 2Dh

korvel_cover_mirrored_start:
        KORVEL_COVER_START 1Fh, KORVEL_DEC_L, korvel_cover_mirror, korvel_cover_step
        jr korvel_cover_tag
korvel_cover_start:
        KORVEL_COVER_START 0, KORVEL_INC_L, korvel_cover_mirror, korvel_cover_step
korvel_cover_tag:
        ld c,0                  ; T, or T − 1 under replace: what a closed cell's mask byte gets
korvel_cover_record:
        KORVEL_RECORD_CELL korvel_cover_mirror, b
korvel_cover_cell:
        ld a,(hl)
        KORVEL_COVER_TEST korvel_cover_test, korvel_cover_step, korvel_cover_close, korvel_cover_inked, korvel_cover_close
        ld d,h
        xor a
        REPT KORVEL_FRAME_ENTRY_LINES
        inc h
        ld (hl),a
        ENDM
        ld h,d
korvel_cover_close:
        ld (hl),c
korvel_cover_step:
        inc l
        djnz korvel_cover_cell
        KORVEL_NEXT_ENTRY_AF korvel_cover_record

        IF KORVEL_FRAME_ATTRIBUTES
; The same for a set with attributes: the cells of a record cleared in its attribute.
korvel_attributed_cover_mirrored_start:
        KORVEL_COVER_START 1Fh, KORVEL_DEC_L, korvel_attributed_cover_mirror, korvel_attributed_cover_step
        jp korvel_attributed_cover_record
korvel_attributed_cover_start:
        KORVEL_COVER_START 0, KORVEL_INC_L, korvel_attributed_cover_mirror, korvel_attributed_cover_step
korvel_attributed_cover_record:
        KORVEL_RECORD_CELL korvel_attributed_cover_mirror, c
        dec sp
        pop af                  ; the attribute
        ld b,a
korvel_attributed_cover_cell:
        ld a,(hl)
        KORVEL_COVER_TEST korvel_attributed_cover_test, korvel_attributed_cover_step, korvel_attributed_cover_close, korvel_attributed_cover_inked, korvel_attributed_cover_blank
        ld d,h
        xor a
        REPT KORVEL_FRAME_ENTRY_LINES
        inc h
        ld (hl),a
        ENDM
        ld h,d
korvel_attributed_cover_blank:
        ld a,h                  ; the attribute page
        add a,KORVEL_FRAME_ATTRIBUTE_PAGE
        ld h,a
        ld (hl),b
        sub KORVEL_FRAME_ATTRIBUTE_PAGE
        ld h,a
korvel_attributed_cover_close:
        ld (hl),0               ; T, or T − 1 under replace
korvel_attributed_cover_step:
        inc l
        dec c
        jr nz,korvel_attributed_cover_cell
        KORVEL_NEXT_ENTRY_AF korvel_attributed_cover_record
        ENDIF

        IF KORVEL_FRAME_OR = 0
; Under replace a cell a cover cleared keeps its tag, odd and above every later T, until a frame
; takes it again: its lines stay blank, and the cover's test needs no pass to forget it (in the
; build with attributes one puts its attribute back). Before the tags start again from 252 the
; frame before's cells are cleared and every mask byte is 0FFh, above every tag, as it is before
; the first frame.
korvel_frame_restart_tags:
        ld a,(korvel_frame_previous)
        or a
        jr z,korvel_restart_masks      ; nothing drawn yet
        call korvel_frame_clear_stale
        IF KORVEL_FRAME_ATTRIBUTES
        ld a,(korvel_frame_previous)
        dec a
        call korvel_frame_clear_marks
        ENDIF
korvel_restart_masks:
        ld h,KORVEL_FRAME_PAGE
        call korvel_restart_page
        ld h,KORVEL_FRAME_PAGE+KORVEL_THIRD_PAGES
        call korvel_restart_page
        ld h,KORVEL_FRAME_PAGE+2*KORVEL_THIRD_PAGES
        call korvel_restart_page
        xor a
        ld (korvel_frame_previous),a
        ret
korvel_restart_page:
        ld l,0
        ld d,h
        ld e,1
        ld (hl),0FFh
        ld bc,255
        ldir
        ret
        ENDIF

        IF KORVEL_FRAME_OR = 0 AND KORVEL_FRAME_ATTRIBUTES
; korvel_frame_clear_stale for cells whose lines are blank: their attribute 56.
korvel_frame_clear_marks:
        ld e,korvel_stale_lines_end-korvel_stale_lines
        jr korvel_clear_tagged
        ENDIF

; Clears every cell whose mask byte is A: its lines 0, its attribute 56, under or its mask byte 0.
; Under replace the tag stays: it lies above every later frame's, and the tags start again from 252
; only once every mask byte is 0FFh (korvel_frame_restart_tags).
korvel_frame_clear_stale:
        IF KORVEL_FRAME_OR = 0 AND KORVEL_FRAME_ATTRIBUTES
        ld e,0
korvel_clear_tagged:
        ld d,a
        ld a,e
        ld (korvel_stale_lines_jump+1),a
        ld a,d
        ENDIF
        ld e,0
        ld h,KORVEL_FRAME_PAGE
        call korvel_stale_third
        ld h,KORVEL_FRAME_PAGE+KORVEL_THIRD_PAGES
        call korvel_stale_third
        ld h,KORVEL_FRAME_PAGE+2*KORVEL_THIRD_PAGES
korvel_stale_third:
        ld l,0
        ld d,h                  ; the mask page
        ld bc,256
korvel_stale_search:
        cpir
        ret nz
        ex af,af'               ; the tag, and P/V: reset when the page's last byte was found
        dec hl                  ; on the next page past the page's last byte
        IF KORVEL_FRAME_OR
        ld (hl),e
        ENDIF
        IF KORVEL_FRAME_OR = 0 AND KORVEL_FRAME_ATTRIBUTES
korvel_stale_lines_jump:
        jr korvel_stale_lines          ; or past them
        ENDIF
korvel_stale_lines:
        REPT 8
        inc h
        ld (hl),e
        ENDM
korvel_stale_lines_end:
        IF KORVEL_FRAME_ATTRIBUTES
        ld a,d
        add a,KORVEL_FRAME_ATTRIBUTE_PAGE
        ld h,a
        ld (hl),56
        ENDIF
        ld h,d
        inc l
        ex af,af'
        jp pe,korvel_stale_search
        ret

; Copies B pages from page A to page C on by the stack, 16 bytes a batch, through the copy
; korvel_frame_prepare built: each batch's two LD SP take the pages. Between korvel_copy_stores and korvel_copy_jump
; only LD (nn),A and one-byte instructions, whose operands korvel_frame_prepare moves with the copy.
korvel_frame_copy_pages:
        ld (korvel_frame_copy_stack),sp
        sub c
        ld (korvel_copy_offset+1),a    ; the source page less the target page
korvel_copy_page:
        ld (korvel_frame_copy_state),bc ; the pages left and the target page, through the copy
        ld a,c
korvel_copy_offset:
        add a,0
korvel_copy_stores:
        ld (KORVEL_FRAME_COPY_AT+0*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+1*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+2*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+3*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+4*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+5*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+6*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+7*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+8*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+9*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+10*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+11*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+12*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+13*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+14*KORVEL_COPY_BATCH_SIZE+2),a
        ld (KORVEL_FRAME_COPY_AT+15*KORVEL_COPY_BATCH_SIZE+2),a
        ld a,c
        ld (KORVEL_FRAME_COPY_AT+0*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+1*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+2*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+3*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+4*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+5*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+6*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+7*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+8*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+9*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+10*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+11*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+12*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+13*KORVEL_COPY_BATCH_SIZE+15),a
        ld (KORVEL_FRAME_COPY_AT+14*KORVEL_COPY_BATCH_SIZE+15),a
        inc a                   ; the last batch ends at the next page
        ld (KORVEL_FRAME_COPY_AT+15*KORVEL_COPY_BATCH_SIZE+15),a
korvel_copy_jump:
        jp KORVEL_FRAME_COPY_AT
korvel_copy_done:
        ld bc,(korvel_frame_copy_state)
        inc c
        djnz korvel_copy_page
        ld sp,(korvel_frame_copy_stack)
        ret

; The model of a batch, which korvel_frame_prepare copies 16 times with the batches' offsets in the page,
; then a jump to korvel_copy_done.
korvel_copy_batch:
        KORVEL_COPY_BATCH 0
KORVEL_FRAME_COPY_SIZE EQU 16*KORVEL_COPY_BATCH_SIZE+3

; The work tables and the cleared buffer, once.
korvel_frame_prepare:
        ld bc,(korvel_frame_moved_size) ; the tables' last bytes, loaded where the copy goes, to
        ld a,b                          ; where they are addressed
        or c
        jr z,korvel_prepare_moved
        ld hl,KORVEL_FRAME_COPY_AT
        ld de,KORVEL_FRAME_MOVED_TO
        ldir
korvel_prepare_moved:
        ld h,KORVEL_FRAME_REVERSE_PAGE
        ld l,0
korvel_prepare_reverse:
        ld a,l
        ld b,8
korvel_prepare_bit:
        rra
        rl c
        djnz korvel_prepare_bit
        ld (hl),c
        inc l
        jr nz,korvel_prepare_reverse
        ld hl,KORVEL_FRAME_BUFFER
        ld de,KORVEL_FRAME_BUFFER+1
        ld bc,3*KORVEL_THIRD_PAGES*256-1
        ld (hl),0
        ldir
        ld de,KORVEL_FRAME_COPY_AT
        xor a                   ; the batch's offset in the page
korvel_prepare_copy:
        ld hl,korvel_copy_batch
        ld bc,KORVEL_COPY_BATCH_SIZE
        ldir
        ld hl,1-KORVEL_COPY_BATCH_SIZE
        add hl,de
        ld (hl),a               ; its first LD SP: the offset
        add a,16
        ld bc,13
        add hl,bc
        ld (hl),a               ; its second: the offset + 16
        jr nz,korvel_prepare_copy
        ld a,0C3h               ; JP korvel_copy_done
        ld (de),a
        inc de
        ld hl,korvel_copy_done
        ex de,hl
        ld (hl),e
        inc hl
        ld (hl),d
        ld a,1
        ld (korvel_frame_ready),a
        IF KORVEL_FRAME_ATTRIBUTES = 0
        ret
        ELSE
        ld (korvel_frame_shown_coloured),a
        xor a
        ld (korvel_frame_coloured),a
korvel_frame_blank_attributes:
        ld h,KORVEL_FRAME_PAGE+KORVEL_FRAME_ATTRIBUTE_PAGE
        call korvel_blank_page
        ld h,KORVEL_FRAME_PAGE+KORVEL_THIRD_PAGES+KORVEL_FRAME_ATTRIBUTE_PAGE
        call korvel_blank_page
        ld h,KORVEL_FRAME_PAGE+2*KORVEL_THIRD_PAGES+KORVEL_FRAME_ATTRIBUTE_PAGE
korvel_blank_page:
        ld l,0
korvel_blank_byte:
        ld (hl),56
        inc l
        jr nz,korvel_blank_byte
        ret
        ENDIF

; For each facing from north clockwise, where x and y come from: LD A,C (79h) takes along, LD A,B
; (78h) across, then 1 negates it. The straight set's U is the facing and V the facing turned 90°
; clockwise; the diagonal set's U is the facing turned 45° clockwise and V 45° counter-clockwise;
; east is x + 1, south y + 1.
korvel_frame_axes:
        DEFB 78h,0, 79h,1       ; n:  x + across, y − along
        DEFB 79h,0, 78h,1       ; ne: x + along,  y − across
        DEFB 79h,0, 78h,0       ; e:  x + along,  y + across
        DEFB 78h,0, 79h,0       ; se: x + across, y + along
        DEFB 78h,1, 79h,0       ; s:  x − across, y + along
        DEFB 79h,1, 78h,0       ; sw: x − along,  y + across
        DEFB 79h,1, 78h,1       ; w:  x − along,  y − across
        DEFB 78h,1, 79h,1       ; nw: x − across, y − along

; The instructions whose operand is a tag of this frame, in lists each ended by a 0: T, the closed
; tag; T + 1, open under or, and under replace the least tag of a fresh cell; under replace T + 2,
; the tag of the cells the frame before drew ink in, and T − 1, a cover's.
korvel_frame_tag_sites:
        IF KORVEL_FRAME_OR = 0
        DEFW korvel_draw_tag+1, korvel_replace_mirrored_take+1
        IF KORVEL_FRAME_ATTRIBUTES
        DEFW korvel_attributed_take+1
        ENDIF
        ELSE
        DEFW korvel_or_plain_test+1, korvel_or_plain_take+1, korvel_or_plain_close+1, korvel_or_plain_outline_test+1
        DEFW korvel_or_mirrored_test+1, korvel_or_mirrored_take+1, korvel_or_mirrored_close+1, korvel_or_mirrored_outline_test+1
        DEFW korvel_cover_tag+1, korvel_cover_test+1
        IF KORVEL_FRAME_ATTRIBUTES
        DEFW korvel_attributed_test+1, korvel_attributed_take+1, korvel_attributed_cover_test+1
        DEFW korvel_attributed_close+1, korvel_attributed_cover_close+1
        ENDIF
        ENDIF
        DEFW 0
korvel_frame_next_tag_sites:
        IF KORVEL_FRAME_OR
        DEFW korvel_or_plain_outline_take+1, korvel_or_mirrored_outline_take+1
        ELSE
        DEFW korvel_replace_mirrored_test+1, korvel_cover_test+1
        IF KORVEL_FRAME_ATTRIBUTES
        DEFW korvel_attributed_test+1, korvel_attributed_cover_test+1
        ENDIF
        ENDIF
        DEFW 0
        IF KORVEL_FRAME_OR = 0
korvel_frame_inked_tag_sites:
        DEFW korvel_cover_inked+1
        IF KORVEL_FRAME_ATTRIBUTES
        DEFW korvel_attributed_cover_inked+1
        ENDIF
        DEFW 0
korvel_frame_cover_tag_sites:
        DEFW korvel_cover_tag+1
        IF KORVEL_FRAME_ATTRIBUTES
        DEFW korvel_attributed_cover_close+1
        ENDIF
        DEFW 0
        ENDIF

; A set of no pieces.
korvel_frame_no_set:
        DEFS KORVEL_FRAME_SET_HEADER_SIZE

; The loops by a draw's flags (plain, mirrored, cover, mirrored cover): for the build's rule, then
; for entries with attributes.
korvel_frame_loop_sets:
        IF KORVEL_FRAME_OR = 0
        DEFW korvel_replace_plain_start, korvel_replace_mirrored_start
        ELSE
        DEFW korvel_or_plain, korvel_or_mirrored_start
        ENDIF
        DEFW korvel_cover_start, korvel_cover_mirrored_start
KORVEL_FRAME_LOOPS_SIZE EQU $-korvel_frame_loop_sets
        IF KORVEL_FRAME_ATTRIBUTES
        DEFW korvel_attributed_start, korvel_attributed_start, korvel_attributed_cover_start, korvel_attributed_cover_mirrored_start
        ENDIF

korvel_frame_ready:
        DEFB 0                  ; 1 once the tables and the buffer are ready, 2 once the screen's
                                ; attributes are 56 in the build without attribute pages
korvel_frame_tag:
        DEFB 0                  ; the last frame's closed tag
korvel_frame_previous:
        DEFB 0
        IF KORVEL_FRAME_ATTRIBUTES
korvel_frame_coloured:
        DEFB 0                  ; non-zero when the buffer's attributes may differ from 56
korvel_frame_shown_coloured:
        DEFB 0                  ; non-zero when the screen's attributes may differ from 56
korvel_frame_attributes:
        DEFB 0                  ; the set's entries carry an attribute
korvel_frame_mirror:
        DEFB 0                  ; 1Fh while the attributed loop draws mirror images
korvel_frame_outline:
        DEFB 0                  ; 1 while it draws an entry that leaves its cell open, under or
korvel_frame_loops:
        DEFW 0                  ; this set's loops by a draw's flags
korvel_frame_draw_mode:
        DEFB 0
        ENDIF
korvel_frame_flags:
        DEFB 0                  ; the piece's byte of draws, k and the square before
korvel_frame_wall:
        DEFB 0                  ; the square of the piece before: 0FFh a wall, 0 a floor, 1 not known;
                                ; with faces its face, 0FFh not known
korvel_frame_draws_left:
        DEFB 0
korvel_frame_runs:
        DEFB 0
korvel_frame_index:
        DEFW 0                  ; the next draw's record
korvel_frame_draw_stack:
        DEFW 0
korvel_frame_copy_stack:
        DEFW 0
korvel_frame_copy_state:
        DEFW 0
korvel_frame_moved_size:
        DEFW 0                  ; the packer writes it (zx/frame_tables.h, FrameWorkspace)
korvel_frame_caller_stack:
        DEFW 0
; korvel_render_frame's own stack, in the program above 7FFFh, which the ULA never slows down: at
; most four return addresses and pushed pairs deep, five with faces (korvel_map_square).
        DEFS 10+2*KORVEL_FRAME_FACES
korvel_frame_stack:
