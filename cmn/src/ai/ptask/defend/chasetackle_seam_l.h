// Stands in until the chase tackle module provides it.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 when a tackle on the dribbler should be launched now.
int32_t CHASETACKLE_shouldSucceed(PLAYER *tackler, PLAYER *dribbler);
// 1 when the tackler should jostle the dribbler instead.
int32_t CHASETACKLE_shouldJostle(PLAYER *tackler, PLAYER *dribbler);
