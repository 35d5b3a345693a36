// The maker-information menu (screen type 127: the trailer movie, the
// credits and the debug statistics) and the scrolling credits (type 129),
// read from "credits.txt": UTF-16 text (a byte-order mark honoured) of
// tab-separated fields in threes (a number, a field skipped, a text); a
// non-zero number starts a block with that number as its header text id,
// each text is the next line of the current block.
#pragma once
#include <cstdint>

struct FESCREENREC;

enum {
    FECREDITS_SCREEN = 129,
    FEINSIDEZV_SCREEN = 127,
    FECREDITS_FIELDMAX = 890,  // characters of a field; longer ones are cut
    FECREDITS_PAGELINES = 10,
    FECREDITS_DONETICKS = 100,
};

struct FECREDITBLOCK {
    int32_t header;  // text id (0 for lines before the first numbered field)
    int32_t count;   // lines
    uint16_t **lines;
};

// Parses units 16-bit units (little-endian bytes; a leading U+FEFF is
// skipped, a byte-swapped mark U+FFFE swaps the whole file) into the block
// list, replacing the one held.  A triple cut off at the end is dropped.
// Returns the number of blocks.
int32_t FECREDITS_parse(const uint8_t *bytes, int32_t size);
// The block list held (null when empty) and its length.
const FECREDITBLOCK *FECREDITS_getBlocks(int32_t *count);
void FECREDITS_free();
// Ticks a page of a block of lines stays: 100 for one, 100 + 50 per line
// for 2 to 7, 400 for 8 or more.
int32_t FECREDITS_pageTicks(int32_t lines);

int32_t FESCREEN_CREDITS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t FESCREEN_INSIDEZV_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
