// Variable-length string lists; see vzlist.h.
#include "cmn/src/db/vzlist.h"

#include <cstring>

#include "core/lebytes.h"

namespace {

// Stores variable-length records in one block: a header, an offset table growing upwards, a gap,
// then the packed records. Adding a record takes one offset slot from the gap and appends the
// bytes at the data end, so callers first open slots with VZLIST_AllocSpace, which slides the
// record data. Lengths are not stored but follow from neighbouring offsets, so each edit has to
// keep records contiguous and in index order. The save functions turn records into index, length
// and bytes entries, which the merge and quick-load functions check for overruns before adding
// anything.
enum { COUNT, ALLOWANCE, OFFSTART, OFFEND, DATASTART, DATAEND, LAST };

uint8_t *bytesOf(void *list) { return static_cast<uint8_t *>(list); }
const uint8_t *bytesOf(const void *list) { return static_cast<const uint8_t *>(list); }

uint32_t get(const void *list, int32_t field) { return LE_read32(bytesOf(list) + 4 * field); }
void set(void *list, int32_t field, uint32_t v) { LE_write32(bytesOf(list) + 4 * field, v); }

uint32_t offsetOf(const void *list, int32_t index) { return LE_read32(bytesOf(list) + VZLIST_HEADER + 4 * index); }
// Offsets count from the block start, so a block can be copied elsewhere unchanged, but moving
// record data means adjusting the offset of every record moved.
void setOffset(void *list, int32_t index, uint32_t v) { LE_write32(bytesOf(list) + VZLIST_HEADER + 4 * index, v); }

// The sign test comes first, since a negative index would turn into a large unsigned number.
bool validIndex(const void *list, int32_t index) { return index >= 0 && static_cast<uint32_t>(index) < get(list, COUNT); }

// A record ends where the next begins, the last one at the data end. With offsets 40 and 52 and
// data end 60 the lengths are 12 and 8.
uint32_t lengthOf(const void *list, int32_t index) {
    uint32_t end = static_cast<uint32_t>(index) + 1 < get(list, COUNT) ? offsetOf(list, index + 1) : get(list, DATAEND);
    return end - offsetOf(list, index);
}

// Walks a change stream of bytes bytes; false when an entry runs past it.
template <typename Fn>
bool walkStream(const uint8_t *p, int64_t bytes, Fn fn) {
    // An empty stream succeeds; one to three bytes left over fail. Both length tests come before
    // fn, so fn gets only bytes inside the stream. A false from fn also ends the walk.
    while (bytes > 0) {
        if (bytes < 4) return false;
        uint32_t index = LE_read16(p), length = LE_read16(p + 2);
        if (bytes < 4 + static_cast<int64_t>(length)) return false;
        if (!fn(index, p + 4, length)) return false;
        p += 4 + length;
        bytes -= 4 + static_cast<int64_t>(length);
    }
    return true;
}

// Byte size of the first n entries of a stream, or -1 when it runs past bytes.
int64_t streamSize(const uint8_t *p, int64_t bytes, uint32_t n) {
    int64_t size = 0;
    for (uint32_t i = 0; i < n; i++) {
        // size never exceeds bytes, so the difference cannot go negative; comparing what is left
        // covers both the entry head and its data.
        if (bytes - size < 4) return -1;
        int64_t length = LE_read16(p + size + 2);
        if (bytes - size < 4 + length) return -1;
        size += 4 + length;
    }
    return size;
}

// Returns the entry's size in both modes; with write 0 out is not touched and may be null.
int32_t writeEntry(const void *list, int32_t index, uint8_t *out, int32_t write) {
    uint32_t length = lengthOf(list, index);
    if (write) {
        out[0] = static_cast<uint8_t>(index);
        out[1] = static_cast<uint8_t>(index >> 8);
        out[2] = static_cast<uint8_t>(length);
        out[3] = static_cast<uint8_t>(length >> 8);
        std::memcpy(out + 4, bytesOf(list) + offsetOf(list, index), length);
    }
    return static_cast<int32_t>(4 + length);
}

}  // namespace

uint32_t VZLIST_word(const void *list, int32_t n) { return get(list, n); }

int32_t VZLIST_InitList(void *list, uint32_t allowance, uint32_t size) {
    set(list, COUNT, 0);
    set(list, ALLOWANCE, allowance);
    // Leaves no gap between offsets and data, so VZLIST_AddRecord refuses until VZLIST_AllocSpace
    // has opened a slot. The header invariant needs a size of at least 29.
    for (int32_t f = OFFSTART; f <= DATAEND; f++) set(list, f, VZLIST_HEADER);
    set(list, LAST, size - 1);
    return 1;
}

int32_t VZLIST_CheckList(const void *list, uint32_t bytes) {
    if (!list || bytes < VZLIST_HEADER) return 0;
    // 64-bit values keep 4 * count from wrapping: a count of 0x40000000 would otherwise come out
    // as an empty table.
    uint64_t count = get(list, COUNT), offEnd = get(list, OFFEND), dataStart = get(list, DATASTART);
    uint64_t dataEnd = get(list, DATAEND), last = get(list, LAST);
    if (get(list, OFFSTART) != VZLIST_HEADER || offEnd != VZLIST_HEADER + 4 * count) return 0;
    // Must pass before the loop: it places the whole offset table inside the block, so the offset
    // reads below stay in bounds.
    if (!(offEnd <= dataStart && dataStart <= dataEnd && dataEnd <= last && last < bytes)) return 0;
    uint32_t previous = static_cast<uint32_t>(dataStart);
    for (uint32_t i = 0; i < count; i++) {
        uint32_t offset = offsetOf(list, static_cast<int32_t>(i));
        // Equal neighbours are accepted, as they describe a record of length 0.
        if (offset < previous || offset > dataEnd) return 0;
        previous = offset;
    }
    return 1;
}

int32_t VZLIST_AllocSpace(void *list, int32_t n) {
    if (n < 0) return 0;
    uint32_t offEnd = get(list, OFFEND), dataStart = get(list, DATASTART), dataEnd = get(list, DATAEND);
    // Free bytes behind the data plus those in the gap; sliding the data can turn one into the
    // other.
    int64_t room = static_cast<int64_t>(get(list, LAST) - dataEnd) + (dataStart - offEnd);
    // Each new record is budgeted at the allowance plus 4 bytes of offset: 3 records at allowance
    // 10 need 42 bytes. With n = 0 nothing is demanded.
    if (room < static_cast<int64_t>(n) * (static_cast<int64_t>(get(list, ALLOWANCE)) + 4)) return 0;
    // The gap becomes exactly n slots, not n more than before: with 5 slots free, n = 2 leaves 2.
    uint32_t newStart = offEnd + 4 * static_cast<uint32_t>(n);
    // Moving data from 60 to 40 gives 2^32 - 20, and adding that to offset 70 wraps to 50.
    uint32_t shift = newStart - dataStart;  // modulo 2^32: may move down
    uint32_t count = get(list, COUNT);
    if (count) {
        // Old and new ranges may overlap, hence memmove. Record addresses obtained earlier no
        // longer hold after this.
        std::memmove(bytesOf(list) + newStart, bytesOf(list) + dataStart, dataEnd - dataStart);
        for (uint32_t i = 0; i < count; i++)
            setOffset(list, static_cast<int32_t>(i), offsetOf(list, static_cast<int32_t>(i)) + shift);
        set(list, DATASTART, newStart);
        set(list, DATAEND, dataEnd + shift);
    } else {
        set(list, DATASTART, newStart);
        set(list, DATAEND, newStart);
    }
    return 1;
}

int32_t VZLIST_AddRecord(void *list, const void *data, int32_t length) {
    if (length < 0) return 0;
    uint32_t offEnd = get(list, OFFEND), dataEnd = get(list, DATAEND);
    // The new offset needs 4 bytes of gap; the function never moves data to make them.
    if (get(list, DATASTART) < offEnd + 4) return 0;
    // Summed in 64 bits so that a large length cannot wrap. The data end may equal the last usable
    // offset but not pass it.
    if (static_cast<uint64_t>(dataEnd) + static_cast<uint32_t>(length) > get(list, LAST)) return 0;
    if (length) std::memcpy(bytesOf(list) + dataEnd, data, static_cast<size_t>(length));
    uint32_t count = get(list, COUNT);
    // Slot count sits exactly at the old end of the offset table.
    setOffset(list, static_cast<int32_t>(count), dataEnd);
    set(list, COUNT, count + 1);
    set(list, OFFEND, offEnd + 4);
    set(list, DATAEND, dataEnd + static_cast<uint32_t>(length));
    return 1;
}

int32_t VZLIST_DeleteRecord(void *list, int32_t index) {
    if (!validIndex(list, index)) return 0;
    uint32_t count = get(list, COUNT), offset = offsetOf(list, index), length = lengthOf(list, index);
    uint32_t dataEnd = get(list, DATAEND);
    // The last record has nothing behind it, so pulling back the data end is enough.
    if (static_cast<uint32_t>(index) + 1 == count) {
        set(list, DATAEND, offset);
    } else {
        // Closes the hole, and later records move down one index. Deleting record 0 from offsets
        // 40, 52, 60 with data end 70 leaves offsets 40 and 48 and data end 58.
        std::memmove(bytesOf(list) + offset, bytesOf(list) + offset + length, dataEnd - offset - length);
        // Runs upwards because each step reads slot j + 1 before the next step overwrites it.
        for (uint32_t j = static_cast<uint32_t>(index); j + 1 < count; j++)
            setOffset(list, static_cast<int32_t>(j), offsetOf(list, static_cast<int32_t>(j + 1)) - length);
        set(list, DATAEND, dataEnd - length);
    }
    set(list, COUNT, count - 1);
    set(list, OFFEND, get(list, OFFEND) - 4);
    return 1;
}

int32_t VZLIST_ChangeRecord(void *list, int32_t index, const void *data, int32_t length) {
    if (!validIndex(list, index) || length < 0) return 0;
    uint32_t offset = offsetOf(list, index), oldLength = lengthOf(list, index), dataEnd = get(list, DATAEND);
    int64_t delta = static_cast<int64_t>(length) - oldLength;
    // Counts only the room behind the data; gap bytes are not used, though VZLIST_AllocSpace with
    // 0 moves them there. A shorter record has a negative delta and passes.
    if (static_cast<int64_t>(get(list, LAST) - dataEnd) < delta) return 0;
    uint32_t tail = offset + oldLength;
    // The tail moves before the new bytes go in, or a longer record would overwrite its neighbour.
    // Going from 8 to 12 bytes shifts it up by 4. data must not point into this list's records.
    std::memmove(bytesOf(list) + tail + delta, bytesOf(list) + tail, dataEnd - tail);
    if (length) std::memcpy(bytesOf(list) + offset, data, static_cast<size_t>(length));
    uint32_t count = get(list, COUNT);
    for (uint32_t j = static_cast<uint32_t>(index) + 1; j < count; j++)
        setOffset(list, static_cast<int32_t>(j), offsetOf(list, static_cast<int32_t>(j)) + static_cast<uint32_t>(delta));
    set(list, DATAEND, dataEnd + static_cast<uint32_t>(delta));
    return 1;
}

// The address points into the block and goes stale once an operation moves the record data.
void *VZLIST_GetRecord(const void *list, int32_t index) {
    if (!validIndex(list, index)) return nullptr;
    return const_cast<uint8_t *>(bytesOf(list)) + offsetOf(list, index);
}

int32_t VZLIST_GetRecordLength(const void *list, int32_t index) {
    return validIndex(list, index) ? static_cast<int32_t>(lengthOf(list, index)) : 0;
}

// destination must have room for VZLIST_GetRecordLength bytes; nothing here limits the copy.
int32_t VZLIST_CopyRecord(void *destination, const void *list, int32_t index) {
    if (!validIndex(list, index)) return 0;
    uint32_t length = lengthOf(list, index);
    std::memcpy(destination, bytesOf(list) + offsetOf(list, index), length);
    return static_cast<int32_t>(length);
}

int32_t VZLIST_CopyList(void *destination, const void *source) {
    // Read before the block is cleared, so the destination must already be an initialised list.
    uint32_t allowance = get(destination, ALLOWANCE), last = get(destination, LAST);
    uint32_t sourceLast = get(source, LAST);
    if (last < sourceLast) return 0;
    std::memset(destination, 0, static_cast<size_t>(last) + 1);
    std::memcpy(destination, source, static_cast<size_t>(sourceLast) + 1);
    set(destination, ALLOWANCE, allowance);
    set(destination, LAST, last);
    return 1;
}

int32_t VZLIST_AppendList(void *destination, void *source) {
    VZLIST_AllocSpace(destination, 0);
    // Compacts the source as well, so its block is modified although its records stay the same.
    VZLIST_AllocSpace(source, 0);
    // For a compacted source the data end is 28 + 4 x count + record bytes, so this covers the new
    // offsets and data with 28 bytes to spare.
    if (get(destination, LAST) - get(destination, DATAEND) < get(source, DATAEND)) return 0;
    int32_t count = static_cast<int32_t>(get(source, COUNT));
    // Still asks for the full allowance per record, so it can refuse even when the actual bytes
    // would fit.
    if (!VZLIST_AllocSpace(destination, count)) return 0;
    for (int32_t i = 0; i < count; i++)
        if (!VZLIST_AddRecord(destination, VZLIST_GetRecord(source, i), VZLIST_GetRecordLength(source, i))) return 0;
    return 1;
}

int32_t VZLIST_MergeChanges(const void *base, const void *changes, int32_t changesLength, void *out) {
    const uint8_t *stream = static_cast<const uint8_t *>(changes);
    int64_t left = changesLength > 0 ? changesLength : 0;
    // A dry run over the whole stream: a malformed one is refused before out changes, and the loop
    // below can read entries without further bounds tests.
    if (!walkStream(stream, left, [](uint32_t, const uint8_t *, uint32_t) { return true; })) return 0;
    int32_t count = static_cast<int32_t>(get(base, COUNT));
    if (!VZLIST_AllocSpace(out, count)) return 0;
    for (int32_t i = 0; i < count; i++) {
        // Stream and base advance together, so indexes must rise strictly. With 3 base records,
        // entries 1 and 5 replace record 1 and append one record at index 3. A repeated or smaller
        // index is never matched again; it and all entries after it are appended.
        if (left >= 4 && LE_read16(stream) == static_cast<uint32_t>(i)) {
            uint32_t length = LE_read16(stream + 2);
            if (!VZLIST_AddRecord(out, stream + 4, static_cast<int32_t>(length))) return 0;
            stream += 4 + length;
            left -= 4 + static_cast<int64_t>(length);
        } else if (!VZLIST_AddRecord(out, VZLIST_GetRecord(base, i), VZLIST_GetRecordLength(base, i))) {
            return 0;
        }
    }
    // Opens one slot per leftover entry, sliding the data each time. A failure here leaves the
    // records already added in out.
    return walkStream(stream, left, [out](uint32_t, const uint8_t *data, uint32_t length) {
        return VZLIST_AllocSpace(out, 1) && VZLIST_AddRecord(out, data, static_cast<int32_t>(length));
    }) ? 1 : 0;
}

int32_t VZLIST_QuickSaveChanges(const void *list, int32_t n, void *buffer, int32_t write) {
    int32_t count = static_cast<int32_t>(get(list, COUNT));
    if (n > count) n = count;
    // Zero or negative n yields just the 4-byte count.
    if (n < 1) n = 0;
    uint8_t *out = static_cast<uint8_t *>(buffer);
    if (write) LE_write32(out, static_cast<uint32_t>(n));
    int32_t size = 4;
    // Takes the newest records in index order: with 10 records and n = 3 these are 7, 8 and 9.
    for (int32_t i = count - n; i < count; i++) size += writeEntry(list, i, write ? out + size : nullptr, write);
    return size;
}

int32_t VZLIST_QuickLoadChanges(void *list, const void *buffer, int32_t bytes) {
    if (bytes < 4) return 0;
    const uint8_t *in = static_cast<const uint8_t *>(buffer);
    uint32_t n = LE_read32(in);
    // An entry takes at least 4 bytes, so bytes / 4 bounds n before it is used as a signed count.
    if (n == 0 || n > static_cast<uint32_t>(bytes) / 4 || streamSize(in + 4, bytes - 4, n) < 0) return 0;
    // If this refuses, the adds below still use slots that are already free.
    VZLIST_AllocSpace(list, static_cast<int32_t>(n));
    const uint8_t *p = in + 4;
    for (uint32_t i = 0; i < n; i++) {
        uint32_t length = LE_read16(p + 2);
        VZLIST_AddRecord(list, p + 4, static_cast<int32_t>(length));
        p += 4 + length;
    }
    // Counts the image's entries, including any that were dropped.
    return static_cast<int32_t>(n);
}

int32_t VZLIST_SaveChanges(const void *list, const uint32_t *indexes, int32_t n, void *buffer, int32_t write) {
    uint8_t *out = static_cast<uint8_t *>(buffer);
    int32_t size = 0;
    for (int32_t i = 0; i < n; i++) {
        // Values above the signed range turn negative and are skipped by validIndex. Entries keep
        // the caller's order, so the indexes must ascend if the stream is meant for
        // VZLIST_MergeChanges.
        int32_t index = static_cast<int32_t>(indexes[i]);
        if (validIndex(list, index)) size += writeEntry(list, index, write ? out + size : nullptr, write);
    }
    return size;
}

int32_t VZLIST_PurgeList() { return 1; }
