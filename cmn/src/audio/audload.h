// The loading-screen music: a looping bank "feloop%02d.bnk" chosen on every
// front-end entry, faded in under the match's loading screen and out when
// loading ends.
#pragma once
#include <cstdint>

struct AUDLOADSTATE {
    int32_t initialised;
    int32_t ready;
    int32_t playing;
    void *image;    // the bank file while its header is not copied
    void *header;   // the header copy
    int32_t bank;   // -1 when none
    int32_t voice;
};
static_assert(sizeof(AUDLOADSTATE) == 28);
extern AUDLOADSTATE gAudLoad;

void AUDLOAD_init();
void AUDLOAD_purge();
void AUDLOAD_next();
void AUDLOAD_play();
void AUDLOAD_stop();
// The loop bank index for a tick and a file count (0 when there are none).
int32_t AUDLOAD_indexFor(uint32_t tick, int32_t files);
