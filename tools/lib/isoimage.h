// Disc images: an ISO 9660 image of a folder's tree, as the disc stand-in
// serves it, made with xorriso.
#pragma once
#include <cstdint>

// Writes the image of every file and folder below folder to image (plain
// ISO 9660 names of up to 31 characters, upper case, with version suffixes).
// Returns 1, or 0 when xorriso cannot be started or fails.
int32_t ISOIMAGE_make(const char *folder, const char *image);
