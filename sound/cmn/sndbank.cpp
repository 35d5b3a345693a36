// The bank table: adding images, placing their sample data, removing banks
// and playing their patches (see sndbank.h).
#include "sound/cmn/sndbank.h"

#include <cstring>

#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndsys.h"
#include "sound/ps2/snddrvmem.h"

namespace {

// Built byte by byte, so p needs no alignment and the host's byte order does not matter: 10 02 00
// 00 (hex) gives 0x210.
uint32_t rd32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Before the bank table exists the count is 0, so loops over the slots do nothing and
// SNDBANKI_valid rejects every handle.
int32_t slots() { return sndgs.banks ? sndgs.opts.set.banks : 0; }

// Frees the slot and whatever blocks it holds.
void release(SNDBANK &b) {
    // A block address of 0 means none is held, so a bank that failed halfway through being added
    // can be released too. The addresses must be used before the record is cleared, since it holds
    // them.
    if (b.iopdata) SNDPLATFORM_memfree(SNDDRV_KINDIOP, b.iopdata);
    if (b.sramdata) SNDPLATFORM_memfree(SNDCLASS_HARDWARE, b.sramdata);
    b = SNDBANK{};
}

// Sends bytes to a block in chunks of at most 4,096, each waited for.
bool send(int32_t kind, const uint8_t *from, uint32_t dest, uint32_t bytes) {
    // 10,000 bytes go as 4,096, 4,096 and 1,808. Zero bytes succeed without a transfer. After a
    // failure the earlier chunks are already in the block, so the caller gives up the whole block.
    while (bytes > 0) {
        const uint32_t chunk = bytes < uint32_t{SNDDRV_XFERCHUNK} ? bytes : uint32_t{SNDDRV_XFERCHUNK};
        const uint32_t id = SNDPLATFORM_download(kind, from, dest, static_cast<int32_t>(chunk));
        if (!id || !SNDDRVI_waitdownload(id)) return false;
        from += chunk;
        dest += chunk;
        bytes -= chunk;
    }
    return true;
}

}  // namespace

int32_t SNDBANKI_check(const void *image, uint32_t bytes, SNDBANKINFO *info) {
    if (!image || !info || bytes < SNDBANK_HEADBYTES) return SNDERR_FAIL;
    const uint8_t *b = static_cast<const uint8_t *>(image);
    info->version = b[4];
    info->patches = static_cast<uint16_t>(b[6] | b[7] << 8);
    info->headerbytes = rd32(b + 8);
    info->srambytes = rd32(b + 12);
    // Only version 5 has the I/O-processor size; a version-4 image may hold
    // anything at offset 16.
    info->iopbytes = info->version == 5 ? rd32(b + 16) : 0;
    // The sums are 64-bit because three 32-bit sizes could wrap and pass the tests. With three
    // patches the table ends at 32, so H must be at least 32.
    const uint64_t table = SNDBANK_HEADBYTES + 4ull * info->patches;
    const uint64_t total = uint64_t{info->headerbytes} + info->iopbytes + info->srambytes;
    if (info->headerbytes < table || total > bytes || total > 0xFFFFFFFFull) return SNDERR_FAIL;
    const uint8_t *hi = b + info->headerbytes;
    for (uint32_t i = 0; i < info->patches; i++) {
        const uint32_t entry = rd32(b + SNDBANK_HEADBYTES + 4 * i);
        if (!entry) continue;
        // An entry counts from its own place in the table: entry 2 sits at 28, so a value of 12
        // puts the patch at 40. At least five bytes must remain before H, since the first timbre
        // is parsed from patch + 4.
        const uint64_t at = SNDBANK_HEADBYTES + 4ull * i + entry;
        if (at < table || at + 5 > info->headerbytes) return SNDERR_FAIL;
        if (SNDI_checkpatch(b + at, b, hi) < 0) return SNDERR_FAIL;
    }
    return 0;
}

// The entry itself is not range-checked here, so the image must have passed SNDBANKI_check first.
const uint8_t *SNDBANKI_getppatch(const void *image, int32_t number) {
    if (!image) return nullptr;
    const uint8_t *b = static_cast<const uint8_t *>(image);
    const int32_t patches = b[6] | b[7] << 8;
    if (number < 0 || number >= patches) return nullptr;
    const uint32_t entry = rd32(b + SNDBANK_HEADBYTES + 4 * number);
    if (!entry) return nullptr;
    return b + SNDBANK_HEADBYTES + 4 * number + entry;
}

void SNDBANKI_resolve(uint8_t *header, int32_t place, uint32_t address) {
    const int32_t patches = header[6] | header[7] << 8;
    const uint8_t *hi = header + rd32(header + 8);
    // The timbres' offsets count from the start of the image, so the block's
    // own offset there is what each is placed against: every timbre lands
    // on its own data whichever patch comes first.  (Placing them relative
    // to the first timbre resolved would move every other patch by that
    // one's distance from the block's start.)
    uint32_t base = rd32(header + 8);
    // The sound-RAM block comes second in a version 5 image. With H = 512 and S256 = 4,096,
    // I/O-processor offsets are taken against 512 and sound-RAM offsets against 4,608.
    if (place == SNDCLASS_HARDWARE && header[4] == 5) base += rd32(header + 16);
    for (int32_t i = 0; i < patches; i++) {
        const uint8_t *patch = SNDBANKI_getppatch(header, i);
        if (!patch) continue;
        const uint8_t *p = patch + 4;
        for (;;) {
            SNDIPATCHHEADER h;
            const int32_t more = SNDI_parsetimbre(&p, header, hi, &h);
            if (more < 0) break;
            // A bank with both kinds of data is resolved in two calls, each placing just its own
            // class. The end test comes after this line because a result of 0 still delivers the
            // patch's last timbre.
            if (h.voiceclass & place) SNDPLATFORM_asyncresolvetimbre(&h, address, &base);
            if (more == 0) break;
        }
    }
}

int32_t SNDBANKI_valid(int32_t handle) {
    if (handle < 0 || handle >= slots()) return SNDERR_BADHANDLE;
    const SNDBANK &b = sndgs.banks[handle];
    // The free test comes first, so an empty slot gives -8 and not -18. A background load parks
    // the value 1 in header, so the pointer must not be followed until this function has returned
    // 0.
    if (!b.header) return SNDERR_BADHANDLE;
    if (b.loading) return SNDERR_LOADING;
    return 0;
}

int32_t SNDBANKI_alloc() {
    for (int32_t i = 0; i < slots(); i++)
        if (!sndgs.banks[i].header) return i;
    // Nothing is reserved by the search: the slot stays free until the caller stores a non-null
    // header in it.
    return SNDERR_NOSLOT;
}

int32_t SNDbankadd(int32_t *handle, const void *image) {
    if (CALLLOG_add) CALLLOG_add("SNDbankadd");
    return SNDBANKI_add(handle, image, SNDBANK_UNKNOWNSIZE);
}

int32_t SNDBANKI_add(int32_t *handle, const void *image, uint32_t bytes) {
    if (!sndgs.banks) return SNDERR_NOTINIT;
    sndgs.bankrestore = SNDbankremove;
    SNDBANKINFO info;
    if (SNDBANKI_check(image, bytes, &info) < 0) return SNDERR_FAIL;
    const int32_t slot = SNDBANKI_alloc();
    if (slot < 0) return slot;
    // Written before any transfer, so the handle can be set although the call later fails; the
    // return value decides whether it may be used.
    if (handle) *handle = slot;
    uint8_t *header = static_cast<uint8_t *>(const_cast<void *>(image));
    SNDBANK &b = sndgs.banks[slot];
    // The non-null header takes the slot and loading = 1 makes SNDBANKI_valid refuse it while data
    // is in transit. The bank keeps the caller's image, not a copy, so the image must stay in
    // place until SNDbankheadercopy or removal.
    b = SNDBANK{header, 0, 0, 1};
    if (info.iopbytes) {
        b.iopdata = SNDPLATFORM_memalloc(SNDDRV_KINDIOP, static_cast<int32_t>(info.iopbytes));
        if (!b.iopdata) {
            release(b);
            return SNDERR_NOMEMORY;
        }
        if (!send(SNDDRV_KINDIOP, header + info.headerbytes, b.iopdata, info.iopbytes)) {
            release(b);
            return SNDERR_FAIL;
        }
        SNDBANKI_resolve(header, SNDCLASS_IOP, b.iopdata);
    }
    if (info.srambytes) {
        b.sramdata = SNDPLATFORM_memalloc(SNDCLASS_HARDWARE, static_cast<int32_t>(info.srambytes + 48));
        if (!b.sramdata) {
            release(b);
            return SNDERR_NOMEMORY;
        }
        if (!send(SNDCLASS_HARDWARE, header + info.headerbytes + info.iopbytes, b.sramdata, info.srambytes)) {
            release(b);
            return SNDERR_FAIL;
        }
        SNDBANKI_resolve(header, SNDCLASS_HARDWARE, b.sramdata);
    }
    b.loading = 0;
    return info.iopbytes || info.srambytes ? SNDBANK_SENT : SNDBANK_NODATA;
}

int32_t SNDbankremove(int32_t handle) {
    if (CALLLOG_add) CALLLOG_add("SNDbankremove(%d)", static_cast<int>(handle));
    if (handle == -1) {
        // Slots that are free or still loading fail the check and are passed over, so a background
        // load keeps its slot.
        for (int32_t i = 0; i < slots(); i++)
            if (SNDBANKI_valid(i) == 0) SNDbankremove(i);
        return 0;
    }
    if (SNDBANKI_valid(handle) < 0) return SNDERR_BADHANDLE;
    SNDSYS_entercritical();
    for (int32_t v = 0; sndgs.voices && v < sndgs.totalvoices; v++) {
        const SNDVOICE &voice = sndgs.voices[v];
        // SNDstop ends a whole sound, so it is called for head voices, not for each member. This
        // must come before release, which frees the sample memory the voices play from.
        if (voice.state != SNDVOICE_FREE && voice.headvoice < 0 && voice.bank == handle) SNDstop(voice.handle);
    }
    release(sndgs.banks[handle]);
    SNDSYS_leavecritical();
    return 0;
}

int32_t SNDbankheadersize(int32_t handle) {
    if (SNDBANKI_valid(handle) < 0) return SNDERR_BADHANDLE;
    return static_cast<int32_t>(rd32(sndgs.banks[handle].header + 8));
}

int32_t SNDbankheadercopy(void *memory, int32_t handle) {
    if (CALLLOG_add) CALLLOG_add("SNDbankheadercopy(%d)", static_cast<int>(handle));
    const int32_t valid = SNDBANKI_valid(handle);
    if (valid < 0) return valid;
    if (!memory) return SNDERR_FAIL;
    SNDBANK &b = sndgs.banks[handle];
    // memmove allows the new place to overlap the old one. The destination needs room for H bytes,
    // which include any software-mixer data.
    if (memory != b.header) std::memmove(memory, b.header, rd32(b.header + 8));
    b.header = static_cast<uint8_t *>(memory);
    return 0;
}

int32_t SNDBANK_play(int32_t bank, int32_t number, const SNDPLAYOPTS *opts) {
    if (SNDBANKI_valid(bank) < 0) return SNDERR_BADHANDLE;
    const uint8_t *header = sndgs.banks[bank].header;
    const uint8_t *patch = SNDBANKI_getppatch(header, number);
    if (!patch) return SNDERR_BADHANDLE;
    return SNDBANKI_playpatch(header, rd32(header + 8), patch, bank, number, opts);
}
