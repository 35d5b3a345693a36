// The two-player tackle search the goalkeeper's charge asks before it
// tackles a carrier.
//
// PLACEHOLDER: stands in until the tackle module provides it.  Records its
// call and finds nothing.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 when a tackle sequence of the type and flags fits; the outputs (any may
// be null) take the sequence id (-1 none), mirror flag, position correction
// and start facing.  Always 0 here, outputs untouched.
int32_t TACKLE_findBest(PLAYER *tackler, PLAYER *tacklee, int32_t type, int32_t flags, int32_t *seqOut,
                        int32_t *mirrorOut, int32_t *dxOut, int32_t *dzOut, int32_t *facingOut);
