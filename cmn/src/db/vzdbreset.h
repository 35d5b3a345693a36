// Dropping every user change of the database: back to its files.
#pragma once
#include <cstdint>

// Empties the transfers and line-ups (with their undo tables), deletes the
// custom groups, teams and players with their names, then binds the data
// image and the string image.  1, or 0 when the string image is malformed
// (nothing changed) or the data image is (the tables are then emptied of
// the user's changes but keep the records bound before).
int32_t VZDB_resetAllDatabaseChanges(const void *dataImage, uint32_t dataBytes, const void *stringImage,
                                     uint32_t stringBytes);
