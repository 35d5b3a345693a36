// Focus-group data export: blocks of test data saved on the memory card (in
// the game's save folder, as base0000, base0001 ...: an 8-byte size and the
// data) and copied to the development host ("focusgrp\base0000.foc": the
// data alone).
#pragma once
#include <cstdint>

enum { FOCUSGRP_NAMES = 10000, FOCUSGRP_NAMEBYTES = 64 };

// Asks both card ports what they hold.
void FOCUSGRP_init();
// Makes the save folder when missing and writes the data under the first
// free name: 1, or 0 when no name is free or the card refuses.
int32_t FOCUSGRP_saveDataToMC(const char *base, const void *data, int32_t size);
// The data of a card file in a block tagged "MEMCARD BUF" and its size; null
// when the file is missing, cannot be read or its size word does not match.
void *FOCUSGRP_loadDataFromMC(const char *name, int32_t *size);
// Writes the data to the first free host name of the base: 1, or 0.
int32_t FOCUSGRP_saveDataToHDD(const char *base, const void *data, int32_t size);
// Copies base0000, base0001 ... from the card to the host until one is
// missing; the number copied.
int32_t FOCUSGRP_exportFromMCToHDD(const char *base);

// The name base + the four digits of n modulo 10,000, into out.
void focusgrp_genUniqueFilename(char *out, const char *base, int32_t n);
// 1 when the file is in the save folder; an unformatted card is formatted.
int32_t focusgrp_fileExistsOnMC(const char *name);
