// The linesmen's reactions to match events.
#pragma once
#include <cstdint>

int32_t LINESMAN_ProcessEvent(int32_t id, void *payload);
void LINESMAN_registerEvents();
