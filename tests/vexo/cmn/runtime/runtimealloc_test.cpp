// Property texts: the parsed form, the textures and render states built
// from them, and the on-demand texture blocks' allocation through the loader.
#include "vexo/include/cmn/vexo/runtimealloc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/kova.h"
#include "core/shape.h"
#include "tests/support/abortlog.h"
#include "tests/vexo/cmn/support/objects.h"
#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/tar.h"

namespace {
using namespace VEXOInternal;
using VEXO::DynamicLoader;
using Ext = VEXO::GeoPrimStateExtension;

// Fixture that publishes one image under a loader variable and offers two ways to reach the
// constructors: load() goes through a relocated import, while plain() supplies a loader for
// calling them directly.
struct RuntimeAllocTest : VexoTest {
    void SetUp() override {
        VexoTest::SetUp();
        device = vexoenv::makeDevice();
        // A 32 x 16 image published as "shape_gras".
        SHAPEIMAGE image;
        // The texts ask for "grass" and still get this image, registered as "shape_gras": the
        // lookup goes by the first four letters.
        image.name = "gras";
        image.type = 5;
        image.w = 32;
        image.h = 16;
        image.pixels.assign(32 * 16 * 4, 0x40);
        // Must join the chain before SHAPEWRITER_record, which writes the image and its
        // attachments into shape.
        SHAPEATTACHMENT metal;  // room for the textures' shared record
        metal.type = SHAPE_METALBIN;
        metal.data.assign(240, 0);
        const char text[] = "VEXO240 metal bin attachment for runtime texture management";
        std::memcpy(metal.data.data(), text, sizeof text);
        image.chain.push_back(metal);
        ASSERT_EQ(SHAPEWRITER_record(image, shape), 1);
        // The loader is given the address of shape's bytes, and the tests compare GetShape with
        // that address. The vector must not be resized while the name is registered.
        DynamicLoader::RegisterVar("shape_gras", shape.data());
        DynamicLoader::RegisterVar("shape_pal_", nullptr);
    }
    void TearDown() override {
        DynamicLoader::UnRegisterVar("shape_gras");
        DynamicLoader::UnRegisterVar("shape_pal_");
        // Destroying a loader runs the destructors of the textures it made, so both loaders go
        // while the device still exists.
        loader.reset();
        empty.reset();
        delete device;
        VexoTest::TearDown();
    }
    // An object importing one property text of the type, loaded and kept.
    DynamicLoader &load(const std::string &text, const char *type) {
        objects::Bytes image;
        ELFOBJECT o;
        // The single data word is relocated against the import below. After loading it holds the
        // address of the object built from the text, which imported() reads back.
        o.sections.push_back(ELFSECTION{".data", 1, objects::words({0}), 0, {ELFRELOC{0, 1, 2}}});
        o.symbols.push_back(objects::undefined("RUNTIME_ALLOC::" + text, type));
        EXPECT_EQ(ELFWRITER_build(o, image), 1);
        // The bytes have to outlive this function: the loader works on this buffer and imported()
        // reads the patched word from it.
        images.push_back(image);
        // Assigning builds the new loader before the old one is destroyed. A test that counts
        // destructor calls should therefore reset loader itself first.
        loader = std::make_unique<DynamicLoader>(images.back().data(), images.back().size(), nullptr);
        return *loader;
    }
    // An object of one data word and no symbols.
    DynamicLoader &plain() {
        // Built on first use and then reused, so one test's direct constructor calls all get the
        // same loader.
        if (!empty) {
            objects::Bytes image;
            ELFOBJECT o;
            o.sections.push_back(ELFSECTION{".data", 1, objects::words({0}), 0, {}});
            EXPECT_EQ(ELFWRITER_build(o, image), 1);
            emptyImage = image;
            empty = std::make_unique<DynamicLoader>(emptyImage.data(), emptyImage.size(), nullptr);
        }
        return *empty;
    }
    // Byte 52 is just past a 32-bit ELF header, where the word of .data lies. It is 32 bits wide,
    // so the object's address must fit in that on the host too.
    void *imported() { return reinterpret_cast<void *>(static_cast<uintptr_t>(objects::word(images.back().data() + 52))); }

    VEXO::Device *device = nullptr;
    std::vector<uint8_t> shape;
    std::vector<objects::Bytes> images;
    // emptyImage is declared after empty and would be destroyed before it. The resets in TearDown
    // keep the loader from outliving its bytes.
    std::unique_ptr<DynamicLoader> loader, empty;
    objects::Bytes emptyImage;
};

// Empty values between commas count, so "A=1,,2;" yields three, and "C=" yields one empty value. A
// trailing semicolon adds no property, and spaces stay part of names and values.
TEST_F(RuntimeAllocTest, PropertyTextsParse) {
    using Props = std::vector<std::pair<std::string, std::vector<std::string>>>;
    const struct {
        const char *text;
        Props expected;
    } rows[] = {
        {"A=1,,2;", {{"A", {"1", "", "2"}}}},
        {"", {}},
        {"SHAPENAME=wall,1;SetClampMode=VEXO::CM_CLAMP;UID=1",
         {{"SHAPENAME", {"wall", "1"}}, {"SetClampMode", {"VEXO::CM_CLAMP"}}, {"UID", {"1"}}}},
        // Leading delimiters are skipped; a second '=' drops its token;
        // tokens outside a property are dropped.
        {";,=A=1=2,3", {{"A", {"2", "3"}}}},
        {"x,y;B=1;;C=", {{"B", {"1"}}, {"C", {""}}}},
        {"Name = b", {{"Name ", {" b"}}}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        // The parser has to be gone before the check for live blocks below. The names and values
        // are copied into strings because they are compared after its end.
        Props got;
        {
            PropertyParser parser(r.text);
            for (int32_t i = 0; i < parser.Count(); ++i) {
                std::vector<std::string> values;
                for (int32_t v = 0; v < parser[i].mCount; ++v) values.push_back(parser[i].mpValues[v].mpText);
                got.push_back({parser[i].mpName, values});
            }
        }
        EXPECT_EQ(got, r.expected);
        for (const auto &b : vexoenv::live()) EXPECT_EQ(b.second.tag.find("Property"), std::string::npos);
    }
}

// The constructor is called directly here, so each row sees the count and destroy flag exactly as
// it leaves them.
TEST_F(RuntimeAllocTest, TexturePropertiesApplyInOrder) {
    using Check = std::function<void(const VEXO::TARExtension &)>;
    const struct {
        const char *text;
        Check check;
        const char *message;
    } rows[] = {
        {"SetClampMode=VEXO::CM_CLAMP;SHAPENAME=grass,1",  // before the texture: ignored
         [](const VEXO::TARExtension &e) { EXPECT_EQ(e.WMS(), 0u); }, ""},
        {"SHAPENAME=grass,1;SetClampMode=VEXO::CM_CLAMP",
         [](const VEXO::TARExtension &e) { EXPECT_EQ(e.WMS() | e.WMT() << 2, 5u); }, ""},
        {"SHAPENAME=grass,1;SetFilterMode=VEXO::FM_POINT;SetFilterMode=VEXO::MMM_NEAREST",
         [](const VEXO::TARExtension &e) { EXPECT_EQ(e.MMAG(), 0u); }, ""},
        {"SHAPENAME=grass,1;SetMIPMAPMode=VEXO::MMM_NEAREST",
         [](const VEXO::TARExtension &e) { EXPECT_EQ(e.MMIN(), 2u); }, ""},
        {"SHAPENAME=grass,1;SetMIPMAPMode=VEXO::MMM_SOMETIMES",  // unknown: 0, accepted
         [](const VEXO::TARExtension &e) { EXPECT_EQ(e.MMIN(), 0u); },
         "INTERNAL ERROR: Invalid TAR api function parameter 'VEXO::MMM_SOMETIMES'\n"},
        {"SHAPENAME=grass,1;PS2EXTOBJ_SetClampH=VEXO::PS2CM_REGION_REPEAT;PS2EXTOBJ_SetMinU=0.25;"
         "PS2EXTOBJ_SetMaxV=0.5;PS2EXTOBJ_SetTextureFunction=VEXO::PS2TF_DECAL;PS2EXTOBJ_SetK=4097;"
         "PS2EXTOBJ_SetL=7;PS2EXTOBJ_SetLCM=3;PS2EXTOBJ_SetColourComponent=VEXO::PS2CC_RGB",
         [](const VEXO::TARExtension &e) {
             // Fractions are scaled by the 32 x 16 image: 0.25 * 32 = 8 and 0.5 * 16 = 8. Numbers
             // too large for their field keep the low bits: K 4097 becomes 1, L 7 becomes 3 and
             // LCM 3 becomes 1.
             EXPECT_EQ(e.WMS(), 3u);
             EXPECT_EQ(e.MinU(), 8u);
             EXPECT_EQ(e.MaxV(), 8u);
             EXPECT_EQ(e.TFX(), 1u);
             EXPECT_EQ(e.K(), 1u);
             EXPECT_EQ(e.L(), 3u);
             EXPECT_EQ(e.LCM(), 1u);
             EXPECT_EQ(e.TCC(), 0u);
         },
         ""},
        // Region fractions whose texels lie beyond the integers, or are not
        // numbers, saturate (their conversion was undefined).
        {"SHAPENAME=grass,1;PS2EXTOBJ_SetMinU=9E7;PS2EXTOBJ_SetMaxU=-9E7;PS2EXTOBJ_SetMinV=nan;PS2EXTOBJ_SetMaxV=1E30",
         [](const VEXO::TARExtension &e) {
             // 9E7 * 32 is 2.88E9, above the largest 32-bit integer 2147483647, whose low 11 bits
             // are all ones. The smallest integer has zeros there, and nan ends as 0.
             EXPECT_EQ(e.MinU(), 2047u);  // the 11-bit field of the largest
             EXPECT_EQ(e.MaxU(), 0u);     // and of the smallest integer
             EXPECT_EQ(e.MinV(), 0u);
             EXPECT_EQ(e.MaxV(), 2047u);
         },
         ""},
        {"SHAPENAME=grass,1;PS2EXTOBJ_SetClampV=VEXO::PS2CM_WOBBLY;SetClampMode=VEXO::CM_WRAP,1",
         [](const VEXO::TARExtension &e) { EXPECT_EQ(e.WMT(), 0u); },
         "INTERNAL ERROR: Invalid TAR value VEXO::PS2CM_WOBBLY\n"},
    };
    DynamicLoader &l = plain();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        clearPrinted();
        int count = 0;
        bool destroy = false;
        auto *t = static_cast<VEXO::TAR *>(RuntimeAllocTARConstructor(r.text, l, count, destroy));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(count, 1);
        EXPECT_FALSE(destroy);
        EXPECT_EQ(t->GetShape(), reinterpret_cast<const SHAPE *>(shape.data()));
        r.check(t->Extension());
        EXPECT_EQ(printed(), r.message);
        // Releases the texture before the next row, with the count the constructor reported.
        RuntimeAllocTARDestructor(t, count);
    }
    // No applicable image name: nothing is made.
    for (const char *text : {"", "UID=1", "SHAPENAME=grass", "CLUTNAME=pal_;SetClampMode=VEXO::CM_CLAMP"}) {
        // Starts at 7 to show that the count is set to 1 even when null is returned. An image name
        // without a number, as in "SHAPENAME=grass", is not enough to make a texture.
        int count = 7;
        bool destroy = false;
        EXPECT_EQ(RuntimeAllocTARConstructor(text, l, count, destroy), nullptr) << text;
        EXPECT_EQ(count, 1);
    }
}

TEST_F(RuntimeAllocTest, RenderStatePropertiesSetTheirBits) {
    // The rows are written as changes to a fresh state's words, so they show which bits a property
    // touches and that the others stay.
    const VEXO::GeoPrimState fresh;
    const uint64_t prim = fresh.Extension().Low(Ext::QW_PRIM), test = fresh.Extension().Low(Ext::QW_TEST);
    const uint64_t tag = fresh.Extension().High(Ext::QW_TAG);
    const struct {
        const char *text;
        uint64_t prim, test, alpha, zbuf, fba, tag;
        const char *message;
    } rows[] = {
        // Only the exact text "true" counts.
        {"SetTextureEnable=TRUE", prim, test, Ext::DEFAULT_ALPHA, 0, 0, tag, ""},
        {"SetTextureEnable=true;SetShading=VEXO::S_FLAT", (prim & ~8ull) | 16, test, Ext::DEFAULT_ALPHA, 0, 0, tag,
         ""},
        // DTM_LESS is number 3, a line loop: not drawn, the type stays.
        {"SetPrimitiveType=VEXO::DTM_LESS", prim, test, Ext::DEFAULT_ALPHA, 0, 0, tag, ""},
        {"SetPrimitiveType=VEXO::PT_TRIANGLESTRIP;SetAlphaBlendMode=VEXO::ABM_ADD", (prim & ~7ull) | 4 | 64, test,
         0x8000000048ull, 0, 0, tag, ""},
        {"PS2EXTOBJ_SetAlphaBlend=VEXO::ALPHA_CS,VEXO::ALPHA_CD,VEXO::ALPHA_AS,VEXO::ALPHA_CD,128", prim | 64, test,
         0x8000000044ull, 0, 0, tag, ""},
        {"SetAlphaTestEnable=true;SetAlphaCompareValue=300;SetAlphaTestMethod=VEXO::ATM_GEQUAL;"
         "PS2EXTOBJ_SetAlphaFail=VEXO::AF_RGBONLY;PS2EXTOBJ_SetDestinationAlphaTest=true",
         prim, (test & ~0xFFFFull) | 1 | 5 << 1 | 44 << 4 | 3 << 12 | 1 << 14, Ext::DEFAULT_ALPHA, 0, 0, tag, ""},
        {"PS2EXTOBJ_SetAntiAlias=true;PS2EXTOBJ_SetFogEnable=true;PS2EXTOBJ_SetFST=true", prim | 128 | 32 | 256, test,
         Ext::DEFAULT_ALPHA, 0, 0, tag, ""},
        {"PS2EXTOBJ_SetZWritesEnable=false", prim, test, Ext::DEFAULT_ALPHA, 1ull << 32, 0,
         (tag & ~(0xFull << 12)) | 0xEull << 12, ""},
        {"PS2EXTOBJ_SetRenderMask=5;PS2EXTOBJ_SetAlphaCorrection=1", prim, test, Ext::DEFAULT_ALPHA, 0, 1,
         (tag & ~(0xFFull << 12)) | 0xEEull << 12, ""},
        {"SetShading=VEXO::S_PHONG;PS2EXTOBJ_SetAlphaFail=VEXO::AF_MAYBE", prim & ~8ull, test, Ext::DEFAULT_ALPHA, 0,
         0, tag,
         "INTERNAL ERROR: Invalid GeoPrimState function parameter 'VEXO::S_PHONG'\n"
         "INTERNAL ERROR: Invalid GeoPrimState value VEXO::AF_MAYBE\n"},
    };
    DynamicLoader &l = plain();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        clearPrinted();
        // Unlike the texture constructor, this one leaves the count alone, and 5 is a value it
        // would not produce by chance.
        int count = 5;
        bool destroy = false;
        auto *s = static_cast<VEXO::GeoPrimState *>(RuntimeAllocGeoPrimStateConstructor(r.text, l, count, destroy));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(count, 5);  // as the loader passed it
        EXPECT_FALSE(destroy);
        const Ext &e = s->Extension();
        EXPECT_EQ(e.Low(Ext::QW_PRIM), r.prim);
        // In the alpha test row 300 is cut to eight bits, 300 - 256 = 44. The low half becomes 1 |
        // 10 | 0x2C0 | 0x3000 | 0x4000 = 0x72CB, while the depth bits above it stay.
        EXPECT_EQ(e.Low(Ext::QW_TEST), r.test);
        // The four blend selectors are two bits each. CS, CD, AS, CD are 0, 1, 0, 1, which gives
        // 0x44, and the fixed value 128 goes in from bit 32.
        EXPECT_EQ(e.Low(Ext::QW_ALPHA), r.alpha);
        EXPECT_EQ(e.Low(Ext::QW_ZBUF), r.zbuf);
        EXPECT_EQ(e.Low(Ext::QW_FBA), r.fba);
        // Setting a ZBUF or FBA property must also enable its slot, by changing the nibble at bit
        // 12 or 16 from F to E. The register value alone would not be enough for the packet to
        // write it.
        EXPECT_EQ(e.High(Ext::QW_TAG), r.tag);
        EXPECT_EQ(printed(), r.message);
        RuntimeAllocGeoPrimStateDestructor(s, 0);
    }
}

// The loader's destructor of each block, with the count it passes.
std::vector<int> destroyedCounts;
// Records the count and then forwards to the real destructor, so the block is still freed and the
// live-block check holds.
void recordingDestructor(void *object, int count) {
    destroyedCounts.push_back(count);
    RuntimeAllocTARDestructor(object, count);
}

TEST_F(RuntimeAllocTest, TextureBlocksAreOneAllocationFreedWithTheirCount) {
    // Swaps in the recording destructor before anything is loaded. The pool is static and shared
    // with other tests, so the usual pair is registered again after the loop.
    DynamicLoader::gRuntimeAllocConsPool.RemoveType("VEXO::TAR");
    DynamicLoader::gRuntimeAllocConsPool.AddType("VEXO::TAR", RuntimeAllocTARConstructor, recordingDestructor);
    const struct {
        const char *text;
        int textures;
        const char *message;
    } rows[] = {
        {"SHAPENAME=grass,3;UID=1", 3, ""},
        {"SHAPENAME=grass,0;UID=1", 1, ""},  // at least the first texture
        {"UID=1;SHAPENAME=grass,-4", 1, ""},
        {"SHAPENAME=grass,2000000000;UID=1", RUNTIME_TAR_MAX,
         "TAR: 2000000000 textures asked of grass; 256 are made.\n"},
        {"SHAPENAME=nothere,2;UID=1", 2, ""},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        clearPrinted();
        destroyedCounts.clear();
        load(r.text, "VEXO::TAR");
        auto *t = static_cast<VEXO::TAR *>(imported());
        ASSERT_NE(t, nullptr);
        // One block holding every texture, all over one image.
        const auto block = vexoenv::live().find(t);
        ASSERT_NE(block, vexoenv::live().end());
        // 96 bytes per texture and nothing more: three take 288, with no room for a stored element
        // count. That is why the loader has to pass the count to the destructor.
        EXPECT_EQ(block->second.size, static_cast<unsigned int>(r.textures) * 96u);
        EXPECT_EQ(block->second.tag, "VEXO::TAR new[]");
        // "SHAPENAME=" is ten characters long, so index 10 is the first letter of the image name.
        // Only the "nothere" row has an n there; the row starting with UID has an E.
        const SHAPE *image = r.text[10] == 'n' ? VEXOInternal::FailedShape() : reinterpret_cast<const SHAPE *>(shape.data());
        // Looking at the last element shows that the whole array was constructed, not just its
        // first texture.
        EXPECT_EQ(t[r.textures - 1].GetShape(), image);
        // The textures over one image share a count. It equals this row's number only if the
        // earlier rows gave their references back.
        if (image != VEXOInternal::FailedShape()) { EXPECT_EQ(t->GetRefCount(), r.textures); }
        EXPECT_EQ(printed(), r.message);
        // Destroying the loader is what triggers the destructor, which must run once for the block
        // and receive the number of textures actually made: 256 for the row that asks for
        // 2000000000.
        loader.reset();
        EXPECT_EQ(destroyedCounts, std::vector<int>{r.textures});
        EXPECT_EQ(vexoenv::live().count(t), 0u);
    }
    DynamicLoader::gRuntimeAllocConsPool.RemoveType("VEXO::TAR");
    DynamicLoader::gRuntimeAllocConsPool.AddType("VEXO::TAR", RuntimeAllocTARConstructor, RuntimeAllocTARDestructor);

    // No room for the block: the program stops with a message.
    ABORTHOOK previousAbort = KOVAabortmessage;
    // With the abort message only recorded, control returns to the constructor, which then gives
    // null.
    KOVAabortmessage = ABORTLOG_record;
    ABORTLOG_text.clear();
    VEXO::Device::SetNewOverride([](unsigned int size, const char *tag) -> void * {
        // Refuses just the texture block. Other allocations, such as those for parsing the text,
        // still succeed, so the failure happens at the intended place.
        return std::strcmp(tag, "VEXO::TAR new[]") == 0 ? nullptr : vexoenv::checkedMalloc(size, tag);
    });
    int count = 0;
    bool destroy = false;
    EXPECT_EQ(RuntimeAllocTARConstructor("SHAPENAME=grass,3", plain(), count, destroy), nullptr);
    // Both hooks are restored before the last check, so later allocations and aborts act normally
    // again. The expected 288 bytes are 3 * 96.
    VEXO::Device::SetNewOverride(vexoenv::checkedMalloc);
    KOVAabortmessage = previousAbort;
    EXPECT_EQ(ABORTLOG_text, "VEXOMalloc: out of memory allocating 288 bytes for 'VEXO::TAR new[]'");
}
}  // namespace
