// Stage file groups: archives of any bytes (whole, or packed whole) loaded as
// the groups' images, every member found by name and read as the game reads
// it (in the archive, unpacked into the decompression buffers, or copied),
// then every group purged: all memory is given back.
//
// Input: the first group's archive, then after a separator the second's.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/big.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "fuzz/support/fuzzenv.h"
#include "platform/host/host.h"
#include "ps2/src/fs/fs.h"

namespace {

constexpr int32_t MAXNAMES = 32;
// A group that does not fit in memory stops the game with a message, as it
// must: packed archives announcing more than this are not tried.
constexpr int32_t MAXUNPACKED = 8 << 20;

std::string g_bedata;

// The member names of a loaded group's image, read within the image.
std::vector<std::string> members(const FSSLOT &slot) {
    std::vector<std::string> names;
    if (!slot.image) return names;
    int32_t header = BIG_sizeofheader(slot.image);
    FUZZ_check(slot.size >= 16 && header >= 0 && header <= slot.size, "a group image without its whole directory");
    FUZZ_check(BIG_checkimage(slot.image, slot.size, nullptr, 0) == 1, "a group loaded with a damaged directory");
    char name[BIG_NAMEMAX];
    for (int32_t i = 0; i < MAXNAMES && BIG_name(slot.image, i, name); i++) names.emplace_back(name);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    std::string root = FUZZ_folder();
    mkdir((root + "/data").c_str(), 0777);
    g_bedata = root + "/data/bedata";
    mkdir(g_bedata.c_str(), 0777);
    HOST_setroot(root.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    FUZZ_setup(FILESYS_init(8, 0, 16) > 0 && FILESYS_setcurrentpath("host0:") == 1, "the file system");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    if (parts.size() > 2) return 0;
    parts.resize(2);
    for (const FuzzBytes &p : parts)
        if (REF_unpacksize(p.data(), static_cast<int32_t>(p.size())) > MAXUNPACKED) return 0;
    if (!FUZZ_writefile(g_bedata + "/ldstage1.big", parts[0]) || !FUZZ_writefile(g_bedata + "/miscdata.big", parts[1]))
        FUZZ_fail("cannot write the archives");
    int32_t before = FUZZ_allocatedblocks();
    FS_init();
    FS_loadGroup(0);
    FS_loadGroup(1);
    for (int32_t g : {0, 1}) {
        for (const std::string &m : members(fs.groups[g][0])) {
            // A name not found in the archives goes to the host's files: no
            // name climbs out of the fixture's folder.
            if (m.find("..") != std::string::npos) continue;
            int32_t bytes = -1;
            FS_fileExistsS(m.c_str(), &bytes);
            FS_getFileAndSize(m.c_str(), 0, 0, 0, &bytes);
            if (void *copy = VMFILE_loadSize(("data\\bedata\\" + m).c_str(), 0, &bytes)) {
                FUZZ_check(bytes >= 0 && bytes <= MEM_size(copy), "a copy smaller than its size");
                VMFILE_unload(copy);
            }
        }
    }
    FS_purge();
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
