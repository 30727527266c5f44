; A stand-in for the engine, for tests/engine_interface_test.cpp: at each entry of the table
; (zx/engine_layout.h) code that logs the registers the entry was called with and answers as the
; engine would, so that a game's calls can be checked before the engine exists. It changes every
; register the entry may change and keeps the rest, as the engine must.
;
; The test's top file sets STAND_IN_ORIGIN and INCLUDEs engine_layout.inc before this file.
;
; Each call appends a record at stand_in_next: the entry's number (0 use_map, 1 render, 2 wall,
; 3 set_wall), the registers F, A, C, B, E, D, L, H it was called with, and the stack pointer it
; was called with, low byte first.
;
; use_map keeps HL in the map variable and render its square and facing in theirs; wall answers
; A = 16 x + y (modulo 256), with Z set when that is 0.

        ORG STAND_IN_ORIGIN+KORVEL_ENGINE_USE_MAP
        jp stand_in_use_map
        ORG STAND_IN_ORIGIN+KORVEL_ENGINE_RENDER
        jp stand_in_render
        ORG STAND_IN_ORIGIN+KORVEL_ENGINE_WALL
        jp stand_in_wall
        ORG STAND_IN_ORIGIN+KORVEL_ENGINE_SET_WALL
        jp stand_in_set_wall
        ORG STAND_IN_ORIGIN+KORVEL_ENGINE_TABLE_SIZE  ; the variables before it are 0, as the engine's

stand_in_use_map:
        push hl
        push de
        push bc
        push af
        xor a
        call stand_in_log
        pop af
        pop bc
        pop de
        pop hl
        ld (STAND_IN_ORIGIN+KORVEL_ENGINE_MAP_IN_USE),hl
        jr stand_in_spoil

stand_in_render:
        push hl
        push de
        push bc
        push af
        ld a,1
        call stand_in_log
        pop af
        pop bc
        pop de
        pop hl
        ld (STAND_IN_ORIGIN+KORVEL_ENGINE_X),a
        ld a,l
        ld (STAND_IN_ORIGIN+KORVEL_ENGINE_Y),a
        ld a,b
        ld (STAND_IN_ORIGIN+KORVEL_ENGINE_FACING),a
stand_in_spoil:                 ; what use_map and render may change
        ld bc,0B00Ch
        ld de,0D00Eh
        ld hl,0A0A1h
        ld a,0AFh
        ret

stand_in_wall:
        push hl
        push de
        push bc
        push af
        ld a,2
        call stand_in_log
        pop af
        pop bc
        pop de
        pop hl
        add a,a
        add a,a
        add a,a
        add a,a
        add a,l                 ; 16 x + y
        ld hl,0A0A1h
        or a
        ret

stand_in_set_wall:
        push hl
        push de
        push bc
        push af
        ld a,3
        call stand_in_log
        pop af
        pop bc
        pop de
        pop hl
        ld hl,0A0A1h            ; what wall and set_wall may change
        ld a,0AFh
        or a
        ret

; A: the entry's number; the entry pushed AF, BC, DE and HL before calling here.
stand_in_log:
        ld hl,(stand_in_next)
        ld (hl),a
        inc hl
        ex de,hl
        ld hl,2
        add hl,sp               ; the registers the entry pushed, F first
        ld bc,8
        ldir
        ld hl,2+8
        add hl,sp               ; the stack pointer the entry was called with
        ex de,hl
        ld (hl),e
        inc hl
        ld (hl),d
        inc hl
        ld (stand_in_next),hl
        ret

stand_in_next:
        DEFW stand_in_log_start
stand_in_log_start:
        DEFS 16*11
