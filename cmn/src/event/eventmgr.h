// The match's numbered event bus: 219 events, up to five handlers each,
// called synchronously in subscription order.
#pragma once
#include <cstdint>

enum {
    EVENTMGR_NUMEVENTS = 219,
    EVENTMGR_MAXHANDLERS = 5,
    EVENTMGR_MAXPAYLOAD = 100,
    EVENTMGR_BUFFERBYTES = 400,
    EVENTMGR_AUDIOEVENT = 218,
};

typedef int32_t (*EVENTHANDLER)(int32_t id, void *payload);

struct EVENTENTRY {
    int16_t id;    // the id once registered, -1 after a purge
    int16_t size;  // largest payload any subscriber declared, at most 100
    EVENTHANDLER handlers[EVENTMGR_MAXHANDLERS];  // an empty slot ends the list
};
static_assert(sizeof(EVENTENTRY) == 24);

// The three words of an audio request (event 218).
struct EVENTAUDIO {
    int32_t a;
    int32_t b;
    int32_t c;
};
static_assert(sizeof(EVENTAUDIO) == 12);

extern EVENTENTRY EVENTMGR_table[EVENTMGR_NUMEVENTS];

// 1 when subscribed (or already was), 0 when the id's slots are full or the
// id is outside 0 to 218.
int32_t EVENTMGR_registerEvent(int32_t id, int32_t payloadBytes, EVENTHANDLER handler);
// Copies the id's declared payload size from payload (when not null) into
// the shared buffer, then calls the handlers with the caller's pointer (or
// the shared buffer when payload is null and the size is above 0).  The
// sender's record must hold at least EVENTMGR_payloadSize(id) bytes; ids
// outside 0 to 218 do nothing.
void EVENTMGR_sendEvent(int32_t id, void *payload);
void EVENTMGR_sendAudio(int32_t a, int32_t b, int32_t c);
// The declared payload size of an id (0 outside 0 to 218), for senders that
// check their record against it.
int32_t EVENTMGR_payloadSize(int32_t id);
void EVENTMGR_init();
void EVENTMGR_purge();

// Debug-build check that a sender's record covers the id's declared size.
#ifndef NDEBUG
#include <cassert>
#define EVENTMGR_SEND(id, record)                                                    \
    do {                                                                             \
        assert(static_cast<int32_t>(sizeof(*(record))) >= EVENTMGR_payloadSize(id)); \
        EVENTMGR_sendEvent((id), (record));                                          \
    } while (0)
#else
#define EVENTMGR_SEND(id, record) EVENTMGR_sendEvent((id), (record))
#endif
