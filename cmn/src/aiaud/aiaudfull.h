// Full-time commentary: what the result means when the last period ends.
#pragma once
#include <cstdint>

// The whole full-time commentary of a decided match.
void AiAUDIOGEN_fullTimeOver();
// Full time reached but the tie goes on.
void AiAUDIOGEN_fullTimeNotOver();
