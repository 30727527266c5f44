/* A game's calls of the engine through korvel_engine.h, for tests/engine_interface_test.cpp, which
   runs it against a stand-in engine that logs the registers each entry was called with. Each
   argument differs from the others, so that one in the wrong register shows; the answer of
   korvel_wall and the engine's variables go back into later calls, so that the log shows what the
   C read. */
#include "korvel_engine.h"

/* A map of 5 by 3 squares, one bit each, starting at x 2, y 1 facing south-west. */
static const unsigned char maze[] = {5, 3, 1, 1, 2, 1, 5, 0xF8, 0x88, 0xF8};

/* Set by the start-up (examples/engine/crt0.s), which copies the initialised globals. */
static unsigned char wall_x = 0x2A;
static unsigned char seen;

void main(void)
{
    korvel_use_map(maze);
    korvel_render(maze[KORVEL_MAP_START_X], maze[KORVEL_MAP_START_Y], maze[KORVEL_MAP_START_FACING]);
    seen = korvel_wall(wall_x, 0x15);
    korvel_set_wall(0x0B, 0x0C, seen);
    korvel_set_wall(korvel_x, korvel_y, korvel_facing);
    korvel_use_map(korvel_map + KORVEL_MAP_SQUARES);
    korvel_render(KORVEL_ORIGIN >> 8, KORVEL_ORIGIN & 0xFF, korvel_wall(0, 0) == 0);
}
