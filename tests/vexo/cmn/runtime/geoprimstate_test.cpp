// Render states: the API's values through the mapping tables, refused
// values, copies and the debug dump.
#include "vexo/include/cmn/vexo/geoprimstate.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/print.h"

namespace {
using namespace VEXO;

// Collects what keep receives over several calls, so a test must clear it before the output it
// wants to compare.
std::string printed;
// Print handler that turns each call into text and appends it to printed. The buffer bounds one
// call to 511 characters. vsnprintf returns the full formatted length, so the result can be larger
// than what was appended.
int keep(const char *format, va_list arguments) {
    char text[512];
    const int n = std::vsnprintf(text, sizeof text, format, arguments);
    printed += text;
    return n;
}

TEST(GeoPrimState, TheDefaultImageIsAReadyGsPacket) {
    const GeoPrimState s;
    // The words are compared in memory order as low and high halves of eight quadwords, 128 bytes
    // in all. The low TEST word is 0x50002: bit 16 is set and bits 17-18 hold 2, which is why the
    // depth getter below reports GEQUAL.
    const uint64_t expected[16] = {0x1000000000000001ull, 0, 0x8, 0, 0x5000000000008001ull, 0xFFFEE,
                                   0x2 | 1ull << 16 | 2ull << 17, 0x47, 0x80000000A8ull, 0x42, 0, 0x4C, 0, 0x4E,
                                   0, 0x4A};
    EXPECT_EQ(std::memcmp(s.mExtension.mImage, expected, sizeof expected), 0);
    PrimitiveType t;
    DepthTestMethod d;
    s.GetPrimitiveType(t);
    s.GetDepthTestMethod(d);
    EXPECT_EQ(t, PT_POINTLIST);
    EXPECT_EQ(d, DTM_GEQUAL);
}

TEST(GeoPrimState, PrimitiveTypesAndDepthTestsMapToGsCodesOrAreRefused) {
    struct Row {
        // Plain integers rather than the enums, so that a row can also hold numbers outside them,
        // such as 11, -1 or 8.
        int32_t value;
        int32_t accepted;
        uint64_t code;  // GS code stored when accepted
        int32_t readBack;
    };
    // Each row starts from a state holding a triangle strip (GS 4) and
    // depth test GREATER (ZTST 3), so a refusal shows as those staying.
    const Row prims[] = {{PT_POINTLIST, 1, 0, PT_POINTLIST},         {PT_LINELIST, 1, 1, PT_LINELIST},
                         {PT_LINESTRIP, 1, 2, PT_LINESTRIP},         {PT_LINELOOP, 0, 4, PT_TRIANGLESTRIP},
                         {PT_TRIANGLELIST, 1, 3, PT_TRIANGLELIST},   {PT_TRIANGLESTRIP, 1, 4, PT_TRIANGLESTRIP},
                         {PT_TRIANGLEFAN, 1, 5, PT_TRIANGLEFAN},     {PT_QUADLIST, 0, 4, PT_TRIANGLESTRIP},
                         {PT_QUADSTRIP, 0, 4, PT_TRIANGLESTRIP},     {PT_POLYGON, 0, 4, PT_TRIANGLESTRIP},
                         {PT_SPRITE, 1, 6, PT_SPRITE},               {11, 0, 4, PT_TRIANGLESTRIP},
                         {-1, 0, 4, PT_TRIANGLESTRIP}};
    for (const Row &r : prims) {
        GeoPrimState s;
        // The type occupies the low three bits, so the setter has to replace them and leave 0x18
        // alone. For a sprite the word becomes 0x18 | 6 = 0x1E. Merely OR-ing codes would turn the
        // strip's 4 into 5 for a line list, not 1.
        s.mExtension.Low(GeoPrimStateExtension::QW_PRIM) |= 0x18;  // Gouraud, textured: kept
        // The seed is not the default point list, whose code 0 would make a refused value look
        // like an accepted PT_POINTLIST.
        ASSERT_EQ(s.SetPrimitiveType(PT_TRIANGLESTRIP), 1);
        EXPECT_EQ(s.SetPrimitiveType(static_cast<PrimitiveType>(r.value)), r.accepted) << r.value;
        EXPECT_EQ(s.mExtension.Low(GeoPrimStateExtension::QW_PRIM), 0x18 | r.code) << r.value;
        PrimitiveType t;
        EXPECT_EQ(s.GetPrimitiveType(t), 1);
        EXPECT_EQ(t, r.readBack) << r.value;
    }
    const Row tests[] = {{DTM_NEVER, 1, 0, DTM_NEVER},     {DTM_ALWAYS, 1, 1, DTM_ALWAYS},
                         {DTM_NOTEQUAL, 0, 3, DTM_GREATER}, {DTM_LESS, 0, 3, DTM_GREATER},
                         {DTM_LEQUAL, 0, 3, DTM_GREATER},   {DTM_EQUAL, 0, 3, DTM_GREATER},
                         {DTM_GEQUAL, 1, 2, DTM_GEQUAL},    {DTM_GREATER, 1, 3, DTM_GREATER},
                         {8, 0, 3, DTM_GREATER}};
    for (const Row &r : tests) {
        GeoPrimState s;
        // GREATER differs from the default GEQUAL, so the row that accepts GEQUAL proves a real
        // change from 3 to 2.
        ASSERT_EQ(s.SetDepthTestMethod(DTM_GREATER), 1);
        EXPECT_EQ(s.SetDepthTestMethod(static_cast<DepthTestMethod>(r.value)), r.accepted) << r.value;
        const uint64_t test = s.mExtension.Low(GeoPrimStateExtension::QW_TEST);
        EXPECT_EQ(test >> 17 & 3, r.code) << r.value;
        EXPECT_EQ(test & ~(3ull << 17), 0x2 | 1ull << 16) << r.value;  // the other fields untouched
        DepthTestMethod d;
        EXPECT_EQ(s.GetDepthTestMethod(d), 1);
        EXPECT_EQ(d, r.readBack) << r.value;
    }
}

TEST(GeoPrimState, CopiesAreByteIdenticalAndDeleteFreesTheImage) {
    GeoPrimState *s = new GeoPrimState;
    s->SetPrimitiveType(PT_SPRITE);
    // Turns the ZBUF slot on, which changes its nibble in the tag from F to E: 0xFFFEE becomes
    // 0xFEFEE. With only default contents the comparisons below would pass even if copying just
    // built a fresh state.
    s->mExtension.SetSlot(GeoPrimStateExtension::SLOT_ZBUF_SHIFT, true);
    s->mExtension.Low(GeoPrimStateExtension::QW_ZBUF) = 1ull << 32;
    const GeoPrimState copy(*s);
    GeoPrimState assigned;
    assigned = *s;
    EXPECT_EQ(std::memcmp(&copy, s, 128), 0);
    EXPECT_EQ(std::memcmp(&assigned, s, 128), 0);
    EXPECT_EQ(copy.mExtension.High(GeoPrimStateExtension::QW_TAG), 0xFEFEEull);
    // Static because the lambda below must convert to a plain function pointer and therefore
    // cannot capture locals.
    static unsigned int freed;
    static VEXOInternal::FreeHook previous;
    // Saved before the override goes in, because the lambda forwards to it and the block is still
    // really freed.
    previous = VEXOInternal::VEXOFree;
    Device::SetDeleteOverride([](void *block, unsigned int size) {
        freed = size;
        previous(block, size);
    });
    delete s;
    // Put back before copy and assigned go out of scope, so only the delete above runs under the
    // recording hook.
    Device::SetDeleteOverride(previous);
    EXPECT_EQ(freed, 128u);
}

TEST(GeoPrimState, TheDumpNamesEveryField) {
    GeoPrimState s;
    s.SetPrimitiveType(PT_TRIANGLEFAN);
    // Adds 0x401 to the default 0x50002, giving 0x50403. Bit 0 switches the alpha test on, bits
    // 1-3 keep the method 1 that prints as ALWAYS, and bits 4-11 hold 64.
    s.mExtension.Low(GeoPrimStateExtension::QW_TEST) |= 1 | 0x40 << 4;  // alpha test on, AREF 64
    printed.clear();
    SetPrintHandler(keep);
    s.mExtension.DumpState();
    SetPrintHandler(nullptr);
    char head[64];
    // The text of %p depends on the C library, so the heading is formatted at run time with the
    // extension's own address.
    std::snprintf(head, sizeof head, "\nGeoPrimState Dump (addr = %p):\n", static_cast<const void *>(&s.mExtension));
    // The ALPHA lines follow from 0x80000000A8. The low byte 0xA8 splits into two-bit fields 0, 2,
    // 2, 2 from the bottom up, and the 0x80 above bit 32 is FIX = 128.
    const std::string expected = std::string(head) +
                                 "PRIM:\n\tPrimitive: TRIANGLE FAN\n\tShading: GOURAUD\n\tTexturing: OFF\n"
                                 "\tFogging: OFF\n\tAlpha Blending: OFF\n\t1 Pass Anti-Aliasing: OFF\n"
                                 "\tTexture Coordinates: STQ\n\tContext: 1\n\tFragment Value Control: NORMAL\n"
                                 "TEST:\n\tAlpha Test: ON\n\tAlpha Test Method: ALWAYS\n\tAlpha Ref: 64\n"
                                 "\tAlpha Fail: KEEP\n\tDestination Alpha Test: OFF\n"
                                 "\tDestination Alpha Test Mode: ALPHA OF 0 PASSES\n\tDepth Test: ON\n"
                                 "\tDepth Test Method: GEQUAL\n"
                                 "ALPHA:\n\tA = 0\n\tB = 2\n\tC = 2\n\tD = 2\n\tFIX = 128\n\n";
    EXPECT_EQ(printed, expected);
}
}  // namespace
