/*
 * Writes animation banks into ELF objects in memory, loads them with the dynamic loader and
 * queries the bank that comes out. The fixture starts the animation system, keeps the image and
 * its loader for as long as the bank is in use, and takes everything down afterwards. The tests
 * look up animations by name, read attributes in several types, and spoil a sound object in one
 * place at a time to see that the loader leaves the bank empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/vexo/cmn/support/objects.h"
#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/animwriter.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace {
using namespace VEXOAnim;
using namespace objects;

// A compound record's channel count and length: no channels.
const std::vector<uint8_t> NOCHANNELS = {0, 0, 0, 0};

struct AnimBankTest : VexoTest {
    void SetUp() override {
        VexoTest::SetUp();
        Initializer::InitInternal(4096, true);
    }
    // The loader goes before the animation system is shut down, and the base fixture is torn down
    // last, in the reverse of SetUp.
    void TearDown() override {
        loader.reset();
        ShutDown();
        VexoTest::TearDown();
    }
    AnimBank *load(std::vector<ANIMRECORD> records) {
        ELFOBJECT o;
        ANIMWRITER_addBank(o, "bank", std::move(records));
        return loadObject(o);
    }
    AnimBank *loadObject(const ELFOBJECT &o) {
        image = build(o);
        loader = std::make_unique<VEXO::DynamicLoader>(image.data(), static_cast<unsigned int>(image.size()), nullptr);
        // The search starts from 0, so this takes the first AnimationBank in the object; bank
        // stays null if there is none.
        int it = 0;
        void *bank = nullptr;
        EXPECT_TRUE(loader->GetNextAddr("AnimationBank", it, bank));
        return static_cast<AnimBank *>(bank);
    }
    // Declared before the loader, and so destroyed after it, because the loader is given a pointer
    // into these bytes.
    Bytes image;
    std::unique_ptr<VEXO::DynamicLoader> loader;
};

TEST_F(AnimBankTest, FindsAnimationsByName) {
    EXPECT_EQ(load({})->GetAnimIndex("a"), -1);
    // The names are given out of order and come back sorted, each with its own record: "b" moves
    // to index 1 and keeps its checksum 2.
    AnimBank *bank = load({{"c", 15, 3, {}, NOCHANNELS}, {"a", 15, 1, {}, NOCHANNELS}, {"b", 15, 2, {}, NOCHANNELS}});
    ASSERT_EQ(bank->count, 3);
    struct Case {
        // The missing names fall before, between and after the stored ones. "\xE9" is negative
        // where char is signed, so a signed comparison would place it before "a".
        const char *name;
        int index;
    } cases[] = {{"a", 0}, {"b", 1}, {"c", 2}, {"", -1}, {"bb", -1}, {"d", -1}, {"\xE9", -1}};
    for (const Case &c : cases) EXPECT_EQ(bank->GetAnimIndex(c.name), c.index) << c.name;
    FnDefaultAnimBank wrapper;
    wrapper.Init(bank);
    EXPECT_EQ(wrapper.GetNumAnims(), 3);
    EXPECT_STREQ(wrapper.GetAnimName(2), "c");
    EXPECT_EQ(wrapper.GetAnim("b")->checksum, 2);
    EXPECT_EQ(wrapper.GetAnim("x"), nullptr);
    EXPECT_EQ(wrapper.GetAttributeDictionary(), nullptr);

    FnAnim *anim = bank->NewFnAnim(1);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetType(), AnimTypeId::FnCompoundChannel);
    EXPECT_EQ(anim->GetTargetCheckSum(), 2);
    // The animation came from the pool through NewFnAnim, so it goes back there and is not
    // deleted.
    MemoryPoolManager::ReleaseFnAnim(anim);
}

// A record type of the test's own that hands out its record's attributes.
class WithAttributes : public FnAnimMemoryMap {
public:
    // The type is the compound one, to match the kind 15 of the record it is bound to.
    WithAttributes() : FnAnimMemoryMap(AnimTypeId::FnCompoundChannel) {}
    // mpMap is the record given to SetAnimMemoryMap, so that call has to come before any attribute
    // is read.
    AttributeBlock *GetAttributes() const override { return mpMap->GetAttributes(); }
};

TEST_F(AnimBankTest, AttributesByIdInEveryWidth) {
    std::vector<uint8_t> coord;
    for (float f : {1.5f, -2.0f, 3.25f}) {
        uint8_t b[4];
        memcpy(b, &f, 4);
        coord.insert(coord.end(), b, b + 4);
    }
    // The three attributes differ in size, with 4, 1 and 12 bytes, and are given out of id order.
    AnimBank *bank = load({{"walk", 15, 0, {{9, {0x01, 0x80, 0xFF, 0xC0}}, {1, {30}}, {5, coord}}, NOCHANNELS}});
    AttributeBlock *block = bank->GetAttributes(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->count, 3u);
    EXPECT_EQ(block->Entries()[0].id, 1);  // sorted by id

    WithAttributes anim;
    anim.SetAnimMemoryMap(bank->anims[0]);
    unsigned char fps = 0;
    EXPECT_TRUE(anim.GetAttribute(ATTRIBUTE_FRAMERATE, fps));
    EXPECT_EQ(fps, 30);
    unsigned char u8 = 0;
    char s8 = 0;
    unsigned short u16 = 0;
    short s16 = 0;
    int s32 = 0;
    unsigned int u32 = 0;
    float f = 0;
    EXPECT_TRUE(anim.GetAttribute(9, u8));
    EXPECT_TRUE(anim.GetAttribute(9, s8));
    EXPECT_TRUE(anim.GetAttribute(9, u16));
    EXPECT_TRUE(anim.GetAttribute(9, s16));
    EXPECT_TRUE(anim.GetAttribute(9, s32));
    EXPECT_TRUE(anim.GetAttribute(9, u32));
    EXPECT_TRUE(anim.GetAttribute(9, f));
    // Each type takes as many low bytes as it holds, in little-endian order: 01 80 FF C0 gives
    // 0x01, 0x8001 and 0xC0FF8001. The high bit is set in the wider values, so the signed ones
    // come out negative.
    EXPECT_EQ(u8, 0x01);
    EXPECT_EQ(s8, 1);
    EXPECT_EQ(u16, 0x8001);
    EXPECT_EQ(s16, static_cast<short>(0x8001));
    EXPECT_EQ(u32, 0xC0FF8001u);
    EXPECT_EQ(s32, static_cast<int>(0xC0FF8001u));
    uint32_t bits;
    // The float receives the stored bits unchanged, not a converted number, so the bits are what
    // is compared.
    memcpy(&bits, &f, 4);
    EXPECT_EQ(bits, 0xC0FF8001u);
    COORD3 c3{};
    EXPECT_TRUE(block->GetAttribute(5, c3));
    EXPECT_EQ(c3.y, -2.0f);
    float small[3] = {};
    EXPECT_TRUE(block->GetAttribute(1, small));  // the word itself
    EXPECT_TRUE(block->GetAttribute(5, small));
    EXPECT_EQ(small[2], 3.25f);
    // A missing id returns false and leaves the caller's value alone, so a default set beforehand
    // survives.
    int untouched = 77;
    EXPECT_FALSE(anim.GetAttribute(4, untouched));
    EXPECT_EQ(untouched, 77);
    void *word = nullptr;
    EXPECT_TRUE(anim.GetAttribute(5, word));
    // Asking for a pointer gives the entry's 32-bit value word widened to pointer size, not a copy
    // of the 12 bytes of data.
    EXPECT_EQ(word, reinterpret_cast<void *>(static_cast<uintptr_t>(block->FindAttribute(5)->value)));
}
// A bank whose arrays or records stray outside the object, off their
// alignment or into kinds the pool does not know is bound to nothing.
TEST_F(AnimBankTest, MalformedBanksAreLeftEmpty) {
    // Offsets in the section: the bank's count and array pointers, then
    // through the arrays the first record and its name.
    auto at = [](Bytes &d, uint32_t offset) -> uint8_t * { return d.data() + offset; };
    // memcpy lets a word be written at any offset, aligned or not.
    auto set = [&](Bytes &d, uint32_t offset, uint32_t v) { memcpy(at(d, offset), &v, 4); };
    // Follows two steps: the word at 12 leads to the array of animations, and that array's first
    // word leads to the first record.
    auto record = [&](Bytes &d) { return word(at(d, word(at(d, 12)))); };
    // This is the offset of the names array, not of a string; writing there replaces the pointer
    // to the first name.
    auto name = [&](Bytes &d) { return word(at(d, 16)); };
    struct Case {
        const char *what;
        // Edits the section's bytes before loading. Within a record, the kind is at 0, the number
        // of channels at 8 and the first channel's offset at 12.
        std::function<void(Bytes &)> spoil;
    } cases[] = {
        {"negative count", [&](Bytes &d) { set(d, 4, 0xFFFFFFFFu); }},
        {"count past the arrays", [&](Bytes &d) { set(d, 4, 0x10000000u); }},
        {"misaligned anims array", [&](Bytes &d) { set(d, 12, word(at(d, 12)) + 2); }},
        {"names array outside", [&](Bytes &d) { set(d, 16, 0x00F00000u); }},
        {"name outside", [&](Bytes &d) { set(d, name(d), 0x00F00000u); }},
        {"record outside", [&](Bytes &d) { set(d, word(at(d, 12)), 0x00F00000u); }},
        {"misaligned record", [&](Bytes &d) { set(d, word(at(d, 12)), record(d) + 2); }},
        {"unknown record kind", [&](Bytes &d) { at(d, record(d))[0] = 99; }},
        {"channel list past the end", [&](Bytes &d) { set(d, record(d) + 8, 0xFFFFu); }},
        {"channel outside", [&](Bytes &d) { set(d, record(d) + 12, 0x00F00000u); }},
        {"misaligned channel", [&](Bytes &d) { set(d, record(d) + 12, word(at(d, record(d) + 12)) + 1); }},
        {"compound channel of a compound", [&](Bytes &d) { at(d, word(at(d, record(d) + 12)))[0] = 15; }},
        {"raw pose signatures past the end",
         [&](Bytes &d) {
             // The channel is first turned into a raw pose, so that the word at 4 is then read as
             // that kind's count, far too large for the object.
             uint8_t *channel = at(d, word(at(d, record(d) + 12)));
             channel[0] = AnimTypeId::FnRawPoseChannel;
             set(d, word(at(d, record(d) + 12)) + 4, 0x01000000u);
         }},
    };
    const std::vector<uint8_t> channel = words({AnimTypeId::FnRawStateChan, 0, 0, 0});
    // Builds a new object on each call, so the damage of one case does not carry over into the
    // next.
    auto object = [&] {
        ELFOBJECT o;
        ANIMWRITER_addBank(o, "bank", {{"a", 15, 7, {}, {}, {channel}, 4}});
        return o;
    };
    // The unspoiled object must load with its one animation and no message; otherwise the cases
    // below would prove nothing about their own damage.
    AnimBank *sound = loadObject(object());
    ASSERT_EQ(sound->count, 1);
    EXPECT_EQ(sound->GetAnimIndex("a"), 0);
    EXPECT_EQ(printed().find("left empty"), std::string::npos) << printed();
    loader.reset();
    for (const Case &c : cases) {
        ELFOBJECT o = object();
        c.spoil(o.sections.back().data);
        // Without this, a message left from an earlier case could satisfy the check for "left
        // empty".
        clearPrinted();
        AnimBank *bank = loadObject(o);
        // The bank is still found and returned; it is only emptied, so callers can query it and
        // get -1.
        ASSERT_NE(bank, nullptr) << c.what;
        EXPECT_EQ(bank->count, 0) << c.what;
        EXPECT_EQ(bank->GetAnimIndex("a"), -1) << c.what;
        EXPECT_NE(printed().find("left empty"), std::string::npos) << c.what << ": " << printed();
        loader.reset();
    }
}
}  // namespace
