// In-match line-ups and substitutions.
#pragma once
#include <cstdint>

void LINEUP_purgeMatch();
// PLACEHOLDER (until the in-match line-ups are built): each starter's role
// is the position code of his front-end slot, his ratings a middling row,
// the first of code 0 becomes
// the side's goalkeeper, and the statistics record of his slot is his;
// recorded in the call log.
void LINEUP_initmatch(int32_t side);

// PLACEHOLDER (until the in-match line-ups are built): no substitution is
// pending unless a test scripts "LINEUP_getnextsub" (its side in the value's
// high half, its slot in the low half); the others are recorded in the call
// log.
int32_t LINEUP_getnextsub(int32_t *side, int32_t *slot);
void LINEUP_donextsub(int32_t side);
void LINEUP_ejectplayer(int32_t side, int32_t index);
