// The event-module glue.
#include "cmn/src/audio/audaems.h"

#include <cstdio>

#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audsys.h"
#include "core/mem.h"
#include "ps2/src/fs/fs.h"
#include "sound/cmn/sndaems.h"
#include "sound/cmn/sndsys.h"

// A null block pointer means there is nothing to free, and moduleBank -1 means that no bank is
// registered.
AUDAEMSSTATE gAudAems = {{}, {}, {}, 0, nullptr, nullptr, nullptr, -1};

namespace {
// Cuts the name to 63 characters and a terminator; null becomes an empty name.
void copyName(char *out, const char *name) { std::snprintf(out, AUDAEMS_NAMEBYTES, "%s", name ? name : ""); }

// Takes the pointer by reference and clears it, so releasing the same field twice does nothing.
void freeBlock(void *&block) {
    if (block) MEM_free(block);
    block = nullptr;
}
}  // namespace

// The names are copied first because the two loading steps read them from gAudAems. A call while
// the graph is running replaces the stored names but starts nothing, and still answers 1.
int32_t AUDAEMS_init(const char *systemFile, const char *residentFile, const char *streamFile) {
    copyName(gAudAems.systemFile, systemFile);
    copyName(gAudAems.residentFile, residentFile);
    copyName(gAudAems.streamFile, streamFile);
    if (AUDSYS_isActive() && AUDDBG_switch(AUDDBG_CROWD) && !gAudAems.initialised)
        gAudAems.initialised = AUDAEMS_addSystem() && AUDAEMS_addModuleBank() ? 1 : 0;
    return gAudAems.initialised;
}

// Registers the system file, then hands over the stream buffer. Each failure undoes the steps
// before it, so an answer of 0 leaves neither block held.
int32_t AUDAEMS_addSystem() {
    gAudAems.system = VMFILE_load(gAudAems.systemFile, 0);
    if (!gAudAems.system) return 0;
    SNDSYS_entercritical();
    int32_t r = SNDAEMS_addsystem(gAudAems.system, static_cast<uint32_t>(MEM_size(gAudAems.system)));
    SNDSYS_leavecritical();
    if (r < 0) {
        freeBlock(gAudAems.system);
        return 0;
    }
    gAudAems.streams = MEM_alloc("viva streams", AUDAEMS_STREAMBYTES, 0);
    SNDSYS_entercritical();
    // A failed allocation becomes -1 and so takes the same way out as a refused buffer.
    r = gAudAems.streams ? SNDAEMS_streaminit(gAudAems.streams, AUDAEMS_STREAMBYTES, AUDAEMS_STREAMS) : -1;
    // The library has to let go of the system before the file's memory is freed below.
    if (r < 0) SNDAEMS_removesystem();
    SNDSYS_leavecritical();
    if (r < 0) {
        freeBlock(gAudAems.streams);
        freeBlock(gAudAems.system);
        return 0;
    }
    return 1;
}

int32_t AUDAEMS_addModuleBank() {
    gAudAems.modules = VMFILE_load(gAudAems.residentFile, 0);
    if (!gAudAems.modules) return 0;
    SNDSYS_entercritical();
    // gAudAems.modules must be set before this call, because the callback compares against it to
    // notice that the bank itself has moved.
    gAudAems.moduleBank = SNDAEMS_addmodulebank(gAudAems.modules, gAudAems.streamFile, 0, AUDAEMS_mallocCallback);
    SNDSYS_leavecritical();
    if (gAudAems.moduleBank < 0) {
        freeBlock(gAudAems.modules);
        return 0;
    }
    return 1;
}

// Answers the block's address after the size change. When nothing needs resizing, or MEM_resize
// gives null, the old address is returned. A moved resident bank is also noted in gAudAems, so
// that AUDAEMS_purge frees the right block.
void *AUDAEMS_mallocCallback(void *data, int32_t newSize, int32_t oldSize) {
    if (data && newSize != oldSize && newSize > 0) {
        void *moved = MEM_resize(data, newSize);
        if (moved) {
            if (data == gAudAems.modules) gAudAems.modules = moved;
            return moved;
        }
    }
    return data;
}

// System and bank are removed from the library before their memory is freed; the other order would
// leave it holding freed blocks.
void AUDAEMS_purge() {
    if (!gAudAems.initialised) return;
    SNDSYS_entercritical();
    SNDAEMS_removesystem();
    SNDAEMS_removemodulebank(gAudAems.moduleBank);
    SNDSYS_leavecritical();
    freeBlock(gAudAems.modules);
    freeBlock(gAudAems.streams);
    freeBlock(gAudAems.system);
    gAudAems.moduleBank = -1;
    gAudAems.initialised = 0;
}

// Like the event calls below, does nothing until the graph has started, and holds the critical
// section only around the library call.
void AUDAEMS_setGlobal(int32_t global, int32_t value) {
    if (!gAudAems.initialised) return;
    SNDSYS_entercritical();
    SNDAEMS_setglobal(global, value);
    SNDSYS_leavecritical();
}

int32_t AUDAEMS_beginEvent(const void *block) {
    if (!gAudAems.initialised) return -1;
    SNDSYS_entercritical();
    const int32_t handle = SNDAEMS_beginevent(block);
    SNDSYS_leavecritical();
    return handle;
}

void AUDAEMS_endEvent(int32_t id, const void *block) {
    if (!gAudAems.initialised) return;
    SNDSYS_entercritical();
    SNDAEMS_endevent(id, block);
    SNDSYS_leavecritical();
}

void AUDAEMS_updateEvent(int32_t id, const void *block) {
    if (!gAudAems.initialised) return;
    SNDSYS_entercritical();
    SNDAEMS_updateevent(id, block);
    SNDSYS_leavecritical();
}
