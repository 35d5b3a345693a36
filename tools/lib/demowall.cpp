// The demo's defensive wall sequences (see demowall.h).
#include "tools/lib/demowall.h"

#include <string>

#include "tools/lib/demoseq.h"

namespace {

enum { SHUFFLE_MEMBERS = 5, MEMBER_SPACING = 32, RIGHT = 256 };

ANIMLISTSEQ seq(std::string name, uint16_t type, uint32_t flags, const char *an, int16_t last, uint16_t next,
                std::vector<ANIMLISTTAG> tags = {}) {
    return DEMOSEQ_seq(std::move(name), type, flags, {DEMOSEQ_anim(an, last, 0, 4)}, next, std::move(tags));
}

// The ball a reaction answers: angle from the member's facing, distance,
// height above his feet.
ANIMLISTTAG ballAt(int32_t angle, uint32_t distance, uint32_t height) {
    return DEMOSEQ_ball("BALLPOS", 0, angle, distance, height);
}

}  // namespace

void DEMOWALL_addStance(ANIMLIST &list, uint16_t stand) {
    const uint16_t stance = static_cast<uint16_t>(list.seqs.size() + 1);
    list.seqs.push_back(seq("M_STAND2WALLSTAND", DEMOWALL_STANCETYPE, 0, "STAND", 12, stance));
    list.seqs.push_back(seq("M_WALLSTAND", DEMOWALL_STANCETYPE, 0, "STAND", 32, stance));
    // The shuffle: the first member steps to his left, each partner stands
    // one place further to the right of him and steps with him; all end in
    // the stance.
    const uint16_t first = static_cast<uint16_t>(list.seqs.size());
    for (int32_t k = 0; k < SHUFFLE_MEMBERS; ++k) {
        const uint32_t next = k + 1 < SHUFFLE_MEMBERS ? first + k + 1 : 0xFFFF;
        const std::string name = k == 0 ? "WALL5_SHUFFLE_L" : "WALL5_SHUFFLE_L_P" + std::to_string(k);
        list.seqs.push_back(seq(name, DEMOWALL_STANCETYPE, 0, "SIDEL", 16, stance,
                                {DEMOSEQ_partner(MEMBER_SPACING * k, RIGHT, 0, next)}));
    }
    list.seqs.push_back(seq("M_WALLJUMP2STAND_TURN0L", DEMOWALL_STANCETYPE, 0, "RECEIVE", 16, stand));
}

void DEMOWALL_addReactions(ANIMLIST &list, uint16_t stand) {
    const uint16_t stance = DEMOSEQ_find(list, "M_WALLSTAND");
    // Flag 0x1: only the outer end member; 0x2: every member but him.  The
    // jumps go back into the stance, the turn and the duck leave the wall.
    const struct {
        const char *name;
        uint32_t flags;
        int32_t angle;
        uint32_t distance, height;
        bool staysInWall;
        const char *anim;
    } reactions[] = {
        {"WALL_JUMP_HIGH", 0x2, 0, 8, 120, true, "RECEIVE"},
        {"WALL_HEAD_LEFT", 0x2, 64, 40, 90, true, "TURNL90"},
        {"WALL_TURN_AWAY", 0, 128, 60, 40, false, "TURNR90"},
        {"WALL_DUCK", 0, 0, 16, 20, false, "FALL"},
        {"WALL_END_LUNGE", 0x1, 192, 80, 30, true, "SIDER"},
    };
    for (const auto &r : reactions)
        list.seqs.push_back(seq(r.name, DEMOWALL_REACTIONTYPE, r.flags, r.anim, 20, r.staysInWall ? stance : stand,
                                {ballAt(r.angle, r.distance, r.height)}));
}
