// Fall and stumble selection over fixed name sets; see aeset.h.
#include "cmn/src/actor/aeset.h"

#include <initializer_list>

#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/aimath.h"

// Turns an impact's request bits into a sequence id by shrinking a mask of candidate rows.
// AE_selectFall starts from the ground or air rows, passes the mask through narrow for kind,
// direction, height and side, and looks up the name of the row that remains or is drawn. The
// position of a name here is its bit in the iGrp masks, so reordering the table means renumbering
// those lists.
const char *const aGrpAllFalls[AE_FALLCOUNT] = {
    "HT_FALL_FD_MED",
    "HT_STUMBLE_FD_MED_TO_RN_180_LT",
    "HT_STUMBLE_FD_MED_TO_RN_180_RT",
    "HT_FALL_BK_LOW2",
    "HT_FALL_RT_LOW",
    "HT_FALL_LT_LOW",
    "HT_STUMBLE_FD_LOW",
    "HT_STUMBLE_SIDE_LOW_TO_RN_90LT",
    "HT_STUMBLE_SIDE_LOW_TO_RN_90RT",
    "AC_RUN_STUMBLE",
    "HT_AIR_FALL_FD",
    "HT_AIR_FALL_90RT",
    "HT_AIR_FALL_90LT",
    "HT_AIR_FALL_BK",
    "HT_AIR_STUMBLE_BK_135LT",
    "HT_AIR_STUMBLE_BK_135RT",
    "HT_AIR_STUMBLE_FD",
    "HT_AIR_STUMBLE_45RT",
    "HT_AIR_STUMBLE_45LT",
    "AC_WALK_STUMBLE_BACKWARDS",
};

namespace {

constexpr uint32_t rows(std::initializer_list<int> list) {
    uint32_t s = 0;
    for (int r : list) s |= 1u << r;
    return s;
}

// Gives 0xFFFFF for 20 rows; the shift needs AE_FALLCOUNT to stay below 32.
constexpr uint32_t ALL = (1u << AE_FALLCOUNT) - 1;
constexpr uint32_t iGrpGrnd = rows({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 19});
constexpr uint32_t iGrpAir = rows({10, 11, 12, 13, 14, 15, 16, 17, 18});
constexpr uint32_t iGrpFall = rows({0, 3, 4, 5, 10, 11, 12, 13});
constexpr uint32_t iGrpStumble = rows({1, 2, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19});
// The direction sets overlap: rows 1 and 2 are both front and side, 14 and 15 both back and side.
constexpr uint32_t iGrpFront = rows({0, 1, 2, 6, 9, 10, 16});
constexpr uint32_t iGrpBack = rows({3, 13, 14, 15, 19});
constexpr uint32_t iGrpSide = rows({1, 2, 4, 5, 7, 8, 11, 12, 14, 15, 17, 18});
constexpr uint32_t iGrpLeft = rows({1, 5, 7, 12, 14, 18});
constexpr uint32_t iGrpRight = rows({2, 4, 8, 11, 15, 17});
// The heights do not tell the falls apart: every row is in each of them.
constexpr uint32_t iGrpHigh = ALL, iGrpLow = ALL, iGrpMedium = ALL, iGrpTop = ALL, iGrpBottom = ALL,
                   iGrpMiddle = ALL;

struct PROPERTY {
    uint32_t bit;
    uint32_t set;
};

// The first property whose bit the request holds narrows the set: the set
// keeps only its members that have the property, unless none has it.
uint32_t narrow(uint32_t set, uint32_t request, std::initializer_list<PROPERTY> properties) {
    for (const PROPERTY &p : properties) {
        if (!(request & p.bit)) continue;
        const uint32_t kept = _AE_setIntersection(set, p.set);
        // An empty result would lose every candidate, so the property is ignored instead: ground,
        // back and left leaves {3, 19}, neither of which is a left row.
        return kept ? kept : set;
    }
    return set;
}

}  // namespace

uint32_t _AE_setIntersection(uint32_t a, uint32_t b) { return a & b; }

uint32_t _AE_setRemove(uint32_t a, uint32_t b) { return a & ~b; }

// Clearing the lowest bit leaves zero for one member or none: 12 & 11 is 8, so 12 has more than
// one.
int32_t _AE_setUnarySet(uint32_t set) { return ((set - 1) & set) == 0 ? 1 : 0; }

const char *_AE_setGetMember(uint32_t set, const char *const *table, int32_t n) {
    for (int32_t i = 0; i < n && i < 32; ++i)
        if (set & (1u << i)) return table[i];
    return nullptr;
}

const char *_AE_setGetRandom(uint32_t set, const char *const *table, int32_t n, int32_t *index) {
    int32_t chosen = -1;
    uint32_t found = 0;
    for (int32_t i = 0; i < n && i < 32; ++i) {
        if (!(set & (1u << i))) continue;
        ++found;
        // The first member is always taken, since any number % 1 is 0; chosen therefore stays -1
        // only when there is no member.
        if (simrand() % found == 0) chosen = i;
    }
    if (index) *index = chosen;
    return chosen < 0 ? nullptr : table[chosen];
}

int32_t AE_selectFall(uint32_t request) {
    uint32_t s;
    // Ground wins when both bits are set.
    if (request & AE_GROUND) s = iGrpGrnd;
    else if (request & AE_AIR) s = iGrpAir;
    else return 0;
    // Ground, stumble, side and left goes from {1, 2, 6, 7, 8, 9, 19} to {1, 2, 7, 8} and then {1,
    // 7}, from which one is drawn. The mask starts non-empty and narrow never empties it.
    s = narrow(s, request, {{AE_FALL, iGrpFall}, {AE_STUMBLE, iGrpStumble}});
    if (!_AE_setUnarySet(s)) s = narrow(s, request, {{AE_FRONT, iGrpFront}, {AE_BACK, iGrpBack}, {AE_SIDE, iGrpSide}});
    if (!_AE_setUnarySet(s))
        s = narrow(s, request,
                   {{AE_HIGH, iGrpHigh}, {AE_LOW, iGrpLow}, {AE_MEDIUM, iGrpMedium}, {AE_TOP, iGrpTop},
                    {AE_BOTTOM, iGrpBottom}});
    if (!_AE_setUnarySet(s))
        s = narrow(s, request, {{AE_LEFT, iGrpLeft}, {AE_RIGHT, iGrpRight}, {AE_MIDDLE, iGrpMiddle}});
    const char *name = _AE_setUnarySet(s) ? _AE_setGetMember(s, aGrpAllFalls, AE_FALLCOUNT)
                                          : _AE_setGetRandom(s, aGrpAllFalls, AE_FALLCOUNT, nullptr);
    return name ? ANIMSEQUENCE_getSequenceIDFromName(name) : 0;
}
