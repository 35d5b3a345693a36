// Streamed motion bank: a script's own motion image "data\cmn\be\%s.viv",
// loaded in the background into a fixed buffer and registered by the main
// thread's poll once the load has finished.
#pragma once
#include <cstdint>

struct MOSTATE;

enum { MOSTREAM_BUFFERBYTES = 350000 };

int32_t mostream_load(int32_t id, void *payload);
int32_t mostream_purge(int32_t id, void *payload);
// File-system completion: only records that the load has finished.
void mostream_asyncDone(uint32_t request);
// The script player's poll: 1 loaded and registered, 0 still loading, -1
// refused, failed or cancelled (both of the last hand back the default).
int32_t mostream_motionDoneLoading();
void MOSTREAM_registerEvents();
// Match entry: the bank's buffer and mutex.
void MOSTREAM_init();
void MOSTREAM_cancelLoad();
int32_t MOSTREAM_isAnimInBank(const MOSTATE *state);
void MOSTREAM_purge();
// Where the bank lies (null outside a match) and whether it is registered.
const void *MOSTREAM_buffer();
int32_t MOSTREAM_isRegistered();
