// Small helpers the pause screens share: messages to objects that may be
// absent from a layout, the button-swapping languages and the filling of
// localised texts.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"

// Sends message to the screen's object id; nothing when the screen or the
// object is missing.  Returns the object's answer, 0 when absent.
int32_t PMUTIL_send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0);
int32_t PMUTIL_send(FESCREENREC *screen, const char *id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0);
// Shows a picture (object message 700 with the picture's id).
void PMUTIL_picture(FESCREENREC *screen, const char *id, const char *picture);
// 1 for the installed languages 11 and 12, whose confirm and back buttons
// are swapped.
int32_t PMUTIL_swapsButtons();
// 1 when the input of this message came from the menu-owner pad.
int32_t PMUTIL_fromMenuOwner();
// Fills a localised text into out (capacity characters, always
// terminated): "%1" and "%2" take the first and second argument, and each
// other "%" conversion ("%s", "%d", ...) takes the next argument in turn;
// "%%" is a percent sign; a conversion past the arguments inserts nothing.
// The arguments are texts, so a text file's conversions never read
// anything else.  A null format gives an empty text.
void PMUTIL_fill(uint16_t *out, int32_t capacity, const uint16_t *format, const uint16_t *const *args,
                 int32_t count);
// The decimal digits of n into out (at least 12 characters).
const uint16_t *PMUTIL_number(uint16_t *out, int32_t n);
