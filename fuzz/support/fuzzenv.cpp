/*
 * Prepares the process for a target, cuts and joins multi-part inputs, and keeps one temporary
 * host folder. The folder is made at the first call that asks for it, and its name in g_folder
 * also tells the exit handler whether there is anything to remove. Failures end the process in two
 * ways: set-up trouble exits with status 1, while a broken property aborts.
 */
#include "fuzz/support/fuzzenv.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/mem.h"
#include "core/thread.h"
#include "platform/memory/eemap.h"

void FUZZENV_start() {
    static bool started;
    if (started) return;
    started = true;
    THREAD_init();
    TIMER_init(100);
    FUZZ_setup(MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase())) > 0,
               "memory class 0 over the console's memory");
}

// Headers are poisoned in a sanitizer build: the walk reads them raw.
__attribute__((no_sanitize("address"))) int32_t FUZZ_allocatedblocks() {
    // Stays 0 when memory class 0 has not been set up.
    int32_t n = 0;
    if (memclass[0])
        for (const MEMBLOCK *b = memclass[0]->first; b; b = b->next) n += b->magic == MEMMAGIC_ALLOC;
    return n;
}

// Gives at least one part: empty input yields one empty part, and a separator at the very end
// yields an empty last part.
std::vector<FuzzBytes> FUZZ_split(const uint8_t *data, size_t size) {
    std::string_view all(reinterpret_cast<const char *>(data), size);
    std::string_view sep(FUZZ_SEPARATOR);
    std::vector<FuzzBytes> parts;
    size_t start = 0;
    for (;;) {
        size_t at = all.find(sep, start);
        // With 3 bytes, the 8-byte separator and 2 bytes, the first turn cuts 0 to 3 and sets
        // start to 11; the second finds no separator and cuts 11 to 13.
        size_t end = at == std::string_view::npos ? size : at;
        parts.emplace_back(data + start, data + end);
        if (at == std::string_view::npos) return parts;
        start = at + sep.size();
    }
}

FuzzBytes FUZZ_join(const std::vector<FuzzBytes> &parts) {
    FuzzBytes out;
    for (size_t i = 0; i < parts.size(); i++) {
        // The -1 leaves out the array's closing null, which FUZZ_split does not look for. A part
        // that itself holds the separator comes apart again when split.
        if (i) out.insert(out.end(), FUZZ_SEPARATOR, FUZZ_SEPARATOR + sizeof FUZZ_SEPARATOR - 1);
        out.insert(out.end(), parts[i].begin(), parts[i].end());
    }
    return out;
}

namespace {

std::string g_folder;

void removeFolder() {
    if (g_folder.empty()) return;
    // Emptied first, because rmdir only removes an empty folder.
    FUZZ_clearfolder(g_folder);
    rmdir(g_folder.c_str());
}

}  // namespace

const std::string &FUZZ_folder() {
    if (g_folder.empty()) {
        // In memory when the host has a memory file system: the card and
        // file-system targets flush and remove files with every input, which
        // on a disc costs milliseconds each.
        const char *tmp = std::getenv("TMPDIR");
        const char *base = tmp && *tmp ? tmp : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string tmpl = std::string(base) + "/qurofuzz_XXXXXX";
        // mkdtemp writes the real name over the X's in place, so tmpl is stored only after it
        // succeeds.
        if (!mkdtemp(tmpl.data())) FUZZ_fail("cannot make a temporary folder");
        g_folder = tmpl;
        std::atexit(removeFolder);
    }
    return g_folder;
}

bool FUZZ_writefile(const std::string &path, const FuzzBytes &bytes) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Empty input skips the write, but opening has already made or emptied the file.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; data that fails to
    // flush there also gives false.
    return std::fclose(f) == 0 && ok;
}

namespace {

int removeEntry(const char *path, const struct stat *, int, struct FTW *ftw) {
    // Level 0 is the folder itself, which stays. Returning 0 keeps the walk going even when an
    // entry could not be removed.
    if (ftw->level > 0) std::remove(path);
    return 0;
}

}  // namespace

// FTW_DEPTH visits a folder's contents before the folder, so it is empty when removed; FTW_PHYS
// keeps the walk from following symbolic links out of it.
void FUZZ_clearfolder(const std::string &path) { nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

bool FUZZ_setup(bool ok, const char *what) {
    if (ok) return true;
    std::fprintf(stderr, "fuzz: the set-up failed: %s\n", what);
    // Leaves without running exit handlers or static destructors.
    std::_Exit(1);
}

void FUZZ_fail(const char *what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}
