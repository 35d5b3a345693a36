/*
 * Loads small objects assembled in memory and checks what the loader writes into them: relocated
 * words, imports bound between objects, and typed records built and destroyed. A test describes an
 * ELFOBJECT, build turns it into bytes, and the loader patches those bytes in place, so results
 * are read straight from the image, at offset 52 after the header or at 64 for the aligned model
 * objects. Loaded objects, published variables and the resolver's answer are shared state that a
 * test must set up before the load that needs it. Loaders must go before their images and before
 * the device.
 */
#include "vexo/include/cmn/vexo/dynamicloader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/shape.h"
#include "tests/vexo/cmn/support/objects.h"
#include "tests/vexo/cmn/support/vexoenv.h"
#include "tools/lib/modelwriter.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/viewport.h"

namespace {
using namespace objects;
using VEXO::DynamicLoader;

uint32_t resolved;  // what the resolver answers for "ext"
// Reads resolved at the time of the call, so a test must set it before it constructs the loader.
// Names other than "ext" come back as not found.
void *resolver(const char *name, bool &found) {
    found = std::string(name) == "ext";
    return found ? reinterpret_cast<void *>(static_cast<uintptr_t>(resolved)) : nullptr;
}

// Keeps images and loaders in step, so the index given to data counts load calls from zero. images
// is declared first and therefore destroyed last, which keeps the bytes alive for the loaders.
struct LoaderTest : VexoTest {
    void SetUp() override {
        VexoTest::SetUp();
    }
    void TearDown() override {
        // Destroying a loader also destroys the typed records it built inside its image, so this
        // comes while the images are alive and before the base fixture is torn down.
        loaders.clear();
        VexoTest::TearDown();
    }
    // Loads image (kept alive by the fixture) in one block.
    DynamicLoader &load(Bytes image, VEXOInternal::ResolverFunction fn = nullptr) {
        // The image is stored first because the loader keeps pointing into it. Holding loaders by
        // unique_ptr keeps the references returned by earlier calls valid when the vector grows.
        images.push_back(std::make_unique<Bytes>(std::move(image)));
        loaders.push_back(std::make_unique<DynamicLoader>(images.back()->data(), images.back()->size(), fn));
        return *loaders.back();
    }
    uint8_t *data(int i) { return images[i]->data(); }
    std::vector<std::unique_ptr<Bytes>> images;
    std::vector<std::unique_ptr<DynamicLoader>> loaders;
};

// One word at offset 0 of section ".text", relocated with type against "ext".
Bytes relocated(uint32_t type, uint32_t initial, ELFLAYOUT *layout) {
    ELFOBJECT o;
    // Symbol 1 is the first one added, index 0 being the null symbol. The second word is a guard
    // that the relocation must leave at 0.
    o.sections.push_back(ELFSECTION{".text", 1, words({initial, 0}), 0, {ELFRELOC{0, 1, type}}});
    o.symbols.push_back(undefined("ext"));
    return build(o, layout);
}

TEST_F(LoaderTest, PatchesEachRelocationType) {
    struct Case {
        uint32_t type, initial;
        // A function of P because the jump cases need a target placed relative to wherever the
        // image landed.
        uint32_t (*s)(uint32_t p);  // S for the patched address P
        // What the word must become. Type 2 adds modulo 2^32, so 0xFFFFFFF0 with S = 0x20 gives
        // 0x10. Type 5 adds the top half of S to the low 16 bits and leaves the upper half alone:
        // 0x8000 + 0x1234 = 0x9234. For type 4 the low 26 bits count words, so the 3 in 0x0C000003
        // is an addend of 12 bytes, added to S before the shift back by 2.
        uint32_t (*expected)(uint32_t p, uint32_t s);
        const char *message;  // printed, or "" for silence
    } cases[] = {
        {0, 0x11111111, [](uint32_t) { return 0x12345678u; }, [](uint32_t, uint32_t) { return 0x11111111u; }, ""},
        {1, 0x11111111, [](uint32_t) { return 0x12345678u; }, [](uint32_t, uint32_t) { return 0x11111111u; }, ""},
        {2, 0x10, [](uint32_t) { return 0x12345678u; }, [](uint32_t, uint32_t s) { return s + 0x10; }, ""},
        {2, 0xFFFFFFF0, [](uint32_t) { return 0x20u; }, [](uint32_t, uint32_t) { return 0x10u; }, ""},
        {3, 0x11111111, [](uint32_t) { return 0x12345678u; }, [](uint32_t, uint32_t) { return 0x11111111u; }, ""},
        // A jump in the 64 MB block of P + 4, and one outside it by bit 26
        // alone (the 256 MB region agrees): both patched.
        {4, 0x0C000003, [](uint32_t p) { return ((p + 4) & 0xFC000000u) | 0x100u; },
         [](uint32_t, uint32_t s) { return 0x0C000000u | (((s + 12) & 0x0FFFFFFFu) >> 2); }, ""},
        {4, 0x0C000003, [](uint32_t p) { return ((p + 4) & 0xFC000000u) ^ 0x04000000u; },
         [](uint32_t, uint32_t s) { return 0x0C000000u | (((s + 12) & 0x0FFFFFFFu) >> 2); },
         "outside of range of possible jump"},
        // HI16 adds the top half and takes no carry from the low half.
        {5, 0x3C018000, [](uint32_t) { return 0x1234FFFFu; }, [](uint32_t, uint32_t) { return 0x3C019234u; }, ""},
        {5, 0x3C01FFFF, [](uint32_t) { return 0x00020000u; }, [](uint32_t, uint32_t) { return 0x3C010001u; }, ""},
        // LO16 adds the low half, wrapping inside it.
        {6, 0x2421FFFF, [](uint32_t) { return 0x00010002u; }, [](uint32_t, uint32_t) { return 0x24210001u; }, ""},
        {7, 0x11111111, [](uint32_t) { return 1u; }, [](uint32_t, uint32_t) { return 0x11111111u; },
         "Cannot deal with GP relative relocations"},
        {8, 0x11111111, [](uint32_t) { return 1u; }, [](uint32_t, uint32_t) { return 0x11111111u; },
         "Cannot deal with MIPS_LITERAL relocation yet"},
        {9, 0x11111111, [](uint32_t) { return 1u; }, [](uint32_t, uint32_t) { return 0x11111111u; },
         "Cannot deal with MIPS_GOT16 relocation yet"},
        {10, 0x11111111, [](uint32_t) { return 1u; }, [](uint32_t, uint32_t) { return 0x11111111u; },
         "Cannot deal with relocation type 10 yet"},
        {12, 0x11111111, [](uint32_t) { return 1u; }, [](uint32_t, uint32_t) { return 0x11111111u; },
         "Cannot deal with GP relative relocations"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " initial " << std::hex << c.initial);
        ELFLAYOUT layout;
        auto image = std::make_unique<Bytes>(relocated(c.type, c.initial, &layout));
        uint8_t *p = image->data() + layout.sectionOffsets[1];
        // The order matters: the image must exist for P to be known, and resolved must be set
        // before the constructor below, which relocates at once and asks the resolver for "ext".
        resolved = c.s(address(p));
        clearPrinted();
        {
            DynamicLoader loader(image->data(), image->size(), resolver);
            EXPECT_EQ(word(p), c.expected(address(p), resolved));
            EXPECT_EQ(word(p + 4), 0u);
        }
        if (*c.message)
            EXPECT_NE(printed().find(c.message), std::string::npos) << printed();
        else
            EXPECT_EQ(printed(), "");
    }
}

// A defines x (and x2 after it); B imports x and defines y; C imports both.
Bytes objectA(uint32_t xValue) {
    ELFOBJECT o;
    // The value given to x picks the word it names: 4 gives the 0xAAAA word and 8 the 0xBBBB one,
    // so two copies can be told apart.
    o.sections.push_back(ELFSECTION{".data", 1, words({0, 0xAAAA, 0xBBBB, 0}), 0, {}});
    o.symbols.push_back(defined("x", xValue));
    return build(o);
}
Bytes objectB() {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0x10, 0, 0xCCCC}), 0, {ELFRELOC{0, 1, 2}}});
    o.symbols.push_back(undefined("x"));
    o.symbols.push_back(defined("y", 8));
    return build(o);
}
Bytes objectC() {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0, 0}), 0, {ELFRELOC{0, 1, 2}, ELFRELOC{4, 2, 2}}});
    o.symbols.push_back(undefined("x"));
    o.symbols.push_back(undefined("y"));
    return build(o);
}

TEST_F(LoaderTest, ImportsFromEarlierObjectsNewestFirst) {
    DynamicLoader &a1 = load(objectA(4));
    DynamicLoader &a2 = load(objectA(8));
    DynamicLoader &b = load(objectB());
    DynamicLoader &c = load(objectC());
    EXPECT_EQ(printed(), "");
    // Both copies of A define x; a2 was loaded later, so its x is the one that B and C must be
    // bound to.
    uint32_t x = address(a2.GetAddr("x"));
    EXPECT_NE(x, address(a1.GetAddr("x")));
    EXPECT_EQ(x, address(data(1)) + 52 + 8);  // a2's x: section 1 + 8
    EXPECT_EQ(word(data(2) + 52), x + 0x10);
    uint32_t y = address(b.GetAddr("y"));
    EXPECT_EQ(word(data(3) + 52), x);
    EXPECT_EQ(word(data(3) + 56), y);
    // B's import became a definition: section 1 relative, still not defined.
    DynamicLoader::Symbol bx = b.GetSymbol(1);
    EXPECT_STREQ(bx.name, "x");
    EXPECT_EQ(address(bx.address), x);
    EXPECT_FALSE(bx.defined);
    EXPECT_TRUE(c.GetSymbol(2).address == b.GetAddr("y"));
}

TEST_F(LoaderTest, AnImportIsFoundThroughItsImporterAfterTheDefinerIsReleased) {
    DynamicLoader &a = load(objectA(4));
    load(objectB());
    uint32_t x = address(a.GetAddr("x"));
    // Release takes a out of lookups, but the fixture still owns its bytes, so the address B was
    // bound to stays valid memory.
    a.Release();
    void *found = nullptr;
    EXPECT_FALSE(a.GetAddr("x", "", found));
    load(objectC());
    // C's x can now come only from B's already bound import, and must equal the address from
    // before the release.
    EXPECT_EQ(word(data(2) + 52), x);
    EXPECT_EQ(printed().find("Failed to resolve"), std::string::npos);
}

TEST_F(LoaderTest, UnresolvedSymbolIsRelocatedWithItsOwnValue) {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0x100}), 0, {ELFRELOC{0, 1, 2}}});
    ELFSYMBOL missing = undefined("missing");
    // The symbol's own value stands in for S when nothing defines it: 0x100 + 0x20 = 0x120. The
    // failure is still reported.
    missing.value = 0x20;
    o.symbols.push_back(missing);
    load(build(o));
    EXPECT_EQ(word(data(0) + 52), 0x120u);
    EXPECT_NE(printed().find("Failed to resolve undefined relocation symbol missing."), std::string::npos);
}

// Published variables and the resolver serve imports that no object has.
TEST_F(LoaderTest, ImportsFromTheResolverAndThePublishedVariables) {
    static uint32_t published;
    // The table of published variables outlives any one loader, so the name goes in before the
    // load that needs it and comes out at the end, keeping later tests clear of it.
    DynamicLoader::RegisterVar("published", &published);
    resolved = 0x1230;
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0, 0}), 0, {ELFRELOC{0, 1, 2}, ELFRELOC{4, 2, 2}}});
    o.symbols.push_back(undefined("ext"));
    o.symbols.push_back(undefined("published"));
    load(build(o), resolver);
    EXPECT_EQ(word(data(0) + 52), 0x1230u);
    EXPECT_EQ(word(data(0) + 56), address(&published));
    bool found = false;
    EXPECT_EQ(DynamicLoader::GetRegisteredVar("published", found), &published);
    DynamicLoader::UnRegisterVar("published");
}

// A range is judged by the published variable it starts in, whichever
// order they were published in and whether or not two of them overlap;
// one starting in none is not judged.
TEST_F(LoaderTest, ARangeIsJudgedByThePublishedVariableItStartsIn) {
    static uint8_t bytes[64];
    // The three cover [0, 16), [16, 24) and [40, 48) of bytes, published out of address order; 24
    // to 39 and 48 onwards belong to none.
    DynamicLoader::RegisterVar("pubC", bytes + 40, 8);
    DynamicLoader::RegisterVar("pubA", bytes, 16);
    DynamicLoader::RegisterVar("pubB", bytes + 16, 8);
    // A range that starts in a variable must also end in it: at 0, 16 bytes fit pubA and 17 do
    // not, although pubB follows directly. At 24 no variable holds the start, so 33 bytes pass
    // until pubD covers [8, 56); then 32 bytes end at 56 and pass, while 33 do not. At 56 the
    // start lies past pubD, so the range is not judged.
    const struct {
        int at, size;
        bool apart, overlapped;  // held with pubA, pubB, pubC; with pubD over them too
    } ranges[] = {{0, 16, true, true},   {0, 17, false, false}, {15, 2, false, false}, {16, 8, true, true},
                  {23, 2, false, false}, {24, 32, true, true},  {24, 33, true, false}, {40, 8, true, true},
                  {47, 2, false, false}, {48, 8, true, true},   {48, 9, true, false},  {56, 8, true, true}};
    auto check = [&](bool overlapped) {
        for (const auto &r : ranges)
            EXPECT_EQ(DynamicLoader::PublishedHolds(bytes + r.at, static_cast<unsigned>(r.size)),
                      overlapped ? r.overlapped : r.apart)
                << r.at << "+" << r.size << (overlapped ? " overlapped" : " apart");
    };
    check(false);
    // pubD, published last, lies over the others: the first published that
    // holds a range's start judges it.
    DynamicLoader::RegisterVar("pubD", bytes + 8, 48);
    check(true);
    DynamicLoader::UnRegisterVar("pubD");
    check(false);
    DynamicLoader::UnRegisterVar("pubB");
    // With pubB gone the start at 16 is in no variable, so running on into pubC at 40 does not
    // matter.
    EXPECT_TRUE(DynamicLoader::PublishedHolds(bytes + 16, 30)) << "no longer published";
    EXPECT_FALSE(DynamicLoader::PublishedHolds(bytes + 8, 9));
    DynamicLoader::UnRegisterVar("pubA");
    DynamicLoader::UnRegisterVar("pubC");
    EXPECT_TRUE(DynamicLoader::PublishedHolds(bytes, 64));
}

TEST_F(LoaderTest, ModelsImportTheViewportMatrices) {
    VEXO::SymbolInit();
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0, 0}), 0, {ELFRELOC{0, 1, 2}, ELFRELOC{4, 2, 2}}});
    o.symbols.push_back(undefined("VEXO::ViewPort::gpModelMatrix", "const MATRIX4"));
    o.symbols.push_back(undefined("VEXO::ViewPort::gpModelViewProjectionMatrix", "const MATRIX4"));
    load(build(o));
    bool found = false;
    EXPECT_EQ(word(data(0) + 52), address(DynamicLoader::GetRegisteredVar("VEXO::ViewPort::gpModelMatrix", found)));
    EXPECT_TRUE(found);
    uint32_t mvp = word(data(0) + 56);
    EXPECT_EQ(mvp, address(DynamicLoader::GetRegisteredVar("VEXO::ViewPort::gpModelViewProjectionMatrix", found)));
    // The import gets the address of the matrix elements, not of a pointer to them, so a model
    // reads the current matrix with no further indirection.
    EXPECT_EQ(mvp, address(VEXOInternal::gGlobalModelViewProjectionMatrix.m));  // the matrix itself
    EXPECT_EQ(printed(), "");
    VEXO::SymbolShutdown();
    DynamicLoader::GetRegisteredVar("VEXO::ViewPort::gpModelMatrix", found);
    EXPECT_FALSE(found);
}

// A model record whose primitive list holds one marker with a null
// primitive: preparing the model sets the marker's bit 28.
struct ModelPiece {
    MODELBLOB blob;
    // Byte offsets within the blob; added to the section's start in the loaded image they give the
    // addresses.
    uint32_t record = 0, marker = 0;
};
ModelPiece modelPiece(uint32_t lead = 0) {
    ModelPiece m;
    for (uint32_t i = 0; i < lead; i += 4) m.blob.word(0);
    const uint32_t list = MODELW_primitives(m.blob, {MODELW_prim(MODELW_NULL)});
    m.marker = list + 12;
    MODELRECORD r;
    r.primitives = list;
    m.record = MODELW_record(m.blob, r);
    return m;
}
bool prepared(const uint8_t *section, const ModelPiece &m) { return (word(section + m.marker) >> 28 & 1) == 1; }

TEST_F(LoaderTest, ConstructsTypedSymbolsAndDestroysThemWithTheObject) {
    VEXO::Device *device = vexoenv::makeDevice();
    // A model, a 96-byte texture record naming an image nobody has, and
    // two imports made from property texts.
    ModelPiece m = modelPiece();
    const uint32_t tarAt = m.blob.size();
    Bytes tar(96, 0);
    // Four characters without a terminator; the zeros already in the record end the name.
    std::memcpy(tar.data() + 4, "none", 4);
    m.blob.bytes(tar);
    // import returns the offset of a word that the loader fills with the address of a block it
    // makes from the property text. The 2 after the name makes that block two textures long.
    const uint32_t texAt = m.blob.import("RUNTIME_ALLOC::SHAPENAME=none,2;UID=1", "VEXO::TAR");
    const uint32_t stateAt =
        m.blob.import("RUNTIME_ALLOC::SetPrimitiveType=VEXO::PT_TRIANGLELIST;UID=1", "VEXO::GeoPrimState");
    ELFOBJECT o = MODELW_object(m.blob, {{"m", m.record}});
    o.symbols.push_back(defined("t", tarAt, "VEXO::TAR"));
    o.symbols.push_back(undefined("ghost", "Model"));  // no relocation: never built
    const SHAPE *failed = VEXOInternal::FailedShape();
    ASSERT_NE(failed, nullptr);
    {
        DynamicLoader &loader = load(build(o));
        uint8_t *d = data(0) + 64;  // the section, 16-byte aligned after the header
        ASSERT_EQ(address(loader.GetAddr("m")), address(d + m.record));
        EXPECT_TRUE(prepared(d, m));
        // The texture record became a texture over failed_shape, and the
        // imported block two more.
        const VEXO::TAR *t = reinterpret_cast<const VEXO::TAR *>(d + tarAt);
        EXPECT_EQ(t->GetShape(), failed);
        const VEXO::TAR *block = reinterpret_cast<const VEXO::TAR *>(static_cast<uintptr_t>(word(d + texAt)));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block[1].GetShape(), failed);
        // One reference comes from the record in the object and two from the imported block, as
        // the three share the same fallback shape.
        EXPECT_EQ(t->GetRefCount(), 3);
        const auto *state = reinterpret_cast<const VEXO::GeoPrimState *>(static_cast<uintptr_t>(word(d + stateAt)));
        ASSERT_NE(state, nullptr);
        VEXO::PrimitiveType type;
        EXPECT_EQ(state->GetPrimitiveType(type), 1);
        EXPECT_EQ(type, VEXO::PT_TRIANGLELIST);
        // A second construction would raise the count or replace the block's address, so both are
        // compared with their earlier values.
        loader.Resolve();  // once only
        EXPECT_EQ(t->GetRefCount(), 3);
        EXPECT_EQ(word(d + texAt), address(block));
        // Cleared by hand, ahead of TearDown, so that the records are destroyed while the device
        // exists; t and block must not be used after this.
        loaders.clear();
        // Everything went back: failed_shape's shared record is killed.
        EXPECT_EQ(std::memcmp(SHAPE_metalbin(failed), "----", 4), 0);
        for (const auto &b : vexoenv::live()) {
            EXPECT_NE(b.second.tag, "VEXO::TAR new[]");
            EXPECT_NE(b.second.tag, "VEXO::GeoPrimState new");
        }
    }
    delete device;
    EXPECT_EQ(vexoenv::badFrees(), 0);
}

// The records the loader knows of a type: its object's symbols of that
// type (a run of them one after another), the blocks it made on demand for
// imports of that type, and those a later object shares through it;
// nothing else (other bytes of the object, an address a file word names
// outside them, a block of another type).
TEST_F(LoaderTest, KnowsTheRecordsItHoldsMakesAndShares) {
    VEXO::Device *device = vexoenv::makeDevice();
    // Both objects import this same text and type, which is what lets the second one share the
    // first one's block.
    const char *const made = "RUNTIME_ALLOC::SHAPENAME=none,2;UID=1";
    ModelPiece m = modelPiece();
    // Two texture records in a row, a lone one, and one of no size.
    m.blob.align(16);
    const uint32_t runAt = m.blob.size();
    m.blob.bytes(Bytes(4 * 96 + 16, 0));
    // From runAt: t0 at 0, t1 at 96, a 16-byte gap, lone at 208 and sizeless at 304. The gap must
    // end the run, so a query at t0 gives 192, not 288.
    const uint32_t loneAt = runAt + 2 * 96 + 16, sizelessAt = loneAt + 96;
    const uint32_t texAt = m.blob.import(made, "VEXO::TAR");
    const uint32_t stateAt =
        m.blob.import("RUNTIME_ALLOC::SetPrimitiveType=VEXO::PT_TRIANGLELIST;UID=1", "VEXO::GeoPrimState");
    MODELBLOB second;
    const uint32_t sharedAt = second.import(made, "VEXO::TAR");
    second.word(0);
    ELFOBJECT object = MODELW_object(m.blob, {{"m", m.record}});
    for (const auto &[name, at, size] : {std::tuple{"t0", runAt, 96u}, std::tuple{"t1", runAt + 96, 96u},
                                         std::tuple{"lone", loneAt, 96u}, std::tuple{"sizeless", sizelessAt, 0u}}) {
        object.symbols.push_back(defined(name, at, "VEXO::TAR"));
        // The size decides how far a record reaches; with 0, sizeless counts as no record and adds
        // nothing to the run from lone.
        object.symbols.back().size = size;
    }
    {
        DynamicLoader &first = load(build(object));
        DynamicLoader &sharer = load(build(MODELW_object(second, {})));
        uint8_t *d = data(0) + 64;
        const uint32_t block = word(d + texAt);
        ASSERT_NE(block, 0u);
        EXPECT_EQ(word(data(1) + 64 + sharedAt), block);  // one block, shared
        const void *state = reinterpret_cast<const void *>(static_cast<uintptr_t>(word(d + stateAt)));
        Bytes outside(96);
        const char *tar = DynamicLoader::TARType;
        // bytes is the distance from at to the end of the unbroken run of records of that type, or
        // 0 unless at is exactly the start of one. In the block of two textures that gives 192 at
        // the start, 96 at the second and 0 at its end.
        struct Case {
            const DynamicLoader *loader;
            const void *at;
            const char *type;
            unsigned int bytes;
        } cases[] = {
            {&first, d + runAt, tar, 192},
            {&first, d + runAt + 96, tar, 96},
            {&first, d + loneAt, tar, 96},
            {&first, d + runAt + 4, tar, 0},   // inside a record
            {&first, d + runAt + 48, tar, 0},  // between two
            {&first, d + sizelessAt, tar, 0},
            {&first, d + m.record, tar, 0},  // the object's bytes of another kind
            {&first, d + runAt, "Model", 0},
            {&first, reinterpret_cast<void *>(static_cast<uintptr_t>(block)), tar, 192},
            {&first, reinterpret_cast<void *>(static_cast<uintptr_t>(block) + 96), tar, 96},
            {&first, reinterpret_cast<void *>(static_cast<uintptr_t>(block) + 192), tar, 0},
            {&first, reinterpret_cast<void *>(static_cast<uintptr_t>(block)), "VEXO::GeoPrimState", 0},
            {&first, state, tar, 0},
            {&first, outside.data(), tar, 0},
            {&sharer, reinterpret_cast<void *>(static_cast<uintptr_t>(block)), tar, 192},
            {&sharer, d + m.record, tar, 0},  // the other object's bytes, never imported
        };
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(cases[i].loader->RecordBytesFrom(cases[i].at, cases[i].type), cases[i].bytes) << i;
        // Both loaders go while the device exists, and the block they share must be freed just
        // once, which badFrees confirms below.
        loaders.clear();
    }
    delete device;
    EXPECT_EQ(vexoenv::badFrees(), 0);
}

// Typed symbols are built in place only inside the object: an absolute
// address, a value past the object and a size running past its end are
// reported and never constructed.
TEST_F(LoaderTest, TypedSymbolsOutsideTheObjectAreNotConstructed) {
    VEXO::Device *device = vexoenv::makeDevice();
    ModelPiece m = modelPiece();
    ELFOBJECT o = MODELW_object(m.blob, {{"inside", m.record}});
    ELFSYMBOL absolute = defined("tar", 0x10, "VEXO::TAR", ELFWRITER_SHN_ABS);
    absolute.other = 1;
    o.symbols.push_back(absolute);
    o.symbols.push_back(defined("far", 0x100000, "Model"));
    // Starts inside the object, at 8, so the start address alone would not rule it out; the size
    // does.
    ELFSYMBOL longer = defined("long", 8, "Model");
    longer.size = 0x100000;
    o.symbols.push_back(longer);
    {
        load(build(o));
        EXPECT_TRUE(prepared(data(0) + 64, m));
        // The full text is compared, so the symbol "inside" must print nothing and the three
        // reports must come in symbol table order.
        EXPECT_EQ(printed(), "dlopen: symbol tar of type VEXO::TAR lies outside the object. Not constructed.\n"
                             "dlopen: symbol far of type Model lies outside the object. Not constructed.\n"
                             "dlopen: symbol long of type Model lies outside the object. Not constructed.\n");
        loaders.clear();
    }
    delete device;
}

TEST_F(LoaderTest, NoResolveDefersRelocationAndConstruction) {
    VEXO::Device *device = vexoenv::makeDevice();
    ModelPiece m = modelPiece();
    Bytes image = build(MODELW_object(m.blob, {{"m", m.record}}));
    uint8_t *d = image.data() + 64;
    // The word at 204 is the record's reference to its primitive list: an offset in the section
    // before relocation, an address after it.
    const uint32_t list = word(d + m.record + 204);
    {
        // The true puts off both relocation and construction; the null second block with size 0
        // makes this a one-block load.
        DynamicLoader loader(image.data(), static_cast<unsigned int>(image.size()), nullptr, 0, true, nullptr);
        EXPECT_EQ(word(d + m.record + 204), list);
        EXPECT_FALSE(prepared(d, m));
        // Relocation has to come first, as preparing the model follows the list's address to reach
        // the marker.
        loader.Resolve();
        EXPECT_EQ(word(d + m.record + 204), address(d) + list);
        EXPECT_TRUE(prepared(d, m));
    }
    delete device;
}

TEST_F(LoaderTest, TypedLookups) {
    ELFOBJECT o;
    o.sections.push_back(ELFSECTION{".data", 1, words({0, 0, 0, 0}), 0, {}});
    o.symbols.push_back(defined("car", 0, "Model"));
    o.symbols.push_back(defined("car", 4, "BBOX"));
    o.symbols.push_back(defined("plain", 8));
    o.symbols.push_back(defined("van", 12, "Model"));
    o.symbols.push_back(undefined("missing_geometry", "Model"));
    ELFSYMBOL absolute = defined("abs", 0x4000, "Model", ELFWRITER_SHN_ABS);
    absolute.other = 1;
    o.symbols.push_back(absolute);
    o.symbols.push_back(ELFWRITER_versionSymbol("vexo 1.0"));
    DynamicLoader &loader = load(build(o));
    uint32_t base = address(data(0) + 52);

    void *at = reinterpret_cast<void *>(1);
    EXPECT_TRUE(loader.GetAddr("car", "Model", at));
    EXPECT_EQ(address(at), base);
    EXPECT_TRUE(loader.GetAddr("car", "BBOX", at));
    EXPECT_EQ(address(at), base + 4);
    // A typed lookup that fails also sets the output to null, so a pointer left from an earlier
    // success cannot be mistaken for a result.
    EXPECT_FALSE(loader.GetAddr("plain", "Model", at));
    EXPECT_EQ(at, nullptr);
    EXPECT_FALSE(loader.GetAddr("missing_geometry", "Model", at));
    EXPECT_TRUE(loader.GetAddr("abs", "Model", at));
    EXPECT_EQ(address(at), 0x4000u);

    std::vector<std::string> models;
    DynamicLoader::Symbol symbol;
    // The iterator starts at 0 and is moved on by the call. The walk follows symbol order and
    // includes missing_geometry, which GetAddr refuses.
    for (int it = 0; loader.GetNextSymbol("Model", it, symbol);) models.push_back(symbol.name);
    EXPECT_EQ(models, (std::vector<std::string>{"car", "van", "missing_geometry", "abs"}));
    std::vector<std::string> untyped;
    for (int it = 0; loader.GetNextSymbol("", it, symbol);) untyped.push_back(symbol.name);
    EXPECT_EQ(untyped, (std::vector<std::string>{"", "plain"}));  // the null symbol first

    // The defined flag does not promise an address: this unresolved import reports true with a
    // null address, while B's bound import in the newest-first test reports false.
    DynamicLoader::Symbol ghost = loader.GetSymbol(5);
    EXPECT_STREQ(ghost.name, "missing_geometry");
    EXPECT_TRUE(ghost.defined);
    EXPECT_EQ(ghost.address, nullptr);
    int it = 0;
    void *version = nullptr;
    EXPECT_TRUE(loader.GetNextAddr("LASTCHANGELIST", it, version));
    // The iterator is left one past the match, so it - 1 is the index of the symbol found.
    EXPECT_STREQ(loader.GetSymbol(it - 1).name, "vexo 1.0");

    EXPECT_EQ(loader.GetIndex("van"), 4);
    EXPECT_EQ(loader.GetIndex("missing_geometry"), -1);
    // Seven symbols were added and the null symbol at index 0 makes eight, so valid indices run
    // from 0 to 7.
    EXPECT_EQ(loader.GetCount(), 8);
    for (int bad : {-1, 8}) {
        DynamicLoader::Symbol none = loader.GetSymbol(bad);
        EXPECT_EQ(none.name, nullptr);
        EXPECT_EQ(none.address, nullptr);
        EXPECT_FALSE(none.defined);
    }
    clearPrinted();
    EXPECT_EQ(address(loader.GetAddr("plain")), base + 8);
    EXPECT_NE(printed().find("Avoid using this definition of GetAddr()"), std::string::npos);
    // Release empties the symbol table as callers see it, yet the loader still gives the address
    // of the image, which belongs to the fixture.
    loader.Release();
    EXPECT_EQ(loader.GetCount(), 0);
    EXPECT_EQ(loader.GetIndex("van"), -1);
    EXPECT_EQ(loader.GetElfData(), data(0));
}
}  // namespace
