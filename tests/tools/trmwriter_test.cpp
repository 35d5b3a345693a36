// The competition script writer: what it refuses.
#include "tools/lib/trmwriter.h"

#include <gtest/gtest.h>

namespace {

// Commands are chained without a check at each step; a script that broke a rule shows it in
// finish(), which then returns no bytes.
TEST(TrmWriter, RefusesWhatTheFormatCannotHold) {
    struct CASE {
        const char *name;
        TRMWRITER writer;
    };
    TRMWRITER longDisc, longPackage(true), fitsPackage(true);
    // Each of these commands takes 2 bytes and a package ends with two 0xFF bytes: 2047 commands
    // give 4094 + 2 = 4096, which just fits, while 2048 give 4098.
    for (int i = 0; i < 8192; i++) longDisc.command(40, {0});
    for (int i = 0; i < 2048; i++) longPackage.command(40, {0});
    for (int i = 0; i < 2047; i++) fitsPackage.command(40, {0});
    const CASE refused[] = {
        {"byte operand 256", TRMWRITER().gameMode(256)},
        {"negative operand", TRMWRITER().teamCount(-1)},
        {"16-bit operand 65536", TRMWRITER().customDbId(65536)},
        {"end byte in a disc script", TRMWRITER().gameMode(255)},
        {"end byte in a disc team id", TRMWRITER().teams({0x12FF})},
        {"unknown opcode", TRMWRITER().command(54, {0})},
        {"missing operand", TRMWRITER().command(11, {3, 1})},
        {"count and items differ", TRMWRITER().command(21, {2, 1318})},
        {"more than 8 stage counts", TRMWRITER().stageCounts({1, 1, 1, 1, 1, 1, 1, 1, 1})},
        {"disc script over 16,384 bytes", longDisc},
        {"package script over 4,096 bytes", longPackage},
    };
    for (const CASE &c : refused) EXPECT_TRUE(c.writer.finish().empty()) << c.name;
    EXPECT_EQ(fitsPackage.finish().size(), 4096u);
    // A package accepts the 0xFF inside an id that a disc script refuses. The id is stored high
    // byte first, after the opcode 21 and the count 1.
    const std::vector<uint8_t> package = TRMWRITER(true).teams({0x12FF}).finish();
    EXPECT_EQ(package, (std::vector<uint8_t>{21, 1, 0x12, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
