/*
 * Exercises the open-addressed table that maps names to addresses, the list of resolver functions
 * kept beside it, and the pool that maps type names to constructor and destructor pairs. Iteration
 * positions serve as slot numbers, so the tests can see where probing put an entry. The pools are
 * locals, destroyed before the fixture's TearDown checks that every block was freed with its right
 * size.
 */
#include "vexo/include/cmn/vexo/symbolpool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vexo/cmn/support/vexoenv.h"
#include "vexo/include/cmn/vexo/conspool.h"

namespace {
using SymbolPoolTest = VexoTest;

// Makes distinct values to store and compare; the tests never dereference them.
void *addr(uintptr_t v) { return reinterpret_cast<void *>(v); }

// Pools made and first filled in its scope take size slots.
struct DefaultSize {
    explicit DefaultSize(int size) { VEXO::SetSymbolPoolDefaultSize(size); }
    // The default is shared by all pools, and other tests count on 256 slots.
    ~DefaultSize() { VEXO::SetSymbolPoolDefaultSize(256); }
};

// The slot a name occupies, or -1.
int slotOf(VEXO::SymbolPool &pool, const std::string &name) {
    for (unsigned int p = pool.GetFirstPosition(); !pool.IsPositionAtEnd(p); pool.GetNextPosition(p))
        if (name == pool.GetSymbolName(p)) return static_cast<int>(p);
    return -1;
}

TEST_F(SymbolPoolTest, HashTakesBytesAsSigned) {
    VEXO::SymbolPool pool;
    // h = h ^ ((h << 5) ^ c): "ab" = 97, then 97 ^ (3104 ^ 98).
    EXPECT_EQ(pool.HashFunction("ab"), (97 ^ ((97 << 5) ^ 98)) % 256);
    // 0xE9 counts as -23: unsigned 0xFFFFFFE9, modulo 256 gives 0xE9; after a
    // second byte the sign shows in the modulus of a table of 100.
    DefaultSize size(100);
    // A second pool is needed because modulo 256 the signed and unsigned readings agree. Modulo
    // 100 they part: 4294967273 gives 73, while 233 gives 33.
    VEXO::SymbolPool hundred;
    uint32_t h = static_cast<uint32_t>(-23);
    EXPECT_EQ(hundred.HashFunction("\xE9"), static_cast<int>(h % 100));
    EXPECT_NE(hundred.HashFunction("\xE9"), 0xE9 % 100);
}

TEST_F(SymbolPoolTest, EmptyPoolFindsNothing) {
    VEXO::SymbolPool pool;
    // Starts true so that the check below proves Search clears it.
    bool found = true;
    EXPECT_EQ(pool.Search("x", found), nullptr);
    EXPECT_FALSE(found);
    EXPECT_TRUE(pool.IsPositionAtEnd(pool.GetFirstPosition()));
    pool.RemoveSymbol("x");
}

TEST_F(SymbolPoolTest, GrowsOnlyWhenFullAndRehashesEveryEntry) {
    VEXO::SymbolPool pool;
    std::vector<std::string> names;
    for (int i = 0; i < 256; ++i) names.push_back("sym" + std::to_string(i));
    // 255 entries leave one slot free and the table stays at 256; the next one fills it and
    // doubles it to 512.
    for (int i = 0; i < 255; ++i) pool.AddSymbol(names[i].c_str(), addr(0x1000 + i));
    EXPECT_EQ(pool.TableSize(), 256u);
    EXPECT_EQ(pool.Count(), 255u);
    pool.AddSymbol(names[255].c_str(), addr(0x1000 + 255));
    EXPECT_EQ(pool.TableSize(), 512u);
    EXPECT_EQ(pool.Count(), 256u);
    for (int i = 0; i < 256; ++i) {
        bool found = false;
        EXPECT_EQ(pool.Search(names[i].c_str(), found), addr(0x1000 + i));
        EXPECT_TRUE(found);
        int home = pool.HashFunction(names[i].c_str());
        int slot = slotOf(pool, names[i]);
        // Probing moves an entry forward from its home slot, wrapping.
        EXPECT_LT((slot - home + 512) % 512, 256) << names[i];
    }
}

TEST_F(SymbolPoolTest, RemovalKeepsLaterEntriesOfAProbeFindable) {
    DefaultSize size(8);
    VEXO::SymbolPool pool;
    // "a", "i" and "q" share home slot 1 of 8 (97, 105, 113 mod 8).
    pool.AddSymbol("a", addr(1));
    pool.AddSymbol("i", addr(2));
    pool.AddSymbol("q", addr(3));
    EXPECT_EQ(slotOf(pool, "q"), 3);
    // This takes out slot 2, between q's home and its place in slot 3. A search that simply
    // stopped at the gap would lose q.
    pool.RemoveSymbol("i");
    bool found = false;
    EXPECT_EQ(pool.Search("q", found), addr(3));
    EXPECT_TRUE(found);
    EXPECT_EQ(pool.Count(), 2u);
}

TEST_F(SymbolPoolTest, DuplicatesAreKeptAndRemovedOneAtATime) {
    VEXO::SymbolPool pool;
    const char *copy = pool.AddSymbol("A", addr(1));
    EXPECT_STREQ(copy, "A");
    pool.AddSymbol("A", addr(2));
    bool found = false;
    EXPECT_EQ(pool.Search("A", found), addr(1));
    // Search finds the entry added first, and removal takes that same one, which uncovers the
    // second.
    pool.RemoveSymbol("A");
    EXPECT_EQ(pool.Search("A", found), addr(2));
    EXPECT_TRUE(found);
    pool.RemoveSymbol("A");
    pool.Search("A", found);
    EXPECT_FALSE(found);
}

TEST_F(SymbolPoolTest, IteratesInSlotOrder) {
    DefaultSize size(8);
    VEXO::SymbolPool pool;
    // The order of adding differs from the slot order, so the result can only come from walking
    // the slots. Null is accepted as an address.
    for (const char *name : {"f", "c", "h", "a"}) pool.AddSymbol(name, nullptr);  // homes 6, 3, 0, 1
    std::string order;
    for (unsigned int p = pool.GetFirstPosition(); !pool.IsPositionAtEnd(p); pool.GetNextPosition(p))
        order += pool.GetSymbolName(p);
    EXPECT_EQ(order, "hacf");
}

TEST_F(SymbolPoolTest, EmptyFreesEntriesAndKeepsTheTable) {
    VEXO::SymbolPool pool;
    pool.AddSymbol("x", addr(1));
    // Empty must clear the function list too: a block left over from it would raise the live count
    // above one.
    pool.AddFunction(nullptr);
    pool.Empty();
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(vexoenv::live().size(), 1u);  // the slot table
    // 256 slots of 4 bytes each, so this holds where pointers are 32 bits wide.
    EXPECT_EQ(vexoenv::live().begin()->second.size, 256u * 4);
    // The kept table must still take entries; this one is left for the pool's destructor to free.
    pool.AddSymbol("y", addr(2));
}

void *resolverA(const char *, bool &) { return nullptr; }
void *resolverB(const char *, bool &) { return nullptr; }

TEST_F(SymbolPoolTest, FunctionListRemovesOneEntryPerCall) {
    VEXO::SymbolPool pool;
    pool.AddFunction(resolverA);
    pool.AddFunction(resolverB);
    pool.AddFunction(resolverA);
    // Takes one of the two resolverA entries. After resolverB goes as well, a single resolverA
    // entry remains.
    pool.RemoveFunction(resolverA);
    pool.RemoveFunction(resolverB);
    pool.RemoveFunction(resolverB);  // absent: nothing
    ASSERT_EQ(vexoenv::live().size(), 1u);  // one entry of 12 bytes; no slot table
    EXPECT_EQ(vexoenv::live().begin()->second.size, 12u);
    EXPECT_EQ(vexoenv::live().begin()->second.tag, "VEXOInternal::FunctionEntry new");
}

// These two are never called here; only their addresses are compared.
void ctor(void *, VEXO::DynamicLoader &) {}
void dtor(void *) {}

TEST_F(SymbolPoolTest, ConstructorPoolMapsTypesToBothFunctions) {
    VEXO::ConstructorPool pool;
    pool.AddType("Model", ctor, dtor);
    // A type registered with null functions gives the same answer as an unregistered one such as
    // BBOX, so a null result does not tell them apart.
    pool.AddType("Null", nullptr, nullptr);
    EXPECT_EQ(pool.FindConstructor("Model"), ctor);
    EXPECT_EQ(pool.FindDestructor("Model"), dtor);
    EXPECT_EQ(pool.FindConstructor("Null"), nullptr);
    EXPECT_EQ(pool.FindConstructor("BBOX"), nullptr);
    // One call drops both functions of the type.
    pool.RemoveType("Model");
    EXPECT_EQ(pool.FindConstructor("Model"), nullptr);
    EXPECT_EQ(pool.FindDestructor("Model"), nullptr);
}
}  // namespace
