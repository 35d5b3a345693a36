// Inside the event-module system: image reading and the component states
// of each type (their sizes are the component table's state sizes).
#pragma once
#include <cstdint>
#include <cstring>

#include "sound/cmn/sndaems.h"

inline uint32_t aemsrd32(const uint8_t *p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline int32_t aemsrdi32(const uint8_t *p) { return static_cast<int32_t>(aemsrd32(p)); }
inline uint16_t aemsrd16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline int16_t aemsrdi16(const uint8_t *p) { return static_cast<int16_t>(aemsrd16(p)); }
inline void aemswr32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }

// Sizes of the system image's records.
enum {
    AEMS_SYSHEADER = 32,
    AEMS_PARAMROUTE = 24,
    AEMS_TRIGROUTE = 16,
    AEMS_EVENT = 32,
    AEMS_GLOBAL = 8,
    AEMS_ROUTELIST = 8,
    AEMS_MODULE = 20,
    AEMS_MODULE8 = 28,
    AEMS_STREAMENTRY = 12,
    AEMS_TABLEENTRY = 12,
    AEMS_MAXINSTANCEBYTES = 0x100000,  // an instance larger than this is refused with its bank
};

struct AEMSLATCHSTATE {  // input parameter, trigger
    AEMSCOMPDYNAMIC c;
    int32_t latch;
};
struct AEMSRANGESTATE {
    AEMSCOMPDYNAMIC c;
    int32_t countdown, latch;
};
struct AEMSENVSTATE {
    AEMSCOMPDYNAMIC c;
    int32_t elapsed;
    int16_t index, prevctl;
    int32_t start;
};
struct AEMSPREVSTATE {  // counter
    AEMSCOMPDYNAMIC c;
    int32_t prev;
};
struct AEMSRANDSTATE {
    AEMSCOMPDYNAMIC c;
    uint16_t *uses;
    int16_t round, pad;
    int32_t prev;
};
struct AEMSDELAYTRIGSTATE {
    AEMSCOMPDYNAMIC c;
    int32_t elapsed, prev;
};
struct AEMSDELAYLINESTATE {
    AEMSCOMPDYNAMIC c;
    int16_t *ring;
    int32_t write, read;
};
struct AEMSOSCSTATE {
    AEMSCOMPDYNAMIC c;
    uint16_t step, pad;
    int32_t phase;
};
struct AEMSSTATEGENSTATE {
    AEMSCOMPDYNAMIC c;
    int16_t *prev;
};
struct AEMSIDSTATE {  // destroy
    AEMSCOMPDYNAMIC c;
    int32_t id;
};
struct AEMSSENDSTATE {
    AEMSCOMPDYNAMIC c;
    int32_t id;
    int32_t *prev;
};
struct AEMSRAMPSTATE {
    AEMSCOMPDYNAMIC c;
    int32_t time, start, target;
    int64_t *step, *acc;  // inside store, 8-byte aligned
    uint8_t store[20];
};
static_assert(sizeof(AEMSLATCHSTATE) == 24 && sizeof(AEMSRANGESTATE) == 28 && sizeof(AEMSENVSTATE) == 32);
static_assert(sizeof(AEMSPREVSTATE) == 24 && sizeof(AEMSRANDSTATE) == 32 && sizeof(AEMSDELAYTRIGSTATE) == 28);
static_assert(sizeof(AEMSDELAYLINESTATE) == 32 && sizeof(AEMSOSCSTATE) == 28 && sizeof(AEMSSTATEGENSTATE) == 24);
static_assert(sizeof(AEMSIDSTATE) == 24 && sizeof(AEMSSENDSTATE) == 28 && sizeof(AEMSRAMPSTATE) == 60);

// Input cells an instance holds for a component: what the record names, at
// least what its type reads.
int32_t AEMSI_cellsof(int32_t type, int32_t inputs);
// Extra storage after the cells (0 for most types), from the record.
uint64_t AEMSI_extraof(const uint8_t *rec, int32_t type, int32_t cells);
// Outputs a component of the record may connect.
int32_t AEMSI_outputsof(const uint8_t *rec, int32_t type);
// The n of a record clamped to 0..cells (components summing their inputs).
int32_t AEMSI_nof(const AEMSCOMP *c);
// Writes a value into a component's first output (never into a constant).
void AEMSI_setoutput(AEMSCOMPDYNAMIC *state, int32_t value);
// Destroys the instance in a module's slot (if any).
void SNDAEMSI_destroyslot(AEMSMODULE *module, int32_t slot);
// Nesting of evaluations allowed: a send component begins its event only
// below this depth, so graphs that send events to each other end.
enum { AEMS_MAXDEPTH = 4 };
