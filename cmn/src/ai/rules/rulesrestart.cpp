// Where the ball is put for a restart, and goalkeepers letting go of it
// before one.
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/util/var.h"

namespace {

enum { FOOT = 16, GOALAREA_MARGIN = 288, THROWIN_STEP = 32 };

int32_t clampTo(int32_t v, int32_t lo, int32_t hi) {
    if (v < lo) v = lo;
    return v > hi ? hi : v;
}

// A configured buffer in units: none when negative, at most half the
// pitch, so that the kick stays on it.
int32_t buffer(const char *key, int32_t half) { return FOOT * clampTo(VAR_getInt(key), 0, half / FOOT); }

void copy(int32_t *out, const int32_t *in) { std::memcpy(out, in, 3 * sizeof(int32_t)); }

// margin: the distance kept from the touchlines and goal lines, -1 for the
// configured buffers.
void freeKickPosition(int32_t margin, int32_t *out) {
    const int32_t e = margin >= 0 ? margin : buffer("FK_EDGE_BUFFER", Field.halfWidth);
    const int32_t g = margin >= 0 ? margin : buffer("FK_GOALLINE_BUFFER", Field.halfLength);
    out[0] = clampTo(Fault.pos[0], e - Field.halfWidth, Field.halfWidth - e);
    out[1] = Fault.pos[1];
    out[2] = clampTo(Fault.pos[2], g - Field.halfLength, Field.halfLength - g);
    const int32_t ax = out[0] < 0 ? -out[0] : out[0];
    if (ax < Field.goalAreaHalfWidth)
        out[2] = clampTo(out[2], GOALAREA_MARGIN - Field.halfLength, Field.halfLength - GOALAREA_MARGIN);
}

// The type of the sequence the actor plays, -1 when it plays none.
int32_t currentSequenceType(const ACTOR *actor) {
    const int32_t id = _ACTOR_getSeqID__X(actor);
    if (id < 0 || id >= SequenceTable.count || !SequenceTable.sequences) return -1;
    return ANIMSEQUENCE_getSequence(id)->type;
}

}  // namespace

void RULES_findBallRestartPosition(int32_t kind) { RULES_restartPosition(kind, -1, Ball.restartPos); }

void RULES_restartPosition(int32_t kind, int32_t freeKickMargin, int32_t *out) {
    int32_t p[3] = {Ball.outPos[0], 0, Ball.outPos[2]};
    switch (kind) {
    case GAMESTATE_KICKOFF: copy(p, Field.kickOffSpot); break;
    case GAMESTATE_THROWIN: p[0] += p[0] >= 1 ? THROWIN_STEP : -THROWIN_STEP; break;
    case GAMESTATE_CORNER: {
        const int32_t start[3] = {p[0], p[1], p[2]};
        FIELD_get_corner_position(start, p);
        break;
    }
    case GAMESTATE_GOALKICK: {
        const int32_t start[3] = {p[0], p[1], p[2]};
        FIELD_get_goalkick_position(start, p);
        break;
    }
    case GAMESTATE_PENALTY: copy(p, Game.stateEnd != 0 ? Field.penaltySpot0 : Field.penaltySpot1); break;
    case GAMESTATE_FREEKICK: freeKickPosition(freeKickMargin, p); break;
    case GAMESTATE_SHOOTOUT: copy(p, Game.stateEnd == 0 ? Field.penaltySpot0 : Field.penaltySpot1); break;
    default: break;
    }
    copy(out, p);
}

void RULES_dropTheBall(PLAYER *keeper) {
    if (!keeper || Ball.possessor != keeper || !(Ball.flags & BALLFLAG_IN_HANDS)) return;
    BALL_clearPossessorAccidental(keeper, 0);
    if (keeper->actor && currentSequenceType(keeper->actor) != 1) _ACTOR_interruptCannedAnim__X(keeper->actor);
    if (keeper->role == 0) GOALIE_switchFromHuman(keeper);
}

void RULES_clearHoldBall() {
    RULES_dropTheBall(TEAM_findgoalie(0));
    RULES_dropTheBall(TEAM_findgoalie(1));
}
