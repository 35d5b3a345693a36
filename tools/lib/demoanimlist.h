// The demo's sequence table "data/cmn/be/animlist.bin" over the animations
// of the demo's motion image.
#pragma once
#include "tools/lib/animlistwriter.h"

ANIMLIST DEMOANIMLIST_list();
