// The bank table: images of both versions added, their sample data placed
// byte for byte and their timbres' addresses fixed, the failures that leave
// nothing behind, removal, header copies and playing by patch number.
#include "sound/cmn/sndbank.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/iop/iop.h"
#include "platform/snddrv/snddrv.h"
#include "sound/cmn/sndctrl.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/ps2/snddrvmem.h"
#include "tests/sound/cmn/sndbankfix.h"
#include "tests/sound/cmn/sndfixture.h"
#include "tools/lib/sndbankwriter.h"
#include "tools/lib/spuadpcm.h"

namespace {

using sndbanktest::bytes;
using sndbanktest::Image;
using sndbanktest::placedPatch;

class Banks : public sndtest::Running {
  protected:
    SNDPLAYOPTS opts{};
    void SetUp() override {
        sndtest::Running::SetUp();
        SNDplaysetdef(&opts);
    }
};

void put32(std::vector<uint8_t> &b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

TEST_F(Banks, ImagesGiveTheirResultAndState) {
    const std::vector<uint8_t> sram = bytes(10000, 1), iop = bytes(3000, 2);

    // Version 5: a hardware patch, an absent one, an I/O-processor patch.
    SNDBANKWRITER v5(5);
    const uint32_t sat = v5.sramdata(sram);
    const uint32_t iat = v5.iopdata(iop);
    v5.patch(placedPatch(SNDCLASS_HARDWARE, sat));
    v5.patch({});
    v5.patch(placedPatch(SNDCLASS_IOP, iat));
    // Version 4 with a stray word at 16: it never has I/O-processor data.
    SNDBANKWRITER v4(4);
    v4.word16(0x1000);
    v4.patch(placedPatch(SNDCLASS_HARDWARE, v4.sramdata(sram)));
    // No sample data at all.
    SNDBANKWRITER none(5);
    none.patch(sndbanktest::fixedPatch());
    // Sound RAM lacking.
    SNDBANKWRITER huge(5);
    huge.iopdata(bytes(64, 3));
    huge.sramdata(std::vector<uint8_t>(0x200000, 1));
    huge.patch(placedPatch(SNDCLASS_HARDWARE, 0));

    struct Row {
        const char *what;
        std::vector<uint8_t> image;
        int32_t result;
        bool iopblock, sramblock;
        int32_t patches;
    };
    const Row rows[] = {
        {"version 5", v5.finish(), 7, true, true, 3},
        {"version 4", v4.finish(), 7, false, true, 1},
        {"no samples", none.finish(), 8, false, false, 1},
        {"no sound memory", huge.finish(), -6, false, false, 1},
    };
    for (const Row &r : rows) {
        Image img(r.image);
        const uint32_t heapBefore = sceSifAllocIopHeap(64);
        sceSifFreeIopHeap(heapBefore);
        int32_t h = -1;
        SNDSYS_entercritical();
        EXPECT_EQ(SNDbankadd(&h, img.p), r.result) << r.what;
        SNDSYS_leavecritical();
        if (r.result < 0) {
            EXPECT_EQ(SNDBANKI_alloc(), 0) << r.what << ": the slot is free again";
            EXPECT_EQ(snddrvmem.count, 0) << r.what;
            const uint32_t heapAfter = sceSifAllocIopHeap(64);
            EXPECT_EQ(heapAfter, heapBefore) << r.what << ": the I/O-processor block is back";
            sceSifFreeIopHeap(heapAfter);
            continue;
        }
        ASSERT_EQ(h, 0) << r.what;
        const SNDBANK &b = sndgs.banks[h];
        EXPECT_EQ(b.header, img.p) << r.what;
        EXPECT_EQ(b.loading, 0) << r.what;
        EXPECT_EQ(b.iopdata != 0, r.iopblock) << r.what;
        EXPECT_EQ(b.sramdata != 0, r.sramblock) << r.what;
        const uint32_t H = SNDDRV_rd32(img.p + 8);
        EXPECT_EQ(SNDbankheadersize(h), static_cast<int32_t>(H));
        if (b.iopdata) {
            EXPECT_EQ(std::memcmp(IOP_mem(b.iopdata, 3000), iop.data(), 3000), 0) << r.what;
            EXPECT_EQ(sndbanktest::addressOf(SNDBANKI_getppatch(img.p, 2)), b.iopdata) << r.what;
        }
        if (b.sramdata) {
            const uint32_t from = H + (b.iopdata ? 3000 : 0);
            EXPECT_EQ(std::memcmp(SNDDRV_spuram() + b.sramdata, img.p + from, 10000), 0) << r.what;
            EXPECT_EQ(sndbanktest::addressOf(SNDBANKI_getppatch(img.p, 0)), b.sramdata) << r.what;
        }
        // Every present patch plays; the absent one and number P do not.
        SNDSYS_entercritical();
        EXPECT_GE(SNDBANK_play(h, 0, &opts), 0) << r.what;
        EXPECT_EQ(SNDBANK_play(h, r.patches, &opts), SNDERR_BADHANDLE) << r.what;
        EXPECT_EQ(SNDBANK_play(h, -1, &opts), SNDERR_BADHANDLE) << r.what;
        if (r.patches == 3) {
            EXPECT_EQ(SNDBANK_play(h, 1, &opts), SNDERR_BADHANDLE) << r.what;
            EXPECT_GE(SNDBANK_play(h, 2, &opts), 0) << r.what;
        }
        EXPECT_EQ(SNDbankremove(h), 0) << r.what;
        SNDSYS_leavecritical();
        EXPECT_EQ(snddrvmem.count, 0) << r.what;
        for (int32_t v = 0; v < sndgs.totalvoices; v++) EXPECT_EQ(sndgs.voices[v].state, SNDVOICE_FREE) << r.what;
    }
}

TEST_F(Banks, ImpossibleHeadersAreRefusedWithNothingChanged) {
    SNDBANKWRITER w(5);
    w.sramdata(bytes(256, 4));
    w.patch(placedPatch(SNDCLASS_HARDWARE, 0));
    const std::vector<uint8_t> good = w.finish();
    const uint32_t H = SNDDRV_rd32(good.data() + 8);
    struct Row {
        const char *what;
        size_t at;
        uint32_t value;
    };
    const Row rows[] = {
        {"header shorter than the patch table", 8, 20},
        {"patch count past the header", 6, 0x4000},
        {"data sizes past the image", 12, 0x7FFFFFFF},
        {"sizes that wrap", 16, 0xFFFFFF00u},
        {"patch entry past the header", 20, H},
        {"patch entry inside the table", 20, 0xFFFFFFFCu},
        {"patch without its end", 8, H - 8},
    };
    for (const Row &r : rows) {
        std::vector<uint8_t> bad = good;
        if (r.at == 6) {
            bad[6] = static_cast<uint8_t>(r.value);
            bad[7] = static_cast<uint8_t>(r.value >> 8);
        } else {
            put32(bad, r.at, r.value);
        }
        Image img(bad);
        int32_t h = -1;
        EXPECT_EQ(SNDBANKI_add(&h, img.p, img.size), SNDERR_FAIL) << r.what;
        EXPECT_EQ(h, -1) << r.what;
        EXPECT_EQ(SNDBANKI_alloc(), 0) << r.what;
        EXPECT_EQ(snddrvmem.count, 0) << r.what;
    }
    // The same image whole is fine; cut short by a byte it is not.
    Image img(good);
    int32_t h = -1;
    EXPECT_EQ(SNDBANKI_add(&h, img.p, img.size - 1), SNDERR_FAIL);
    EXPECT_EQ(SNDBANKI_add(&h, img.p, img.size), 7);
    EXPECT_EQ(SNDbankremove(h), 0);
}

TEST_F(Banks, SlotsRemovalAndHeaderCopies) {
    SNDBANKWRITER w(5);
    w.patch(placedPatch(SNDCLASS_HARDWARE, w.sramdata(bytes(512, 5))));
    const std::vector<uint8_t> image = w.finish();
    const int32_t slots = sndgs.opts.set.banks;
    ASSERT_GT(slots, 2);
    std::vector<Image *> images;
    for (int32_t i = 0; i < slots; i++) {
        images.push_back(new Image(image));
        int32_t h = -1;
        ASSERT_EQ(SNDbankadd(&h, images.back()->p), 7);
        EXPECT_EQ(h, i);
    }
    Image extra(image);
    int32_t h = -1;
    EXPECT_EQ(SNDbankadd(&h, extra.p), SNDERR_NOSLOT);
    EXPECT_EQ(h, -1) << "nothing changed";
    EXPECT_EQ(snddrvmem.count, slots);

    // A header copy outlives its image.
    const int32_t H = SNDbankheadersize(1);
    std::vector<uint8_t> copy(static_cast<size_t>(H));
    EXPECT_EQ(SNDbankheadercopy(copy.data(), 1), 0);
    delete images[1];
    images[1] = nullptr;
    EXPECT_EQ(sndgs.banks[1].header, copy.data());
    EXPECT_EQ(SNDbankheadersize(1), H);
    SNDSYS_entercritical();
    const int32_t voice = SNDBANK_play(1, 0, &opts);
    EXPECT_GE(voice, 0);
    EXPECT_EQ(sndbanktest::addressOf(SNDBANKI_getppatch(copy.data(), 0)), sndgs.banks[1].sramdata);

    // Removing stops the bank's voices; a removed or bad handle is -8.
    EXPECT_EQ(SNDbankremove(1), 0);
    EXPECT_EQ(SNDover(voice), 1);
    EXPECT_EQ(SNDbankremove(1), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDbankremove(slots), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDBANK_play(1, 0, &opts), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDbankheadersize(1), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDbankremove(-1), 0) << "every other slot, passing over the free one";
    SNDSYS_leavecritical();
    for (int32_t i = 0; i < slots; i++) EXPECT_EQ(sndgs.banks[i].header, nullptr) << i;
    EXPECT_EQ(snddrvmem.count, 0);
    for (Image *i : images) delete i;

    // A slot held by a load is neither played nor removed.
    sndgs.banks[0] = SNDBANK{reinterpret_cast<uint8_t *>(1), 0, 0, 1};
    EXPECT_EQ(SNDBANKI_valid(0), SNDERR_LOADING);
    EXPECT_EQ(SNDBANK_play(0, 0, &opts), SNDERR_BADHANDLE);
    EXPECT_EQ(SNDbankremove(0), SNDERR_BADHANDLE);
    sndgs.banks[0] = SNDBANK{};
}

// A bank whose first patch plays another than the first sound: every patch
// still lands on its own sound's data inside the bank's block (placed
// relative to the first patch's data, the writer lays the data out in the
// order of first use).
TEST_F(Banks, MappedPatchesLandOnTheirOwnSounds) {
    std::vector<SNDBW_SOUND> sounds(3);
    for (size_t i = 0; i < sounds.size(); i++)
        sounds[i] = {"s" + std::to_string(i), std::vector<int16_t>(280 * (i + 1), static_cast<int16_t>(1000 * (i + 1))), 60};
    const std::vector<uint8_t> image = SNDBW_bankmap(sounds, {-1, 2, 0, 2, 1});
    Image img(image);
    int32_t h = -1;
    ASSERT_EQ(SNDbankadd(&h, img.p), 7);
    const SNDBANK &b = sndgs.banks[h];
    const uint32_t bytes = static_cast<uint32_t>(img.p[12] | img.p[13] << 8 | img.p[14] << 16 | img.p[15] << 24);
    std::vector<uint32_t> starts;
    for (int32_t patch : {1, 2, 3, 4}) {
        const uint32_t at = sndbanktest::addressOf(SNDBANKI_getppatch(img.p, patch));
        EXPECT_GE(at, b.sramdata) << patch;
        EXPECT_LT(at, b.sramdata + bytes) << patch;
        starts.push_back(at);
    }
    EXPECT_EQ(starts[0], starts[2]) << "patches 1 and 3 share sound 2";
    EXPECT_NE(starts[0], starts[1]);
    EXPECT_NE(starts[1], starts[3]);
    EXPECT_EQ(SNDbankremove(h), 0);
}

// Patches in any order of their data: the first patch plays the second of
// two sounds.  Each lands on its own data and a one-shot plays to its end
// (placed against the first patch's data instead, the long sound played
// from the short one's start and ended with it).
TEST_F(Banks, PatchesLandOnTheirDataWhicheverComesFirst) {
    std::vector<int16_t> shortSound(22050 / 4), longSound(22050 * 2);
    for (size_t i = 0; i < shortSound.size(); i++) shortSound[i] = static_cast<int16_t>(i % 50 * 200 - 5000);
    for (size_t i = 0; i < longSound.size(); i++) longSound[i] = static_cast<int16_t>(i % 70 * 150 - 5000);
    const std::vector<uint8_t> a = SPUADPCM_encode(shortSound.data(), static_cast<int32_t>(shortSound.size()), {});
    const std::vector<uint8_t> b = SPUADPCM_encode(longSound.data(), static_cast<int32_t>(longSound.size()), {});
    for (const int32_t version : {4, 5}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        SNDBANKWRITER w(version);
        if (version == 5) w.iopdata(bytes(640, 3));  // an I/O-processor block ahead of the sound block
        const uint32_t atA = w.sramdata(a), atB = w.sramdata(b);
        w.patch(placedPatch(SNDCLASS_HARDWARE, atB, static_cast<int32_t>(b.size() / 16 * 28)));
        w.patch(placedPatch(SNDCLASS_HARDWARE, atA, static_cast<int32_t>(a.size() / 16 * 28)));
        Image img(w.finish());
        int32_t h = -1;
        ASSERT_EQ(SNDbankadd(&h, img.p), 7);
        const uint32_t block = sndgs.banks[h].sramdata;
        EXPECT_EQ(sndbanktest::addressOf(SNDBANKI_getppatch(img.p, 0)), block + atB);
        EXPECT_EQ(sndbanktest::addressOf(SNDBANKI_getppatch(img.p, 1)), block + atA);
        EXPECT_EQ(std::memcmp(SNDDRV_spuram() + block + atB, b.data(), b.size()), 0);
        SNDSYS_entercritical();
        const int32_t voice = SNDBANK_play(h, 0, &opts);
        SNDSYS_leavecritical();
        ASSERT_GE(voice, 0);
        int32_t frames = 0;
        while (frames < 400 && SNDover(voice) == 0) {
            VCLOCK_step(SNDDRV_FRAME_CYCLES);
            frames++;
        }
        // Two seconds are 187.5 frames; the end is seen a few frames late.
        EXPECT_GE(frames, 187);
        EXPECT_LE(frames, 200);
        EXPECT_EQ(SNDbankremove(h), 0);
    }
}

}  // namespace
