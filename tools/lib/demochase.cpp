// The demo's chase tackles and blocks (see demochase.h).
#include "tools/lib/demochase.h"

#include <string>

namespace {

ANIMLISTSEQ seq(const char *name, uint32_t flags, const char *an, int16_t last, uint16_t next,
                std::vector<ANIMLISTTAG> tags) {
    ANIMLISTSEQ s;
    s.name = name;
    s.type = DEMOCHASE_TYPE;
    s.flags = flags;
    ANIMLISTANIM a;
    a.name = an;
    a.last = last;
    a.blend = 4;
    s.anims = {a};
    s.tags = std::move(tags);
    s.next = next;
    return s;
}

uint32_t u(int32_t v) { return static_cast<uint32_t>(v); }

ANIMLISTTAG marker(const char *name, int16_t tick) { return {name, 0, tick, {}, {}}; }
// The ball at tick: angle, distance and height from the sequence's origin.
ANIMLISTTAG touch(int16_t tick, int32_t angle, uint32_t distance, uint32_t height = 0) {
    return {"TOUCH", 2, tick, {u(angle), distance, height}, {}};
}
// A partner link: where the partner stands and faces, and the next partner.
ANIMLISTTAG info(uint32_t distance, int32_t angle, int32_t facing, uint32_t next) {
    return {"PLAYERINFO", 11, 0, {distance, u(angle), u(facing), next}, {}};
}

}  // namespace

void DEMOCHASE_addTackles(ANIMLIST &list, uint16_t stand) {
    const auto at = [&] { return static_cast<uint32_t>(list.seqs.size()); };
    // Two tackles, their ball contact at 10 and the first touch of the
    // dribble away at 14.  The tackle from behind has one reaction (the
    // dribbler facing away from the tackler); the side tackle's chain names
    // the reactions of a dribbler crossing to the right and to the left.
    const uint32_t first = at();
    const uint32_t behindReact = first + 2, rightReact = first + 3, leftReact = first + 4;
    list.seqs.push_back(seq("TK_CHASE_BEHIND", DEMOCHASE_TACKLEFLAG, "KICK", 20, stand,
                            {marker("TACKLER", 0), marker("CONTACT", 10), touch(14, 0, 24),
                             info(0, 0, 0, behindReact)}));
    list.seqs.push_back(seq("TK_CHASE_SIDE", DEMOCHASE_TACKLEFLAG, "KICK", 20, stand,
                            {marker("TACKLER", 0), marker("CONTACT", 10), touch(14, 0, 24),
                             info(0, 0, 0, rightReact)}));
    // The reactions stagger from their contact at 4 to the end at 24.
    list.seqs.push_back(seq("TK_CHASE_BEHIND_R", 0, "TURNR90", 24, stand,
                            {marker("TACKLEE", 0), marker("CONTACT", 4), info(32, 0, 0, 0xFFFF)}));
    list.seqs.push_back(seq("TK_CHASE_SIDE_R", 0, "TURNR90", 24, stand,
                            {marker("TACKLEE", 0), marker("CONTACT", 4), info(32, 256, 256, leftReact)}));
    list.seqs.push_back(seq("TK_CHASE_SIDE_L", 0, "TURNL90", 24, stand,
                            {marker("TACKLEE", 0), marker("CONTACT", 4), info(32, -256, -256, 0xFFFF)}));
    // Blocks: the foot meets the ball 20 ahead at 6, or 24 out to either
    // side at 8, on the ground.
    list.seqs.push_back(seq("TK_BLOCK_FRONT", DEMOCHASE_BLOCKFLAG, "RECEIVE", 16, stand, {touch(6, 0, 20)}));
    list.seqs.push_back(seq("TK_BLOCK_LEFT", DEMOCHASE_BLOCKFLAG, "SIDEL", 16, stand, {touch(8, -128, 24)}));
    list.seqs.push_back(seq("TK_BLOCK_RIGHT", DEMOCHASE_BLOCKFLAG, "SIDER", 16, stand, {touch(8, 128, 24)}));
}

void DEMOCHASE_leadIntoDribbles(ANIMLIST &list) {
    uint16_t jog = 0xFFFF;
    for (size_t i = 0; i < list.seqs.size(); ++i)
        if (list.seqs[i].name == "DR_JOG") jog = static_cast<uint16_t>(i);
    if (jog == 0xFFFF) return;
    for (ANIMLISTSEQ &s : list.seqs)
        if (s.type == DEMOCHASE_TYPE && (s.flags & (DEMOCHASE_TACKLEFLAG | DEMOCHASE_BLOCKFLAG))) s.next = jog;
}
