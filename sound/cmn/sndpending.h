// PLACEHOLDER (until the library's DTS link is built): the call the game's
// audio layer makes of it, recorded in the shared call log.  Banks, MIDI and
// stream channels are the library's own; the audio layer reaches them
// through this header too.
#pragma once
#include <cstdint>

// The play options record and its defaults are the voice controls'.
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndmidi.h"
#include "sound/cmn/sndstrm.h"

// DTS encoder link; 0.
int32_t SNDSYS_linkdts();
