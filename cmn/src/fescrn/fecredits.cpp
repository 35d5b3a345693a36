// The maker-information menu and the credits (see fecredits.h).
#include "cmn/src/fescrn/fecredits.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/fescrn/scrinit.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/util/var.h"
#include "core/mem.h"
#include "core/thread.h"

namespace {

// ---- the list ----

FECREDITBLOCK *blocks;
// Length of the block list. It is 0 whenever blocks is null, which FECREDITS_getBlocks and
// FECREDITS_free rely on.
int32_t blockCount;

// Builds a character from two bytes, so neither the alignment of the buffer nor the machine's byte
// order matters. Bytes 41 00 give 0x0041 unswapped, and 00 41 give the same when swapped.
uint16_t unitAt(const uint8_t *bytes, int32_t i, bool swapped) {
    const uint16_t lo = bytes[2 * i], hi = bytes[2 * i + 1];
    return swapped ? static_cast<uint16_t>(lo << 8 | hi) : static_cast<uint16_t>(hi << 8 | lo);
}

// One field: from units[at] to the next tab or line feed (which ends it),
// carriage returns as spaces, at most FECREDITS_FIELDMAX characters kept.
struct FIELD {
    // One place more than FECREDITS_FIELDMAX, for the closing zero; length does not count it.
    uint16_t text[FECREDITS_FIELDMAX + 1];
    int32_t length;
};

// Reads the field starting at at; returns the index after its end, or -1
// when the input ends before the field is closed (a cut-off triple).
int32_t readField(const uint8_t *bytes, int32_t units, int32_t at, bool swapped, FIELD *f) {
    f->length = 0;
    for (; at < units; ++at) {
        uint16_t c = unitAt(bytes, at, swapped);
        if (c == '\t' || c == '\n') {
            f->text[f->length] = 0;
            return at + 1;
        }
        // In a file with CR LF line ends, the text of each line therefore ends in a space before
        // the line feed closes it.
        if (c == '\r') c = ' ';
        // Characters beyond the limit are dropped but still read, so the next field starts at the
        // right place.
        if (f->length < FECREDITS_FIELDMAX) f->text[f->length++] = c;
    }
    f->text[f->length] = 0;
    // An empty field at the end of the input gives -1, so a triple whose text is missing there is
    // dropped.
    return f->length > 0 ? units : -1;  // the last field may end with the file
}

// Reads leading spaces and then digits, stopping at the first other character: "  12a" gives 12,
// and an empty field gives 0, which means no new block.
int32_t number(const FIELD &f) {
    int32_t i = 0, n = 0;
    while (i < f.length && f.text[i] == ' ') ++i;
    for (; i < f.length && f.text[i] >= '0' && f.text[i] <= '9'; ++i) {
        // Tested before the multiplication, so n cannot overflow: 123456 is kept, while 1234567
        // returns 0.
        if (n > 100000) return 0;  // no text id is that large
        n = n * 10 + (f.text[i] - '0');
    }
    return n;
}

// The copy belongs to the block it is stored in and is released by FECREDITS_free. It is needed
// because walk reuses its field buffers for every triple. Null when memory runs out.
uint16_t *copyText(const FIELD &f) {
    auto *t = static_cast<uint16_t *>(MEM_alloc("credit_text", (f.length + 1) * 2, 0));
    if (t) std::memcpy(t, f.text, static_cast<size_t>(f.length + 1) * 2);
    return t;
}

// Walks the triples.  Pass 0 counts the blocks, pass 1 each block's lines
// (into capacity), pass 2 stores the lines.
int32_t walk(const uint8_t *bytes, int32_t units, bool swapped, int32_t start, int32_t pass, int32_t *capacity) {
    // Static to keep these large buffers off the stack; walk must therefore not be run from two
    // threads at once.
    static FIELD numberField, skipped, text;
    int32_t at = start, block = -1;
    while (at < units) {
        // Each read starts where the one before ended, and a failure carries through as -1, so one
        // test of c covers the whole triple.
        const int32_t a = readField(bytes, units, at, swapped, &numberField);
        const int32_t b = a < 0 ? -1 : readField(bytes, units, a, swapped, &skipped);
        const int32_t c = b < 0 ? -1 : readField(bytes, units, b, swapped, &text);
        if (c < 0) break;  // a triple cut off: nothing more
        at = c;
        const int32_t header = number(numberField);
        // The first triple opens a block even with number 0. With numbers 12, 0, 15 the first two
        // texts form block 0 under header 12 and the third starts block 1. A numbered triple's own
        // text is the first line of its block.
        if (header != 0 || block < 0) {
            ++block;
            if (pass == 2) blocks[block].header = header;
        }
        if (pass == 1) {
            ++capacity[block];
        } else if (pass == 2) {
            FECREDITBLOCK &k = blocks[block];
            // A block whose line array could not be allocated has capacity 0 here, so nothing is
            // written through its null pointer. A line that cannot be copied is left out and count
            // does not move.
            if (k.count < capacity[block])
                if (uint16_t *line = copyText(text)) k.lines[k.count++] = line;
        }
    }
    return block + 1;
}

}  // namespace

void FECREDITS_free() {
    // Handles a partly built list too: a block without a line array has count 0 and a null lines
    // pointer.
    for (int32_t i = 0; i < blockCount && blocks; ++i) {
        for (int32_t k = 0; k < blocks[i].count; ++k) MEM_free(blocks[i].lines[k]);
        if (blocks[i].lines) MEM_free(blocks[i].lines);
    }
    if (blocks) MEM_free(blocks);
    blocks = nullptr;
    blockCount = 0;
}

int32_t FECREDITS_parse(const uint8_t *bytes, int32_t size) {
    // The old list goes first, so input that is null, too short or without a full triple leaves an
    // empty list.
    FECREDITS_free();
    if (!bytes || size < 2) return 0;
    // An odd last byte is ignored.
    const int32_t units = size / 2;
    int32_t start = 0;
    bool swapped = false;
    // The mark is read as little-endian: FF FE gives 0xFEFF and the file is taken as it is, while
    // FE FF gives 0xFFFE and every unit is swapped. Without a mark, reading starts at unit 0
    // unswapped.
    const uint16_t first = unitAt(bytes, 0, false);
    if (first == 0xFEFF) start = 1;
    else if (first == 0xFFFE) start = 1, swapped = true;
    // The three passes must see the same input and the same start, since the arrays are sized from
    // what the earlier passes counted.
    const int32_t count = walk(bytes, units, swapped, start, 0, nullptr);
    if (count <= 0) return 0;
    auto *capacity = static_cast<int32_t *>(MEM_alloc("credit_block", count * 4, 0));
    blocks = static_cast<FECREDITBLOCK *>(MEM_alloc("credit_block", count * static_cast<int32_t>(sizeof *blocks), 0));
    if (!capacity || !blocks) {
        if (capacity) MEM_free(capacity);
        if (blocks) MEM_free(blocks);
        blocks = nullptr;
        return 0;
    }
    std::memset(capacity, 0, static_cast<size_t>(count) * 4);
    // Zeroing gives every block count 0 and null lines, which pass 2 counts up from and
    // FECREDITS_free depends on.
    std::memset(blocks, 0, static_cast<size_t>(count) * sizeof *blocks);
    blockCount = count;
    walk(bytes, units, swapped, start, 1, capacity);
    for (int32_t i = 0; i < count; ++i)
        blocks[i].lines = static_cast<uint16_t **>(MEM_alloc("credit_block", (capacity[i] + 1) * static_cast<int32_t>(sizeof(uint16_t *)), 0));
    // Turns a failed allocation into a block without lines instead of giving up the whole list.
    for (int32_t i = 0; i < count; ++i)
        if (!blocks[i].lines) capacity[i] = 0;
    walk(bytes, units, swapped, start, 2, capacity);
    MEM_free(capacity);
    return blockCount;
}

// The pointer is good only until the next FECREDITS_parse or FECREDITS_free.
const FECREDITBLOCK *FECREDITS_getBlocks(int32_t *count) {
    if (count) *count = blockCount;
    return blockCount ? blocks : nullptr;
}

int32_t FECREDITS_pageTicks(int32_t lines) {
    if (lines >= 8) return 400;
    // Three lines, for example, give 250 ticks.
    if (lines >= 2) return 100 + 50 * lines;
    return 100;
}

namespace {

// ---- the credits screen ----

struct {
    // Starts at -1, so that the first nextPage moves on to block 0.
    int32_t currentBlock;
    int32_t currentBlockLength;  // lines of the block not yet shown
    int32_t nextLine;
    int32_t fadeMode;  // 0 waiting, 1 fading in and showing, 2 fading out
    // Ticks the page stays in mode 1, from FECREDITS_pageTicks; set once per block and used for
    // all its pages.
    int32_t fadeInLength;
    int32_t counter;
    int32_t bTitleFade;
    int32_t doneFlag;
    uint32_t doneTime;
    // Set once the request to leave has been sent, so it is not sent again on later ticks.
    int32_t left;
} credits;

uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }
void send(FESCREENREC *screen, const char (&id)[5], int32_t message, uint32_t p1 = 0) {
    FESCREEN_sendMessage(screen, FE_ID(id), message, p1, 0);
}

void readList() {
    int32_t size = FERES_fileSize(0, "credits.txt");
    void *file = size > 0 ? FERES_loadFileadraPath(0, "credits.txt", 0, 0, 0) : nullptr;
    if (!file) {
        // Without the file the list is emptied, and the first nextPage then ends the credits.
        FECREDITS_free();
        return;
    }
    const int32_t held = MEM_size(file);
    // The smaller of the file size and the block size is used, so the parser does not read past
    // the memory held.
    if (held > 0 && held < size) size = held;
    FECREDITS_parse(static_cast<const uint8_t *>(file), size);
    // The file can go at once, because the parser copied every line it kept.
    FERES_purgememadr(file);
}

// Fills fade object id with text split to the body object's width.
void fill(FESCREENREC *screen, const char (&id)[5], const uint16_t *text) {
    const FEOBJECT *body = FEOBJ_findObj(screen, FE_ID("FAD2"));
    // The width comes from "FAD2" even when the header object "FAD1" is filled; 512 stands in when
    // the layout has no such object.
    const float width = body ? body->width : 512.0f;
    enum { SPLITLINES = 16 };
    uint16_t *lines[SPLITLINES] = {};
    int32_t count = 0;
    FESUB_splitText(text, &count, lines, SPLITLINES, width);
    for (int32_t i = 0; i < count; ++i) send(screen, id, 2303, FE_WORD(lines[i]));
    // The split lines are released only after the last of them has been sent.
    FESUB_splitTextPurge(count, lines);
}

// Shows the next page of the current block, or opens the next block when no lines are left. A
// block of 25 lines takes three pages of 10, 10 and 5, with currentBlockLength going 25, 15, 5, 0.
// Past the last block it only sets doneFlag and the time to leave.
void nextPage(FESCREENREC *screen) {
    int32_t count = 0;
    const FECREDITBLOCK *list = FECREDITS_getBlocks(&count);
    if (credits.currentBlockLength <= 0) {
        ++credits.currentBlock;
        if (!list || credits.currentBlock >= count) {
            credits.doneFlag = 1;
            credits.doneTime = now() + FECREDITS_DONETICKS;
            return;
        }
        const FECREDITBLOCK &b = list[credits.currentBlock];
        credits.currentBlockLength = b.count;
        credits.nextLine = 0;
        credits.fadeInLength = FECREDITS_pageTicks(b.count);
        send(screen, "FAD1", 2302);
        // The last block shows no header.
        if (credits.currentBlock < count - 1 && b.header) fill(screen, "FAD1", LANGUAGE_getString(b.header));
        // The header fades in only with the first page of a block; later pages leave it standing.
        credits.bTitleFade = 1;
    } else {
        credits.bTitleFade = 0;
    }
    const FECREDITBLOCK &b = list[credits.currentBlock];
    send(screen, "FAD2", 2302);
    for (int32_t n = 0; n < FECREDITS_PAGELINES && credits.nextLine < b.count; ++n, --credits.currentBlockLength)
        fill(screen, "FAD2", b.lines[credits.nextLine++]);
}

// Runs the page cycle by counter: mode 0 waits, mode 2 fades out and then fetches a page, mode 1
// shows it for fadeInLength ticks. Once doneFlag is set the cycle stops and only the time to leave
// is watched.
void creditsTick(FESCREENREC *screen) {
    if (credits.doneFlag) {
        // The signed difference keeps the comparison right when the 32-bit tick count wraps round.
        if (!credits.left && static_cast<int32_t>(now() - credits.doneTime) > 0) {
            credits.left = 1;
            FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, FEINSIDEZV_SCREEN);
        }
        return;
    }
    ++credits.counter;
    switch (credits.fadeMode) {
    case 0:
        if (credits.counter > 10) {
            // Starting at 60 makes the next tick reach 61, so the first page appears at once
            // instead of after a full fade-out.
            credits.counter = 60;
            credits.fadeMode = 2;
        }
        break;
    case 2:
        if (credits.counter >= 61) {
            nextPage(screen);
            if (!credits.doneFlag) {
                send(screen, "FAD2", 2300);
                if (credits.bTitleFade) send(screen, "FAD1", 2300);
            }
            credits.fadeMode = 1;
            credits.counter = 0;
        }
        break;
    default:
        if (credits.counter > credits.fadeInLength) {
            send(screen, "FAD2", 2301);
            credits.fadeMode = 2;
            credits.counter = 0;
            // The header fades out only when its block has no lines left for another page.
            if (credits.currentBlockLength <= 0) send(screen, "FAD1", 2301);
        }
        break;
    }
}

void back() { FEMESSAGE_sendMessage(0, FEMODE_BACK, nullptr, 0); }

}  // namespace

int32_t FESCREEN_CREDITS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        credits = {};
        readList();
        credits.fadeMode = 0;
        credits.currentBlock = -1;
        break;
    case FESMSG_TICK:
        // The default handler runs before the credits step, and the return keeps it from running
        // twice for one tick.
        FESCREEN_defMessageProc(screen, message, p1, p2);
        creditsTick(screen);
        return 1;
    case FESMSG_REMOVING:
        send(screen, "PNTR", FEMSG_SHOW);
        FECREDITS_free();
        break;
    case 12:
        if (p2 == 1) SKU_purge();
        break;
    case FESMSG_BUTTONUP:
        if ((p2 >> 16) == 1) {
            back();
            return 1;
        }
        break;
    case FESMSG_BACK:
    case 17: back(); return 1;
    case FESMSG_CONSOLE:
        // p1 carries the object acted on and may be null, hence the test before its id is read.
        if (p1 && FE_PTR<FEOBJECT>(p1)->id == FE_ID("IBAC")) {
            FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, FEINSIDEZV_SCREEN);
            return 1;
        }
        break;
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

// ---- the maker-information menu ----

int32_t FESCREEN_INSIDEZV_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    static const struct {
        FEOBJID button, first, second;
    } frames[] = {{FE_ID("BTN1"), FE_ID("B1B1"), FE_ID("B1B2")},
                  {FE_ID("BTN4"), FE_ID("B2B2"), FE_ID("B2B3")},
                  {FE_ID("BTN7"), FE_ID("B3B3"), FE_ID("B3B4")}};
    switch (message) {
    case FESMSG_MODESPECIFICS:
        FESCREEN_sendMessage(screen, FE_ID("BTN1"), FEMSG_SETTEXTID, 0, 8526);
        FESCREEN_sendMessage(screen, FE_ID("BTN4"), FEMSG_SETTEXTID, 0, 26);
        for (FEOBJID id : {FE_ID("BTN1"), FE_ID("BTN4")}) {
            FESCREEN_sendMessage(screen, id, FEMSG_SHOW, 0, 0);
            FESCREEN_sendMessage(screen, id, FEMSG_ENABLE, 0, 0);
        }
        // At 1 the third button and its frames are hidden; the same variable must be 0 for the
        // button to act below.
        if (VAR_getInt("SKIP_FEDEBUGGER") == 1)
            for (FEOBJID id : {FE_ID("BTN7"), FE_ID("B3B3"), FE_ID("B3B4")}) FESCREEN_sendMessage(screen, id, FEMSG_HIDE, 0, 0);
        break;
    case FESMSG_BACK: back(); return 1;
    case FESMSG_HILITEMOVED:
        if (p1) {
            const FEOBJID id = FE_PTR<FEOBJECT>(p1)->id;
            bool known = false;
            // A highlight on an object outside the table leaves the frames as they are; without
            // this check every frame would be hidden.
            for (const auto &f : frames) known = known || f.button == id;
            if (known)
                for (const auto &f : frames) {
                    const int32_t m = f.button == id ? FEMSG_SHOW : FEMSG_HIDE;
                    FESCREEN_sendMessage(screen, f.first, m, 0, 0);
                    FESCREEN_sendMessage(screen, f.second, m, 0, 0);
                }
        }
        break;
    case FESMSG_CONSOLE: {
        const FEOBJID id = p1 ? FE_PTR<FEOBJECT>(p1)->id : 0;
        if (id == FE_ID("BTN1")) FEMESSAGE_sendMessage(0, 10016, nullptr, 0);
        else if (id == FE_ID("BTN4")) FEMESSAGE_sendMessage(0, 10017, nullptr, 0);
        else if (id == FE_ID("BTN7") && VAR_getInt("SKIP_FEDEBUGGER") == 0) FEMESSAGE_sendMessage(0, 10018, nullptr, 0);
        return 1;
    }
    default: break;
    }
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}

void FESCREEN_CREDITS_init() { FESCREEN_registerScreenMsgProc(FECREDITS_SCREEN, 0, FESCREEN_CREDITS_messageProc); }
void FESCREEN_INSIDEZV_init() { FESCREEN_registerScreenMsgProc(FEINSIDEZV_SCREEN, 0, FESCREEN_INSIDEZV_messageProc); }
