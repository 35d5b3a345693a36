// Front-end resources: the art of the global and the screen's art directory,
// the shape-file descriptors their image comments name, files found by name,
// the ".abg" files widgets add and the league and team treatments.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "core/calllog.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/feresrec.h"
#include "cmn/src/feeng/engine/fedb.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/big.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/shape.h"

namespace {

// Bit 31 makes FERES_memFlags pass the low bits on unchanged, so art files get no class added.
// COMMENTMAX bounds the local copies of image comments; longer ones are cut.
enum { ARTFLAGS = 0x80000500u, COMMENTMAX = 64 };

// State shared by the art loaders. paths[0] holds the global art and paths[1] the screen's. The
// ids are the treatments wanted, the handles the ones loaded into mode 1 (-1 for none), and a set
// reload flag means that a change waits for FERES_loadPendingTreatments.
struct ARTSTATE {
    FERESPATH *paths[2];
    char current[FERES_ARTDIR];
    int32_t currentLanguage;
    int16_t leagueId, teamId;
    uint8_t leagueReload, teamReload;
    int32_t leagueHandle = -1, teamHandle = -1;
};

ARTSTATE art;

const char *const extensions[14] = {".uka", ".uka", ".fra", ".gea", ".ita", ".spa", ".swa",
                                    ".dut", ".poa", ".uka", ".uka", ".jap", ".kor", ".uka"};

void copyName(char *out, size_t size, const char *name) {
    std::snprintf(out, size, "%s", name ? name : "");
}


// Reads 4 bytes, so the caller must have made sure that they are there.
bool isShapeMagic(const uint8_t *p) {
    static const char *const magics[] = {"SHPI", "SHPP", "SHPS", "SHPG", "SHPX"};
    for (const char *m : magics)
        if (std::memcmp(p, m, 4) == 0) return true;
    return false;
}

// A shape file this layer can read: one of the shape magics, and a layout
// the core reader accepts (directory, records and chains inside the bytes).
bool readableShapeFile(const uint8_t *file, int32_t size, const char *name = nullptr) {
    // The shape directory starts at byte 16, so anything shorter cannot hold one. Data without a
    // shape magic is turned down silently, while a known kind that is not read gets a message.
    if (!file || size < 16 || !isShapeMagic(file)) return false;
    if (std::memcmp(file, "SHPS", 4) != 0 && std::memcmp(file, "SHPE", 4) != 0) {
        PRINT_string(PRINT_ALERT, "FERES: shape file kind %.4s is not read here\n", reinterpret_cast<const char *>(file));
        return false;
    }
    return SHAPE_validate(file, size, name) != 0;
}

// Calls fn(shape file, size) for every shape file of an art file: the file
// itself, or each member of a "BIGF" archive that lies inside the file.
// Faults name the file when name is given.
template <typename F> void forEachShapeFile(const void *artFile, int32_t size, F fn, const char *name = nullptr) {
    const auto *a = static_cast<const uint8_t *>(artFile);
    if (!a || size < 16) return;
    const char *file = name ? name : "an art file";
    if (!FERES_isBigFile(a)) {
        if (!isShapeMagic(a))
            PRINT_string(PRINT_ALERT, "FERES: %s is neither an archive nor a shape file, not read\n", file);
        else if (readableShapeFile(a, size, name))
            fn(a, size);
        return;
    }
    // A directory larger than the file ends the walk at once, whereas a single bad member further
    // down is skipped and the rest still reach fn. Within an archive, fn returns false to stop.
    if (BIG_sizeofheader(a) > size) {
        PRINT_string(PRINT_ALERT, "FERES: %s: archive directory outside its file\n", file);
        return;
    }
    const int32_t count = BIG_count(a);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t offset = 0, bytes = 0;
        if (!BIG_locateentryz(a, nullptr, i, &offset, &bytes)) break;
        // Tested by subtraction so that offset plus bytes cannot wrap: in a file of 1000 bytes, a
        // member at 960 may hold at most 40.
        if (offset > static_cast<uint32_t>(size) || bytes > static_cast<uint32_t>(size) - offset) {
            PRINT_string(PRINT_ALERT, "FERES: %s: archive member %d outside its file\n", file, static_cast<int>(i));
            continue;
        }
        // Shape records are read in place and need their 4-byte alignment.
        if (reinterpret_cast<uintptr_t>(a + offset) & 3) {
            if (bytes >= 4 && isShapeMagic(a + offset))
                PRINT_string(PRINT_ALERT, "FERES: %s: archive member %d is not aligned, not read\n", file,
                             static_cast<int>(i));
            continue;
        }
        if (bytes >= 16 && isShapeMagic(a + offset) && readableShapeFile(a + offset, static_cast<int32_t>(bytes), name))
            if (!fn(a + offset, static_cast<int32_t>(bytes))) return;
    }
}

// The comment of shape i of a validated shape file, copied (bounded) into
// out; false without a terminated comment inside the file.
bool shapeComment(const uint8_t *file, int32_t size, int32_t i, char *out, size_t outSize) {
    const SHAPE *record = SHAPE_pointer(file, i);
    const char *c = record ? SHAPE_comment(record) : nullptr;
    if (!c) return false;
    const auto *p = reinterpret_cast<const uint8_t *>(c);
    // The comment must begin inside the file and have its zero byte there too before copyName may
    // read it as a string.
    if (p < file || p >= file + size) return false;
    const size_t room = static_cast<size_t>(file + size - p);
    const void *end = std::memchr(p, 0, room);
    if (!end) return false;
    copyName(out, outSize, c);
    return true;
}

// Calls fn(index, shape name, its id word, comment) for each shape of a shape file up to
// the first texture page ("XX.."); fn returns false to stop.
template <typename F> void forEachImage(const uint8_t *file, int32_t size, F fn) {
    // The file must have passed readableShapeFile, since the directory is read here without bounds
    // checks. Its entries take 8 bytes each from byte 16, so shape 2 is at 32.
    const int32_t count = SHAPE_count(file);
    for (int32_t i = 0; i < count; ++i) {
        char id[FERES_SHAPENAME] = {};
        std::memcpy(id, file + 16 + 8 * i, 4);
        if (id[0] == 'X' && id[1] == 'X') return;
        char comment[COMMENTMAX];
        // A shape without a usable comment is still passed on, with an empty one, so that fn can
        // decide and report it.
        if (!shapeComment(file, size, i, comment, sizeof comment)) comment[0] = 0;
        // The first character goes into the highest byte: "ABCD" gives 0x41424344, the order
        // FERES_getShapeNo expects. The casts through uint8_t keep characters above 127 from being
        // sign-extended into the other bytes.
        const uint32_t word = static_cast<uint32_t>(static_cast<uint8_t>(id[0])) << 24 |
                              static_cast<uint32_t>(static_cast<uint8_t>(id[1])) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(id[2])) << 8 | static_cast<uint8_t>(id[3]);
        if (!fn(i, id, word, comment)) return;
    }
}

int32_t freeHandle(const FERESPATH *path) {
    for (int32_t h = 0; h < FERES_ARTHANDLES; ++h)
        if (!path->files[h]) return h;
    return -1;
}

FERESFILE *findShapeFile(FERESPATH *path, const char *name) {
    if (!path) return nullptr;
    for (KOVAELEMENT *e = path->descriptors.head; e; e = e->next) {
        // The cast from link to record holds only while link is the first member of FERESFILE.
        auto *f = reinterpret_cast<FERESFILE *>(e);
        if (strcasecmp(f->name, name) == 0) return f;
    }
    return nullptr;
}

FERESFILE *addShapeFile(FERESPATH *path, const char *name, int32_t count, int32_t handle) {
    // A path keeps one descriptor per texture file name. Later images naming the same file share
    // it, and the count and handle of the first one stay.
    if (FERESFILE *f = findShapeFile(path, name)) return f;
    if (count < 0 || count > 4096) {
        PRINT_string(PRINT_ALERT, "FERES: %s names %d shapes, refused\n", name, static_cast<int>(count));
        return nullptr;
    }
    // The names follow the record in the same block, FERES_SHAPENAME bytes each, so the count
    // fixed here limits every later index. The block comes cleared, so names not filled in yet
    // read as empty.
    auto *f = static_cast<FERESFILE *>(FERES_reservememadr(
        "FERESFILE", static_cast<int32_t>(offsetof(FERESFILE, shapes)) + FERES_SHAPENAME * count, 0));
    if (!f) return nullptr;
    copyName(f->name, sizeof f->name, name);
    f->count = count;
    f->handle = handle;
    QUEUE_push(&path->descriptors, &f->link);
    return f;
}

// Registers the images of an art file held in handle of path with the
// texture manager and records their names in the shape-file descriptors.
void processTexture(FERESPATH *path, uint32_t group, int32_t handle, void *artFile, const char *artName) {
    forEachShapeFile(artFile, MEM_size(artFile), [&](const uint8_t *file, int32_t size) {
        forEachImage(file, size, [&](int32_t i, const char *id, uint32_t word, const char *comment) {
            char whole[COMMENTMAX], name[FERES_ARTNAME];
            // The plain-name test uses the copy with room for the whole comment, because a cut to
            // FERES_ARTNAME could drop the very characters that make a name unusable.
            FETEXMGR_getShapeNameFromComment(comment, whole, sizeof whole);
            FETEXMGR_getShapeNameFromComment(comment, name, sizeof name);
            if (!FERES_isPlainName(whole)) {
                PRINT_string(PRINT_ALERT, "FERES: shape %s names no usable texture file (\"%s\")\n", id, comment);
                return true;
            }
            FERESFILE *d = addShapeFile(path, name, FETEXMGR_getShapeCountFromComment(comment), handle);
            // The index may lie outside the count, which came from the first image that named the
            // file. Such a shape name is not stored, yet the texture is still registered below, as
            // it also is when no descriptor could be made.
            const int32_t index = FETEXMGR_getShapeIndexFromComment(comment);
            if (d && index >= 0 && index < d->count)
                std::memcpy(d->shapes[index], id, FERES_SHAPENAME);
            else if (d)
                PRINT_string(PRINT_ALERT, "FERES: shape %s index %d outside %s's %d\n", id, static_cast<int>(index),
                             name, static_cast<int>(d->count));
            FETEXMGR_registerTexture(name, const_cast<uint8_t *>(file), word, i, group);
            return true;
        });
        return true;
    }, artName);
}

// Releases the descriptors of a treatment's named shapes.
void purgeTreatmentTextures(void *artFile) {
    // Derives the same names and id words as processTexture did by reading the file again, so the
    // file must still be in memory.
    forEachShapeFile(artFile, MEM_size(artFile), [&](const uint8_t *file, int32_t size) {
        forEachImage(file, size, [&](int32_t, const char *, uint32_t word, const char *comment) {
            char name[FERES_ARTNAME];
            FETEXMGR_getShapeNameFromComment(comment, name, sizeof name);
            FETEXMGR_purgeDescriptor(FETEXMGR_getDescriptor(name, word));
            return true;
        });
        return true;
    });
}

void removeShapeFiles(FERESPATH *path, int32_t handle) {
    // Empties the queue and puts the descriptors of other handles back by way of keep, so nothing
    // has to be unlinked in the middle of a walk.
    KOVAQUEUE keep;
    QUEUE_init(&keep, nullptr, nullptr);
    while (KOVAELEMENT *e = QUEUE_pop(&path->descriptors)) {
        auto *f = reinterpret_cast<FERESFILE *>(e);
        if (f->handle == handle)
            FERES_purgememadr(f);
        else
            QUEUE_bottom(&keep, e);
    }
    while (KOVAELEMENT *e = QUEUE_pop(&keep)) QUEUE_bottom(&path->descriptors, e);
    QUEUE_free(&keep);
}

// Leaves the shape-file descriptors alone: callers follow with removeShapeFiles for the same
// handle.
void freeArtFileHandle(int32_t mode, int32_t handle) {
    FERESPATH *path = FERES_artPath(mode);
    if (!path || handle < 0 || handle >= FERES_ARTHANDLES) return;
    if (void *file = path->files[handle]) {
        // The texture manager must let go of the bytes while they are still allocated, so MEM_free
        // comes last.
        FETEXMGR_purgeAllTextures();
        if (path->kinds[handle] == FERESKIND_TREATMENT) purgeTreatmentTextures(file);
        // No descriptor may keep pointing into the freed bytes.
        FETEXMGR_purgeFile(file, MEM_size(file));
        MEM_free(file);
    }
    path->files[handle] = nullptr;
    path->kinds[handle] = FERESKIND_FREE;
    // Otherwise the treatment loaders would later release a handle that has meanwhile been given
    // to another file.
    if (mode == 1 && handle == art.leagueHandle) art.leagueHandle = -1;
    if (mode == 1 && handle == art.teamHandle) art.teamHandle = -1;
}

// Loads name (under root path 0) into the next free handle of mode; the
// handle or -1.
int32_t loadArt(int32_t mode, const char *name, uint8_t kind, uint32_t group) {
    FERESPATH *path = FERES_artPath(mode);
    if (!path) return -1;
    const int32_t handle = freeHandle(path);
    if (handle < 0) {
        PRINT_string(PRINT_ALERT, "FERES: all %d art handles of %s are in use, %s not loaded\n",
                     static_cast<int>(FERES_ARTHANDLES), path->name, name);
        return -1;
    }
    // Slot 1 is the unpacking loader. Once entered in the path, the file is owned by it, even if
    // processTexture finds nothing to register.
    void *file = FERES_loadFileadraPath(0, name, ARTFLAGS, 0, 1);
    if (!file) return -1;
    path->files[handle] = file;
    path->kinds[handle] = kind;
    processTexture(path, group, handle, file, name);
    return handle;
}

// A treatment: the file when it exists, else the fallback; the handle or -1.
int32_t loadTreatmentPath(int32_t mode, const char *name, const char *fallback, uint32_t group) {
    const char *use = FERES_fileExists(0, name) ? name : fallback;
    // The fallback is checked as well, so when both are absent the result is -1 without a load
    // attempt.
    if (!use || !FERES_fileExists(0, use)) return -1;
    return loadArt(mode, use, FERESKIND_TREATMENT, group);
}

int32_t textLanguage() {
    const int32_t l = OPTIONS_getTextLanguage(OPTIONS_getCurrActiveOptions());
    return l >= 0 && l < 14 ? l : 0;
}

int32_t configId(const char *key, int32_t id) {
    // A configured value of 0 leaves the id as asked; any other replaces it, cut to 16 bits like
    // the stored ids.
    const int32_t v = VAR_getInt(key);
    return v ? static_cast<int16_t>(v) : id;
}

void loadInGameTreatment(const char *directory, int32_t mode) {
    // FERES_loadPath calls this for each directory it loads in a match, but only "PAUSE", in any
    // case, gets treatments here.
    if (strcasecmp(directory, "pause") != 0) return;
    const char *league;
    switch (OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions())) {
    case 1: case 2: case 6: league = "|league_lFRIE.abg"; break;
    case 10: league = "|league_lSEAS.abg"; break;
    case 37: case 38: league = "|league_l0332.abg"; break;
    default: league = "|league_lTOUR.abg"; break;
    }
    loadTreatmentPath(mode, league, "|league_ldefault.abg", static_cast<uint32_t>(mode));
    // The default team art is loaded after both sides have been tried, and once at most, so two
    // missing teams share one handle. The fallback of loadTreatmentPath would take a handle for
    // each side.
    bool missing = false;
    for (int32_t side = 0; side < 2; ++side) {
        char name[32];
        std::snprintf(name, sizeof name, "|team_t%04d.abg", static_cast<int>(FEDB_getSelectedTeam(side)));
        if (FERES_fileExists(0, name))
            loadArt(mode, name, FERESKIND_TREATMENT, static_cast<uint32_t>(mode));
        else
            missing = true;
    }
    if (missing && FERES_fileExists(0, "|team_tdefault.abg"))
        loadArt(mode, "|team_tdefault.abg", FERESKIND_TREATMENT, static_cast<uint32_t>(mode));
}

// "kits\home|a.abg" gives "a.abg". A name without separators comes back whole, and one that ends
// in a separator gives an empty string.
const char *lastComponent(const char *name) {
    const char *base = name;
    for (const char *p = name; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == '|' || *p == ':') base = p + 1;
    return base;
}

// The member of an archive art file named like the last path component of
// name (any case); null when none lies inside the file.
void *locateBig(void *artFile, const char *name, int32_t *memberSize) {
    const auto *a = static_cast<const uint8_t *>(artFile);
    const int32_t size = MEM_size(artFile);
    if (size < 16 || BIG_sizeofheader(a) > size) return nullptr;
    const char *base = lastComponent(name);
    uint32_t offset = 0, bytes = 0;
    if (!BIG_locateentryz(a, base, 0, &offset, &bytes)) return nullptr;
    // An offset of 0 would be the archive's own header, so it is refused along with ranges that
    // leave the file. memberSize is written only on success.
    if (offset == 0 || offset > static_cast<uint32_t>(size) || bytes > static_cast<uint32_t>(size) - offset)
        return nullptr;
    *memberSize = static_cast<int32_t>(bytes);
    return static_cast<uint8_t *>(artFile) + offset;
}

// A shape file of an art file one of whose image comments names exactly
// this texture file.
bool namesTextureFile(const void *artFile, const char *name) {
    const auto *a = static_cast<const uint8_t *>(artFile);
    const int32_t size = MEM_size(artFile);
    if (!readableShapeFile(a, size)) return false;
    const int32_t count = SHAPE_count(a);
    // Looks at all shapes, also those after an "XX" page, where forEachImage would stop. The
    // comparison minds case, unlike the one in findShapeFile.
    for (int32_t i = 0; i < count; ++i) {
        char comment[COMMENTMAX], file[COMMENTMAX];
        if (!shapeComment(a, size, i, comment, sizeof comment)) continue;
        FETEXMGR_getShapeNameFromComment(comment, file, sizeof file);
        if (std::strcmp(file, name) == 0) return true;
    }
    return false;
}

}  // namespace

FERESPATH *FERES_artPath(int32_t mode) { return mode == 0 || mode == 1 ? art.paths[mode] : nullptr; }
const char *FERES_currentArtDir() { return art.current; }
void FERES_setCurrentArtDir(const char *name) {
    copyName(art.current, sizeof art.current, name);
    art.currentLanguage = textLanguage();
}

int32_t FERES_getModeID(const char *directory) {
    if (!directory) return 1;
    for (const char *g : {"GLOBAL", "PAUSE", "PAUSES", "PAUSEG"})
        if (strcasecmp(directory, g) == 0) return 0;
    return 1;
}

int32_t FERES_isPlainName(const char *name) {
    if (!name || !name[0] || std::strstr(name, "..")) return 0;
    return std::strpbrk(name, "\\/:|") ? 0 : 1;
}

int32_t FERES_loadPath(const char *directory) {
    if (!directory || !directory[0]) return 0;
    CALLLOG_add("FERES_loadPath(%s)", directory);
    if (!FERES_isMemoryUp()) {
        PRINT_string(PRINT_ALERT, "FERES: no front-end memory, art of %s not loaded\n", directory);
        return 0;
    }
    // The directory becomes part of a file name, hence the ban on separators and "..". The length
    // limit keeps the name whole in buffers of FERES_ARTDIR bytes.
    if (!FERES_isPlainName(directory) || std::strlen(directory) >= FERES_ARTDIR) {
        PRINT_string(PRINT_ALERT, "FERES: art directory \"%s\" refused\n", directory);
        return 0;
    }
    const int32_t mode = FERES_getModeID(directory);
    if (art.paths[mode]) {
        // A still-loaded mode is released before its new art comes in; the
        // current directory's name stays as the caller set it.
        char keep[FERES_ARTDIR];
        copyName(keep, sizeof keep, art.current);
        FERES_purgePath(mode);
        copyName(art.current, sizeof art.current, keep);
    }
    auto *path = static_cast<FERESPATH *>(FERES_reservememadr("FERESPATH", sizeof(FERESPATH), MEMF_TOP));
    if (!path) return 0;
    copyName(path->name, sizeof path->name, directory);
    path->mode = mode;
    QUEUE_init(&path->descriptors, nullptr, nullptr);
    // Must be set before loadArt, which finds the path through FERES_artPath.
    art.paths[mode] = path;

    const int32_t ingame = FEENGINE_isIngame();
    const char *ext = extensions[textLanguage()];
    char name[64];
    // For directory "MAIN" and language 0 the front end tries "MAIN\MAIN.uka" and a match tries
    // "MAIN.uka". If that file is absent, the same name with ".abg" is handed to loadArt without a
    // further check.
    if (ingame)
        std::snprintf(name, sizeof name, "%s%s", directory, ext);
    else
        std::snprintf(name, sizeof name, "%s\\%s%s", directory, directory, ext);
    if (!FERES_fileExists(0, name)) {
        if (ingame)
            std::snprintf(name, sizeof name, "%s%s", directory, ".abg");
        else
            std::snprintf(name, sizeof name, "%s\\%s%s", directory, directory, ".abg");
    }
    // A failed load does not undo the path: it stays in place without directory art, and the
    // treatments below can still be put in it.
    const int32_t loaded = loadArt(mode, name, FERESKIND_DIRECTORY, static_cast<uint32_t>(mode)) >= 0;
    if (ingame) {
        loadInGameTreatment(directory, mode);
    } else if (mode == 1) {
        // Releasing mode 1 also released its treatments, so the ones remembered by id are loaded
        // again after the new art.
        FERES_loadLeagueTreatment(art.leagueId);
        FERES_loadTeamTreatment(art.teamId);
    }
    return loaded;
}

void FERES_purgePath(int32_t mode) {
    FERESPATH *path = FERES_artPath(mode);
    if (path) {
        for (int32_t h = 0; h < FERES_ARTHANDLES; ++h) {
            freeArtFileHandle(mode, h);
            removeShapeFiles(path, h);
        }
        while (KOVAELEMENT *e = QUEUE_pop(&path->descriptors)) FERES_purgememadr(e);
        // The queue lies inside the path block, so it must be freed before that block.
        QUEUE_free(&path->descriptors);
        FERES_purgememadr(path);
        art.paths[mode] = nullptr;
    }
    art.current[0] = 0;
}

void *FERES_getFilePointer(const char *name) {
    int32_t size;
    return FERES_getFilePointerSized(name, &size);
}

void *FERES_getFilePointerSized(const char *name, int32_t *size) {
    *size = 0;
    if (!name || !name[0]) return nullptr;
    // The head screen's layout comes before all art: for a screen "MAIN", the name "MAIN.bly" in
    // any case returns it.
    if (const FERESSCRN *s = FERES_headScreen(); s && s->layout) {
        char layout[FERES_SCREENNAME + 8];
        std::snprintf(layout, sizeof layout, "%s%s", s->name, ".bly");
        if (strcasecmp(layout, name) == 0) {
            *size = MEM_size(s->layout);
            return s->layout;
        }
    }
    // The screen's art wins over global art of the same name, and within a mode the lowest handle
    // wins. An archive is searched for a member, while a single shape file matches when one of its
    // comments names the file, and is then returned whole.
    for (int32_t mode = 1; mode >= 0; --mode) {
        FERESPATH *path = art.paths[mode];
        if (!path) continue;
        for (void *file : path->files) {
            if (!file) continue;
            if (FERES_isBigFile(file)) {
                if (void *member = locateBig(file, name, size)) return member;
            } else if (namesTextureFile(file, name)) {
                *size = MEM_size(file);
                return file;
            }
        }
    }
    return nullptr;
}

FERESFILE *FERES_getFileDescriptor(const char *name) {
    if (!name || !name[0]) return nullptr;
    char cut[64];
    FESUB_cutPathname(name, cut, sizeof cut);
    for (int32_t mode = 1; mode >= 0; --mode)
        if (FERESFILE *f = findShapeFile(art.paths[mode], cut)) return f;
    return nullptr;
}

void FERES_getShapeName(const FERESFILE *d, int32_t n, char *out) {
    if (!out) return;
    out[0] = 0;
    if (!d || n < 0 || n >= d->count) return;
    std::memcpy(out, d->shapes[n], FERES_SHAPENAME);
    out[FERES_SHAPENAME - 1] = 0;
}

int32_t FERES_getShapeNo(const FERESFILE *d, uint32_t id) {
    if (!d) return 0;
    // Unpacks the id with its highest byte first: 0x41424344 becomes "ABCD". Since 0 is also the
    // index of the first shape, a caller cannot tell a miss from a match there.
    const char want[4] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
                          static_cast<char>(id)};
    for (int32_t i = 0; i < d->count; ++i)
        if (strncasecmp(d->shapes[i], want, 4) == 0) return i;
    return 0;
}

int32_t FERES_getNumShapes(const FERESFILE *d) { return d ? d->count : 0; }

int32_t FERES_getShapeCount(const void *shapeFile) {
    const auto *f = static_cast<const uint8_t *>(shapeFile);
    const int32_t size = MEM_size(shapeFile);
    // With a size of 0 from the allocator the bounds are unknown and nothing can be validated, so
    // the caller must then pass a shape file already known to be well formed.
    if (!f || (size > 0 && !readableShapeFile(f, size)) || SHAPE_count(f) <= 0) return 0;
    char comment[COMMENTMAX];
    const SHAPE *first = SHAPE_pointer(f, 0);
    const char *c = first ? SHAPE_comment(first) : nullptr;
    if (size > 0) {
        if (!shapeComment(f, size, 0, comment, sizeof comment)) return 0;
    } else {
        if (!c) return 0;
        copyName(comment, sizeof comment, c);
    }
    return FETEXMGR_getShapeCountFromComment(comment);
}

int32_t FERES_addABGFile(void *file, int32_t, const char *name) {
    FERESPATH *path = art.paths[1];
    if (!file || !path) return -1;
    const int32_t handle = freeHandle(path);
    if (handle < 0) {
        PRINT_string(PRINT_ALERT, "FERES: all %d art handles of %s are in use\n", static_cast<int>(FERES_ARTHANDLES),
                     path->name);
        return -1;
    }
    // From here the path owns the file and frees it with MEM_free, so it must be a block of that
    // allocator. On the -1 returns above, the caller still owns it.
    path->files[handle] = file;
    path->kinds[handle] = FERESKIND_ABG;
    processTexture(path, 2, handle, file, name);
    return handle;
}

void FERES_removeABGFile(int32_t handle) {
    FERESPATH *path = art.paths[1];
    if (!path || handle < 0 || handle >= FERES_ARTHANDLES) return;
    // Both steps are needed: the first releases textures and file, the second drops the
    // descriptors, so that FERES_getFileDescriptor no longer finds names made for this handle.
    freeArtFileHandle(1, handle);
    removeShapeFiles(path, handle);
}

// A new id waits for FERES_loadPendingTreatments unless now is set. Id 0 means no treatment and
// takes effect at once, as it only releases the old file. The tests use the 16-bit value, so 65536
// counts as 0.
void FERES_setLeagueTreatment(int32_t id, int32_t now) {
    art.leagueId = static_cast<int16_t>(id);
    art.leagueReload = art.leagueId != 0;
    if (now || art.leagueId == 0) {
        art.leagueReload = 0;
        FERES_loadLeagueTreatment(art.leagueId);
    }
}

void FERES_setTeamTreatment(int32_t id, int32_t now) {
    art.teamId = static_cast<int16_t>(id);
    art.teamReload = art.teamId != 0;
    if (now || art.teamId == 0) {
        // Cleared before the load, so the pending pass does not load the same treatment again.
        art.teamReload = 0;
        FERES_loadTeamTreatment(art.teamId);
    }
}

void FERES_loadLeagueTreatment(int32_t id) {
    // The old file goes first, which also frees its handle for the new one. Without mode-1 art
    // nothing is loaded, but an id stored by FERES_setLeagueTreatment is kept and FERES_loadPath
    // uses it later in the front end.
    if (art.leagueHandle >= 0) FERES_removeABGFile(art.leagueHandle);
    art.leagueHandle = -1;
    if (static_cast<int16_t>(id) == 0 || !art.paths[1]) return;
    char name[32];
    // Id 7 gives "|league_0007.abg" unless TREATMENT_LEAGUE replaces it.
    std::snprintf(name, sizeof name, "|league_%04d.abg", static_cast<int>(configId("TREATMENT_LEAGUE", static_cast<int16_t>(id))));
    art.leagueHandle = loadTreatmentPath(1, name, "|league_default.abg", 1);
}

void FERES_loadTeamTreatment(int32_t id) {
    if (art.teamHandle >= 0) FERES_removeABGFile(art.teamHandle);
    art.teamHandle = -1;
    if (static_cast<int16_t>(id) == 0 || !art.paths[1]) return;
    char name[32];
    std::snprintf(name, sizeof name, "|team_%04d.abg", static_cast<int>(configId("TREATMENT_TEAM", static_cast<int16_t>(id))));
    art.teamHandle = loadTreatmentPath(1, name, "|team_default.abg", 1);
}

void FERES_loadPendingTreatments() {
    if (art.leagueReload) {
        // The flag stays clear even if the load fails, so a missing file is not tried again at
        // every call.
        art.leagueReload = 0;
        FERES_loadLeagueTreatment(art.leagueId);
    }
    if (art.teamReload) {
        art.teamReload = 0;
        FERES_loadTeamTreatment(art.teamId);
    }
}

void FERES_resetTreatments() {
    // Only the handles are forgotten here: FERES_purgeFEMemory calls this after FERES_purgePath(1)
    // has freed the files. The ids stay, so the next mode-1 load in the front end brings the same
    // treatments back.
    art.leagueHandle = art.teamHandle = -1;
}

// The path keeps ownership, so the pointer is valid only until its handle is released.
void *FERES_getArtFile(int32_t mode, int32_t handle) {
    const FERESPATH *path = FERES_artPath(mode);
    return path && handle >= 0 && handle < FERES_ARTHANDLES ? path->files[handle] : nullptr;
}

int32_t FERES_getArtKind(int32_t mode, int32_t handle) {
    const FERESPATH *path = FERES_artPath(mode);
    return path && handle >= 0 && handle < FERES_ARTHANDLES ? path->kinds[handle] : 0;
}

int32_t FERES_getLeagueHandle() { return art.leagueHandle; }
int32_t FERES_getTeamHandle() { return art.teamHandle; }

void *FERES_loadshapeadra(const char *name, uint32_t flags) { return SHAPE_loadfile(name, FERES_memFlags(flags)); }
