; The frame renderer with its tables, as the tests run it: render_frame at 24000, map_wall at
; 24003, frame_x, frame_y and frame_facing from 24006, the tables where the program ends.
        ORG 24000
        jp render_frame
        jp map_wall
        INCLUDE "zx/frame_renderer.asm"
frame_tables:
