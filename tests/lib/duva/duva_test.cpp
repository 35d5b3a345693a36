// The scene manager's and file directory's stand-ins: slots called in
// script order with their enable words, and listings that do not fit
// skipped rather than written past their tables.
#include "lib/duva/duva.h"

#include <gtest/gtest.h>

#include <string>

#include "cmn/src/arch/calllog.h"
#include "lib/duva/vfs.h"
#include "tests/support/ramclass.h"

namespace {

std::string order;
int32_t on = 1, off = 0;
void a(void *) { order += "a"; }
void b(void *) { order += "b"; }
void c(void *) { order += "c"; }
void stepA() { order += "1"; }

void *resolve(const char *name) {
    const std::string n = name;
    if (n == "a") return reinterpret_cast<void *>(&a);
    if (n == "b") return reinterpret_cast<void *>(&b);
    if (n == "c") return reinterpret_cast<void *>(&c);
    if (n == "step") return reinterpret_cast<void *>(&stepA);
    if (n == "on") return &on;
    if (n == "off") return &off;
    return nullptr;
}

DUVASCENE *load(const std::string &text) {
    return DUVA_loadSceneText(text.data(), static_cast<int32_t>(text.size()), resolve);
}

TEST(DuvaStandIn, SlotsRunInScriptOrderWhileTheirEnableWordsAreOn) {
    TESTRAM_init();
    order.clear();
    ASSERT_EQ(VFS_initText("load step\nload nosuch\n", 21, resolve), 2);
    DUVASCENE *scene = load("# a comment\nslot a b c\r\nslot 0 a 0 on\nslot b c a off\nslot 0 b 0 unbound\n"
                            "slot c 0 0 -1 # trailing\n");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(order, "1abc");  // load steps, then every init
    order.clear();
    DUVA_renderScene(scene);
    EXPECT_EQ(order, "ba");  // the off and unbound slots are skipped
    off = 1;
    order.clear();
    DUVA_renderScene(scene);
    EXPECT_EQ(order, "bac");
    order.clear();
    DUVA_freeScene(scene);
    EXPECT_EQ(order, "ca");
    VFS_purge();
}

TEST(DuvaStandIn, ListingsBeyondTheirRoomAreSkipped) {
    TESTRAM_init();
    std::string text;
    for (int32_t i = 0; i < DUVA_SLOTS + 5; ++i) text += "slot a 0 0\n";
    text += "slot " + std::string(300, 'x') + " 0 0\n";  // a word too long
    text += "slot a b c d e f g h\n";                     // too many words
    text += "bind\nwhat is this\n";
    text += std::string("slot a\0b 0 0\n", 13);
    DUVASCENE *scene = load(text);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->slotCount, DUVA_SLOTS);
    DUVA_freeScene(scene);

    std::string dir;
    for (int32_t i = 0; i < VFS_FILES + 3; ++i) dir += "file f" + std::to_string(i) + " data/f.txt\n";
    dir += "file " + std::string(100, 'n') + " p\n";  // a name longer than its field
    VFS_initText(dir.data(), static_cast<int32_t>(dir.size()), nullptr);
    EXPECT_EQ(VFS_fileCount(), VFS_FILES);
    EXPECT_EQ(VFS_get("f40"), nullptr);
    VFS_purge();
    EXPECT_EQ(DUVA_loadScene(nullptr, resolve), nullptr);
}

}  // namespace
