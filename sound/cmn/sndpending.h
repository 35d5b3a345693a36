// PLACEHOLDER (until the library's MIDI player, bank table and DTS link are
// built): the calls the game's audio layer makes of them, one definition
// each, where the library will keep them.  Every call records itself in the
// shared call log and answers success, or the result a test scripts under
// the call's name.  Stream channels are the library's own (sndstrm.h).
#pragma once
#include <cstdint>

// The play options record and its defaults are the voice controls'.
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndstrm.h"

// DTS encoder link; 0.
int32_t SNDSYS_linkdts();
// MIDI player start (0, or the scripted "SNDmidiinit") and stop.
int32_t SNDmidiinit();
void SNDmidirestore();
// Removes a bank, or every bank with -1; 0.
int32_t SNDbankremove(int32_t handle);

// Banks: add gives 7 (or the scripted "SNDbankadd") with a handle; the
// header is "SNDbankheadersize" bytes (64 unless scripted).
int32_t SNDbankadd(int32_t *handle, const void *image);
int32_t SNDbankheadersize(int32_t handle);
int32_t SNDbankheadercopy(void *memory, int32_t handle);
