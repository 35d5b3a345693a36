// The tackle a player is sent into: whom he tackles and the kind.
//
// Stands in until the tackle module provides the tacklee and tackle-kind
// fields: the call is recorded in the call log and nothing is stored.
#pragma once
#include <cstdint>

struct PLAYER;

void TACKLE_setTacklee(PLAYER *tackler, PLAYER *tacklee, int32_t kind);
