#include "tools/lib/democollid.h"

namespace {

constexpr float OFFSET = 240, HIGH = 48, THICK = 8;

// count boards end to end from lo to hi along axis (0 x, 2 z), the other
// axis spanning [a, b].
void row(std::vector<COLLIDOBJECT> &out, int32_t axis, float lo, float hi, int32_t count, float a, float b) {
    const float step = (hi - lo) / static_cast<float>(count);
    for (int32_t i = 0; i < count; ++i) {
        const float from = lo + step * static_cast<float>(i), to = from + step;
        if (axis == 0) out.push_back(COLLIDWRITER_box({from, 0, a}, {to, HIGH, b}));
        else out.push_back(COLLIDWRITER_box({a, 0, from}, {b, HIGH, to}));
    }
}

}  // namespace

std::vector<COLLIDOBJECT> DEMOCOLLID_boards(int32_t width, int32_t length) {
    const float hw = static_cast<float>(width / 2), hl = static_cast<float>(length / 2);
    std::vector<COLLIDOBJECT> boards;
    // Behind the goals: eight boards of 400 units each.
    row(boards, 0, -1600, 1600, 8, -hl - OFFSET - THICK, -hl - OFFSET);
    row(boards, 0, -1600, 1600, 8, hl + OFFSET, hl + OFFSET + THICK);
    // Along the touchlines: ten boards of 520 units each.
    row(boards, 2, -2600, 2600, 10, -hw - OFFSET - THICK, -hw - OFFSET);
    row(boards, 2, -2600, 2600, 10, hw + OFFSET, hw + OFFSET + THICK);
    return boards;
}
