// Saving and loading the competition save block: the check of a loaded
// image and the player statistics kept in it.
#pragma once
#include <cstdint>

int32_t VZLDSV_getSaveGameSize();
// 1 when every count and offset of the image stays inside its area (an
// image of at least VZSAVE_BYTES): the statistics offset word 0, at most
// 1,376 results and 80 extra-time records, at most 8 user teams, the season
// data's lists within their room, and for a package mode an end inside the
// script area.  0 with an alert naming the first fault otherwise.
int32_t VZLDSV_checkBlock(const uint8_t *image, uint32_t size);
// The statistics offset word set to 0 and the players' season statistics
// of the running competition's teams written into their area; the
// database's "sort team" list is kept aside meanwhile.
void VZLDSV_saveGame();
// The statistics read back from the block, the "sort team" list kept aside.
void VZLDSV_restoreGame();
