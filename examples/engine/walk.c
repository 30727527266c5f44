/* A walk through a maze drawn by the Korvel engine, in C for SDCC, with the keys of korvel-cli's
   walk: Q or 7 a step forward, A or 6 a step back, O or 5 and P or 8 a quarter turn left and right;
   and D opens or closes the square ahead (a door).
   korvel-cli engine writes korvel_engine.bin, korvel_engine.h, korvel_engine.c and the map beside
   this file; the game's loader puts the engine at KORVEL_ORIGIN and the map at WALK_MAP, and starts
   the game at its first byte with the ROM's interrupts on (README.md shows the build). */
#include "korvel_engine.h"

#ifndef WALK_MAP
#define WALK_MAP 0x6000
#endif

/* The keyboard's half-rows, read through port FEh with the row in the address's high byte. */
__sfr __banked __at 0xFBFE keys_qwert;
__sfr __banked __at 0xFDFE keys_asdfg;
__sfr __banked __at 0xDFFE keys_poiuy;
__sfr __banked __at 0xF7FE keys_12345;
__sfr __banked __at 0xEFFE keys_09876;

enum { no_key, key_forward, key_back, key_left, key_right, key_door };

/* A step towards each facing, north first, clockwise. */
static const signed char step_x[8] = {0, 1, 1, 1, 0, -1, -1, -1};
static const signed char step_y[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

static unsigned char key_down(void)
{
    if (!(keys_qwert & 0x01) || !(keys_09876 & 0x08))
        return key_forward;
    if (!(keys_asdfg & 0x01) || !(keys_09876 & 0x10))
        return key_back;
    if (!(keys_asdfg & 0x04))
        return key_door;
    if (!(keys_poiuy & 0x02) || !(keys_12345 & 0x10))
        return key_left;
    if (!(keys_poiuy & 0x01) || !(keys_09876 & 0x04))
        return key_right;
    return no_key;
}

void main(void)
{
    const unsigned char *map = (const unsigned char *)WALK_MAP;
    unsigned char x = map[KORVEL_MAP_START_X];
    unsigned char y = map[KORVEL_MAP_START_Y];
    unsigned char facing = map[KORVEL_MAP_START_FACING];
    korvel_use_map(map);
    for (;;) {
        unsigned char key;
        unsigned char ahead_x = x + step_x[facing];
        unsigned char ahead_y = y + step_y[facing];
        korvel_render(x, y, facing);
        while (key_down() != no_key)
            ;
        while ((key = key_down()) == no_key)
            ;
        if (key == key_forward && !korvel_wall(ahead_x, ahead_y)) {
            x = ahead_x;
            y = ahead_y;
        } else if (key == key_back && !korvel_wall(x - step_x[facing], y - step_y[facing])) {
            x -= step_x[facing];
            y -= step_y[facing];
        } else if (key == key_left) {
            facing = (facing + 6) & 7;
        } else if (key == key_right) {
            facing = (facing + 2) & 7;
        } else if (key == key_door) {
            korvel_set_wall(ahead_x, ahead_y, !korvel_wall(ahead_x, ahead_y));
        }
    }
}
