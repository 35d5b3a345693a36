// The front end's save file read back from a card: a file of any header and
// section bytes (kept at its proper size, so the card check passes and the
// file's own checks are what is tried) through the header load and a read
// of every section, into a given block and into one handed back.  A read
// that succeeds fills exactly the section's area; every block is given back.
//
// Input parts: the header's bytes, then the stored bytes of the eight
// sections; a part longer than its place is cut.  With a ninth part of one
// byte 1 the header check is recomputed, so that the descriptors and streams
// are what is tried.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cmn/src/feeng/engine/feiofile.h"
#include "cmn/src/util/var.h"
#include "core/filesys.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"
#include "platform/host/host.h"
#include "platform/mc/mc.h"
#include "ps2/src/fe/ps2memcard.h"

namespace {

const char saveName[] = "BEQURO-00000SOCCER";
std::string g_data, g_cards;
FuzzBytes g_iconSys, g_listIco;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FUZZENV_start();
    g_data = FUZZ_folder() + "/data";
    g_cards = FUZZ_folder() + "/cards";
    mkdir(g_data.c_str(), 0777);
    mkdir((g_data + "/data").c_str(), 0777);
    mkdir((g_data + "/data/memicon").c_str(), 0777);
    mkdir(g_cards.c_str(), 0777);
    g_iconSys.assign(SYSMEMCARD_ICONSYSSIZE, 0x21);
    g_listIco.assign(600, 0x42);
    FUZZ_setup(FUZZ_writefile(g_data + "/data/memicon/icon.sys", g_iconSys) &&
                   FUZZ_writefile(g_data + "/data/memicon/list.ico", g_listIco),
               "the icons");
    HOST_setroot(g_data.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    FUZZ_setup(FILESYS_init(8, 0, 16) > 0 && FILESYS_setcurrentpath("host0:") == 1, "the file system");
    FUZZ_setup(VAR_init(64, 4096, 0) == 1, "the configuration table");
    VAR_setString("MEMCARD_NAME", saveName);
    SYSMEMCARD_enter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size > 512 * 1024) return 0;
    std::vector<FuzzBytes> parts = FUZZ_split(data, size);
    parts.resize(FEIOFILE_SECTIONS + 2);
    FuzzBytes file(FEIOFILE_SIZE, 0);
    // Empty parts have no data to copy (and no pointer to pass).
    if (!parts[0].empty())
        std::memcpy(file.data(), parts[0].data(), std::min<size_t>(parts[0].size(), FEIOFILE_HEADERBYTES));
    for (int32_t s = 0; s < FEIOFILE_SECTIONS; s++) {
        const FuzzBytes &p = parts[static_cast<size_t>(s) + 1];
        if (p.empty()) continue;
        std::memcpy(file.data() + FEIOFILE_areaOffset(s), p.data(),
                    std::min<size_t>(p.size(), static_cast<size_t>(FEIOFILE_areaBytes(s))));
    }
    if (parts[FEIOFILE_SECTIONS + 1].size() == 1 && parts[FEIOFILE_SECTIONS + 1][0] == 1)
        LE_write32(file.data() + FEIOFILE_CHECKOFFSET, FEIOFILE_crc(file.data(), FEIOFILE_CHECKOFFSET));

    int32_t before = FUZZ_allocatedblocks();
    FUZZ_clearfolder(g_cards);
    MC_reset();
    MC_setroot(g_cards.c_str());
    mkdir(MC_cardfolder(0), 0777);
    std::string folder = std::string(MC_cardfolder(0)) + "/" + saveName;
    mkdir(folder.c_str(), 0777);
    FUZZ_writefile(folder + "/icon.sys", g_iconSys);
    FUZZ_writefile(folder + "/list.ico", g_listIco);
    FUZZ_writefile(folder + "/" + saveName, file);
    SYSMEMCARD_resetState();
    SYSMEMCARD_open();
    FEIOFILE_init();

    if (FEIOFILE_loadHeader() == FEIOFILE_OK) {
        for (int32_t s = 0; s < FEIOFILE_SECTIONS; s++) {
            std::vector<uint8_t> out(static_cast<size_t>(FEIOFILE_areaBytes(s)) + 16, 0xA5);
            FEIOFILE_readSection(s, out.data(), nullptr);
            for (size_t i = static_cast<size_t>(FEIOFILE_areaBytes(s)); i < out.size(); i++)
                FUZZ_check(out[i] == 0xA5, "a read wrote past its section's area");
            void *block = nullptr;
            int32_t r = FEIOFILE_readSection(s, nullptr, &block);
            FUZZ_check((r == FEIOFILE_OK) == (block != nullptr), "a block handed back on failure, or none on success");
            MEM_free(block);
        }
        uint16_t text[FEIOFILE_NAMECHARS + 1];
        for (const FEIOSLOTINFO &info : FEIOFILE_header()->slot) {
            FEIOFILE_summaryName(&info, text);
            FEIOFILE_summaryDate(&info, text);
        }
    } else {
        for (uint8_t b : FEIOFILE_header()->id) FUZZ_check(b == 0, "a failed load kept a header");
    }
    FUZZ_check(FUZZ_allocatedblocks() == before, "memory not given back");
    return 0;
}
