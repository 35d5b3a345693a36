// Archives: the directory walks over any header held in a block of exactly
// the size it names, then the same bytes as a host file read through the
// file system: the directory loader, mounting, and every member loaded
// through the mounted archive.  Everything loaded is given back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/big.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "platform/host/host.h"

namespace {

constexpr int32_t MAXNAMES = 64;  // entries tried by name and loaded

void walkdirectory(const FuzzBytes &input) {
    if (input.size() < 16) return;
    int32_t headersize = BIG_sizeofheader(input.data());
    if (BIG_typeofheader(input.data()) == 0 || headersize < 0 || static_cast<size_t>(headersize) > input.size())
        return;
    FuzzBytes header(input.begin(), input.begin() + std::max(headersize, 16));
    const uint8_t *h = header.data();
    int32_t count = BIG_count(h);
    int32_t version = 0;
    uint32_t value = 0;
    BIG_debuginfo(h, &version, &value);
    BIG_version(h);
    std::string names;
    for (int32_t i = 0; i < std::min(count, MAXNAMES) + 1; i++) {
        char name[BIG_NAMEMAX];
        uint32_t offset = 0, size = 0;
        bool found = BIG_name(h, i, name) != nullptr;
        FUZZ_check(std::strlen(name) < BIG_NAMEMAX, "an entry name longer than its buffer");
        FUZZ_check(found == (BIG_locateentry(h, nullptr, i, &offset, &size) != nullptr),
                   "the name and the entry of an index disagree");
        BIG_pointer(h, i);
        if (!found) continue;
        const char *entry = BIG_locateentry(h, name, 0, &offset, &size);
        // A name cut to the buffer may match nothing; a whole one must.
        FUZZ_check(entry != nullptr || std::strlen(name) == BIG_NAMEMAX - 1, "an entry is not found by its own name");
        BIG_locateoffset(h, name);
        if (!std::strchr(name, ',')) names += (names.empty() ? "" : ",") + std::string(name);
    }
    if (!names.empty()) {
        std::vector<void *> out(MAXNAMES + 1);
        BIG_locatemany(h, names.data(), out.data());
    }
}

void throughfiles(const FuzzBytes &input) {
    const std::string path = FUZZ_folder() + "/a.big";
    if (!FUZZ_writefile(path, input)) FUZZ_fail("cannot write the archive file");
    int32_t before = FUZZ_allocatedblocks();

    if (void *header = FILE_loadbigheader("a.big", 0)) MEM_free(header);
    HANDLE_def *archive = nullptr;
    if (FILESYS_addbigsync("a.big", 0, 100, &archive) && archive) {
        // The names come from a copy of the directory, as a caller has none.
        std::vector<std::string> members;
        if (void *header = FILE_loadbigheader("a.big", 0)) {
            char name[BIG_NAMEMAX];
            for (int32_t i = 0; i < MAXNAMES && BIG_name(header, i, name); i++) members.emplace_back(name);
            MEM_free(header);
        }
        for (const std::string &m : members) {
            int32_t size = -1;
            if (void *block = FILE_loadsize(m.c_str(), &size, 0)) MEM_free(block);
            FILE_size(m.c_str());
        }
        FUZZ_check(FILESYS_delbigsync(archive, 100) == 1, "the archive does not unmount");
    }
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    HOST_setroot(FUZZ_folder().c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    FUZZ_setup(FILESYS_init(8, 0, 16) > 0 && FILESYS_setcurrentpath("host0:") == 1, "the file system");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > (1u << 20)) return 0;
    FuzzBytes input(data, data + size);
    walkdirectory(input);
    throughfiles(input);
    return 0;
}
