// The render layer's memory report; see SGRD_printMetrics in sgrd.h.
#include <cstdio>
#include <cstring>

#include "core/shape.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgr_var.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrstate.h"
#include "vexo/include/cmn/vexo/device.h"

namespace {
// Adds up the memory held by textures, loaders, fixed pools and device buffers and prints it
// through SGRD_console. Sizes are gathered in bytes and scaled only when printed, and the
// subtotals of the earlier sections are carried down to the final totals. Nothing is changed in
// the pools it reads; the only lasting effect is on the console, where a long report pushes out
// older lines.
constexpr double MB = 9.536743e-7;
constexpr double KB = 1.0 / 1024.0;
// A short pause after each detail line, so the console can be read as it
// scrolls.
void pause() {
    // The formatting is done only for the time it takes; its result is dropped.
    char scratch[16];
    for (int32_t i = 0; i < 5000; ++i) std::snprintf(scratch, sizeof scratch, "hi");
}

// The name of the first model of any object drawing with the loader.
const char *userOf(const SGR_Loader *loader) {
    // Searches the objects in pool order and stops at the first match, so a loader shared by
    // several models is reported under one name. The result is empty when nothing uses it or the
    // model has no name.
    for (int32_t i = 0; i < gnNumObjects; ++i) {
        const SGR_Obj &o = gaObjectPool[i];
        for (int32_t m = 0; m < o.modelCount && m < SGR_OBJ_MODELS; ++m)
            if (o.models[m] && o.models[m]->loader == loader)
                return o.models[m]->fullName ? o.models[m]->fullName : "";
    }
    return "";
}

struct Pool {
    const char *name;
    int32_t count, capacity;
    uint32_t bytes;
};
}  // namespace

void SGRD_printMetrics(int32_t verbose) {
    // Pages used in place from loaded files, and pages in the pool.
    int32_t staticPages = 0, poolPages = 0;
    uint32_t staticBytes = 0;
    // A record that owns its image counts as a pool page, and its bytes come from the pool's own
    // used figure. The others are measured one by one, with 0 for a missing image.
    for (const SGR_Texture &t : sgrtex_records()) {
        if (!t.inUse) continue;
        if (t.ownsImage) {
            ++poolPages;
        } else {
            ++staticPages;
            staticBytes += t.image ? static_cast<uint32_t>(SHAPE_clonesize(t.image)) : 0u;
        }
    }
    const uint32_t poolBytesUsed = gpcTexturePool ? gpcTexturePool->used : 0u;
    // Without detail lines the report is 24 lines long and the console keeps 16. The texture
    // section (5) and the loader section (3) have therefore been pushed out by the end, and what
    // stays begins at the SGR heading.
    SGRD_console("-- Textures --------\n");
    SGRD_console("Static: %d, %.3f MB\n", staticPages, staticBytes * MB);
    SGRD_console("Texture Pool: %d, %.3f MB/%.3f MB\n", poolPages, poolBytesUsed * MB, 4.7);
    SGRD_console("Total: %d, %.3f MB\n", staticPages + poolPages, (poolBytesUsed + staticBytes) * MB);
    SGRD_console("\n");

    SGRD_console("-- Loaders --------\n");
    uint32_t loaderBytes = 0;
    for (int32_t i = 0; i < gnNumLoaders && i < SGR_MAX_LOADERS; ++i) {
        const SGR_Loader &l = gaLoaderPool[i];
        // A size of zero or less counts as 0, since a negative one would become huge as an
        // unsigned value.
        const uint32_t size = l.size > 0 ? static_cast<uint32_t>(l.size) : 0;
        loaderBytes += size;
        if (verbose > 0) {
            SGRD_console("  (0x%08x) : %2d refs, %.3f MB, used by '%s'\n",
                         static_cast<unsigned>(reinterpret_cast<uintptr_t>(&l)), static_cast<int>(l.refCount),
                         size * MB, userOf(&l));
            pause();
        }
    }
    SGRD_console("Total: %d, %.3f MB\n", static_cast<int>(gnNumLoaders), loaderBytes * MB);
    SGRD_console("\n");

    // The bytes are those of the whole fixed array, whatever the count in use. The two texture
    // rows multiply capacity by record size, where the others take sizeof of the array itself. A
    // new pool needs only a row here to be printed and included in the totals.
    const Pool pools[] = {
        {"Object Pool", gnNumObjects, SGR_MAX_OBJECTS, sizeof gaObjectPool},
        {"Loader Pool", gnNumLoaders, SGR_MAX_LOADERS, sizeof gaLoaderPool},
        {"Model Pool", gnNumModels, SGR_MAX_MODELS, sizeof gaModelPool},
        {"Texture Pool", gnNumTextures, SGR_MAX_TEXTURES, SGR_MAX_TEXTURES * sizeof(SGR_Texture)},
        {"Texture Object Pool", gnNumTexObjs, SGR_MAX_TEXOBJS, SGR_MAX_TEXOBJS * sizeof(SGR_TexObj)},
        {"Anim Texture Pool", gnNumAnimTextures, SGR_MAX_ANIMTEXTURES, sizeof gaAnimTexturePool},
        {"VEXO Var Pool", gnNumVEXOVars, SGR_MAX_VEXOVARS, sizeof gaVEXOVarPool},
    };
    SGRD_console("-- SGR --------\n");
    uint32_t poolBytes = 0;
    for (const Pool &p : pools) {
        SGRD_console("%s: %d/%d, %.1f KB\n", p.name, static_cast<int>(p.count), static_cast<int>(p.capacity),
                     p.bytes * KB);
        poolBytes += p.bytes;
    }
    // These stay 0 without a device, so the report can still be printed then. The lengths are
    // scaled to bytes: a DMA buffer length of 1024 counts as 8192.
    uint32_t dma = 0, perf = 0, texture = 0;
    if (gpDevice) {
        dma = static_cast<uint32_t>(gpDevice->Extension().GetDMABufferLength()) * 8u;
        perf = static_cast<uint32_t>(gpDevice->Extension().GetDMAPerfLength()) * 16u;
        texture = static_cast<uint32_t>(gpDevice->Extension().GetTextureBufferLength()) * 8u;
    }
    const uint32_t sgrBytes = dma + perf + texture + poolBytes;
    SGRD_console("DMA Buffer Size: %.3f MB\n", dma * MB);
    SGRD_console("DMA Perf Size: %.3f MB\n", perf * MB);
    SGRD_console("Texture Buffer Size: %.3f MB\n", texture * MB);
    SGRD_console("Total: %.3f MB\n", sgrBytes * MB);
    SGRD_console("\n");

    // The two totals differ only in the texture image pool: used takes the bytes handed out,
    // allocated takes the whole pool. The sums are made in double, so they cannot wrap at 32 bits.
    const double used = (static_cast<double>(sgrBytes) + loaderBytes + staticBytes + poolBytesUsed) * MB;
    const double allocated = (static_cast<double>(sgrBytes) + loaderBytes + staticBytes + SGR_TEXIMAGEPOOL_BYTES) * MB;
    SGRD_console("-- Totals --------\n");
    SGRD_console("Total memory used/allocated: %.3f MB/%.3f MB\n\n", used, allocated);
}
