; A walk through a maze drawn by the Korvel engine, for Debian's z80asm and for sjasmplus, with the
; keys of korvel-cli's walk: Q or 7 a step forward, A or 6 a step back, O or 5 and P or 8 a quarter
; turn left and right; and D opens or closes the square ahead (a door). korvel-cli engine --syntax z80asm (or sjasmplus) writes korvel_engine.inc and the
; map beside this file; the game's loader puts the engine at korvel_origin and the map at walk_map,
; and starts the game at its first byte with the ROM's interrupts on (README.md shows the build).

        include "korvel_engine.inc"

walk_map: equ 0x6000
        org 0x6300

walk:
        ld hl,walk_map
        call korvel_use_map
        ld a,(walk_map+korvel_map_start_x)
        ld (walk_x),a
        ld a,(walk_map+korvel_map_start_y)
        ld (walk_y),a
        ld a,(walk_map+korvel_map_start_facing)
        ld (walk_facing),a
walk_frame:
        ld a,(walk_facing)
        ld b,a
        ld a,(walk_y)
        ld l,a
        ld a,(walk_x)
        call korvel_render
walk_release:
        call walk_key
        jr nz,walk_release
walk_press:
        call walk_key
        jr z,walk_press
        dec a
        jr z,walk_forward
        dec a
        jr z,walk_back
        dec a
        jr z,walk_left
        dec a
        jr z,walk_right
        call walk_ahead         ; the door: the square ahead, a wall or not, turned over
        push hl
        call korvel_wall
        pop hl
        xor 1
        ld b,a
        ld a,e
        call korvel_set_wall
        jr walk_frame
walk_left:
        ld b,6
        jr walk_turn
walk_right:
        ld b,2
walk_turn:
        ld a,(walk_facing)
        add a,b
        and 7
        ld (walk_facing),a
        jr walk_frame
walk_forward:
        call walk_ahead
        jr walk_step
walk_back:
        call walk_ahead         ; the square behind: twice back from the one ahead
        ld a,(walk_x)
        add a,a
        sub e
        ld e,a
        ld a,(walk_y)
        add a,a
        sub l
        ld l,a
walk_step:
        push hl
        ld a,e
        call korvel_wall        ; keeps E
        pop hl
        jr nz,walk_frame        ; a wall: no step
        ld a,e
        ld (walk_x),a
        ld a,l
        ld (walk_y),a
        jr walk_frame

; The square ahead: E and A its x, L its y.
walk_ahead:
        ld a,(walk_facing)
        add a,a
        ld c,a
        ld b,0
        ld hl,walk_steps
        add hl,bc
        ld a,(walk_y)
        inc hl
        add a,(hl)
        ld d,a
        dec hl
        ld a,(walk_x)
        add a,(hl)
        ld e,a
        ld l,d
        ret

; The key down: A 1 forward, 2 back, 3 left, 4 right, 5 the door, NZ; A 0 and Z for none. Changes
; BC and D.
walk_key:
        ld bc,0xEFFE            ; 0 9 8 7 6
        in a,(c)
        ld d,a
        and 8                   ; 7
        ld a,1
        jr z,walk_key_down
        ld a,d
        and 0x10                ; 6
        ld a,2
        jr z,walk_key_down
        ld a,d
        and 4                   ; 8
        ld a,4
        jr z,walk_key_down
        ld b,0xF7               ; 1 2 3 4 5
        in a,(c)
        and 0x10                ; 5
        ld a,3
        jr z,walk_key_down
        ld b,0xFB
        in a,(c)
        and 1                   ; Q
        ld a,1
        jr z,walk_key_down
        ld b,0xFD
        in a,(c)
        ld d,a
        and 1                   ; A
        ld a,2
        jr z,walk_key_down
        ld a,d
        and 4                   ; D
        ld a,5
        jr z,walk_key_down
        ld b,0xDF
        in a,(c)
        ld d,a
        and 2                   ; O
        ld a,3
        jr z,walk_key_down
        ld a,d
        and 1                   ; P
        ld a,4
        jr z,walk_key_down
        xor a
        ret
walk_key_down:
        or a
        ret

; A step towards each facing, north first, clockwise: x, then y.
walk_steps:
        defb 0,-1, 1,-1, 1,0, 1,1, 0,1, -1,1, -1,0, -1,-1

walk_x:
        defb 0
walk_y:
        defb 0
walk_facing:
        defb 0
