// The front end's menu sounds from "fesfx.bnk"; the front-end sound object
// holds the three hooks (init, purge, play).
#pragma once
#include <cstdint>

#include "cmn/src/audio/audsfx.h"

struct AUDFESTATE {
    int32_t initialised;
    void *header;   // the bank's header copy
    int32_t bank;   // bank handle, -1 when none
    uint32_t guardUntil;
    int32_t lastId; // -1 after loading
};
extern AUDFESTATE gAudFe;

int32_t AUDFE_init(int32_t unused);
int32_t AUDFE_playSfx(int32_t id);
int32_t AUDFE_purge(int32_t unused);
