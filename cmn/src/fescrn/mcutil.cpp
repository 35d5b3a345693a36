// The memory-card test screen (see mcutil.h).
#include "cmn/src/fescrn/mcutil.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/feeng/engine/fedialog.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feio.h"
#include "cmn/src/feeng/engine/feobj.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/util/var.h"
#include "core/mem.h"
#include "core/random.h"
#include "core/thread.h"
#include "platform/pad/pad.h"

namespace {

// The LIST_ numbers equal LTPMSG_ADDLINE, LTPMSG_CLEAR, LTPMSG_SETINDEX and LTPMSG_GETINDEX of the
// list provider, since both talk to list objects. The BTN_ values are single bits, tested with &
// because several buttons can arrive in one word.
enum : int32_t {
    MSG_ANSWER = 12,
    MSG_HILITEMOVED = 19,
    MSG_TEXT = 601,
    MSG_BUTTONTEXT = 904,
    LIST_ADD = 1003,
    LIST_CLEAR = 1005,
    LIST_SELECT = 1011,
    LIST_CURRENT = 1012,
    BTN_START = 0x2000000,
    BTN_CROSS = 0x20000,
    BTN_SQUARE = 0x80000,
    BTN_RIGHT = 0x10000000,
    BTN_LEFT = 0x20000000,
    TEXTCHARS = 256,
    // Card states of the poll.
    ST_CARD = 1,
    // No state is 0, so the zeroed lastState of a new work block means that no poll has finished
    // yet.
    ST_CHANGED = -3,
    ST_NOCARD = -4,
    ST_UNFORMATTED = -8,
    // The card's whole size: no file on it can be larger.
    CARDBYTES = MC_DEFAULT_CLUSTERS * 1024,
};

// Null until MCUTIL_initScreen allocates it and again after MCUTIL_purgeScreen.
MCUTILWORK *work = nullptr;
char lastMessage[TEXTCHARS];
const char *const sTypeText[] = {"NONE", "128KB", "8MB", "Pocket"};

const char *typeText(int32_t type) { return type >= 0 && type < 4 ? sTypeText[type] : "Invalid"; }

// A card call completed at once: its result (or the refusal to register it).
int32_t run(int32_t issued) {
    // A nonzero value means the call was not registered, so there is nothing to wait for.
    // Otherwise sceMcSync in mode 0 blocks until the card call ends, which lets the callers use
    // card functions as plain synchronous ones.
    if (issued != 0) return issued;
    int32_t result = MC_RESULT_NOCARD;
    return sceMcSync(0, nullptr, &result) == 1 ? result : MC_RESULT_NOCARD;
}

// The user path, and names inside it.  The user path is empty on this
// platform: the files then live in the card's root folder (never "/...").
void userName(char *out, size_t size, const char *name) {
    const char *user = FEIO_getUserPath();
    if (user && *user) std::snprintf(out, size, "%s/%s", user, name);
    else std::snprintf(out, size, "%s", name);
}

void text(FESCREENREC *screen, const char *id, const char *s) {
    // Four static buffers are used in turn, so the characters sent stay unchanged through three
    // further calls and are overwritten by the fourth.
    static uint16_t wide[4][TEXTCHARS];
    static int32_t next = 0;
    uint16_t *w = wide[next];
    next = (next + 1) % 4;
    int32_t n = 0;
    // The cast to uint8_t keeps bytes above 127 from being sign-extended: 0xE9 becomes 0x00E9 and
    // not 0xFFE9.
    for (; s && s[n] && n < TEXTCHARS - 1; ++n) w[n] = static_cast<uint8_t>(s[n]);
    w[n] = 0;
    if (screen) FESCREEN_sendMessage(screen, FEOBJ_strToID(id), MSG_TEXT, FE_WORD(w), 0);
}

void listAdd(FESCREENREC *screen, const char *id, const char *s) {
    // This buffer ends with the call, unlike the static ones in text, so the pointer is good just
    // for the duration of the send.
    uint16_t w[TEXTCHARS];
    int32_t n = 0;
    for (; s[n] && n < TEXTCHARS - 1; ++n) w[n] = static_cast<uint8_t>(s[n]);
    w[n] = 0;
    if (screen) FESCREEN_sendMessage(screen, FEOBJ_strToID(id), LIST_ADD, FE_WORD(w), 0);
}

int32_t readDirectory() {
    if (!work) return 0;
    // Cleared first, so entries past the new count read as empty names and not as files of an
    // earlier read.
    std::memset(work->entries, 0, sizeof work->entries);
    char pattern[MCUTIL_NAMEBYTES];
    userName(pattern, sizeof pattern, "*");
    const int32_t n = run(sceMcGetDir(0, 0, pattern, 0, MCUTIL_ENTRIES, work->entries));
    // An error counts as an empty directory, and the result stays within the entries array.
    return n < 0 ? 0 : n > MCUTIL_ENTRIES ? MCUTIL_ENTRIES : n;
}

// The card's state for the poll, from its information.
int32_t cardState(int32_t *type, int32_t *freeClusters) {
    int32_t format = 0;
    *type = MC_TYPE_NONE;
    *freeClusters = 0;
    const int32_t r = run(sceMcGetInfo(0, 0, type, freeClusters, &format));
    // The order of the tests matters. A failed call leaves type at MC_TYPE_NONE and so reads as no
    // card, and a card that was just swapped but has no format reports unformatted before it can
    // report changed.
    if (r == MC_RESULT_NOCARD || *type != MC_TYPE_CARD) return ST_NOCARD;
    if (r == MC_RESULT_UNFORMATTED || !format) return ST_UNFORMATTED;
    if (r == MC_RESULT_CHANGED) return ST_CHANGED;
    return ST_CARD;
}

// Takes card results as well as codes set here: writeFile gives -3 for a short write, and
// MCUTIL_corrupt gives -4 for an entry it will not process.
void createFailed(FESCREENREC *screen, int32_t code) {
    switch (code) {
    case -3: MCUTIL_setMessage(screen, "ERROR: Not enough space to create a file."); break;
    case -2: MCUTIL_setMessage(screen, "ERROR: Card is not formatted."); break;
    case -1: MCUTIL_setMessage(screen, "ERROR: Memory Card has been changed."); break;
    case -4: MCUTIL_setMessage(screen, "ERROR: Faild opening file."); break;
    default: MCUTIL_setMessage(screen, "ERROR: Memory Card is not inserted."); break;
    }
}

// Writes bytes (zeros when data is null) into a new file: 0 or a code.
int32_t writeFile(const char *name, const uint8_t *data, int32_t bytes) {
    const int32_t fd = run(sceMcOpen(0, 0, name, MC_OPEN_CREATE | MC_OPEN_WRITE));
    if (fd < 0) return fd;
    static const uint8_t zeros[1024] = {};
    int32_t code = 0;
    for (int32_t done = 0; done < bytes && code == 0;) {
        // A chunk may not exceed the size of zeros, which stands in for missing data. 2500 bytes
        // go out as 1024, 1024 and 452; 0 bytes leave an empty file.
        const int32_t chunk = bytes - done < 1024 ? bytes - done : 1024;
        const int32_t w = run(sceMcWrite(fd, data ? data + done : zeros, chunk));
        if (w < 0) code = w;
        else if (w != chunk) code = -3;
        done += chunk;
    }
    // The file is closed after a failed write too, and the write's code wins over the close's.
    const int32_t c = run(sceMcClose(fd));
    return code ? code : c < 0 ? c : 0;
}

// The list's current line; line 0 while no list is shown.
int32_t selectedLine(FESCREENREC *screen) {
    // The answer doubles as an index into work->entries, because MCUTIL_updateList adds the lines
    // in entry order.
    return screen ? FESCREEN_sendMessage(screen, FEOBJ_strToID("LIST"), LIST_CURRENT, 0, 0) : 0;
}

// One step a tick. Steps 0 and 1 are the card poll and its wait; from 2 on, steps come in pairs:
// the even one shows a message, and the odd one does the blocking card work a tick later and
// returns to the wait. Callers start an action by setting its even step.
void step(FESCREENREC *screen) {
    MCUTILWORK &w = *work;
    switch (w.step) {
    case 0: {
        int32_t type = 0, freeClusters = 0;
        const int32_t state = cardState(&type, &freeClusters);
        // With an unchanged card the directory is read again only when an action has set refresh.
        if (state == w.lastState && !w.refresh) {
            w.step = 1;
            break;
        }
        if (state == ST_CARD || state == ST_CHANGED) {
            // The message appears when a card arrives. Going from ST_CARD to ST_CHANGED rereads
            // the list without replacing the text on show.
            if (w.lastState == ST_NOCARD || w.lastState == ST_UNFORMATTED || w.lastState == 0)
                MCUTIL_setMessage(screen, "Detected Memory Card(8MB)");
            // The ceiling for createKB. It is taken again after each refresh with a card present,
            // so it follows files created or deleted here.
            w.limitKB = FEIO_getFreeSpace();
        } else if (state == ST_NOCARD) {
            if (w.lastState != ST_NOCARD) MCUTIL_setMessage(screen, "No Memory Card is detected in slot 1");
        } else if (state == ST_UNFORMATTED) {
            if (w.lastState != ST_UNFORMATTED) MCUTIL_setMessage(screen, "Card is not formatted");
        }
        MCUTIL_updateList(screen);
        w.refresh = 0;
        // Stored after the comparisons above, which still need the previous state.
        w.lastState = state;
        w.step = 1;
        break;
    }
    case 1:
        // nextPoll starts at 0 in the cleared work block; after each wait it is set
        // MCUTIL_POLLTICKS ahead of the current tick.
        if (TIMER_gettick() - w.nextPoll >= 0) {
            w.nextPoll = TIMER_gettick() + MCUTIL_POLLTICKS;
            w.step = 0;
        }
        break;
    case 2: MCUTIL_setMessage(screen, "Creating..."); w.step = 3; break;
    case 3: MCUTIL_create(screen, w.createKB); w.step = 1; break;
    case 4: MCUTIL_setMessage(screen, "Formatting..."); w.step = 5; break;
    case 5:
        run(sceMcFormat(0, 0));
        MCUTIL_setMessage(screen, "Format complete");
        w.refresh = 1;
        w.step = 1;
        break;
    case 6: MCUTIL_setMessage(screen, "Unformatting..."); w.step = 7; break;
    case 7:
        run(sceMcUnformat(0, 0));
        MCUTIL_setMessage(screen, "Unformat complete");
        w.refresh = 1;
        w.step = 1;
        break;
    case 8: MCUTIL_setMessage(screen, "Filling up..."); w.step = 9; break;
    case 9:
        run(sceMcFormat(0, 0));
        // MCUTIL_create sets refresh itself, so this step does not, unlike the format and unformat
        // steps.
        MCUTIL_create(screen, MCUTIL_FILLKB);
        w.step = 1;
        break;
    case 10: MCUTIL_setMessage(screen, "Deleting..."); w.step = 11; break;
    case 11: MCUTIL_delete(screen); w.refresh = 1; w.step = 1; break;
    case 12: MCUTIL_setMessage(screen, "Corrupting the file..."); w.step = 13; break;
    case 13: MCUTIL_corrupt(screen); w.step = 1; break;
    default: w.step = 1; break;
    }
}

const char *helpFor(FEOBJID id) {
    if (id == FEOBJ_strToID("INC1"))
        return "LEFT|RIGHT: Decrease|Increase 100KB.\nCROSS: Create a file.\nTRIANGLE: Select list box";
    if (id == FEOBJ_strToID("INC2"))
        return "LEFT|RIGHT: Decrease|Increase 10KB.\nCROSS: Create a file.\nTRIANGLE: Select list box";
    if (id == FEOBJ_strToID("INC3"))
        return "LEFT|RIGHT: Decrease|Increase 1KB.\nCROSS: Create a file.\nTRIANGLE: Select list box";
    if (id == FEOBJ_strToID("FRMT")) return "CROSS: Format MemoryCard.\nTRIANGLE: Select list box";
    if (id == FEOBJ_strToID("UFMT")) return "CROSS: Unformat MemoryCard.\nTRIANGLE: Select list box";
    if (id == FEOBJ_strToID("FILL")) return "CROSS: Fill up MemoryCard.\nTRIANGLE: Select list box";
    if (id == FEOBJ_strToID("LIST"))
        return "UP/DOWN: Scroll list.\nCROSS: Delete selected file.\nSQUARE: Corrupt selected file.\nTRIANGLE: "
               "Select create button.";
    // Null for an object without help, in which case the caller leaves the old help text standing.
    return nullptr;
}

void activated(FESCREENREC *screen, FEOBJID id, uint32_t button) {
    MCUTILWORK &w = *work;
    static const struct {
        const char *id;
        int32_t kb;
    } inc[] = {{"INC1", 100}, {"INC2", 10}, {"INC3", 1}};
    for (const auto &i : inc) {
        if (id != FEOBJ_strToID(i.id)) continue;
        // Stepping up stops at limitKB: 100 with a limit of 150 becomes 150 on INC1.
        if (button & BTN_RIGHT) w.createKB = w.createKB + i.kb > w.limitKB ? w.limitKB : w.createKB + i.kb;
        // Stepping down stops at the button's own step: 105 becomes 100 on INC1, and 15 becomes 10
        // on INC2.
        if (button & BTN_LEFT) w.createKB = w.createKB - i.kb < i.kb ? i.kb : w.createKB - i.kb;
        // Before a card has been polled limitKB is 0, and stepping up would otherwise leave a size
        // of 0.
        if (w.createKB < 1) w.createKB = 1;
        MCUTIL_setCreateButtonText(screen, w.createKB);
        // The size is already stored in createKB, which step 3 reads on a later tick.
        if (button & BTN_CROSS) w.step = 2;
        return;
    }
    if (button & BTN_CROSS) {
        // The last argument is the even step that starts the action; it runs once the box is
        // answered with yes.
        if (id == FEOBJ_strToID("FRMT")) MCUTIL_messageBox(screen, "FORMAT the Memory Card.\nAre you sure?", 4);
        if (id == FEOBJ_strToID("UFMT")) MCUTIL_messageBox(screen, "UNFORMAT the Memory Card.\nAre you sure?", 6);
        if (id == FEOBJ_strToID("FILL"))
            MCUTIL_messageBox(screen, "FILL UP the Memory Card and data will be lost.\nAre you sure?", 8);
    }
    if (id == FEOBJ_strToID("LIST") && selectedLine(screen) >= 2) {
        if (button & BTN_CROSS) MCUTIL_messageBox(screen, "DELETE the file.\nAre you sure?", 10);
        else if (button & BTN_SQUARE) MCUTIL_messageBox(screen, "CORRUPT the file.\nAre you sure?", 12);
    }
}

}  // namespace

MCUTILWORK *MCUTIL_work() { return work; }
const char *MCUTIL_lastMessage() { return lastMessage; }

void MCUTIL_setMessage(FESCREENREC *screen, const char *s) {
    std::snprintf(lastMessage, sizeof lastMessage, "%s", s ? s : "");
    text(screen, "TEXT", lastMessage);
}
void MCUTIL_setHelpMessage(FESCREENREC *screen, const char *s) { text(screen, "HELP", s); }

void MCUTIL_messageBox(FESCREENREC *screen, const char *s, int32_t action) {
    // The box does not run the action. It is kept here until MSG_ANSWER arrives, and a later box
    // replaces it.
    if (work) work->pending = action;
    uint16_t wide[TEXTCHARS];
    int32_t n = 0;
    for (; s[n] && n < TEXTCHARS - 1; ++n) wide[n] = static_cast<uint8_t>(s[n]);
    wide[n] = 0;
    FEDIALOG_messageBoxScreen(screen, wide, 1, 0, 0, "message", 0);
}

void MCUTIL_gotoNextScreen() {
    // The flag lets repeated presses of START queue the next screen once. Without a work block
    // there is no flag, and each call queues it.
    if (work && work->leaving) return;
    if (work) work->leaving = 1;
    FEENGINE_queueGotoScreen(FEGOTO_SHOW, 1, "title");
}

void MCUTIL_setCreateButtonText(FESCREENREC *screen, int32_t kb) {
    static const struct {
        const char *id, *format;
    } buttons[] = {{"INC1", "Create %dKB (+-100)"}, {"INC2", "Create %dKB (+-10)"}, {"INC3", "Create %dKB (+-1)"}};
    // One buffer for each button, so the three texts do not overwrite one another. They show the
    // same size and differ in the step alone.
    static uint16_t wide[3][48];
    for (int32_t b = 0; b < 3; ++b) {
        char t[48];
        std::snprintf(t, sizeof t, buttons[b].format, static_cast<int>(kb));
        int32_t n = 0;
        for (; t[n] && n < 47; ++n) wide[b][n] = static_cast<uint8_t>(t[n]);
        wide[b][n] = 0;
        if (screen) FESCREEN_sendMessage(screen, FEOBJ_strToID(buttons[b].id), MSG_BUTTONTEXT, FE_WORD(wide[b]), 0);
    }
}

// out needs room for the whole name field plus a terminator. It is set to an empty string whenever
// the result is 0, so callers may use it without checking.
int32_t MCUTIL_getNthFileName(int32_t n, char *out) {
    if (!out) return 0;
    out[0] = 0;
    if (!work || n < 0 || n >= MCUTIL_ENTRIES) return 0;
    // Card data: the name is read within its 32 bytes, terminated or not.
    const char *name = work->entries[n].name;
    size_t len = 0;
    while (len < sizeof work->entries[n].name && name[len]) ++len;
    std::memcpy(out, name, len);
    out[len] = 0;
    return len > 0 ? 1 : 0;
}

void MCUTIL_updateList(FESCREENREC *screen) {
    // Without a work block this gives 0, so the loop below does not touch work.
    const int32_t n = readDirectory();
    if (screen) FESCREEN_sendMessage(screen, FEOBJ_strToID("LIST"), LIST_CLEAR, 0, 0);
    int32_t usedKB = 0;
    if (n == 0) listAdd(screen, "LIST", "NO FILE; ");
    for (int32_t i = 0; i < n; ++i) {
        char name[MCUTIL_NAMEBYTES], line[96];
        MCUTIL_getNthFileName(i, name);
        // Rounds up to whole KB: 1024 bytes count as 1 and 1025 as 2.
        const int32_t kb = static_cast<int32_t>((work->entries[i].size + 1023u) / 1024u);
        // The semicolon separates the columns of a list line, here name and size.
        std::snprintf(line, sizeof line, "%s;%d", name, static_cast<int>(kb));
        listAdd(screen, "LIST", line);
        usedKB += kb;
    }
    if (screen) FESCREEN_sendMessage(screen, FEOBJ_strToID("LIST"), LIST_SELECT, 0, 0);
    int32_t type = 0, freeClusters = 0;
    // Called for the type and the free count; the state itself is not needed here.
    cardState(&type, &freeClusters);
    if (screen) FESCREEN_sendMessage(screen, FEOBJ_strToID("STAT"), LIST_CLEAR, 0, 0);
    char line[64];
    std::snprintf(line, sizeof line, "Free Blocks;%d", static_cast<int>(freeClusters));
    listAdd(screen, "STAT", line);
    std::snprintf(line, sizeof line, "Used Blocks;%d", static_cast<int>(usedKB));
    listAdd(screen, "STAT", line);
    std::snprintf(line, sizeof line, "Card Type;%s", typeText(type));
    listAdd(screen, "STAT", line);
    std::snprintf(line, sizeof line, "Multitap; %s", sceMtapGetConnection(0) == 1 ? "On" : "Off");
    listAdd(screen, "STAT", line);
    text(screen, "TEX2", "To return back to FE, press START.");
}

void MCUTIL_create(FESCREENREC *screen, int32_t kb) {
    if (!work) return;
    // Keeps the file count below MCUTIL_MAXFILES; the text below names that limit as a number and
    // has to change with it.
    if (readDirectory() >= MCUTIL_MAXFILES) {
        MCUTIL_setMessage(screen, "ERROR: This utility doesn't support more than 200 files");
        return;
    }
    char name[MCUTIL_NAMEBYTES];
    // Tries names until the directory reports no match. The break skips the increment, so counter
    // stays on the number used, and the next creation finds it taken and moves on. Two digits are
    // a minimum: 7 gives dummy07, 100 gives dummy100.
    for (int32_t tries = 0; tries <= MCUTIL_ENTRIES; ++tries, ++work->counter) {
        char leaf[16];
        std::snprintf(leaf, sizeof leaf, "dummy%02d", static_cast<int>(work->counter));
        userName(name, sizeof name, leaf);
        MCDIRENTRY e;
        if (run(sceMcGetDir(0, 0, name, 0, 1, &e)) == 0) break;
    }
    const char *user = FEIO_getUserPath();
    int32_t code = 0;
    if (user && *user) {
        const int32_t r = run(sceMcMkdir(0, 0, user));
        // MC_RESULT_NOENTRY from the folder creation does not stop the file from being written;
        // other errors do.
        if (r != 0 && r != MC_RESULT_NOENTRY) code = r;
    }
    if (!code) code = writeFile(name, nullptr, kb * 1024);
    if (code) {
        createFailed(screen, code);
    } else {
        char t[96];
        std::snprintf(t, sizeof t, "Created %s", name);
        MCUTIL_setMessage(screen, t);
    }
    // Set on failure too, since a write that broke off can leave a partial file on the card.
    work->refresh = 1;
}

void MCUTIL_delete(FESCREENREC *screen) {
    char leaf[MCUTIL_NAMEBYTES], name[MCUTIL_NAMEBYTES * 2];
    // The line is read now and not when the box was opened, so it must still point at the file the
    // user chose.
    MCUTIL_getNthFileName(selectedLine(screen), leaf);
    userName(name, sizeof name, leaf);
    const int32_t r = run(sceMcDelete(0, 0, name));
    char t[160];
    switch (r) {
    case 0: std::snprintf(t, sizeof t, "Deleted %s", name); break;
    case -5: std::snprintf(t, sizeof t, "ERROR: File is already opend or read only file."); break;
    case -4: std::snprintf(t, sizeof t, "ERROR: File doesn't exist."); break;
    case -6: std::snprintf(t, sizeof t, "ERROR: File is remaining in the folder."); break;
    default: std::snprintf(t, sizeof t, "ERROR: Memory Card is not inserted."); break;
    }
    MCUTIL_setMessage(screen, t);
}

void MCUTIL_corrupt(FESCREENREC *screen) {
    if (!work) return;
    char leaf[MCUTIL_NAMEBYTES], name[MCUTIL_NAMEBYTES * 2];
    MCUTIL_getNthFileName(selectedLine(screen), leaf);
    userName(name, sizeof name, leaf);
    // Set before the first check, so the early return on an error also leads to a fresh list.
    work->refresh = 1;
    MCDIRENTRY e{};
    int32_t code = leaf[0] ? run(sceMcGetDir(0, 0, name, 0, 1, &e)) : 0;
    // One match is the wanted answer. No match, or an empty name, becomes -4.
    code = code == 1 ? 0 : code < 0 ? code : -4;
    // The size is card data: nothing larger than the card is read.
    if (!code && (e.size > static_cast<uint32_t>(CARDBYTES) || (e.attributes & MC_ATTR_FOLDER))) code = -4;
    const int32_t bytes = static_cast<int32_t>(e.size);
    uint8_t *buffer = nullptr;
    if (!code && bytes > 0) {
        // An empty file needs no buffer: buffer stays null, and writeFile is called with 0 bytes.
        buffer = static_cast<uint8_t *>(MEM_alloc("mcutilcorrupt", bytes, 0));
        if (!buffer) code = -3;
    }
    if (!code) {
        const int32_t fd = run(sceMcOpen(0, 0, name, MC_OPEN_READ));
        if (fd < 0) code = fd;
        for (int32_t done = 0; !code && done < bytes;) {
            const int32_t r = run(sceMcRead(fd, buffer + done, bytes - done));
            // A read that returns 0 before the expected size counts as an error; otherwise the
            // loop would not end.
            if (r <= 0) code = r < 0 ? r : -1;
            else done += r;
        }
        if (fd >= 0) run(sceMcClose(fd));
    }
    if (!code && bytes > 0) {
        // Between 0 and 999 bytes are overwritten at random places. A place can be hit twice or
        // receive its old value, so the number of changed bytes may be lower.
        const uint32_t n = static_cast<uint32_t>(random()) % 1000u;
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t at = static_cast<uint32_t>(random()) % static_cast<uint32_t>(bytes);
            buffer[at] = static_cast<uint8_t>(random());
        }
    }
    if (!code) {
        // From here until writeFile returns, buffer holds the only copy of the contents, so it is
        // freed after the rewrite.
        code = run(sceMcDelete(0, 0, name));
        if (!code) code = writeFile(name, buffer, bytes);
    }
    if (buffer) MEM_free(buffer);
    if (code) {
        createFailed(screen, code);
        return;
    }
    char t[160];
    std::snprintf(t, sizeof t, "Corrupted %s", name);
    MCUTIL_setMessage(screen, t);
}

void MCUTIL_initScreen(FESCREENREC *screen) {
    // With the hard disk in use the screen is left at once and no work block is made, which is why
    // the other functions check work for null.
    if (FEIO_useHDD()) {
        MCUTIL_gotoNextScreen();
        return;
    }
    // A block that still exists is reused and cleared. MCUTIL_WORKBYTES has to cover sizeof *work,
    // the size that is cleared.
    if (!work) work = static_cast<MCUTILWORK *>(MEM_alloc("mcutil", MCUTIL_WORKBYTES, 0));
    if (!work) return;
    std::memset(work, 0, sizeof *work);
    // Makes the first poll fill the list whatever state it finds.
    work->refresh = 1;
    work->createKB = 100;
    MCUTIL_setCreateButtonText(screen, 100);
    text(screen, "TITL", "QURO PS2 MEMORY CARD UTILITY");
    text(screen, "FRMT", "Format");
    text(screen, "UFMT", "Unformat");
    text(screen, "FILL", "Fill up");
}

void MCUTIL_purgeScreen() {
    if (work) MEM_free(work);
    work = nullptr;
}

void MCUTIL_tick(FESCREENREC *screen) {
    // The step machine rests during a screen transition, so neither polls nor card actions run
    // then.
    if (work && !FETRANS_getScreenTransitionStatus()) step(screen);
}

int32_t MCUTIL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS:
        sceMtapPortOpen(0);
        // The port stays open just when a multitap answers.
        if (sceMtapGetConnection(0) != 1) sceMtapPortClose(0);
        MCUTIL_initScreen(screen);
        return 1;
    case FESMSG_REMOVING:
        MCUTIL_purgeScreen();
        sceMtapPortClose(0);
        return FESCREEN_defMessageProc(screen, message, p1, p2);
    case FESMSG_TICK:
        // The default handling runs first, and the card step follows within the same tick.
        FESCREEN_defMessageProc(screen, message, p1, p2);
        MCUTIL_tick(screen);
        return 1;
    case MSG_ANSWER:
        // Only the pair 0 and 1 starts the pending action; another answer sets step 1, the poll's
        // wait, and the card is left alone.
        if (work) work->step = p1 == 0 && p2 == 1 ? work->pending : 1;
        return 1;
    case FESMSG_BUTTONDOWN:
        if (p2 & BTN_START) MCUTIL_gotoNextScreen();
        return FESCREEN_defMessageProc(screen, message, p1, p2);
    case FESMSG_CONSOLEACT:
        // p1 refers to the object acted on and p2 holds the button bits. Without a work block the
        // press is ignored.
        if (const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1); o && work) activated(screen, o->id, p2);
        return 1;
    case MSG_HILITEMOVED:
        if (const FEOBJECT *o = FE_PTR<const FEOBJECT>(p1))
            if (const char *help = helpFor(o->id)) MCUTIL_setHelpMessage(screen, help);
        return 1;
    default: return FESCREEN_defMessageProc(screen, message, p1, p2);
    }
}

void MCUTIL_init() {
    // A tester's screen: only with the switch set, never on the game's road.
    if (VAR_getType("MCUTIL") == VARTYPE_INT && VAR_getInt("MCUTIL") != 0)
        FESCREEN_registerScreen("mcutil", MCUTIL_messageProc, 0);
}
