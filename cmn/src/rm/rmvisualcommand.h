// The payload of a scripted sequence's visual command (event 185): a
// command name that picks the effect module ("streamer", "flash", ...), the
// number of argument words and the words themselves.  Every module that
// answers the event registers it with sizeof(RMVISUALCOMMAND).
#pragma once
#include <cstdint>
#include <cstring>

enum { RMVISUALCOMMAND_NAMEBYTES = 16 };

struct RMVISUALCOMMAND {
    char name[RMVISUALCOMMAND_NAMEBYTES];  // not always terminated
    int32_t count;
    const int32_t *args;
};
static_assert(sizeof(RMVISUALCOMMAND) == 16 + 4 + sizeof(void *));

// 1 when the payload's name is exactly the text.
inline int32_t RMVISUALCOMMAND_is(const RMVISUALCOMMAND *c, const char *text) {
    const size_t n = std::strlen(text);
    if (n > RMVISUALCOMMAND_NAMEBYTES || std::memcmp(c->name, text, n) != 0) return 0;
    return n == RMVISUALCOMMAND_NAMEBYTES || c->name[n] == 0;
}
