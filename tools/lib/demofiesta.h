// The celebration effect's archive "fiesta.big" (a "BIGF" archive of shape
// files): "balnbase.ssh" (a 64 x 64 balloon "bbas"), "balnspec.ssh" (its
// highlight "bspc"), "confetti.ssh" (40 frames "cf00".."cf39" of 32 x 32:
// four sets of 10 of a turning flake) and "streamer.ssh" (32 frames
// "st00".."st31" of 16 x 256: two sets of 16 of a waving ribbon).  Every
// image is white on a 4-bit page, so the effect's tint gives its colour; each
// carries the comment "file,index,count" through which the menus find it.
#pragma once
#include <cstdint>
#include <vector>

// The archive's bytes; empty on a writer failure.
std::vector<uint8_t> DEMOFIESTA_big();
