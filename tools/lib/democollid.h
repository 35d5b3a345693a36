// The stadium geometry of the demo data set: rows of advertising boards a
// yard high, 5 yards behind each goal line and along each touchline, each
// board a box with outward unit normals on its faces, so that a shot wide
// of the goal or a ball over the touchline meets one.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/lib/collidwriter.h"

// The boards around a pitch of the given width and length (world units).
std::vector<COLLIDOBJECT> DEMOCOLLID_boards(int32_t width, int32_t length);
