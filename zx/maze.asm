; maze: a walk through a map on a 48K Spectrum, each step's frame drawn by the engine
; (engine.asm) through its entries, as a game calls it.
;
; Two code blocks: the engine's table of entries with the frame tables the packer writes after it,
; and the map, the engine's code and this program after them, which the build places to end where
; the frame buffer starts (frame_buffer), above 7FFFh where a 48K's ULA does not slow its fetches;
; what the tables leave free lies between 24000 and the first block (zx/maze_block.cpp). The walk
; starts at maze. The packer fills the places it finds by their PUBLIC names: the engine's entries
; (maze_engine), the glyphs of the characters the walk prints (font8x8), the start square and
; facing (maze_start), the map's address (maze_map) and whether the tables hold a diagonal set
; (maze_diagonal).
;
; Keys: Q or 7 a step forward, A or 6 a step back, O or 5 a turn left, P or 8 a turn right, N the
; square and facing ("X 3 Y 5 NE") on or off in the bottom text line. A step goes onto a floor
; square only, and a diagonal step only past a floor square on one side of its path at least; a
; blocked step changes nothing. A turn is a quarter of a circle, or an eighth when the tables hold a
; diagonal set. One action a key press; a key still down after maze_hold_reads reads (about half a
; second) acts again.
;
; Interrupts stay disabled and no ROM routine is called: keys are read from port 0FEh, time is
; counted in reads of it, text is printed with the program's own font. The stack lies below 24000.

        INCLUDE "spectrum_program.asm"
        INCLUDE "frame_tables_layout.inc"
        INCLUDE "engine_layout.inc"

        PUBLIC maze, font8x8, maze_start, maze_map, maze_diagonal, maze_engine, frame_buffer

; The engine's frame buffer, at the top of memory: this program ends where it starts.
        IF KORVEL_FRAME_ATTRIBUTES
frame_buffer       EQU 65536-3*256*KORVEL_FRAME_ATTRIBUTED_THIRD_PAGES
        ELSE
frame_buffer       EQU 65536-3*256*KORVEL_FRAME_THIRD_PAGES
        ENDIF

        ORG PROGRAM_ORG

; The wait after an action (maze_wait) reads the keyboard in two loops: 74 T-states a read while
; a key is down, 59 while every key is up. 23,650 reads with a key down are 1,750,100 T-states,
; half a second of the 48K's 3.5 MHz; RELEASE_READS reads with every key up end the press.
maze_hold_reads    EQU 23650

; The walk prints few characters, so it carries their glyphs only: the packer copies them from the
; program's font (listing/font8x8.asm) into font8x8 in the order "0123456789 NESWXY", and the text
; line holds each character as 32 + its place in that order, which text_line_print turns into the
; glyph at font8x8 + 8 * place.
CHAR_0     EQU 32               ; the digits, 32 to 41
CHAR_SPACE EQU 42
CHAR_N     EQU 43
CHAR_E     EQU 44
CHAR_S     EQU 45
CHAR_W     EQU 46
CHAR_X     EQU 47
CHAR_Y     EQU 48

maze:
        PROGRAM_START
        ld hl,(maze_map)
        call korvel_use_map
        ld hl,maze_start
        ld de,maze_x
        ld bc,3
        ldir                    ; x, y and facing
        xor a
        ld (maze_text),a
        call maze_redraw

maze_keys:
        ld a,KEYS_QWERT
        in a,(ULA_PORT)
        rra
        jr nc,maze_forward      ; Q
        ld a,KEYS_ASDFG
        in a,(ULA_PORT)
        rra
        jr nc,maze_back         ; A
        ld a,KEYS_POIUY
        in a,(ULA_PORT)
        rra
        jr nc,maze_right        ; P
        rra
        jr nc,maze_left         ; O
        ld a,KEYS_09876
        in a,(ULA_PORT)
        bit 3,a
        jr z,maze_forward       ; 7
        bit 4,a
        jr z,maze_back          ; 6
        bit 2,a
        jr z,maze_right         ; 8
        ld a,KEYS_12345
        in a,(ULA_PORT)
        and 10h
        jr z,maze_left          ; 5
        ld a,KEYS_SPACE
        in a,(ULA_PORT)
        and 8
        jr nz,maze_keys         ; no key of the walk
        ld a,(maze_text)        ; N
        xor 1
        ld (maze_text),a
        call z,maze_render      ; off: the frame without the line
        ld a,(maze_text)
        or a
        call nz,maze_print_line ; on: the line over the frame shown
        jr maze_wait

maze_left:
        ld b,-2
        jr maze_turn
maze_right:
        ld b,2
maze_turn:
        ld a,(maze_diagonal)
        or a
        jr z,maze_turn_by
        sra b                   ; an eighth of a circle
maze_turn_by:
        ld a,(maze_facing)
        add a,b
        and 7
        ld (maze_facing),a
        jr maze_act

maze_back:
        ld a,(maze_facing)
        add a,4                 ; a step back is a step the other way
        jr maze_step
maze_forward:
        ld a,(maze_facing)
maze_step:
        and 7
        add a,a
        ld e,a
        ld d,0
        ld hl,maze_steps
        add hl,de
        ld b,(hl)               ; B: the step east, C: the step south
        inc hl
        ld c,(hl)
        ld a,(maze_x)
        add a,b
        ld d,a
        ld a,(maze_y)
        add a,c
        ld e,a                  ; DE: the square stepped onto; -1 is 255, outside the map
        call maze_wall          ; keeps BC and DE
        jr nz,maze_wait         ; a wall: nothing changes
        ld a,b
        or a
        jr z,maze_go
        ld a,c
        or a
        jr z,maze_go
        push de                 ; a diagonal step passes between two squares, one at least a floor
        ld a,(maze_y)
        ld e,a
        call maze_wall          ; the square the step's east or west part reaches
        pop de
        jr z,maze_go
        push de
        ld a,(maze_x)
        ld d,a
        call maze_wall          ; the square its north or south part reaches
        pop de
        jr nz,maze_wait
maze_go:
        ld a,d
        ld (maze_x),a
        ld a,e
        ld (maze_y),a
maze_act:
        call maze_redraw

; After an action: while a key stays down the action repeats every maze_hold_reads reads; once
; every key has been up for maze_release_reads reads the next press is a new action.
maze_wait:
        ld bc,maze_hold_reads
maze_wait_down:
        WAIT_RELEASE maze_wait_held
        jp maze_keys            ; released
maze_wait_held:
        dec bc                  ; 6
        ld a,b                  ; 4
        or c                    ; 4
        jr nz,maze_wait_down    ; 12
        jp maze_keys            ; held for half a second: act again on what is down

; The engine's entries the walk calls: the packer writes into each JP the address of its entry in
; the engine's table, which it puts as high as the tables leave room for.
maze_engine:
korvel_use_map:
        jp 0
korvel_render:
        jp 0
korvel_wall:
        jp 0
        IF korvel_render-maze_engine != KORVEL_ENGINE_RENDER OR korvel_wall-maze_engine != KORVEL_ENGINE_WALL
        .ERROR the packer writes the JPs at the engine's table's offsets
        ENDIF

; Z for a floor square D = x, E = y, NZ for a wall or a square outside the map. Changes AF and HL.
maze_wall:
        ld a,d
        ld l,e
        jp korvel_wall

; The frame for the square and facing. Changes every register but IX, IY and the alternate ones.
maze_render:
        ld a,(maze_facing)
        ld b,a
        ld a,(maze_y)
        ld l,a
        ld a,(maze_x)
        jp korvel_render

; The frame for the square and facing, and the text line when it is on.
maze_redraw:
        call maze_render
        ld a,(maze_text)
        or a
        ret z
; Prints "X x Y y FACING" in the bottom text line, from column 0.
maze_print_line:
        ld hl,maze_line
        ld (hl),CHAR_X
        inc hl
        ld (hl),CHAR_SPACE
        inc hl
        ld a,(maze_x)
        call maze_number
        ld (hl),CHAR_SPACE
        inc hl
        ld (hl),CHAR_Y
        inc hl
        ld (hl),CHAR_SPACE
        inc hl
        ld a,(maze_y)
        call maze_number
        ld (hl),CHAR_SPACE
        inc hl
        ex de,hl
        ld a,(maze_facing)
        add a,a
        ld c,a
        ld b,0
        ld hl,maze_facing_names
        add hl,bc
        ldi                     ; the name's first letter
        ld a,(hl)
        or a
        jr z,maze_print_length
        ld (de),a               ; and its second, if it has one
        inc de
maze_print_length:
        ld a,e
        sub maze_line AND 0FFh
        ld b,a                  ; B: the line's length, at most 12
        ld hl,maze_line
        ld de,16384+4096+7*32   ; row 23: the bottom third's last cell row, column 0
        jp text_line_print

; Writes the digits of A (0 to 99) at HL, without a leading zero; HL moves past them.
maze_number:
        ld b,CHAR_0-1
maze_number_tens:
        inc b
        sub 10
        jr nc,maze_number_tens
        add a,CHAR_0+10
        ld c,a                  ; C: the units digit
        ld a,b
        cp CHAR_0
        jr z,maze_number_units
        ld (hl),a
        inc hl
maze_number_units:
        ld (hl),c
        inc hl
        ret

; A step towards each facing, 0 north to 7 north-west clockwise: east, then south.
maze_steps:
        DEFB 0,-1, 1,-1, 1,0, 1,1, 0,1, -1,1, -1,0, -1,-1

; The facings' names, two bytes each, 0 after a one-letter name.
maze_facing_names:
        DEFB CHAR_N,0, CHAR_N,CHAR_E, CHAR_E,0, CHAR_S,CHAR_E
        DEFB CHAR_S,0, CHAR_S,CHAR_W, CHAR_W,0, CHAR_N,CHAR_W

maze_text:
        DEFB 0                  ; 1 while the square and facing are shown
maze_line:
        DEFS 12                 ; "X 63 Y 63 NW" at most

        INCLUDE "text_line.asm"

; The glyphs of "0123456789 NESWXY", eight bytes each; the packer writes them.
font8x8:
        DEFS 17*8

; The start square's x and y and its facing, 0 to 7, the map's address, and 1 when the tables hold
; a diagonal set; the packer writes them.
maze_start:
        DEFB 0, 0, 0
maze_map:
        DEFW 0
maze_diagonal:
        DEFB 0

; Where the player stands: the square's x and y, and the facing, 0 north … 7 north-west.
maze_x:
        DEFB 0
maze_y:
        DEFB 0
maze_facing:
        DEFB 0
