// The demo's standing tackles (see demogktackle.h).
#include "tools/lib/demogktackle.h"

#include <string>

#include "tools/lib/demoseq.h"

namespace {

// The ball met at tick, angle and distance from the sequence's origin, at height.
ANIMLISTTAG contact(int16_t tick, int32_t angle, uint32_t distance, uint32_t height) {
    return DEMOSEQ_ball("CONTACT", tick, angle, distance, height);
}

uint16_t nextId(const ANIMLIST &list) { return static_cast<uint16_t>(list.seqs.size()); }

}  // namespace

void DEMOGKTACKLE_addStumbles(ANIMLIST &list, uint16_t stand) {
    // Tripped from the side: down and up again.
    for (const char *name : {"AC_STUTTER_STEP_STUMBLE", "AC_STUTTER_STEP_STUMBLE_RT"})
        list.seqs.push_back(DEMOSEQ_seq(name, DEMOGKTACKLE_STUMBLETYPE, 0, {DEMOSEQ_anim("FALL", 24, 0, 4)}, stand,
                                        {DEMOSEQ_marker("CRITICALREGION", 0)}));
}

void DEMOGKTACKLE_addTackles(ANIMLIST &list, uint16_t stand) {
    // A poke at the ball on the run.
    list.seqs.push_back(
        DEMOSEQ_seq("TK_RUN_TACKLE_STEP_LEFT", DEMOGKTACKLE_TACKLETYPE, 0, {DEMOSEQ_anim("KICK", 24)}, stand, {}));
    // The side tackle steps across the carrier and meets the ball at 10.
    list.seqs.push_back(DEMOSEQ_seq("TK_RUN_SIDE_LEFT", DEMOGKTACKLE_TACKLETYPE, 0, {DEMOSEQ_anim("SIDER", 24)}, stand,
                                    {contact(10, 256, 12, 1)}));
    list.seqs.push_back(DEMOSEQ_seq("TK_RUN_SIDE_RIGHT", DEMOGKTACKLE_TACKLETYPE, 0, {DEMOSEQ_anim("SIDEL", 24)}, stand,
                                    {contact(10, -256, 12, 1)}));
    // The miss: the carrier's part (hit at 8) names the keeper's, who goes
    // down 40 in front of him, facing him.
    const uint16_t keeperPart = static_cast<uint16_t>(nextId(list) + 1);
    list.seqs.push_back(
        DEMOSEQ_seq("GK_MISS_TACKLEE", DEMOGKTACKLE_TACKLETYPE, 4, {DEMOSEQ_anim("JOG", 24)}, stand,
                    {DEMOSEQ_marker("TACKLEE", 0), DEMOSEQ_marker("HIT", 8), DEMOSEQ_partner(0, 0, 0, keeperPart)}));
    list.seqs.push_back(DEMOSEQ_seq("GK_MISS", DEMOGKTACKLE_TACKLETYPE, 0, {DEMOSEQ_anim("FALL", 24, 0, 4)}, stand,
                                    {DEMOSEQ_partner(40, 0, 512, 0xFFFF)}));
}

void DEMOGKTACKLE_addKeeperTackles(ANIMLIST &list, uint16_t stand, uint16_t keeperStand) {
    // The keeper gathers the ball at his feet at 6 from a carrier 32 in
    // front of him, who falls over him.  During a shot he meets a carrier
    // 80 away and knocks the ball out at 8 within a sixteenth of a turn,
    // rising.
    struct KEEPERTACKLE {
        const char *name, *carrier;
        uint32_t flags;
        uint16_t distance;
        bool deflects;
    };
    const KEEPERTACKLE tackles[] = {
        {"GK_TACKLE_GATHER", "GK_TACKLE_GATHER_P", 0x1, 32, false},
        {"GK_TACKLE_DEFLECT", "GK_TACKLE_DEFLECT_P", 0x2, 80, true},
    };
    for (const KEEPERTACKLE &k : tackles) {
        std::vector<ANIMLISTTAG> tags = {DEMOSEQ_marker("TACKLER", 0), contact(6, 0, 14, 1),
                                         DEMOSEQ_partner(0, 0, 0, static_cast<uint16_t>(nextId(list) + 1))};
        if (k.deflects) tags.push_back({"SCRIPTEDKICK", 1, 8, {64, 0, 32, 0, 0, 0}, {}});
        list.seqs.push_back(
            DEMOSEQ_seq(k.name, DEMOGKTACKLE_KEEPERTYPE, k.flags, {DEMOSEQ_anim("RECEIVE", 16)}, keeperStand, tags));
        list.seqs.push_back(DEMOSEQ_seq(k.carrier, DEMOGKTACKLE_KEEPERTYPE, 0, {DEMOSEQ_anim("FALL", 24, 0, 4)}, stand,
                                        {DEMOSEQ_partner(k.distance, 0, 512, 0xFFFF)}));
    }
}
