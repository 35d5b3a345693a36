// Human switching and controller hand-over.
#include "cmn/src/ai/ptask/player/playerswitch.h"

#include <cmath>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/tact/position/aitools.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

// Profile 0 serves passes from a team-mate in possession and profile 5 serves set pieces. Profile
// 0 accepts 96 to 2400 units within 228 of 1024 (about 80 degrees) either side of the stick; its
// shift of 4 makes 16 units of distance error cost as much as one angle unit.
const PASSPROFILE PassProfiles[PASSPROFILE_COUNT] = {
    {512, 512, 96, 2400, 228, 4},     {3200, 720, 720, 4800, 199, 4}, {3200, 2400, 1920, 5600, 114, 4},
    {512, 512, 480, 2400, 171, 3},    {2080, 2080, 720, 3840, 256, 4}, {400, 400, 32, 16000, 128, 3},
};
// As an exponent, 0 turns the power in switchKey into 1, so direction sways the ranking only
// through the breakaway bias.
const float FactorForDistanceVsPosition = 0.0f;

namespace {

// NOBODY lies far above any score that the profiles' limits let through, so the first accepted
// candidate replaces it.
enum { NOBODY = 0x200000, CONTROL_HOLD = 500, TASK_POSITIONING = 4 };

bool sameSide(const PLAYER *a, const PLAYER *b) { return a->team == b->team; }

// Ranking key of a candidate for the controller; lower is better.
int32_t switchKey(const PLAYER *player, const PLAYER *candidate, const int32_t *mark, const int32_t *threat,
                  int32_t breakaway) {
    // At a free kick the choice walks the slots in a circle, whatever the positions: from slot 4,
    // slot 5 has key 1 and slot 3 has key 10.
    if (Game.state == GAMESTATE_FREEKICK) return (candidate->slot - player->slot + 11) % 11;
    const int32_t *p = PLAYER_position(candidate);
    const int32_t d = AITOOLS_GetIntDistanceBetweenPoints(mark, p);
    const int32_t away[3] = {mark[0] - threat[0], 0, mark[2] - threat[2]};
    const int32_t beyond[3] = {p[0] - mark[0], 0, p[2] - mark[2]};
    // 0.6 for a candidate straight behind the marking spot as seen from the threat, up to 1.4 for
    // one on the threat's side of it.
    const float base = 1.0f - 0.4f * AITOOLS_2DUnitDotProductFromInt(away, beyond);
    int32_t bias = 0;
    // In a breakaway, being well placed is worth 320 units: a candidate 500 away behind the spot
    // gets key 180 and beats one 200 away to the side.
    if (breakaway) bias = base < 0.9f ? -320 : base > 1.3f ? 160 : 0;
    return static_cast<int32_t>(static_cast<float>(d) * std::pow(base, FactorForDistanceVsPosition)) + bias;
}

// The best candidate by key; on equal keys the earlier in roster order.
PLAYER *rank(PLAYER *player) {
    COORD3 m, t;
    int32_t breakaway;
    AIPOSITION_placeToMarkBallCarrier(&m, &t, &breakaway);
    const int32_t mark[3] = {static_cast<int32_t>(m.x), 0, static_cast<int32_t>(m.z)};
    const int32_t threat[3] = {static_cast<int32_t>(t.x), 0, static_cast<int32_t>(t.z)};
    const TEAM &team = Team[player->team & 1];
    PLAYER *best = nullptr;
    int32_t bestKey = 0;
    for (uint32_t i = 0; i < team.playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *c = team.roster[i];
        if (!c || c->role == 0 || c == player || c->pad) continue;
        // The exclusive or drops candidates whose wall flag differs, so a man in the wall switches
        // only to another in the wall, and one outside only to one outside.
        if (Game.state == GAMESTATE_FREEKICK && ((c->flags ^ player->flags) & PLAYERFLAG_INWALL)) continue;
        const int32_t key = switchKey(player, c, mark, threat, breakaway);
        if (!best || key < bestKey) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

// Lets the stick name the team-mate; null sends PLAYER_switchToBest on to the ranking. At a
// throw-in, corner or goal kick with a taker the search starts from the player himself, otherwise
// from the team-mate on the ball.
PLAYER *designate(PLAYER *player) {
    int32_t angle;
    TEAM *team = &Team[player->team & 1];
    const int32_t s = Game.state;
    if (Game.setPieceTaker && (s == GAMESTATE_THROWIN || s == GAMESTATE_CORNER || s == GAMESTATE_GOALKICK)) {
        if (AIPAD_getAngle(player->pad, &angle))
            return PLAYER_findReceiverForHuman(PLAYER_position(player), player, angle, team, 5, 0);
        return nullptr;
    }
    const PLAYER *holder = Ball.possessor;
    if (holder && sameSide(holder, player) && AIPAD_getAngle(player->pad, &angle))
        return PLAYER_findReceiverForHuman(PLAYER_position(holder), player, angle, team, 0, 0);
    return nullptr;
}

void runningStart(PLAYER *to, AIPAD *pad) {
    // The start is given only to a positioning player already in a type 1 sequence while the ball
    // is in play; in other cases the hand-over leaves his animation alone.
    ACTOR *actor = to->actor;
    if (!actor || !actor->sequence || actor->sequence->type != 1 || to->task != TASK_POSITIONING ||
        Game.state != GAMESTATE_INPLAY)
        return;
    int32_t angle;
    // Without a stick direction he jogs on the way he was already moving.
    if (!AIPAD_getAngleNoLock(pad, &angle)) angle = _ACTOR_getMoveAngle__X(actor);
    if (const ANIMSEQUENCE *jog = ANIMSEQUENCE_getSequenceFromName("M_JOG"))
        _ACTOR_playSeqStartFacing__X(actor, jog->id, angle, nullptr, nullptr, 0, 1, 0, nullptr, 0, 6);
    // PLAYER_get_control_destination counts on from here, so an idle stick stops him on its first
    // tick unless PAD_STOP_THRESHOLD is above 501.
    to->controlHold = CONTROL_HOLD;
    // The handler runs within this call, so the controller must already belong to him.
    if (to->handler) to->handler(to);
}

}  // namespace

PLAYER *PLAYER_findReceiverForHuman(const int32_t *from, PLAYER *player, int32_t angle, TEAM *team, int32_t profile,
                                    int32_t) {
    if (!from || !player || !team || profile < 0 || profile >= PASSPROFILE_COUNT) return nullptr;
    const PASSPROFILE &prof = PassProfiles[profile];
    const int32_t end = player->side ? player->side->end : 0;
    // Backward is a stick within 171 of 1024 (about 60 degrees) of the line to his own goal: angle
    // 0 for end 1, 512 for end 0.
    const bool backward = PLAYER_foldAngle(end == 1 ? angle : angle - 512) < 171;
    const int32_t preferred = backward ? prof.preferredBackward : prof.preferredForward;
    int32_t best = NOBODY;
    PLAYER *result = nullptr;
    for (uint32_t i = 0; i < team->playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *c = team->roster[i];
        // Comparing roles is also what keeps the player himself out of the search.
        if (!c || (c->flags & PLAYERFLAG_EXCLUDED) || c->role == player->role) continue;
        if (c->role == 0 && profile != 0) continue;
        const int32_t *p = PLAYER_position(c);
        const int32_t dx = p[0] - from[0], dz = p[2] - from[2];
        const int32_t d = roughhypot(dx, dz);
        if (d > prof.maximum || d < prof.minimum) continue;
        const int32_t a = std::abs(AIPAD_fold(intatan(dx, dz) - angle));
        if (a > prof.angleLimit) continue;
        // Lower is better. In profile 0, a team-mate 832 units away and 30 off the stick scores 30
        // + (320 >> 4) = 50; a goalkeeper there would score 75.
        int32_t score = a + (std::abs(preferred - d) >> prof.shift);
        if (c->role == 0) score += score / 2;
        if (score < best) {
            best = score;
            result = c;
        }
    }
    return result;
}

int32_t PLAYER_switchToBest(PLAYER *player, int32_t movePad) {
    if (!player || Ball.possessor == player) return 0;
    if (Game.state == GAMESTATE_GOALKICK && player->role == 0) return 0;
    PLAYER *choice = designate(player);
    if (!choice) choice = rank(player);
    if (!choice || choice == player) return 2;
    // With movePad 0 this is a mere question: the result is the same, but no controller or switch
    // target changes.
    if (movePad) {
        // The switch target follows the controller only if it was the player giving it up.
        if (Game.switchTarget == player) Game.switchTarget = choice;
        PLAYER_movepad(player, choice, 1);
    }
    return 1;
}

void PLAYER_movepad(PLAYER *from, PLAYER *to, int32_t) {
    // A receiver who already has a controller is refused, so no human loses his player by a
    // hand-over.
    if (!from || !to || from == to || !sameSide(from, to) || !from->pad || to->pad) return;
    AIPAD *pad = from->pad;
    // The pad's player and the player's pad point at each other, so all three links change
    // together.
    AIPAD_setPlayer(pad, to);
    to->pad = pad;
    from->pad = nullptr;
    // The offset goes along so that the new player keeps steering the same way while the stick
    // rests.
    to->stick[0] = from->stick[0];
    to->stick[1] = from->stick[1];
    AIPAD_clear(pad);
    // Must stay last, since it may run the new player's handler, which can then see the pad and
    // stick.
    runningStart(to, pad);
}

int32_t TEAM_moveFurthestPadToPlayer(PLAYER *player, PLAYER *exclude) {
    if (!player || player->pad) return 0;
    const TEAM &team = Team[player->team & 1];
    if (team.humanCount == 0 || team.playerCount == 0) return 0;
    const int32_t *at = PLAYER_position(player);
    PLAYER *choice = nullptr;
    // Starting at -1 lets a controlled team-mate at distance 0 be chosen too.
    int32_t furthest = -1;
    for (uint32_t i = 0; i < team.playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *c = team.roster[i];
        if (!c || !c->pad || c == exclude) continue;
        const int32_t *p = PLAYER_position(c);
        const int32_t d = roughhypot(p[0] - at[0], p[2] - at[2]);
        // On equal distances the earlier in roster order stays chosen.
        if (d > furthest) {
            furthest = d;
            choice = c;
        }
    }
    if (!choice) return 0;
    PLAYER_movepad(choice, player, 1);
    return 1;
}

void TEAM_multiplayerAutoSwap(PLAYER *player) {
    // With nobody excluded, each controlled team-mate can be the one who gives up his controller.
    if (player && !player->pad) TEAM_moveFurthestPadToPlayer(player, nullptr);
}
