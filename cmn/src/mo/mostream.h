// Streamed motion bank: loaded and released through match events.
#pragma once
#include <cstdint>

int32_t mostream_load(int32_t id, void *payload);
int32_t mostream_purge(int32_t id, void *payload);
void MOSTREAM_registerEvents();
// Match entry: the streamed bank's buffer.
void MOSTREAM_init();
