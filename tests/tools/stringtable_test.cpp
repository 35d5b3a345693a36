// The front end's resources read the string tables where the platform's
// folders put them, plain or packed, through the file loaders they start with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/lang/language.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tools/lib/locwriter.h"

namespace {

// Null reads as an empty string, so a lookup that finds nothing fails the comparison instead of
// crashing.
std::u16string read(const uint16_t *s) {
    std::u16string out;
    for (; s && *s; s++) out += static_cast<char16_t>(*s);
    return out;
}

bool save(const std::string &path, const std::vector<uint8_t> &data) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose comes first so that the file is closed even after a short write; its own failure
    // counts too, since buffered bytes may only reach the disk then.
    return std::fclose(f) == 0 && ok;
}

// English is saved plain and French packed, both under the same id, so the text returned shows
// which file was loaded and whether it was unpacked.
TEST(StringTables, LanguagesLoadFromTheDataFolderPlainOrPacked) {
    TESTRAM_init();
    KERNELENV_start();
    char tmpl[] = "/tmp/stringtablesXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string art = dir + "/data/cmn/fe";
    ASSERT_EQ(std::system(("mkdir -p '" + art + "'").c_str()), 0);

    LOCTABLE table;
    table.indexed = true;
    table.ids = {54};
    table.blocks = {{u"LOADING"}};
    std::vector<uint8_t> image;
    ASSERT_EQ(LOCWRITER_build(table, image), 1);
    ASSERT_TRUE(save(art + "/eng.loc", image));
    table.blocks = {{u"CHARGEMENT"}};
    ASSERT_EQ(LOCWRITER_build(table, image), 1);
    const int32_t length = static_cast<int32_t>(image.size());
    // The first call, without an output, gives the size to allocate; the second writes the stream
    // and returns the length it is cut to.
    std::vector<uint8_t> packed(static_cast<size_t>(REF_encode(image.data(), length, nullptr)));
    packed.resize(static_cast<size_t>(REF_encode(image.data(), length, packed.data())));
    ASSERT_TRUE(save(art + "/fre.loc", packed));

    // The root, the memory callbacks and the current path must be in place before the front end's
    // resources start, as the tables are loaded through them.
    HOST_setroot(dir.c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    ASSERT_GT(FILESYS_init(8, 0, 16), 0);
    ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);
    FERES_init(gARCH[ARCH_FERESMEM], ARCH_text(ARCH_FEDATA), ARCH_text(ARCH_FEART), ARCH_text(ARCH_USER));
    LANGUAGE_Init();
    LANGUAGE_SetLanguage(0);
    EXPECT_EQ(read(LANGUAGE_getString(54)), u"LOADING");
    // Language 0 reads eng.loc and language 2 reads fre.loc.
    LANGUAGE_SetLanguage(2);
    EXPECT_EQ(read(LANGUAGE_getString(54)), u"CHARGEMENT");
    LANGUAGE_Purge();

    FILESYS_restore();
    HOST_setroot(nullptr);
    (void)!std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
