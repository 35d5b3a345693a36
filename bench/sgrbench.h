// The console stand-ins and the render layer as the render-module
// benchmarks need them: the machine started once per run, the render layer
// with the built-in render methods loaded, the configuration table, and the
// world view of a match (25 people on their sides, lined up and shown) for
// WV_update to refresh from a fixed render-coordinate table.
#pragma once
#include <cstring>
#include <vector>

#include "bench/benchrunner.h"
#include "bench/benchvars.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrstate.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsregs.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/elfwriter.h"
#include "tools/lib/modelasset.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/vexomem.h"

inline void *SGRBENCH_copy(const ELFOBJECT &o, int32_t *size) {
    std::vector<uint8_t> bytes;
    if (!ELFWRITER_build(o, bytes)) return nullptr;
    void *at = MEM_allocalign("bench model", static_cast<int32_t>(bytes.size()), 16, 0, 0);
    std::memcpy(at, bytes.data(), bytes.size());
    *size = static_cast<int32_t>(bytes.size());
    return at;
}

// The allocation hooks of the C heap, which the loader pools' slot tables
// are made with (the render layer installs the console heap's).
struct SGRBENCHHOOKS {
    VEXOInternal::MallocHook malloc;
    VEXOInternal::FreeHook free;
};
inline SGRBENCHHOOKS &SGRBENCH_heapHooks() {
    static SGRBENCHHOOKS hooks{VEXOInternal::VEXOMalloc, VEXOInternal::VEXOFree};
    return hooks;
}

// Starts the machine (the graphics library's device, DMA and the graphics
// stand-in on the kernel and main memory of the benchmarks' one match
// runner, which no later benchmark starts again) once, unpaced.
inline void SGRBENCH_startMachine() {
    static bool started = false;
    if (!started) {
        started = true;
        BENCH_runner();
        // A device made and deleted gives every loader pool its slot table on
        // the C heap.  The pools live until the process ends and free their
        // tables through the hooks of that time: every render layer started
        // is stopped with SGRBENCH_purge, which puts these hooks back.
        SGRBENCH_heapHooks();
        VEXO::Device *device = new VEXO::Device;
        device->Init();
        delete device;
        DMAC_install();
        GS_install();
    }
    GS_setPaced(0);
}

// The machine once; the render layer and its render methods every call (the
// caller frees the returned image after SGR_purge).
inline void *SGRBENCH_start() {
    SGRBENCH_startMachine();
    SGR_init();
    BENCHVARS_open();
    int32_t size = 0;
    void *methods = SGRBENCH_copy(MODELASSET_renderMethods(), &size);
    _dynamicLoad(methods, size, nullptr, 0, 0);
    gpRenderMethodLoader = &gaLoaderPool[0];
    return methods;
}

// Stops the render layer SGR_init or SGRBENCH_start started, withdraws the
// variables it and the animation system published (through the render
// layer's hooks, one entry per start-up), gives the graphics library the
// C heap's hooks again and closes the configuration table.
inline void SGRBENCH_purge() {
    SGR_purge();
    for (const char *name : {"SpecularColour", "SpecularmapColour", "SpecularConstants", "DetailConstants",
                             "EnvmapColour", "gShadowColour", "VEXOAnimationBuffer"}) {
        bool found = true;
        while (VEXO::DynamicLoader::GetRegisteredVar(name, found), found) VEXO::DynamicLoader::UnRegisterVar(name);
    }
    VEXO::Device::SetNewOverride(SGRBENCH_heapHooks().malloc);
    VEXO::Device::SetDeleteOverride(SGRBENCH_heapHooks().free);
    BENCHVARS_close();
}

// Both sides of eleven and the officials standing in rows across the
// pitch; the ball at the centre spot.
inline void SGRBENCH_renderCoords(REPLAY_RENDERCOORDS *out) {
    *out = REPLAY_RENDERCOORDS{};
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < 11; ++i) {
            out->players[side][i][0] = (i - 5) * (120 << 16);
            out->players[side][i][2] = (side ? 1 : -1) * (300 + 40 * (i % 3)) << 16;
        }
    out->referee[2] = 60 << 16;
    out->linesmen[0][0] = -(1400 << 16), out->linesmen[1][0] = 1400 << 16;
    out->ballOrientation[3] = 1.0f;
}

inline void SGRBENCH_matchWorld() {
    static PLAYER players[22];
    gWVWorld = WVWORLD{};
    Field.length = 5520;
    for (int32_t side = 0; side < 2; ++side) {
        Team[side].playerCount = 11;
        for (int32_t i = 0; i < 11; ++i) {
            PLAYER &p = players[side * 11 + i];
            p = PLAYER{};
            p.dbId = static_cast<uint16_t>(side * 100 + i + 1);
            p.role = i == 0 ? 0 : 5;
            Team[side].roster[i] = &p;
        }
    }
    for (int32_t r = 0; r < WV_PLAYERS; ++r) {
        WVPLAYER &person = gWVWorld.player[r];
        person.nTeam = r < 11 ? 0 : r < 22 ? 1 : 2;
        person.nIndex = r < 22 ? r % 11 : r - 22;
        person.nRosterID = r < 22 ? players[r].dbId : 0;
        person.bGoalkeeper = person.nIndex == 0 && r < 22;
        person.bOnField = 1;
        person.nHeight = 178;
    }
    gWVWorld.nNumPlayers = WV_PLAYERS;
    gWVWorld.bShowPeople = 1;
    gWVWorld.bLinesmenEnabled = 1;
    WV_setRenderCoordsSource(SGRBENCH_renderCoords);
}
