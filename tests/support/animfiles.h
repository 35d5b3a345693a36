// Test support: the demo's motion image "data/cmn/be/moai.viv" and sequence
// table "data/cmn/be/animlist.bin" written into a data root, as the match
// system's start needs them (header only: it uses the writers, which the
// shared test library does not link).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tools/lib/animlistwriter.h"
#include "tools/lib/demoanimlist.h"
#include "tools/lib/demomotion.h"
#include "tools/lib/motionwriter.h"

namespace animfiles_detail {

inline bool save(const std::string &path, const std::vector<uint8_t> &bytes) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace animfiles_detail

// Writes both files under root/data/cmn/be (made when missing); false when
// one cannot be built or written.  The bytes are built once a run.
inline bool ANIMFILES_write(const std::string &root) {
    static std::vector<uint8_t> motion, table;
    static const bool built = MOTIONWRITER_build(DEMOMOTION_anims(), {}, motion) == 1 &&
                              ANIMLISTWRITER_build(DEMOANIMLIST_list(), table) == 1;
    if (!built) return false;
    for (const char *d : {"/data", "/data/cmn", "/data/cmn/be"}) mkdir((root + d).c_str(), 0777);
    return animfiles_detail::save(root + "/data/cmn/be/moai.viv", motion) &&
           animfiles_detail::save(root + "/data/cmn/be/animlist.bin", table);
}
