// Test support: the actors' animation system started on a motion image and
// a sequence table built in memory (by default the demo's), as the match
// system starts it from its data files.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "core/mem.h"
#include "tools/lib/animlistwriter.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/demomotion.h"
#include "tools/lib/motionwriter.h"

struct ACTORWORLD {
    void *image = nullptr;

    // Starts on the motion image and table bytes; false when the table
    // does not load.
    bool start(const std::vector<uint8_t> &motion, const std::vector<uint8_t> &table) {
        ANIMATE_purge();
        Animate = ANIMATE_DEF{};
        gAnimInitialized = 0;
        image = MEM_alloc("actorworld", static_cast<int32_t>(motion.size()), 0);
        std::memcpy(image, motion.data(), motion.size());
        ANIMATE_nseqInit(image, 0);
        SequenceTable = ANIMSEQUENCE_TABLE{};
        if (ANIMSEQUENCE_loadImage(table.data(), static_cast<int32_t>(table.size())) != 1) return false;
        Animate.standSequence = ANIMSEQUENCE_getSequenceFromName("M_STAND");
        ACTOR_callbacks = ACTORCALLBACKS{};
        for (ACTOR &a : MEM_Actors) a = ACTOR{};
        return true;
    }
    bool start(const std::vector<MOTIONANIM> &anims, const ANIMLIST &list) {
        std::vector<uint8_t> motion, table;
        return MOTIONWRITER_build(anims, {}, motion) == 1 && ANIMLISTWRITER_build(list, table) == 1 &&
               start(motion, table);
    }
    bool startDemo() {
        static std::vector<uint8_t> motion, table;
        static const bool built = MOTIONWRITER_build(DEMOMOTION_anims(), {}, motion) == 1 &&
                                  ANIMLISTWRITER_build(DEMOANIMLIST_list(), table) == 1;
        return built && start(motion, table);
    }
    void stop() {
        ANIMATE_purge();
        ANIMSEQUENCE_free();
        if (image) MEM_free(image);
        image = nullptr;
    }
};
