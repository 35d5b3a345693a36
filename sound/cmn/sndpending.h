// The library's calls the game's audio layer makes: banks, MIDI, stream
// channels and the DTS encoder's link.
#pragma once
#include <cstdint>

// The play options record and its defaults are the voice controls'.
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndmidi.h"
#include "sound/cmn/sndstrm.h"
#include "sound/dts/src/dts.h"
