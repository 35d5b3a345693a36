// A folder of synthesised clips kept between runs of the data-set maker.  A
// clip is keyed by its whole recipe: the text and the commands that speak and
// convert it, with the work folder's path taken out.  The synthesiser and the
// converter are deterministic (sox runs repeatable, -R), so a clip found
// there holds the bytes the same recipe would write again; a run that finds
// none stores what it made.
#pragma once
#include <string>

// Leaves the clip of `text` made by `commands` (one shell line, run in the
// work folder `work`) in the file `raw`.  With an empty cache folder, or one
// that cannot be used, the commands simply run.  True when `raw` was written.
bool CLIPCACHE_make(const std::string &cache, const std::string &work, const std::string &text,
                    const std::string &commands, const std::string &raw);
// The cache folder the maker uses: QURO_CLIP_CACHE, or "" (none).
std::string CLIPCACHE_folder();
