// The demo's formations for the formation writer (FORMWRITER_demo): each
// slot has a home point (x across, depth from the own goal line) on the
// demo pitch (3,552 x 5,520); its zone row follows from it: the team's
// shape slides along and across with the play, higher up the pitch while it
// attacks, and the set-piece spots keep the ten-yard and area rules.
#include <algorithm>
#include <cmath>

#include "tools/lib/formwriter.h"

namespace {

constexpr int32_t HALF_WIDTH = 1776, HALF_LENGTH = 2760;
constexpr int32_t BOX_DEPTH = 864, CIRCLE = 480, YARD = 48;

struct SLOT {
    uint8_t code;
    int32_t x, depth;
};

int8_t unit(double v) {
    const long q = std::lround(v / 32.0);
    return static_cast<int8_t>(std::clamp(q, -128L, 127L));
}

void put(FORMWZONE &z, int32_t pair, double x, double zz) {
    z.pair[pair][0] = unit(std::clamp(x, -HALF_WIDTH + 64.0, HALF_WIDTH - 64.0));
    z.pair[pair][1] = unit(std::clamp(zz, -HALF_LENGTH + 64.0, HALF_LENGTH - 64.0));
}

// The row of one slot; taker is 0 or 1 for the two kick-off takers, else -1.
FORMWZONE zoneOf(const SLOT &s, int32_t taker) {
    FORMWZONE z;
    const double x = s.x, home = s.depth - HALF_LENGTH;  // own goal at -z
    const bool back = s.depth < 1600, forward = s.depth > 3000;
    // Kick-offs: every player in his own half; the opponents' kick-off keeps
    // everyone outside the centre circle.
    const double deep = std::min(home * 0.7, -(CIRCLE + 2.0 * YARD));
    if (taker >= 0) put(z, 0, taker == 0 ? 0 : -96, -32);
    else put(z, 0, x, deep);
    put(z, 1, x, deep);
    // Corners: attacking the far goal (x as from one flag; the other flag
    // turns it), defending the own goal.
    put(z, 2, back ? x * 0.5 : forward ? x * 0.4 : x * 0.7,
        back ? -320 : forward ? HALF_LENGTH - 420 - std::abs(x) * 0.2 : HALF_LENGTH - BOX_DEPTH - 160);
    put(z, 3, x * 0.45, forward ? -640 : back ? -HALF_LENGTH + 360 : -HALF_LENGTH + BOX_DEPTH + 96);
    // Goal kicks: nobody inside the kicking side's penalty area.
    put(z, 4, x, std::max(home * 0.6 + 400, -HALF_LENGTH + BOX_DEPTH + 96.0));
    put(z, 5, x, std::min(home * 0.6 + 200, HALF_LENGTH - BOX_DEPTH - 96.0));
    // Free kicks: the shape pushed up for an own kick, pulled back against.
    put(z, 6, x, home * 0.6 + 640);
    put(z, 7, x * 0.8, home * 0.7 - 320);
    put(z, 8, x, home);
    // The open-play grids: focus (column, row) on the pitch.
    for (int32_t row = 0; row < 5; row++)
        for (int32_t col = 0; col < 5; col++) {
            const double fx = -HALF_WIDTH + col * (HALF_WIDTH / 2.0), fz = -HALF_LENGTH + row * (HALF_LENGTH / 2.0);
            put(z, 25 + col + 5 * row, x * 1.0 + fx * 0.3, home * 0.75 + fz * 0.55 + 480);
            put(z, 50 + col + 5 * row, x * 0.75 + fx * 0.4, home * 0.7 + fz * 0.5 - 320);
        }
    return z;
}

FORMWRECORD formation(const char *name, const char *fallback, std::vector<SLOT> slots, int32_t push = 0) {
    FORMWRECORD f{name, fallback, {}, {}};
    // The two deepest-standing attackers take the kick-off.
    std::vector<size_t> order(slots.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return slots[a].depth > slots[b].depth; });
    for (size_t i = 0; i < slots.size(); i++) {
        SLOT s = slots[i];
        s.depth += push;
        const int32_t taker = i == order[0] ? 0 : slots.size() > 1 && i == order[1] ? 1 : -1;
        f.positions.push_back(s.code);
        f.zones.push_back(zoneOf(s, taker));
    }
    return f;
}

const std::vector<SLOT> BACK_FOUR = {{2, -1300, 1400}, {4, -450, 1100}, {5, 450, 1100}, {7, 1300, 1400}};
const std::vector<SLOT> MIDFIELD_FOUR = {{10, -1300, 2500}, {14, -420, 2300}, {17, 420, 2300}, {21, 1300, 2500}};
const std::vector<SLOT> MIDFIELD_THREE = {{11, -700, 2300}, {15, 0, 2200}, {20, 700, 2300}};
const std::vector<SLOT> BACK_THREE = {{3, -900, 1200}, {4, 0, 1050}, {6, 900, 1200}};

std::vector<SLOT> join(std::initializer_list<std::vector<SLOT>> parts) {
    std::vector<SLOT> all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

std::vector<FORMWRECORD> FORMWRITER_demo() {
    const std::vector<SLOT> fourFourTwo = join({BACK_FOUR, MIDFIELD_FOUR, {{27, -300, 3300}, {30, 300, 3300}}});
    return {
        formation("4-4-2N", "4-4-1N", fourFourTwo),
        formation("4-4-1N", "4-3-1N", join({BACK_FOUR, MIDFIELD_FOUR, {{28, 0, 3200}}})),
        formation("4-3-1N", "3-3-1N", join({BACK_FOUR, MIDFIELD_THREE, {{28, 0, 3200}}})),
        formation("3-3-1N", "3-2-1N", join({BACK_THREE, MIDFIELD_THREE, {{28, 0, 3200}}})),
        formation("3-2-1N", "", join({BACK_THREE, {{13, -500, 2300}, {18, 500, 2300}, {28, 0, 3200}}})),
        formation("4-4-2A", "4-4-1N", fourFourTwo, 250),
        formation("4-4-2D", "4-4-1N", fourFourTwo, -250),
        formation("3-5-2N", "4-4-1N",
                  join({{{4, -800, 1150}, {5, 0, 1050}, {6, 800, 1150}},
                        {{9, -1450, 2500}, {10, -550, 2350}, {11, 0, 2150}, {12, 550, 2350}, {13, 1450, 2500}},
                        {{26, -300, 3350}, {28, 300, 3350}}})),
        formation("5-4-1N", "4-4-1N",
                  join({{{2, -1450, 1500}, {4, -700, 1150}, {5, 0, 1050}, {6, 700, 1150}, {8, 1450, 1500}},
                        {{9, -1250, 2400}, {10, -420, 2250}, {12, 420, 2250}, {13, 1250, 2400}},
                        {{27, 0, 3250}}})),
        formation("2-3-5N", "4-4-1N",
                  join({{{4, -500, 1300}, {6, 500, 1300}},
                        {{11, -900, 2400}, {15, 0, 2300}, {20, 900, 2400}},
                        {{26, -1300, 3300}, {27, -600, 3400}, {28, 0, 3450}, {29, 600, 3400}, {30, 1300, 3300}}})),
    };
}
