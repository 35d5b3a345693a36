// The sliding tackle's contact geometry: the one shared contact record, the
// angle difference, the one-player skeleton cache and joint positions, and
// the ball and foot contact tests of a slide.
#pragma once
#include <cstdint>

struct PLAYER;

// The contact record, rewritten at the start of every slide and shared by
// the running slides (the last one to start owns it).  The fall choice of
// the body collisions reads the injury result.
struct TACKLECONTACT {
    int32_t tacklerPos[3];  // 0-2: where the slider started; 0 without a tacklee
    int32_t ballPos[3];     // 3-5: the ball then; 0 without a tacklee
    int32_t tackleeFacing;  // 6
    int32_t ballAngle;      // 7: slider to ball, -512..511; 512 without a tacklee
    int32_t injury;         // 8: 0 none, 1 winded, 2 injured
    int32_t cleanBall;      // 9: 1 when the ball was played cleanly
    int32_t foul;           // 10: 1 when a foul was reported
    int32_t feetMet;        // 11: 1 once the slider's feet met the tacklee's
    int32_t ballHeld;       // 12: 1 while the slide holds the ball won
};
static_assert(sizeof(TACKLECONTACT) == 13 * 4);
extern TACKLECONTACT tackle_info;
// The contact record as the 13 words the rules read.
const int32_t *TACKLE_contactWords();

// Refills the contact record at the start of a slide: words 9 to 12 are
// cleared; with a tacklee the slider's position (y 0), the ball's x and z
// (its y word is kept), the tacklee's facing and the folded angle from the
// slider to the ball; without one all of words 0 to 8 are 0 but the angle,
// 512.  The injury result stays for the caller to fill with a tacklee.
void TACKLE_fillContact(const PLAYER *slider, const PLAYER *tacklee);
// 1 when the tacklee faces within 85 of the slider's line to the ball.
int32_t TACKLE_isFromBehind(const PLAYER *slider, const PLAYER *tacklee);

// Skeleton joints the tackles read: the root, the feet and the joints next
// to them.
enum { TACKLEJOINT_ROOT = 0, TACKLEJOINT_SHIN_L = 16, TACKLEJOINT_FOOT_L = 17, TACKLEJOINT_SHIN_R = 20,
       TACKLEJOINT_FOOT_R = 21 };

// The absolute difference of two angles (0..1023 units), 0..512.
int32_t TACKLE_getAngleDifference(int32_t a, int32_t b);

// Refreshes the skeleton cache unless it already holds this player's
// skeleton of this tick.
void TACKLE_cacheSkeleton(PLAYER *player);
// The integer world position of a skeleton joint (0..25); a joint outside
// the skeleton gives the actor's position.
void TACKLE_getJointCoord(PLAYER *player, int32_t joint, int32_t *out);

// The joints a contact test reads of one player.
struct TACKLEFEET {
    int32_t root[3];
    int32_t footL[3];  // joint 17
    int32_t footR[3];  // joint 21
    int32_t pos[3];    // the actor's position
};
void TACKLE_getFeet(PLAYER *player, TACKLEFEET *out);

// 1 when a foot is less than 16 above or below the ball and within
// ballSize of it horizontally, or the ball is lower than the root and
// within 32 of the actor's position.
int32_t TACKLE_ballTouchesFeet(const TACKLEFEET &slider, const int32_t *ball, int32_t ballSize);
// The foot pairs in order (slider's left with tacklee's left and right,
// slider's right with tacklee's right and left, then the slider's body with
// the tacklee's left and right foot within twice the foot size): 1 at the
// first that meets, with the tacklee's foot written to hit (may be null).
int32_t TACKLE_feetMeet(const TACKLEFEET &tackler, const TACKLEFEET &tacklee, int32_t footSize, int32_t footHeight,
                        int32_t *hit);

// The same tests on the players' skeletons, with "AGGRESSIVE_TACKLE_BALL_SIZE",
// "AGGRESSIVE_TACKLE_FOOT_HEIGHT" and the difficulty's foot size.
int32_t AGGRESSIVETACKLE_checkBallLocationForContact(PLAYER *player);
int32_t TACKLE_feetCollided(PLAYER *tackler, PLAYER *tacklee, int32_t *hitOut);
