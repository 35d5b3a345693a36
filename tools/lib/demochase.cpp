// The demo's chase tackles and blocks (see demochase.h).
#include "tools/lib/demochase.h"

#include <string>

#include "tools/lib/demoseq.h"

namespace {

ANIMLISTSEQ seq(const char *name, uint32_t flags, const char *an, int16_t last, uint16_t next,
                std::vector<ANIMLISTTAG> tags) {
    return DEMOSEQ_seq(name, DEMOCHASE_TYPE, flags, {DEMOSEQ_anim(an, last, 0, 4)}, next, std::move(tags));
}

}  // namespace

void DEMOCHASE_addTackles(ANIMLIST &list, uint16_t stand) {
    const auto at = [&] { return static_cast<uint32_t>(list.seqs.size()); };
    // Two tackles, their ball contact at 18 (the lunge reaches the ball
    // three tenths of a second after it starts) and the first touch of the
    // dribble away at 22.  A tackle wins the ball outright only when the
    // dribbler's next touch comes after its contact; otherwise it is
    // announced to him, and his touch decides (toward the tackle he loses
    // the ball, away from it he keeps it).  With a contact at 10, shorter
    // than most gaps between a dribbler's touches, two tackles in three won
    // outright and the computer won the ball about 130 times a match; at 18
    // most are announced, and about 45 a match win it.  The tackle from
    // behind has one reaction (the dribbler facing away from the tackler);
    // the side tackle's chain names the reactions of a dribbler crossing to
    // the right and to the left.
    const uint32_t first = at();
    const uint32_t behindReact = first + 2, rightReact = first + 3, leftReact = first + 4;
    list.seqs.push_back(seq("TK_CHASE_BEHIND", DEMOCHASE_TACKLEFLAG, "KICK", 28, stand,
                            {DEMOSEQ_marker("TACKLER", 0), DEMOSEQ_marker("CONTACT", 18), DEMOSEQ_touch(22, 0, 24),
                             DEMOSEQ_partner(0, 0, 0, behindReact)}));
    list.seqs.push_back(seq("TK_CHASE_SIDE", DEMOCHASE_TACKLEFLAG, "KICK", 28, stand,
                            {DEMOSEQ_marker("TACKLER", 0), DEMOSEQ_marker("CONTACT", 18), DEMOSEQ_touch(22, 0, 24),
                             DEMOSEQ_partner(0, 0, 0, rightReact)}));
    // The reactions stagger from their contact at 4 to the end at 24.
    list.seqs.push_back(
        seq("TK_CHASE_BEHIND_R", 0, "TURNR90", 24, stand,
            {DEMOSEQ_marker("TACKLEE", 0), DEMOSEQ_marker("CONTACT", 4), DEMOSEQ_partner(32, 0, 0, 0xFFFF)}));
    list.seqs.push_back(
        seq("TK_CHASE_SIDE_R", 0, "TURNR90", 24, stand,
            {DEMOSEQ_marker("TACKLEE", 0), DEMOSEQ_marker("CONTACT", 4), DEMOSEQ_partner(32, 256, 256, leftReact)}));
    list.seqs.push_back(
        seq("TK_CHASE_SIDE_L", 0, "TURNL90", 24, stand,
            {DEMOSEQ_marker("TACKLEE", 0), DEMOSEQ_marker("CONTACT", 4), DEMOSEQ_partner(32, -256, -256, 0xFFFF)}));
    // Blocks: the foot meets the ball 20 ahead at 6, or 24 out to either
    // side at 8, on the ground.
    list.seqs.push_back(seq("TK_BLOCK_FRONT", DEMOCHASE_BLOCKFLAG, "RECEIVE", 16, stand, {DEMOSEQ_touch(6, 0, 20)}));
    list.seqs.push_back(seq("TK_BLOCK_LEFT", DEMOCHASE_BLOCKFLAG, "SIDEL", 16, stand, {DEMOSEQ_touch(8, -128, 24)}));
    list.seqs.push_back(seq("TK_BLOCK_RIGHT", DEMOCHASE_BLOCKFLAG, "SIDER", 16, stand, {DEMOSEQ_touch(8, 128, 24)}));
}

void DEMOCHASE_leadIntoDribbles(ANIMLIST &list) {
    uint16_t jog = 0xFFFF;
    for (size_t i = 0; i < list.seqs.size(); ++i)
        if (list.seqs[i].name == "DR_JOG") jog = static_cast<uint16_t>(i);
    if (jog == 0xFFFF) return;
    for (ANIMLISTSEQ &s : list.seqs)
        if (s.type == DEMOCHASE_TYPE && (s.flags & (DEMOCHASE_TACKLEFLAG | DEMOCHASE_BLOCKFLAG))) s.next = jog;
}
