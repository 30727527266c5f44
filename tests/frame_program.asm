; The frame renderer with its tables, as the tests run it and as the walk places them: the tables
; from 24000, the renderer ending where its buffer starts (the build assembles it twice to place
; it). tests/frame_machine.cpp finds its entries and variables by their PUBLIC names.
        PUBLIC render_frame, map_wall, frame_x, frame_y, frame_facing, frame_tables, frame_workspace_high
        PUBLIC frame_program, frame_buffer, frame_workspace_bottom, frame_moved_size, frame_copy_high, frame_copy_low
frame_tables EQU 24000
        ORG PROGRAM_ORG
frame_program:
        INCLUDE "zx/frame_renderer.asm"
