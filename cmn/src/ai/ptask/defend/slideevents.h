// What a sliding tackle reports: the contact to the listeners (event 139),
// with the rules' foul event 74 when the contact is a foul, and the failed
// tackle (event 141).
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/defend/tackle.h"

struct PLAYER;

// The tackle events of a slide.
enum { EV_TACKLE_CONTACT = 139, EV_TACKLE_OUTCOME = 141 };
// Contact kinds: 1 a clean contact, 2 one that may be a foul.
enum { TACKLECONTACT_CLEAN = 1, TACKLECONTACT_ROUGH = 2 };

// Event 139 with the tacklee's injury state (result 3 when injured, else
// the kind).  A foul when (the slide came from behind or the ball is not
// held won) with kind 2, or the tacklee is a goalkeeper: the contact record
// marks it, RULES_setEventInfo fills the record and event 74 follows.
void TACKLE_sendRulesEvent(PLAYER *tackler, int32_t kind);
// The outcome of a slide that did not win the ball: 1, or with a tacklee
// and the slider less than 200 from the ball, 2 when their angles to the
// ball differ by less than 128 and 3 by more than 384.
int32_t TACKLE_missedOutcome(const PLAYER *slider, const PLAYER *tacklee);
// Outcome 1 (missed) and event 141.
void _AITACKLE_sendTackleFailedEvents(PLAYER *tackler, PLAYER *tacklee, TACKLEEVENT *record);
