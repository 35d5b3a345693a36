// The dribbling state in the match digest: every player's kick request,
// each dribbler's record and the branch table (see simdigest.h).
#include <cstring>
#include <initializer_list>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/simdigest.h"
#include "cmn/src/ai/ptask/attack/dribblebranch.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"

namespace {

// Folds the dribbling state into the caller's running 64-bit hash, held by reference, with FNV-1a
// steps over 32-bit words. SIMDIGEST_addDribbling feeds the branch table's hash and the ball focus
// flag, then each player's kick request and, for those in the dribble task, the dribble record.
// The order of the words is part of the result, so moving or adding a field changes the digest of
// an unchanged state. Pointers enter as table indexes or sequence ids, because addresses can
// differ between runs.
struct Fnv {
    uint64_t &h;
    void word(uint32_t w) {
        for (int32_t i = 0; i < 4; ++i) {
            // Shifting takes the low byte first on any host: 0x01020304 enters as 04, 03, 02, 01.
            h ^= static_cast<uint8_t>(w >> (8 * i));
            h *= 0x100000001B3ull;
        }
    }
    void words(const int32_t *w, int32_t n) {
        for (int32_t i = 0; i < n; ++i) word(static_cast<uint32_t>(w[i]));
    }
    void player(const PLAYER *p) {
        // Null and pointers outside the table enter as 0xFFFFFFFF; the range test must come before
        // the subtraction.
        word(static_cast<uint32_t>(p && p >= MEM_Players && p < MEM_Players + MEM_PLAYERCOUNT ? p - MEM_Players : -1));
    }
    void sequence(const ANIMSEQUENCE *s) { word(s ? s->id : 0xFFFFFFFFu); }
    void real(float v) {
        uint32_t u;
        // The exact bits count, so 0.0 and -0.0 give different digests.
        std::memcpy(&u, &v, 4);
        word(u);
    }
};

void request(Fnv &f, const KICKREQUEST &k) {
    f.word(static_cast<uint32_t>(k.kickPending));
    f.word(static_cast<uint32_t>(k.kickTargeted));
    // Only the half in use is hashed, so leftovers in the other cannot change the digest. The flag
    // itself went in just before and tells the two forms apart.
    if (k.kickTargeted) {
        const KICKTARGET &t = k.target;
        f.words(t.target, 3);
        for (int32_t w : {t.time, t.spin, t.groundPass, t.kind, t.cross, t.headed}) f.word(static_cast<uint32_t>(w));
        f.player(t.receiver);
    } else {
        const KICKDIRECTION &d = k.direction;
        f.real(d.power);
        for (int32_t w : {d.angle, d.spin, d.kind, d.chip, d.groundPassMark}) f.word(static_cast<uint32_t>(w));
    }
}

void dribble(Fnv &f, const DRIBBLESTATE &s) {
    for (int32_t w : {s.touchOffset, s.touchTick, s.segmentFacing, s.segmentStartTick}) f.word(static_cast<uint32_t>(w));
    f.words(s.segmentStart, 3);
    f.sequence(s.sequence);
    f.words(s.nextTouchPoint, 3);
    for (int32_t w : {s.dekePending, s.dekeAngle, s.dekeFlags, s.dekeSequenceId, s.dekeDrewTackle, s.kickSequencePlaying,
                      s.smartPassTuning, s.stickPushed, s.dribbleAngle, s.sprinting, s.shieldMode, s.shieldFlags,
                      s.shieldFacing, s.shieldFollowUp})
        f.word(static_cast<uint32_t>(w));
    f.player(s.dekeOpponent);
    f.player(s.shieldee);
    const DRIBBLEWARP &w = s.warp;
    f.words(w.start, 3);
    f.words(w.touchPlayerPos, 3);
    f.words(w.origin, 3);
    for (int32_t v : {w.startTick, w.duration, w.startFacing, w.originFacing}) f.word(static_cast<uint32_t>(v));
    f.sequence(w.sequence);
    f.words(s.prevTouchPoint, 3);
    f.words(s.plannedTouchPlayerPos, 3);
    f.words(s.tacklePoint, 3);
    for (int32_t v : {s.warpEndAngle, s.touchDirection, s.touchCount, s.nextTouchFacing, s.tackleEndTick, s.leftFooted})
        f.word(static_cast<uint32_t>(v));
    f.player(s.tackler);
    f.player(s.jostler);
}

}  // namespace

void SIMDIGEST_addDribbling(uint64_t &hash) {
    Fnv f{hash};
    f.word(DRIBBLE_branchTableHash());
    f.word(static_cast<uint32_t>(gFocusOnBall));
    for (const PLAYER &p : MEM_Players) {
        request(f, *DRIBBLE_kickRequest(&p));
        // A record left over from an earlier dribble stays out.
        if (p.task == TASK_DRIBBLE) dribble(f, *DRIBBLE_state(&p));
    }
}
