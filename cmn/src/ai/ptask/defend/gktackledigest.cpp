// The standing tackles in the match digest (see simdigest.h): every
// player's side-tackle warning, and the charge and side tackle records of
// the players running them.
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/simdigest.h"
#include "cmn/src/ai/ptask/defend/gktackle.h"
#include "cmn/src/ai/ptask/defend/sidetackle.h"
#include "cmn/src/ai/ptask/defend/tackle.h"

namespace {

void fold(uint64_t &h, int32_t word) {
    for (int32_t i = 0; i < 4; ++i) {
        h ^= static_cast<uint8_t>(static_cast<uint32_t>(word) >> (8 * i));
        h *= 0x100000001B3ull;
    }
}

}  // namespace

void SIMDIGEST_addStandingTackles(uint64_t &hash) {
    for (PLAYER &p : MEM_Players) {
        fold(hash, p.sideTackleWarning);
        if (p.task == TASK_ONETIMERTACKLE) {
            const GKTACKLETASK &t = *GKTACKLE_task(&p);
            fold(hash, t.endTick);
            fold(hash, t.contactSent);
        } else if (p.task == TASK_SIDETACKLE) {
            const SIDETACKLETASK &t = *SIDETACKLE_task(&p);
            fold(hash, t.contactTick);
            fold(hash, t.knockedLoose);
        }
    }
}
