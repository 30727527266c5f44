; The frame renderer with its tables, as the tests run it: the renderer from 24000, the tables
; where the program ends. tests/frame_machine.cpp finds its entries and variables by their PUBLIC
; names.
        ORG 24000
        PUBLIC render_frame, map_wall, frame_x, frame_y, frame_facing, frame_tables, frame_workspace_high
        INCLUDE "zx/frame_renderer.asm"
frame_tables:
