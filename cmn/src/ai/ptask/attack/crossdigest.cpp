// The crosses' and contested headers' task records in the match digest:
// tasks 57, 60, 61 and the shield run 54 (see simdigest.h).
#include <initializer_list>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/simdigest.h"
#include "cmn/src/ai/ptask/attack/cross.h"
#include "cmn/src/ai/ptask/attack/receive.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/anim/animseq.h"

namespace {

// Folds the task records of players in these tasks into the caller's running hash, so that two
// runs can be compared. Players are visited in array order and the task decides how the task-local
// area is read. Pointers are reduced to indices or ids first, since addresses can differ between
// runs.
enum { TASK_SHIELDRUN = 54 };

// FNV-1a with the 64-bit prime. It works through a reference, so the caller's hash changes with
// every byte.
struct Fnv {
    uint64_t &h;
    void word(int32_t v) {
        const uint32_t w = static_cast<uint32_t>(v);
        // Bytes are taken from the low end by shifting, which gives the same hash on machines of
        // either byte order.
        for (int32_t i = 0; i < 4; ++i) {
            h ^= static_cast<uint8_t>(w >> (8 * i));
            h *= 0x100000001B3ull;
        }
    }
    void player(const PLAYER *p) {
        // A null pointer or one outside the player array counts as -1.
        word(p && p >= MEM_Players && p < MEM_Players + MEM_PLAYERCOUNT ? static_cast<int32_t>(p - MEM_Players) : -1);
    }
    void sequence(const ANIMSEQUENCE *s) { word(s ? s->id : -1); }
    // A tag by its sequence and index there, -1 when none.
    void tag(const ANIMSEQUENCE *s, const ANIMSEQUENCE_TAG *t) {
        int32_t at = -1;
        // There is no early exit, so if the tag were listed twice the last index would count.
        for (int32_t i = 0; s && t && i < s->tagCount; ++i)
            if (s->tags[i] == t) at = i;
        word(at);
    }
};

void header(Fnv &f, const HEADERSTATE &h) {
    f.player(h.rival);
    // The order of this list is part of the digest; moving or adding a field changes the hash of
    // the same match state.
    for (int32_t w : {h.runPoint[0], h.runPoint[1], h.runPoint[2], h.mirror, h.flightAtStart, h.pressed, h.wins,
                      h.rivalRequestTick, h.facing})
        f.word(w);
    f.sequence(h.partner);
    f.sequence(h.rivalTrap);
    f.tag(h.partner, h.placementTag);
}

}  // namespace

void SIMDIGEST_addCrossesAndHeaders(uint64_t &hash) {
    Fnv f{hash};
    for (PLAYER &p : MEM_Players) {
        if (p.task == TASK_TWOPLAYERHEADER) {
            header(f, *reinterpret_cast<const HEADERSTATE *>(p.taskLocal));
        } else if (p.task == TASK_RECEIVECROSS || p.task == TASK_CROSSRUN) {
            const CROSSSTATE &c = *CROSS_state(&p);
            for (int32_t w : {c.flightAtStart, c.pressTick, c.aimAngle, c.clearTarget[0], c.clearTarget[1],
                              c.clearTarget[2], c.clearTime})
                f.word(w);
        } else if (p.task == TASK_SHIELDRUN) {
            const SHIELDRUNSTATE &s = *reinterpret_cast<const SHIELDRUNSTATE *>(p.taskLocal);
            // The run point is the one part of this record that is hashed.
            for (int32_t w : s.runPoint) f.word(w);
        }
    }
}
