// The front end's movies: the movie screen (type 128), the movie player's
// input hook and the file names "data\video\<movie>_<suffix>.mpc", movie 0
// the maker's logo ("zvl", never skipped), 1 the intro ("intro"), 2 the
// trailer ("xsell").
#pragma once
#include <cstdint>

struct FESCREENREC;

enum { FEVIDEO_PATHBYTES = 128, FEVIDEO_SCREEN = 128 };

// Builds the path of the movie of index into out (FEVIDEO_PATHBYTES bytes,
// may be null): movie 0 takes the first existing of the text, installed
// and speech languages' extensions (the last when none exists); movies 1
// and 2 the region code "VIDEO_REGION" (a short code of letters, digits and
// '_', lowered; anything else counts as "eu"), falling back to "eu" when
// that file does not exist.  Returns 1 when the final path exists.  An
// unknown index writes an empty path and returns 0.
int32_t FEVIDEO_getVideoName(char *out, int32_t index);

// The movie the screen plays next: stops the front-end music and marks it
// ready.  Returns 1.
int32_t FEVIDEO_prepareVideo(int32_t index);
// The index of the movie prepared or playing (the flow reads which ended).
int32_t FEVIDEO_preparedVideo();

// Called by the movie player once a frame: 1 when the movie is to stop.  A
// button held as the movie started is followed until it is released; then
// any button stops every movie but the logo.
int32_t FEVIDEO_processInput();
void FEVIDEO_showHideMouseChat();

int32_t FEVIDEO_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
void FEVIDEO_init();
