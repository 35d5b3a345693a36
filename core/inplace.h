// Whether a refpack stream can be unpacked in place: its packed bytes lie
// gap bytes above the start of the output in the same block, and every byte
// written must land behind the next byte still to be read.
#pragma once
#include <cstdint>

// 1 when the whole stream (header and commands up to the end command, all
// within length bytes) never lets the output reach unread input; 0 for a
// stream that would, or that is damaged.
int32_t INPLACE_safe(const void *stream, int32_t length, int32_t gap);
