// A fresh demo data set holds the pop-up picture archive, packed, and the
// pop-up module registers the pictures the demo's layouts show from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fetexdesc.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/rm/rmpopup.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/refpack.h"
#include "platform/host/host.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tests/support/demodata.h"
#include "tools/lib/demoscreens.h"
#include "tools/lib/popupwriter.h"

namespace {

TEST(DemoPopups, ThePictureArchiveIsPackedAndRegisters) {
    TESTRAM_init();
    KERNELENV_start();
    const std::string dir = DEMODATA_root();
    ASSERT_FALSE(dir.empty());
    HOST_setroot((dir + "/qurodemo").c_str());
    FILESYS_setmemcallbacks(MEM_alloc, MEM_free);
    ASSERT_GT(FILESYS_init(20, 100, 30), 0);
    ASSERT_EQ(FILESYS_setcurrentpath("host0:"), 1);

    int32_t size = 0;
    void *raw = FILE_loadsize("data\\popups\\popups.abg", &size, 0);
    ASSERT_NE(raw, nullptr);
    EXPECT_GT(REF_unpacksize(raw, size), size);  // packed
    MEM_free(raw);

    FEENGINE_setIngame(1);
    FETEXMGR_init(175);
    RMPOPUP_loadBigFile();
    ASSERT_NE(gRMPopup_BigFile, nullptr);
    RMPOPUP_initTextures();
    ASSERT_EQ(sFileDesc.total, 2);
    EXPECT_EQ(sFileDesc.desc[0]->shapeId, 0x59454C42u);  // "YELB"
    EXPECT_EQ(sFileDesc.desc[1]->shapeId, 0x59454C43u);  // "YELC"
    for (int32_t i = 0; i < 2; ++i) {
        ASSERT_NE(sFileDesc.desc[i]->page, nullptr) << i;  // found on its page
        EXPECT_EQ(sFileDesc.desc[i]->width, 24);
        EXPECT_EQ(sFileDesc.desc[i]->height, 48);
    }
    RMPOPUP_purgeBigFile();
    FETEXMGR_purge();
}

}  // namespace

// Every text a pop-up layout names by its id is in the demo's string table
// (a caption naming a moved or missing id prints "NO TEXT" in the match).
TEST(DemoPopups, EveryCaptionNamesAText) {
    std::set<int32_t> ids;
    for (const DEMOSCREENTEXT &t : DEMOSCREENS_texts()) ids.insert(t.id);
    for (const auto &[id, text] : POPUPWRITER_demoTexts()) ids.insert(id);
    int32_t captions = 0;
    for (const POPW_LAYOUT &layout : POPUPWRITER_demo())
        for (const POPW_OBJECT &o : layout.objects)
            for (const auto &[key, value] : o.properties)
                if (key == "textid") {
                    ++captions;
                    EXPECT_TRUE(ids.count(std::atoi(value.c_str()))) << layout.file << " " << o.name << " " << value;
                }
    EXPECT_GT(captions, 5);
}
