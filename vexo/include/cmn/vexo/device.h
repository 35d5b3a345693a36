// The graphics device's part in loading assets: the allocation hooks, the
// types it registers with the loader and the viewport matrices it publishes.
//
// PLACEHOLDER: stands in for the graphics runtime until it is built.  The
// registered constructors draw nothing: each records its call in the call
// log ("VEXO ctor <type> <object> <loader>", "VEXO dtor <type> <object>",
// "VEXO alloc <type> '<properties>' count 1 destroy 1", "VEXO free <type>
// <object> <count>") and the allocating ones return a small placeholder
// block from the allocation hook.  The published matrices point at
// placeholder storage.
#pragma once
#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXO {
class Device {
public:
    static void SetNewOverride(VEXOInternal::MallocHook hook);
    static void SetDeleteOverride(VEXOInternal::FreeHook hook);
    // Registers "VEXO::TAR" and "Model" built in place and "VEXO::GeoPrimState"
    // and "VEXO::TAR" allocated on demand.
    static void Init();
    // Removes the types Init registered.
    static void Shutdown();
};

// Publishes the six viewport matrix pointers "VEXO::ViewPort::gp...Matrix".
void SymbolInit();
// Withdraws them.
void SymbolShutdown();
}  // namespace VEXO
