// The demo's whole-screen pictures: the start-up title screen's file
// (data/feart/loading.ssh: the titles "football" and "soccer", the language
// strip "0000") and the pre-match background (data/back/demo.ssh, one
// picture "demo").
//
// Each is drawn by the render layer as one texture, straight from the
// loaded file, so each is a plain image the graphics synthesizer reads:
// 8-bit indices with a 256-colour palette stored in its local-memory order
// (entries 8-15 and 16-23 of every 32 traded, flagged swizzled), or 32-bit
// colours; colours opaque at alpha 0x80, and a metal bin for the texture's
// shared record.  The background is 640 x 480, the size its screen scales
// to the window (its texture coordinates run to width / 1024 and height /
// 512).
#pragma once
#include "tools/lib/shapewriter.h"

SHAPEFILEDESC DEMOPICTURES_loading();
SHAPEFILEDESC DEMOPICTURES_background();
