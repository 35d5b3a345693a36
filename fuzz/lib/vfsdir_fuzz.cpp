// Virtual file directories: the first part of the input as "big.fat", every
// further part as the archive file of the directory's entry of that index
// ("a0.big", "a1.big", ...: the seeds name their archives so).  Every listed
// archive is loaded twice, each member fetched and released, then the
// archives freed twice; everything taken is given back.
#include <cstdint>
#include <string>
#include <vector>

#include "core/big.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "lib/vfs/vfs.h"
#include "platform/host/host.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    HOST_setroot(FUZZ_folder().c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    FUZZ_setup(FILESYS_init(8, 0, 16) > 0 && FILESYS_setcurrentpath("host0:") == 1, "the file system");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    const std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    FUZZ_clearfolder(FUZZ_folder());
    if (!FUZZ_writefile(FUZZ_folder() + "/big.fat", parts[0])) FUZZ_fail("cannot write the directory");
    for (size_t i = 1; i < parts.size() && i <= 8; ++i)
        if (!FUZZ_writefile(FUZZ_folder() + "/a" + std::to_string(i - 1) + ".big", parts[i]))
            FUZZ_fail("cannot write an archive");
    const int32_t before = FUZZ_allocatedblocks();
    VFS_init("big.fat");
    for (int32_t i = 0; i < 8; ++i) {
        const std::string name = "a" + std::to_string(i) + ".big";
        const VFSARCHIVE *a = VFS_findArchive(name.c_str());
        if (!a) continue;
        VFS_loadDirectory(name.c_str());
        VFS_loadDirectory(name.c_str());
        if (a->loadWhole && a->image) {
            const int32_t count = BIG_count(a->image);
            for (int32_t m = 0; m < count && m < 64; ++m) {
                char member[BIG_NAMEMAX];
                if (!BIG_name(a->image, m, member)) break;
                int32_t bytes = 0;
                void *p = VFS_get(member, 0, &bytes);
                FUZZ_check(!p || bytes >= 0, "a negative size");
                VFS_release(p);
            }
        }
        VFS_freeDirectory(name.c_str());
        VFS_freeDirectory(name.c_str());
    }
    VFS_purge();
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
