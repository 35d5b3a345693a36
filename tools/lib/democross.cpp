// The demo's crosses and contested receptions (see democross.h).
#include "tools/lib/democross.h"

#include <string>

#include "tools/lib/demoseq.h"

namespace {

enum { DRIBBLE = 12, RECEIVE = 13 };
enum : uint32_t { FINISH = 0x8000000, CLEAR = 0x10000000, END = 0xFFFF };

ANIMLISTSEQ seq(const char *name, uint16_t type, uint32_t flags, std::vector<ANIMLISTANIM> anims,
                std::vector<ANIMLISTTAG> tags, uint16_t next) {
    return DEMOSEQ_seq(name, type, flags, std::move(anims), next, std::move(tags));
}

uint16_t nextId(const ANIMLIST &list) { return static_cast<uint16_t>(list.seqs.size()); }

}  // namespace

void DEMOCROSS_addCrosses(ANIMLIST &list, uint16_t stand) {
    // The rival's places beside the standing trap's receiver, where he heads
    // the ball on from when he wins it (a dribble of his own from then): 48
    // in front facing him, or 40 to his right facing him; each meets the
    // ball the receiver would have taken 12 ahead of him at 70 up.
    const uint16_t front = nextId(list), right = static_cast<uint16_t>(front + 1);
    list.seqs.push_back(seq("TPT_0_0_P_FRONT", DRIBBLE, 0, {DEMOSEQ_anim("KICK", 24)},
                            {DEMOSEQ_partner(48, 0, 512, right), DEMOSEQ_touch(20, 0, 36, 70)}, stand));
    list.seqs.push_back(seq("TPT_0_0_P_RIGHT", DRIBBLE, 0, {DEMOSEQ_anim("KICK", 24)},
                            {DEMOSEQ_partner(40, 256, -256, END), DEMOSEQ_touch(20, 48, 42, 70)}, stand));
    // The cross partners: the defender steps in 40 behind and beside a
    // finisher; the attacker waits 48 off a clearer's shoulder.
    const uint16_t finishPartner = nextId(list), clearPartner = static_cast<uint16_t>(finishPartner + 1);
    list.seqs.push_back(
        seq("CROSS_FINISH_P", DRIBBLE, 0, {DEMOSEQ_anim("STAND", 32)}, {DEMOSEQ_partner(40, 400, 0, END)}, stand));
    list.seqs.push_back(
        seq("CROSS_CLEAR_P", DRIBBLE, 0, {DEMOSEQ_anim("STAND", 32)}, {DEMOSEQ_partner(48, -160, 0, END)}, stand));
    // Each meets the ball at its touch tick straight along the cross facing
    // and strikes it there; a clearer's foot meets it 16 short of the touch,
    // which aims the clearance back up the pitch.  A player 528 inside the
    // goal line meets it 432 inside with the middle finish; nearer the line
    // the short one fits.
    const struct {
        const char *name;
        uint32_t flags;
        int16_t tick;
        uint32_t distance, height;
    } crosses[] = {
        {"CROSS_FINISH_NEAR", FINISH, 12, 24, 60},  {"CROSS_FINISH_MID", FINISH, 16, 96, 70},
        {"CROSS_FINISH_FAR", FINISH, 20, 168, 80},  {"CROSS_CLEAR_NEAR", CLEAR, 12, 24, 70},
        {"CROSS_CLEAR_FAR", CLEAR, 16, 96, 80},
    };
    for (const auto &c : crosses) {
        const uint16_t partner = c.flags == FINISH ? finishPartner : clearPartner;
        const uint32_t foot = c.distance - (c.flags == CLEAR ? 16 : 0);
        list.seqs.push_back(seq(c.name, DRIBBLE, c.flags, {DEMOSEQ_anim("KICK", 24)},
                                {DEMOSEQ_touch(c.tick, 0, c.distance, c.height),
                                 {"KICKSPEC", 12, c.tick, {0, 0, foot, c.height}, {}},
                                 DEMOSEQ_partner(0, 0, 0, partner)},
                                stand));
    }
}

void DEMOCROSS_addReceives(ANIMLIST &list, uint16_t stand) {
    // Standing still for up to 96 ticks before a cross sequence.
    list.seqs.push_back(seq("CROSS_WAIT", RECEIVE, 0,
                            {DEMOSEQ_anim("STAND", 32), DEMOSEQ_anim("STAND", 32, 32), DEMOSEQ_anim("STAND", 32, 64)},
                            {}, stand));
    list.seqs.push_back(
        seq("B_FT_TP_MV_0R_0", RECEIVE, 0, {DEMOSEQ_anim("JOG", 24)}, {DEMOSEQ_touch(10, 0, 36, 0)}, stand));
    list.seqs.push_back(seq("TPT_STUMBLE_0_0", RECEIVE, 0, {DEMOSEQ_anim("FALL", 24)}, {}, stand));
    uint16_t front = END;
    for (size_t i = 0; i < list.seqs.size(); ++i)
        if (list.seqs[i].name == "TPT_0_0_P_FRONT") front = static_cast<uint16_t>(i);
    for (ANIMLISTSEQ &s : list.seqs) {
        if (s.name != "TPT_0_0") continue;
        for (ANIMLISTTAG &t : s.tags)
            if (t.name == "PLAYERINFO") t.fields = {0, 0, 0, front};
        s.tags.push_back({"FIRSTBRANCH", 0, 14, {}, {}});
    }
}
