// The demo's set-piece kicks for the penalty taker (see demopenalty.h).
#include "tools/lib/demopenalty.h"

#include <string>

namespace {

// Mask bits of a set-piece kick: a free kick or penalty, the right foot
// (foot byte 0), a set piece, a shot, curled toward the kicking side, the
// ball off the ground.
enum : uint32_t { FREEKICK = 128, RIGHTFOOT = 0x40, SETPIECE = 0x20, SHOT = 0x1, CURL = 0x100, RAISED = 0x200 };
enum { CONTACT_TICK = 10, RELEASE_TICK = 12, KICK_TICKS = 24, TURN = 100 };

ANIMLISTSEQ kick(std::string name, uint16_t stand, std::vector<ANIMLISTTAG> tags) {
    ANIMLISTSEQ s;
    s.name = std::move(name);
    s.type = DEMOPENALTY_TYPE;
    ANIMLISTANIM a;
    a.name = "KICK";
    a.last = KICK_TICKS;
    s.anims = {a};
    // The foot meets the ball 12 ahead, 1 up.
    tags.push_back({"CONTACT", 2, CONTACT_TICK, {0, 12, 1}, {}});
    s.tags = std::move(tags);
    s.next = stand;
    return s;
}

}  // namespace

void DEMOPENALTY_addKicks(ANIMLIST &list, uint16_t stand) {
    const struct {
        const char *foot;
        uint32_t bits;
    } feet[] = {{"R", RIGHTFOOT}, {"L", 0}};
    const struct {
        const char *name;
        int32_t angle;  // of the ball's release, from the run-up
    } ways[] = {{"LEFT", -TURN}, {"STRAIGHT", 0}, {"RIGHT", TURN}};
    for (const auto &f : feet) {
        const uint32_t mask = FREEKICK | f.bits | SETPIECE | SHOT | RAISED;
        for (const auto &w : ways)
            list.seqs.push_back(kick(std::string("PK_") + f.foot + "_" + w.name, stand,
                                     {{"AIBITFIELD", 3, 0, {mask}, {}},
                                      {"RELEASE", 1, RELEASE_TICK, {static_cast<uint32_t>(w.angle), 0, 0, 0, 0, 0}, {}}}));
        list.seqs.push_back(kick(std::string("PK_") + f.foot + "_CURL", stand,
                                 {{"AIBITFIELD", 3, 0, {mask | CURL}, {}},
                                  {"RELEASE", 1, RELEASE_TICK, {0, 0, 0, 0, 0, 0}, {}}}));
    }
    list.seqs.push_back(kick("FK_SHORTSHOT_A2", stand, {}));
}
