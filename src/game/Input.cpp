/*
 * Reads the left and right arrow keys as one tick's steering.
 */
#include "Input.h"

#include <allegro.h>

rules::TickInput KeyboardInput::read() {
    rules::TickInput input;
    input.left = key[KEY_LEFT] != 0;
    input.right = key[KEY_RIGHT] != 0;
    return input;
}
