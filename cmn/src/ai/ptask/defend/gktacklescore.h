// The two-player tackle searches: which tackle sequence (the tackler's
// part, whose "PLAYERINFO" names the tacklee's part) fits the two players
// now, and which miss (the tacklee's part, whose "PLAYERINFO" names the
// tackler's) fits when none does.  A fitting tackle brings its ball contact
// onto the ball and its partner's place onto the tacklee within the blip
// tolerances; a goalkeeper's must also stay inside the penalty area.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;
struct ANIMSEQUENCE_TAG;

// The "PLAYERINFO" tag of the partner a sequence's own "PLAYERINFO" names:
// its distance, angle and facing offset place the partner.  Null when the
// sequence names none, names an id outside the table, or the partner has
// no such tag.
const ANIMSEQUENCE_TAG *TACKLE_partnerInfo(const ANIMSEQUENCE *seq);
// The length of that partner sequence; 0 when there is none.
int32_t TACKLE_partnerLength(const ANIMSEQUENCE *seq);

// 1 when a tackle sequence of the type with any of the flags fits.  Each is
// scored mirrored, then unmirrored; the first strictly better score wins.
// The outputs (any may be null) take the winner's id (-1 none), mirror flag,
// position correction and start facing.  Without seqOut the search stops at
// the first fitting sequence.
int32_t TACKLE_findBest(PLAYER *tackler, PLAYER *tacklee, int32_t type, int32_t flags, int32_t *seqOut,
                        int32_t *mirrorOut, int32_t *dxOut, int32_t *dzOut, int32_t *facingOut);
// The score of one tackle sequence, 0 when it is unusable; the outputs take
// the correction that brings its contact onto the ball and the facing it
// starts at.
float TACKLE_scoreAnim(PLAYER *tackler, PLAYER *tacklee, const ANIMSEQUENCE *seq, int32_t mirrored, int32_t *dxOut,
                       int32_t *dzOut, int32_t *facingOut);
// As TACKLE_findBest over the miss sequences, scored by
// TACKLE_scoreMissAnim; pointOut takes where the tackler belongs.  Clears
// the tackler's task parameter 1 (the shot flag of the charge) first.
int32_t TACKLE_findBestMiss(PLAYER *tackler, PLAYER *tacklee, int32_t type, int32_t flags, int32_t *seqOut,
                            int32_t *mirrorOut, int32_t *pointOut);
// The score of one miss sequence: 1 / the tackler's distance from his place
// beside the tacklee, when covering it by the sequence's hit tick needs less
// than "TACKLER_MISS_BLIP_TOLERANCE" a tick; 0 otherwise, and 0 for a
// sequence whose hit tick is 0 or less.
float TACKLE_scoreMissAnim(PLAYER *tackler, PLAYER *tacklee, const ANIMSEQUENCE *seq, int32_t mirrored,
                           int32_t *pointOut);
