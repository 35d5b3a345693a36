// PLACEHOLDER: stands in for the virtual file directory until it is built;
// see vfs.h.
#include "lib/duva/vfs.h"

#include <cstring>

#include "cmn/src/arch/calllog.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/print.h"
#include "lib/duva/listing.h"

namespace {
// Serves named files and start-up callbacks from two fixed tables that are filled from a text
// listing. Reading a listing first empties both tables, so a new one replaces the old and does not
// add to it. The tables hold only names, paths and function addresses; a file's data is read
// afresh at each VFS_get and belongs to the caller until VFS_release. The load steps wait until
// VFS_runLoadSteps is called.
struct VFSFILE {
    char name[VFS_NAMEBYTES];
    char path[VFS_PATHBYTES];
};
struct VFSSTEP {
    char name[VFS_NAMEBYTES];
    void (*fn)();
};
VFSFILE files[VFS_FILES];
// Entries at or past this count are stale, so emptying the table needs only a zero here.
int32_t fileCount;
VFSSTEP steps[VFS_STEPS];
int32_t stepCount;

// Refuses a word that leaves no room for its NUL: 63 characters fit a 64-byte name, 64 do not. On
// refusal out is left as it was.
bool copyWord(char *out, int32_t size, const char *word) {
    if (static_cast<int32_t>(std::strlen(word)) >= size) return false;
    std::strcpy(out, word);
    return true;
}
}  // namespace

int32_t VFS_init(const char *directoryFile, DUVARESOLVER resolve) {
    CALLLOG_add("VFS_init(%s)", directoryFile ? directoryFile : "");
    int32_t size = 0;
    void *image = directoryFile && FILE_exists(directoryFile) ? FILE_loadsize(directoryFile, &size, 0) : nullptr;
    if (!image) {
        PRINT_string(PRINT_ALERT, "VFS: cannot read %s\n", directoryFile ? directoryFile : "(null)");
        // Null text ends the reader at once, so this just empties both tables.
        VFS_initText(nullptr, 0, resolve);
        return 0;
    }
    VFS_initText(static_cast<const char *>(image), size, resolve);
    // The tables hold copies of the words, so the listing can go now.
    MEM_free(image);
    return 1;
}

int32_t VFS_initText(const char *text, int32_t length, DUVARESOLVER resolve) {
    fileCount = stepCount = 0;
    LISTINGREADER reader(text, length);
    char words[LISTING_WORDS][LISTING_WORDBYTES];
    int32_t n;
    while ((n = reader.next(words)) >= 0) {
        // Blank lines, comment lines and lines the reader rejected all give 0 words.
        if (n == 0) continue;
        if (std::strcmp(words[0], "file") == 0 && n == 3) {
            if (fileCount >= VFS_FILES) {
                PRINT_string(PRINT_ALERT, "VFS: more than %d files, %s skipped\n", VFS_FILES, words[1]);
                continue;
            }
            // Filled before the count is raised, so a refused name leaves the entry unlisted and
            // the next file line reuses it.
            VFSFILE &f = files[fileCount];
            if (!copyWord(f.name, sizeof f.name, words[1]) || !copyWord(f.path, sizeof f.path, words[2])) {
                PRINT_string(PRINT_ALERT, "VFS: line %d: name too long\n", static_cast<int>(reader.line()));
                continue;
            }
            ++fileCount;
        } else if (std::strcmp(words[0], "load") == 0 && n == 2) {
            if (stepCount >= VFS_STEPS) {
                PRINT_string(PRINT_ALERT, "VFS: more than %d load steps, %s skipped\n", VFS_STEPS, words[1]);
                continue;
            }
            VFSSTEP &s = steps[stepCount];
            if (!copyWord(s.name, sizeof s.name, words[1])) {
                PRINT_string(PRINT_ALERT, "VFS: line %d: name too long\n", static_cast<int>(reader.line()));
                continue;
            }
            // A step that did not resolve is kept with a null function and still counts in
            // VFS_stepCount.
            s.fn = resolve ? reinterpret_cast<void (*)()>(resolve(s.name)) : nullptr;
            ++stepCount;
        } else {
            // A known keyword with the wrong number of words, such as a file line without a path,
            // ends up here too.
            PRINT_string(PRINT_ALERT, "VFS: line %d of the directory not understood\n",
                         static_cast<int>(reader.line()));
        }
    }
    return fileCount + stepCount;
}

void VFS_purge() {
    CALLLOG_add("VFS_purge");
    fileCount = stepCount = 0;
}

void VFS_loadDirectory(const char *name) { CALLLOG_add("VFS_loadDirectory(%s)", name ? name : ""); }
void VFS_freeDirectory(const char *name) { CALLLOG_add("VFS_freeDirectory(%s)", name ? name : ""); }

void *VFS_get(const char *name) {
    CALLLOG_add("VFS_get(%s)", name ? name : "");
    // The first entry wins when a name is listed twice. A null name never enters the loop.
    for (int32_t i = 0; name && i < fileCount; ++i) {
        if (std::strcmp(files[i].name, name) != 0) continue;
        int32_t size = 0;
        void *image = FILE_exists(files[i].path) ? FILE_loadsize(files[i].path, &size, 0) : nullptr;
        // The limit of 16777216 bytes also keeps size + 1 below from overflowing.
        if (!image || size < 0 || size > 0x1000000) {
            if (image) MEM_free(image);
            return nullptr;
        }
        // Copied into a block one byte longer to hold the closing NUL, which VFS_getSize does not
        // count. If this allocation fails the caller gets null.
        auto *data = static_cast<char *>(MEM_alloc(name, size + 1, 0));
        if (data) {
            std::memcpy(data, image, static_cast<uint32_t>(size));
            data[size] = 0;
        }
        MEM_free(image);
        return data;
    }
    return nullptr;
}

int32_t VFS_getSize(const char *name) {
    for (int32_t i = 0; name && i < fileCount; ++i)
        if (std::strcmp(files[i].name, name) == 0) return FILE_exists(files[i].path) ? FILE_size(files[i].path) : -1;
    return -1;
}

void VFS_release(void *data) {
    if (data) MEM_free(data);
}

void VFS_update() { CALLLOG_tally("VFS_update"); }

void VFS_runLoadSteps() {
    for (int32_t i = 0; i < stepCount; ++i)
        if (steps[i].fn) steps[i].fn();
}

int32_t VFS_fileCount() { return fileCount; }
int32_t VFS_stepCount() { return stepCount; }
