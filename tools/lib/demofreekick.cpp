// The demo's free-kick taker sequences (see demofreekick.h).
#include "tools/lib/demofreekick.h"

#include <utility>

#include "tools/lib/demoseq.h"

namespace {

ANIMLISTSEQ seq(const char *name, std::vector<ANIMLISTANIM> anims, std::vector<ANIMLISTTAG> tags, uint16_t stand) {
    return DEMOSEQ_seq(name, DEMOFREEKICK_TYPE, 0, std::move(anims), stand, std::move(tags));
}

}  // namespace

void DEMOFREEKICK_addKicks(ANIMLIST &list, uint16_t stand) {
    // The taker's side steps round the ball at a defensive kick.
    list.seqs.push_back(seq("FK_STEP_L", {DEMOSEQ_anim("SIDEL", 24, 0)}, {}, stand));
    list.seqs.push_back(seq("FK_STEP_R", {DEMOSEQ_anim("SIDER", 24, 0)}, {}, stand));
    // A run-up of 20 ticks, then the kick meets the ball 10 ticks in, 12
    // ahead of the body at the foot.
    const char *const kicks[] = {
        "FK_PASS_FWD",      "FK_SHORTPASS_A1",   "FK_SHORTSHOT_A1",   "AIRBALL_ISF_LONG",  "AIRBALL_ISF_SHORT",
        "AIRBALL_OSF_SHORT", "HI_SHOT_FWD",      "HI_SHOT_45L",       "HI_SHOT_45R",       "HI_SHOT_BEND_ISF",
        "HI_SHOT_BEND_OSF", "LOW_SHOT_FWD",      "LOW_SHOT_45L",      "LOW_SHOT_45R",      "LOW_SHOT_BEND_ISF",
        "LOW_SHOT_BEND_OSF", "FK_ZELMOR",        "FK_DARVEN",         "FK_PRUSKO",
    };
    for (const char *name : kicks) {
        const ANIMLISTTAG contact{"CONTACT", 2, DEMOFREEKICK_CONTACT, {0, 12, 1}, {}};
        list.seqs.push_back(seq(name, {DEMOSEQ_anim("RUN", 20, 0), DEMOSEQ_anim("KICK", 24, 20)}, {contact}, stand));
    }
}
