// Injuries from sliding tackles: whether a slide's contact winds or injures
// the tacklee, and what that does to him.  Task 6 keeps him down.
#pragma once
#include <cstdint>

struct PLAYER;

enum { INJURY_NONE = 0, INJURY_WINDED = 1, INJURY_INJURED = 2 };
enum { INJURY_TASKTICKS = 241, INJURY_SIDEMAX = 3 };

// The result a slide carries: 0 for keepers on either side or a tacklee in
// his own defensive third (no draw), else one draw against
// "INJURY_PERCENTAGE" and a second against "INJURY_CHANCE_OF_WINDING"
// (1 winded, else 2 injured).
int32_t INJURY_evaluate(const PLAYER *tackler, const PLAYER *tacklee);
// Winds (energy - 25, at least 5) or injures the player (the side's count,
// the injured flag, the injury kind drawn into his statistics, event 26)
// and starts task 6.  Nothing with injuries off, on a player already
// injured or when his side has had three injured.
void INJURY_applyInjury(int32_t result, PLAYER *player);
