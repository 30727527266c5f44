; spectrum_program: what the two programs korvel writes for the Spectrum, the viewer (viewer.asm)
; and the walk (maze.asm), share: the ULA's port and the keyboard's half-rows, the start-up and the wait for
; every key to be released. EQUs and macros only: it assembles to no byte of its own.

; Port 0FEh: written, its bits 0-2 are the border, bit 3 MIC and bit 4 EAR; read with a half-row's
; byte in the address's high byte (A of IN A,(n)), bits 0-4 are its keys, 0 for a key held down,
; bit 0 the key at the keyboard's outer edge. 0 in A reads every half-row at once.
ULA_PORT        EQU 0FEh
KEYS_ASDFG      EQU 0FDh        ; A S D F G
KEYS_QWERT      EQU 0FBh        ; Q W E R T
KEYS_12345      EQU 0F7h        ; 1 2 3 4 5
KEYS_09876      EQU 0EFh        ; 0 9 8 7 6
KEYS_POIUY      EQU 0DFh        ; P O I U Y
KEYS_SPACE      EQU 7Fh         ; SPACE, SYMBOL SHIFT, M, N, B

; The reads with every key up that end a press: 1,200 reads of 59 T-states, 70,800 T-states or
; 20 ms of the 48K's 3.5 MHz, so that a bouncing contact acts once.
RELEASE_READS   EQU 1200

; The start of a program loaded at 24000 and started there: interrupts off (no ROM routine is
; called and nothing runs between the program's own instructions), the stack below the program, a
; white border with MIC and EAR low.
        MACRO PROGRAM_START
        di
        ld sp,24000
        ld a,7
        out (ULA_PORT),a
        ENDM

; Reads the keyboard until every key has been up for RELEASE_READS reads in a row, then goes on
; after the macro; a key down jumps to HELD, which may start the wait again or count the hold.
; Changes AF and DE.
        MACRO WAIT_RELEASE, held
        LOCAL read
        ld de,RELEASE_READS     ; 10 T-states
read:
        xor a                   ; 4: every half-row at once
        in a,(ULA_PORT)         ; 11
        cpl                     ; 4
        and 1Fh                 ; 7
        jr nz,held              ; 7, or 12 to HELD
        dec de                  ; 6
        ld a,d                  ; 4
        or e                    ; 4
        jr nz,read              ; 12
        ENDM
