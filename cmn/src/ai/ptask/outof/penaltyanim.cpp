// The set-piece taker's kick sequence (see penalty.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/outof/penalty.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/mathematics/planar.h"

namespace {

enum : uint32_t {
    KICK_SHOT = 1,
    KICK_GROUNDPASS = 3,
    BIT_FREEKICK = 128,
    BIT_CORNER = 1024,
    BIT_RIGHTFOOT = 0x40,
    BIT_SETPIECE = 0x20,
    BIT_SHOT = 0x1,
    BIT_LOFTED = 0x2,
    BIT_CURL = 0x100,
    BIT_RAISED = 0x200,
};
enum { RELEASE_KIND = 1, BITFIELD_KIND = 3, WINDOW = 85, CORNER_WINDOW = 114 };
constexpr float MIN_SCORE = 0.1f;

const ANIMSEQUENCE *byName(const char *name) {
    const int32_t id = RESTART_seqId(name);
    return id >= 0 ? ANIMSEQUENCE_getSequence(id) : nullptr;
}

uint32_t searchMask(const PLAYER *taker, bool corner) {
    const FREEKICKDATA &fk = g_FreeKickData;
    const bool footZero = PENALTYKICK_footByte(taker) == 0;
    uint32_t mask = corner ? BIT_CORNER : BIT_FREEKICK;
    if (footZero) mask |= BIT_RIGHTFOOT;
    mask |= BIT_SETPIECE;
    mask |= fk.kickType == static_cast<int32_t>(KICK_SHOT) ? BIT_SHOT : BIT_LOFTED;
    const float curl = g_BallKickTarget.curl;
    if ((curl > 0.0f && footZero) || (curl < 0.0f && !footZero)) mask |= BIT_CURL;
    if ((mask & BIT_SHOT) && g_BallKickTarget.height >= 0.0f) mask |= BIT_RAISED;
    return mask;
}

}  // namespace

const ANIMSEQUENCE *PLAYER_getAnimForFreeKick_Taker(const PLAYER *taker) {
    const bool corner = Game.state == GAMESTATE_CORNER;
    if (g_FreeKickData.kickType == static_cast<int32_t>(KICK_GROUNDPASS))
        return byName(corner ? "FK_SHORTPASS_A1" : "FK_PASS_FWD");
    ANIMSEQUENCE_TAG criterion{};
    criterion.id = TAG_AIBITFIELD;
    criterion.kind = BITFIELD_KIND;
    criterion.u[0] = searchMask(taker, corner);
    ANIMSEQUENCE_CRITERIA criteria{};
    ANIMSEQUENCE_addTagToSearch(&criteria, &criterion, corner ? 1.0f : 0.5f);
    DISTANGLE rec{};
    const int32_t toBall = taker->actor ? GetRoughDistAngle(taker->actor->pos, Ball.pos, &rec) : 0;
    const int32_t window = corner ? CORNER_WINDOW : WINDOW;
    const ANIMSEQUENCE *best = nullptr;
    int32_t bestMiss = window;
    for (const ANIMSEQUENCE *s =
             ANIMSEQUENCE_searchForFirstSequence(SEQTYPE_SETPIECEKICK, 0xFFFFFFFFu, 1, &criteria, MIN_SCORE);
         s; s = ANIMSEQUENCE_searchForNextSequence()) {
        const ANIMSEQUENCE_TAG *release = ANIMSEQUENCE_getTagFromSequence(s, TAG_RELEASE, RELEASE_KIND);
        if (!release) continue;
        const int32_t a = PENALTYKICK_approachAngle(taker, s);
        const int32_t kick = ANIMSEQUENCE_fold(toBall - a + release->h[0]);
        // The difference of two directions, folded: both sides of the turn
        // meet at 0.
        const int32_t miss = std::abs(ANIMSEQUENCE_fold(g_FreeKickData.kickDirection - kick));
        if (miss < bestMiss) bestMiss = miss, best = s;
    }
    if (best) return best;
    return byName(corner ? "FK_SHORTSHOT_A2" : "HI_SHOT_FWD");
}
