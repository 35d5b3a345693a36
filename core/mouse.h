// The mouse, imitated with pad 0: the left stick moves a pointer inside a
// rectangle, square, triangle, circle and cross are its buttons.
#pragma once
#include <cstdint>

struct MOUSEstruct {
    int32_t x;
    int32_t y;
    int32_t state;  // kept for callers
    int32_t square;  // buttons: 0 or 1
    int32_t triangle;
    int32_t circle;
    int32_t cross;
};

void MOUSE_init();
void MOUSE_restore();
// Updates from pad 0 first; then what 2: the description record (540 bytes),
// 3: x, 4: y, 5: the state word, 6: the mouse record's address; else 0.
intptr_t MOUSE_getstate(int32_t what);
// what 3: x, 4: y, 5: the state word, 9: the clamp flag, 8: accepted and
// ignored; 1, or 0 for other values.
int32_t MOUSE_setstate(int32_t what, int32_t value);
void MOUSE_setbounds(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);
void MOUSE_getbounds(int32_t *minX, int32_t *minY, int32_t *maxX, int32_t *maxY);
