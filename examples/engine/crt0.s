; The start of a C game for SDCC on a Spectrum: SDCC's own start-up is for a bare Z80 from
; address 0, a Spectrum game is loaded and started at its first byte (by BASIC's USR, on BASIC's
; stack, with the ROM's interrupts on). This one sets the C's initialised globals and jumps to
; main.
        .module crt0
        .globl  _main
        .globl  l__INITIALIZER, s__INITIALIZER, s__INITIALIZED  ; the linker's sizes and places of areas
        ; The areas in the order the linker lays them out, the code first, at --code-loc.
        .area   _CODE
        call    gsinit
        jp      _main
        .area   _INITIALIZER
        .area   _HOME
        .area   _GSINIT
        .area   _GSFINAL
        .area   _DATA
        .area   _INITIALIZED
        .area   _BSEG
        .area   _BSS
        .area   _HEAP

        .area   _GSINIT
gsinit:
        ld      bc, #l__INITIALIZER
        ld      a, b
        or      a, c
        jr      z, gsinit_done
        ld      de, #s__INITIALIZED
        ld      hl, #s__INITIALIZER
        ldir
gsinit_done:
        .area   _GSFINAL
        ret
