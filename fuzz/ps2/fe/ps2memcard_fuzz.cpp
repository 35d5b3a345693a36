// Memory-card data: the save icons read from the data folder, a card whose
// save folder holds icons and a data file of any bytes, and a save name from
// the configuration, through the card check, reads into blocks of exactly the
// size asked, a save over the card's files and their removal.  Every block is
// given back.
//
// Input parts: the data folder's "icon.sys" and "list.ico", the card's
// "icon.sys", "list.ico" and data file, a parameter part (data size, read
// offset and length, card capacity), and the save name.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/util/var.h"
#include "core/filesys.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "platform/host/host.h"
#include "platform/mc/mc.h"
#include "ps2/src/fe/ps2memcard.h"

namespace {

const char defaultName[] = "BEQURO-00000SOCCER";
std::string g_data, g_cards;

uint32_t param(const FuzzBytes &p, size_t i) {
    uint8_t b[4] = {};
    for (size_t k = 0; k < 4; k++) b[k] = i + k < p.size() ? p[i + k] : 0;
    return LE_read32(b);
}

bool plainname(const FuzzBytes &name) {
    // Names that would lay the fixture outside the card are not tried (the
    // card refuses them anyway).
    if (name.empty() || name.size() > 80) return false;
    bool dots = true;
    for (uint8_t c : name) {
        if (c < 0x20 || c >= 0x7F || c == '/' || c == '\\') return false;
        dots = dots && c == '.';
    }
    return !dots;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    g_data = FUZZ_folder() + "/data";
    g_cards = FUZZ_folder() + "/cards";
    mkdir(g_data.c_str(), 0777);
    mkdir((g_data + "/data").c_str(), 0777);
    mkdir((g_data + "/data/memicon").c_str(), 0777);
    mkdir(g_cards.c_str(), 0777);
    HOST_setroot(g_data.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    FUZZ_setup(FILESYS_init(8, 0, 16) > 0 && FILESYS_setcurrentpath("host0:") == 1, "the file system");
    FUZZ_setup(VAR_init(64, 4096, 0) == 1, "the configuration table");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 256 * 1024) return 0;
    std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    parts.resize(7);
    const FuzzBytes &p = parts[5];
    std::string name = plainname(parts[6]) ? std::string(parts[6].begin(), parts[6].end()) : defaultName;
    const int32_t dataSize = static_cast<int32_t>(param(p, 0) % (1u << 20));
    const int32_t offset = static_cast<int32_t>(param(p, 4) % (1u << 20));
    const int32_t bytes = static_cast<int32_t>(param(p, 8) % (1u << 16));
    const int32_t capacity = static_cast<int32_t>(param(p, 12) % 10000);

    int32_t before = FUZZ_allocatedblocks();
    std::string icons = g_data + "/data/memicon/";
    if (!FUZZ_writefile(icons + "icon.sys", parts[0]) || !FUZZ_writefile(icons + "list.ico", parts[1]))
        FUZZ_fail("cannot write the icons");
    SYSMEMCARD_enter();

    FUZZ_clearfolder(g_cards);
    MC_reset();
    MC_setroot(g_cards.c_str());
    if (capacity > 0) MC_setcapacity(0, capacity);
    // The card's save folder as the card stand-in keeps it.
    mkdir(MC_cardfolder(0), 0777);
    std::string folder = std::string(MC_cardfolder(0)) + "/" + name;
    if (mkdir(folder.c_str(), 0777) == 0) {
        FUZZ_writefile(folder + "/icon.sys", parts[2]);
        FUZZ_writefile(folder + "/list.ico", parts[3]);
        FUZZ_writefile(folder + "/" + name, parts[4]);
    }
    VAR_setString("MEMCARD_NAME", name.c_str());
    SYSMEMCARD_resetState();
    SYSMEMCARD_open();

    SYSMEMCARD_getStatus(0);
    SYSMEMCARD_checkDevice(0, name.c_str(), dataSize);
    int32_t flag = 0;
    SYSMEMCARD_checkFreeSpace(0, dataSize, &flag);
    SYSMEMCARD_fileExists(0, name.c_str());
    std::vector<uint8_t> buffer(static_cast<size_t>(bytes));
    int32_t r = SYSMEMCARD_readFile(0, name.c_str(), buffer.data(), offset, 0, 0, bytes);
    FUZZ_check(r != SYSMEMCARD_OK || bytes == 0 || static_cast<size_t>(offset) + bytes <= parts[4].size(),
               "a read past the end of the file succeeded");
    std::vector<uint8_t> icon(SYSMEMCARD_ICONSYSSIZE);
    SYSMEMCARD_readFile(0, "icon.sys", icon.data(), 0, 0, 0, SYSMEMCARD_ICONSYSSIZE);
    // A save over it all, then the save removed.
    std::vector<uint8_t> save(static_cast<size_t>(std::min(bytes, 4096)), 0x5A);
    SYSMEMCARD_writeFile(0, name.c_str(), save.data(), 0, 0, static_cast<int32_t>(save.size()), dataSize);
    SYSMEMCARD_checkDevice(0, name.c_str(), dataSize);
    SYSMEMCARD_deleteAll(0);

    SYSMEMCARD_leave();
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
