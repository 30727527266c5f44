; engine: the frame renderer (frame_renderer.asm) as a block a game loads at an address it chooses
; and calls through a table of entry points at the block's first byte (zx/engine_layout.h).
;
; The block korvel-cli engine writes, from the origin up: the table (the entries' JPs and the
; engine's variables), the frame tables the packer writes for the game's sets, this code, then its
; work tables: the unrolled copy of a page and, on the next whole page, the bytes with their bits
; reversed (zx/engine_block.cpp; the walk, zx/maze_block.cpp, lays the same parts out its own way).
; The build assembles this source at a base and with each of its places moved, so that the packer
; finds every address in it and can move it (zx/engine_code.cpp): the table (KORVEL_ENGINE_ORIGIN), the
; code (KORVEL_CODE_ORIGIN) and the copy (KORVEL_FRAME_COPY_AT) are named only as whole addresses, the buffer
; (KORVEL_FRAME_BUFFER_PAGE) and the reversed bytes (KORVEL_FRAME_REVERSE_PAGE) only by their page's number.
;
; The engine writes its block, its buffer, the screen and the caller's stack, nothing else: the
; printer buffer and the system variables (5B00h to 5CCAh) stay as the ROM left them, and the
; entries keep IX, IY and the alternate registers.

        ORG KORVEL_ENGINE_ORIGIN
korvel_engine:
        jp korvel_use_map_entry
        jp korvel_render_entry
        jp korvel_wall_entry
        jp korvel_set_wall_entry
korvel_map:
        DEFW 0                  ; the map in use, 0 before the first use_map
korvel_frame_x:
        DEFB 0                  ; the square of the frame shown last, and its facing
korvel_frame_y:
        DEFB 0
korvel_frame_facing:
        DEFB 0
korvel_frame_tables:                   ; the packer's tables follow the table

        ORG KORVEL_CODE_ORIGIN
korvel_engine_code:

; use_map
;   In:      HL the address of a map in the engine's format (its header). The engine reads it
;            where it lies from now on, and set_wall writes into it: it stays in RAM, unmoved,
;            until the next use_map.
;   Out:     korvel_map holds HL.
;   Changes: AF, BC, DE, HL.
;   Stack:   2 bytes besides the return address.
korvel_use_map_entry:
        ld (korvel_map),hl
        jp korvel_frame_use_map

; render
;   In:      A x, L y, B facing (0 north, 1 north-east … 7 north-west, clockwise).
;   Out:     the frame seen from that square, facing that way, on the screen; korvel_x, korvel_y
;            and korvel_facing hold the square and the facing.
;   Changes: AF, BC, DE, HL.
;   Stack:   12 bytes besides the return address (the renderer runs on a stack of its own).
; Entries are read with POP, so the interrupts are off while the frame is composed and copied; they
; are enabled again on return when they were enabled on the call.
korvel_render_entry:
        ld (korvel_frame_x),a
        ld a,l
        ld (korvel_frame_y),a
        ld a,b
        ld (korvel_frame_facing),a
        ld a,i                  ; P/V: whether the interrupts are enabled
        jp pe,korvel_render_interrupts
        ld a,i                  ; an interrupt taken during the first LD A,I reads as disabled
korvel_render_interrupts:
        push af
        di
        exx
        push bc
        push de
        push hl
        ex af,af'
        push af
        call korvel_render_frame
        pop af
        ex af,af'
        pop hl
        pop de
        pop bc
        exx
        pop af
        ret po
        ei
        ret

; wall
;   In:      A x, L y.
;   Out:     A the square's value: 0 floor, 1 a wall, and 1 for a square outside the map (x at
;            its width or beyond, y at its height or beyond: 255, −1, is outside too); with faces
;            the face (1 "#", 2 "A" … 27 "Z"). Z set when A is 0.
;   Changes: AF, HL.
;   Stack:   6 bytes besides the return address, 8 with faces.
korvel_wall_entry:
        push de
        ld d,a
        ld e,l
        call korvel_map_wall
        pop de
        IF KORVEL_FRAME_FACES
        or a
        ELSE
        sbc a,a                 ; 0FFh for a wall
        and KORVEL_MAP_OUTSIDE_VALUE
        ENDIF
        ret

; set_wall
;   In:      A x, L y, B the square's new value (0 floor, 1 a wall: the map keeps its low bit; with
;            faces the face, of which the map keeps the low square_bits bits). A square outside
;            the map is left alone.
;   Out:     the map in use changed in place; the next frame shows it.
;   Changes: AF, HL.
;   Stack:   6 bytes besides the return address.
        IF KORVEL_FRAME_FACES
korvel_set_wall_entry:
        push de
        push bc
        ld d,a
        ld e,l
        call korvel_map_square
        jr c,korvel_set_wall_done
        ld e,a                  ; the square's bits turned right by E lie from bit 0
        pop bc                  ; B the value again
        push bc
        ld a,b
korvel_set_wall_value:
        and 1                   ; a square's bits
        ld d,a
        ld a,(hl)
        inc e
        ld b,e
        jr korvel_set_wall_turn
korvel_set_wall_rotate:
        rrca
korvel_set_wall_turn:
        djnz korvel_set_wall_rotate
korvel_set_wall_clear:
        and 0FEh                ; the other squares' bits
        or d
        ld b,e                  ; and on round to the byte as it lies
        dec b
        ld d,a
        ld a,8
        sub b
        ld b,a
        ld a,d
        inc b
        jr korvel_set_wall_back
korvel_set_wall_round:
        rrca
korvel_set_wall_back:
        djnz korvel_set_wall_round
        ld (hl),a
korvel_set_wall_done:
        pop bc
        pop de
        ret
        ELSE
korvel_set_wall_entry:
        push de
        ld d,a
        ld e,l
        ld a,b
        rrca
        ld a,86h                ; RES b,(HL) for 0
        jr nc,korvel_set_wall_op
        ld a,0C6h               ; SET b,(HL) for 1
korvel_set_wall_op:
        ld (korvel_map_wall_op+1),a    ; korvel_map_wall changes the square's bit instead of testing it
        call korvel_map_wall
        ld a,46h                ; BIT b,(HL) again
        ld (korvel_map_wall_op+1),a
        pop de
        ret
        ENDIF

        INCLUDE "frame_renderer.asm"

; The places the packer fills, the end of the code, and the layout the table must have.
        PUBLIC korvel_engine, korvel_frame_tables, korvel_engine_code, korvel_engine_code_end, korvel_frame_buffer
        PUBLIC korvel_frame_copy_at, korvel_frame_reverse_page, korvel_frame_copy_size, korvel_frame_moved_size
korvel_frame_copy_at      EQU KORVEL_FRAME_COPY_AT
korvel_frame_reverse_page EQU KORVEL_FRAME_REVERSE_PAGE
korvel_engine_code_end:
        IF korvel_map-korvel_engine != KORVEL_ENGINE_MAP_IN_USE OR korvel_frame_x-korvel_engine != KORVEL_ENGINE_X
        .ERROR the table's variables are not where zx/engine_layout.h puts them
        ENDIF
        IF korvel_frame_y-korvel_engine != KORVEL_ENGINE_Y OR korvel_frame_facing-korvel_engine != KORVEL_ENGINE_FACING
        .ERROR the table's variables are not where zx/engine_layout.h puts them
        ENDIF
        IF korvel_frame_tables-korvel_engine != KORVEL_ENGINE_TABLE_SIZE OR KORVEL_ENGINE_RENDER != 3 OR KORVEL_ENGINE_SET_WALL != 9
        .ERROR the table is not as zx/engine_layout.h lays it out
        ENDIF
