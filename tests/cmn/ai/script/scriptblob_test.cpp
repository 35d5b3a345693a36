/*
 * Builds small script blobs with the writer, runs them through the resolver or the unpacker, and
 * checks the outcome by byte offset. The blobs start from one shared description, so the sizes of
 * its parts fix the offsets spelled out in the tests, and a change to that description moves them.
 * A refused blob must come out byte for byte as it went in, so the resolver may not leave a
 * pointer behind when a later part fails. Unpacking resolves as well, and a failure in either step
 * gives null.
 */
#include "cmn/src/ai/script/scriptblob.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/ramclass.h"
#include "tools/lib/scriptwriter.h"

namespace {

// The expected offsets rest on these sizes: two animation entries, a 4-byte main stream, 2 bytes
// of set-up commands, and variants of 2, 0 and 4 bytes. The empty middle variant and the unequal
// camera piece counts (2, then 1) keep a fixed stride from passing by luck.
SCRIPTDESC sample() {
    SCRIPTDESC script;
    script.name = "goal";
    script.animations = 2;
    script.mainStream = {1, 0, 2, 0};
    script.setupCount = 1;
    script.setup = {3, 1};
    script.variants = {{9, 9}, {}, {7, 7, 7, 7}};
    script.cameras = {SCRIPTCAMDESC{2, 60.0f, 0, 0.0f}, SCRIPTCAMDESC{1, 30.0f, 0, 0.0f}};
    return script;
}

// Offsets from the blob's start keep the expectations independent of where the vector's storage
// lies.
uint32_t at(const uint8_t *blob, const uint8_t *p) { return static_cast<uint32_t>(p - blob); }

TEST(ScriptBlob, ResolvesEveryPartInPlace) {
    std::vector<uint8_t> blob = SCRIPTWRITER_blob(sample());
    uint8_t *b = blob.data();
    ASSERT_EQ(SCRIPT_fixPointersInScript(b, static_cast<int32_t>(blob.size())), SCRIPTBLOB_RESOLVED);
    // In numbers: variant table at 104, main stream at 116, set-up at 120, first variant stream at
    // 126. The set-up takes 6 bytes, a 4-byte header and its two command bytes.
    const uint32_t variants = 64 + 2 * 20, main = variants + 3 * 4, setup = main + 4, stream0 = setup + 6;
    EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, SCRIPTBLOB_PANIMS)), 64u);
    EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, SCRIPTBLOB_PVARIANTS)), variants);
    EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, SCRIPTBLOB_PMAIN)), main);
    EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, SCRIPTBLOB_PSETUP)), setup);
    EXPECT_EQ(SCRIPTBLOB_u32(b + 64), 0u);  // animation entries' first word cleared
    EXPECT_EQ(SCRIPTBLOB_u32(b + 84), 0u);
    // A 2-byte length precedes each variant's data, so the streams start at 126, 130 and 132; the
    // empty one still takes 2 bytes.
    const uint32_t streams[] = {stream0, stream0 + 4, stream0 + 6};
    for (int32_t v = 0; v < 3; ++v) EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, static_cast<int32_t>(variants) + 4 * v)), streams[v]);
    const uint32_t cams = stream0 + 12;
    EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, SCRIPTBLOB_PCAMBLOCKS)), cams);
    // A camera block with n pieces owns n + 1 four-byte words followed by n pieces of 148 bytes.
    // Block 0 has its words at 234 and pieces at 246, block 1 at 542 and 550.
    const uint32_t words0 = cams + 2 * 48, words1 = words0 + 3 * 4 + 2 * 148;
    EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, static_cast<int32_t>(cams) + 24)), words0);
    EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, static_cast<int32_t>(cams) + 28)), words0 + 12);
    EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, static_cast<int32_t>(cams) + 48 + 24)), words1);
    EXPECT_EQ(at(b, SCRIPTBLOB_pointer(b, static_cast<int32_t>(cams) + 48 + 28)), words1 + 8);
    // The last piece ends at 698, so the parts account for the whole blob.
    EXPECT_EQ(words1 + 8 + 148, blob.size());

    SCRIPTDESC bare = sample();
    bare.cameras.clear();
    blob = SCRIPTWRITER_blob(bare);
    ASSERT_EQ(SCRIPT_fixPointersInScript(blob.data(), static_cast<int32_t>(blob.size())), SCRIPTBLOB_RESOLVED);
    // With no camera blocks the field stays zero instead of pointing at the blob's end.
    EXPECT_EQ(SCRIPTBLOB_u32(blob.data() + SCRIPTBLOB_PCAMBLOCKS), 0u);
}

TEST(ScriptBlob, RefusesBlobsWhosePartsDoNotFitAndLeavesThemUntouched) {
    using Bytes = std::vector<uint8_t>;
    // The same layout as above: set-up at 120, camera blocks at 138.
    const uint32_t setupAt = 64 + 2 * 20 + 3 * 4 + 4, camsAt = setupAt + 6 + 12;
    const struct {
        const char *what;
        // Runs before writing, so the writer lays out a blob whose sizes agree with each other.
        std::function<void(SCRIPTDESC &)> change;
        // Patches the finished bytes, so a count or length no longer matches the data behind it.
        std::function<void(Bytes &)> bytes;
        int32_t result;
    } cases[] = {
        {"old version", [](SCRIPTDESC &s) { s.version = 130; }, nullptr, SCRIPTBLOB_OLDVERSION},
        {"six variants", [](SCRIPTDESC &s) { s.variants.resize(6); }, nullptr, SCRIPTBLOB_MALFORMED},
        {"short header", nullptr, [](Bytes &b) { b.resize(63); }, SCRIPTBLOB_MALFORMED},
        {"truncated piece", nullptr, [](Bytes &b) { b.pop_back(); }, SCRIPTBLOB_MALFORMED},
        {"animation count", nullptr, [](Bytes &b) { b[24] = b[25] = 0xFF; }, SCRIPTBLOB_MALFORMED},
        {"main stream length", nullptr, [](Bytes &b) { b[29] = 0x40; }, SCRIPTBLOB_MALFORMED},
        {"camera block count", nullptr, [](Bytes &b) { b[19] = 0x80; }, SCRIPTBLOB_MALFORMED},
        {"piece count", nullptr, [=](Bytes &b) { b[camsAt + 2] = 0xFF; }, SCRIPTBLOB_MALFORMED},
        {"set-up length past the end", nullptr, [=](Bytes &b) { b[setupAt + 1] = 0xFF; }, SCRIPTBLOB_MALFORMED},
        {"set-up length below its header", nullptr, [=](Bytes &b) { b[setupAt] = 2; }, SCRIPTBLOB_MALFORMED},
        {"variant length zero", nullptr, [=](Bytes &b) { b[setupAt + 6] = 0; }, SCRIPTBLOB_MALFORMED},
        {"variant length past the end", nullptr, [=](Bytes &b) { b[setupAt + 7] = 0x7F; }, SCRIPTBLOB_MALFORMED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SCRIPTDESC script = sample();
        if (c.change) c.change(script);
        Bytes blob = SCRIPTWRITER_blob(script);
        if (c.bytes) c.bytes(blob);
        // Copied after the damage is done, so the comparison shows only what the resolver itself
        // wrote.
        const Bytes before = blob;
        EXPECT_EQ(SCRIPT_fixPointersInScript(blob.data(), static_cast<int32_t>(blob.size())), c.result);
        EXPECT_EQ(blob, before);
    }
    EXPECT_EQ(SCRIPT_fixPointersInScript(nullptr, 100), SCRIPTBLOB_NULL);
}

TEST(ScriptBlob, UncompressRefusesWhatTheBufferCannotHoldOrDoesNotResolve) {
    TESTRAM_init();  // the packer's tables
    const std::vector<uint8_t> blob = SCRIPTWRITER_blob(sample());
    std::vector<uint8_t> packed = SCRIPTWRITER_pack(blob);
    const uint8_t *script = SCRIPT_uncompress(packed.data(), static_cast<int32_t>(packed.size()));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(SCRIPT_uncompressedBytes(), static_cast<int32_t>(blob.size()));
    EXPECT_EQ(SCRIPTBLOB_pointer(script, SCRIPTBLOB_PANIMS), script + 64);

    SCRIPTDESC big = sample();
    big.variants[0].assign(4096, 0);  // unpacks past the script buffer
    SCRIPTDESC old = sample();
    old.version = 100;
    // The first fails for size; the second fits the buffer but is refused for its version.
    for (const SCRIPTDESC &script : {big, old}) {
        packed = SCRIPTWRITER_pack(SCRIPTWRITER_blob(script));
        EXPECT_EQ(SCRIPT_uncompress(packed.data(), static_cast<int32_t>(packed.size())), nullptr);
        // The earlier success reported the blob's size, so a failed call has to clear it.
        EXPECT_EQ(SCRIPT_uncompressedBytes(), 0);
    }
    // The loop left the old script's bytes in packed, so the good blob is packed again before
    // being halved.
    packed = SCRIPTWRITER_pack(blob);
    EXPECT_EQ(SCRIPT_uncompress(packed.data(), static_cast<int32_t>(packed.size()) / 2), nullptr);  // cut short
    EXPECT_EQ(SCRIPT_uncompress(nullptr, 10), nullptr);
}

}  // namespace
