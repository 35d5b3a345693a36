// The front end's movie files: "data\video\<movie>_<suffix>.mpc", movie 0
// the maker's logo ("zvl"), 1 the intro ("intro"), 2 "xsell".
#pragma once
#include <cstdint>

enum { FEVIDEO_PATHBYTES = 128 };

// Builds the path of the movie of index into out (FEVIDEO_PATHBYTES bytes,
// may be null): movie 0 takes the first existing of the text, installed
// and speech languages' extensions (the last when none exists); the others
// the region "VIDEO_REGION", else "REGION", falling back to "eu" when that
// file does not exist.  Returns 1 when the final path exists.  An unknown
// index writes an empty path and returns 0.
int32_t FEVIDEO_getVideoName(char *out, int32_t index);

// PLACEHOLDER until the front end's movie input is built: 1 once a button
// of any pad that was held has been released (every movie is taken as
// skippable), else 0.
int32_t FEVIDEO_processInput();
