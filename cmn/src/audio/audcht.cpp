// Chants, anthems and the stadium announcer.
#include "cmn/src/audio/audcht.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/filesys.h"
#include "core/mem.h"
#include "core/print.h"
#include "core/random.h"
#include "core/thread.h"
#include "ps2/src/fs/fs.h"
#include "ps2/src/sys/sysio.h"

// Zero-initialised as a global, so before AUDCHT_init there is no stream, the lists are empty and
// neither archive is mounted.
AUDCHTSTATE gAudCht;

namespace {

const char kDir[] = "data/audio/sndmisc/";
const char *const kArchives[2] = {"data\\audio\\sndmisc\\CT.viv", "data\\audio\\sndmisc\\CP.viv"};
// Generic chant numbers of the goal celebration.
const int32_t kCelebration[8] = {1, 4, 11, 15, 17, 18, 19, 13};

uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }

bool chantsOn() { return AUDDBG_switch(AUDDBG_CHANTS) != 0; }

// Builds a little-endian number byte by byte, so p needs no alignment: the bytes 2D 00 00 00 give
// 45.
uint32_t word(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Reads `count` offsets at p (within `left` words), keeping at most 45.
void takeOffsets(const uint8_t *p, uint32_t count, AUDCHTLIST *out) {
    // Only the stored count is capped; callers that walk a file must step over the full number of
    // offsets themselves.
    out->count = count < AUDCHT_MAXOFFSETS ? count : uint32_t{AUDCHT_MAXOFFSETS};
    for (uint32_t i = 0; i < out->count; ++i) out->offsets[i] = word(p + 4 * i);
}

// The top bit is cleared, so the result is 0 to 0x7FFFFFFF. Callers take a remainder and must
// first make sure that the count is not 0.
uint32_t rnd() { return static_cast<uint32_t>(random()) & 0x7FFFFFFFu; }

// True when an offset list fills its bytes as written: its count, then
// exactly that many offsets.
bool listWhole(const void *data, uint32_t bytes) {
    // A file of 12 bytes has room for (12 - 4) / 4 = 2 offsets, so its first word must be 2.
    if (!data || bytes < 4 || (bytes - 4) % 4 != 0) return false;
    return word(static_cast<const uint8_t *>(data)) == (bytes - 4) / 4;
}

// True when the groups of a group file fill its bytes as written.
bool groupsWhole(const void *data, uint32_t bytes) {
    // Each group is a number, a count and that many offsets: one group with two offsets makes 4 +
    // 8 + 8 = 20 bytes. Each step is checked before at moves on, so at never passes bytes and the
    // unsigned subtraction cannot wrap. The count is compared with a quotient because 4 * count
    // could overflow.
    if (!data || bytes < 4) return false;
    const uint8_t *p = static_cast<const uint8_t *>(data);
    const uint32_t groups = word(p);
    uint32_t at = 4;
    for (uint32_t g = 0; g < groups; ++g) {
        if (bytes - at < 8) return false;
        const uint32_t count = word(p + at + 4);
        at += 8;
        if (count > (bytes - at) / 4) return false;
        at += 4 * count;
    }
    return at == bytes;
}

// A list or group file that does not fill its bytes as written is read as
// far as it goes, and named.
void tellDamaged(const char *name) {
    PRINT_alert("AUDCHT: %s is damaged: its counts do not match its size, read as far as it goes\n", name);
}

// A list file: from the localised image by its bare name when there is one,
// else from the file.
void loadList(const void *image, const char *bare, const char *path, AUDCHTLIST *out) {
    *out = AUDCHTLIST{};
    // With an image the file is not tried as a second choice: a name missing from the image is
    // reported and the list stays empty. A missing file leaves it empty without a message.
    if (image) {
        uint32_t bytes = 0;
        void *copy = AUDSYS_getSizedCopyFromBig(image, bare, &bytes);
        if (!copy) {
            PRINT_alert("Cannot find %s\n", bare);
            return;
        }
        if (!listWhole(copy, bytes)) tellDamaged(bare);
        // The offsets are copied into out, so the loaded block can be freed straight afterwards.
        AUDCHT_parseOffsets(copy, bytes, out);
        MEM_free(copy);
        return;
    }
    int32_t size = 0;
    void *data = FILE_loadsizez(path, &size, MEMF_TOP);
    if (!data) return;
    if (!listWhole(data, static_cast<uint32_t>(size))) tellDamaged(path);
    AUDCHT_parseOffsets(data, static_cast<uint32_t>(size), out);
    MEM_free(data);
}

// format must hold one "%d". For id 12, "CT_%d.off" gives "CT_12.off" for the image and
// "|CT_12.off" for the file.
void loadNamedList(const void *image, const char *format, int32_t id, AUDCHTLIST *out) {
    char bare[32], path[40];
    std::snprintf(bare, sizeof bare, format, static_cast<int>(id));
    std::snprintf(path, sizeof path, "|%s", bare);
    loadList(image, bare, path, out);
}

// Queues one chant; refused (silently) when the name does not fit an item.
int32_t queue(const char *name, uint32_t offset, int32_t mode, int32_t volume, int32_t fadeIn = 0, int32_t fadeOut = 0,
              uint32_t flags = 0) {
    AUDSTRMITEM item;
    if (!AUDSTRM_initItem(&item, mode, volume, name, static_cast<int32_t>(offset))) return 0;
    // Set after AUDSTRM_initItem, which prepares the item from the name, mode, volume and offset.
    item.fadeIn = fadeIn;
    item.fadeOut = fadeOut;
    item.flags = flags;
    return AUDSTRM_queue(gAudCht.stream, &item);
}

// The last resort of the team, anthem and penalty chants: with no generic list loaded, nothing is
// played. While the front-end chants run, it asks for a fade-in of 2000 and the hold flag.
void playGeneric(int32_t mode, int32_t volume) {
    if (gAudCht.generic.count == 0) return;
    char name[64];
    std::snprintf(name, sizeof name, "%sCHNTGNRC.str", kDir);
    const uint32_t n = rnd() % gAudCht.generic.count;
    if (gAudCht.feChants) queue(name, gAudCht.generic.offsets[n], mode, volume, 2000, 0, AUDSTRM_HOLDFLAG);
    else queue(name, gAudCht.generic.offsets[n], mode, volume);
}

// Offset 0 of a team's list is the anthem, so chants are picked from 1 upwards and at least two
// offsets are needed. With 5 offsets, 1 + rnd() % 4 gives 1 to 4.
void playTeam(int32_t side, int32_t mode, int32_t volume) {
    const AUDCHTLIST &l = gAudCht.team[side];
    if (l.count < 2) {
        playGeneric(mode, volume);
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "|CT_%d.str", static_cast<int>(gAudCht.teamId[side]));
    const uint32_t n = 1 + rnd() % (l.count - 1);
    queue(name, l.offsets[n], mode, volume, 0, 0, gAudCht.feChants ? AUDSTRM_HOLDFLAG : 0);
}

// Plays offset 0 of the team's chant list, the one playTeam leaves out; an empty list falls back
// to a generic chant.
void playAnthem(int32_t side, int32_t mode, int32_t volume) {
    const AUDCHTLIST &l = gAudCht.team[side];
    if (l.count == 0) {
        playGeneric(mode, volume);
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "|CT_%d.str", static_cast<int>(gAudCht.teamId[side]));
    queue(name, l.offsets[0], mode, volume);
}

// Index -1 picks at random among the slots that have chants; another value is looked up as a
// player id. If no slot fits or its list is empty, the home side's chant is played, without the
// fades.
void playPlayer(int32_t index, int32_t fadeIn, int32_t fadeOut, int32_t mode, int32_t volume) {
    const AUDCHTPLAYER *slot = nullptr;
    if (index == -1) {
        uint32_t withChants = 0;
        for (const AUDCHTPLAYER &p : gAudCht.players) withChants += p.list.count > 0;
        // No slot has chants: the home side's chant instead of a pick among none.
        if (withChants > 0) {
            uint32_t pick = rnd() % withChants;
            // The count test comes first, so pick goes down only on slots with chants: a pick of 2
            // passes two of them and takes the third.
            for (const AUDCHTPLAYER &p : gAudCht.players)
                if (p.list.count > 0 && pick-- == 0) {
                    slot = &p;
                    break;
                }
        }
    } else {
        // Id 0 marks an empty slot and is excluded, otherwise an index of 0 would match the first
        // empty one.
        for (const AUDCHTPLAYER &p : gAudCht.players)
            if (p.playerId != 0 && p.playerId == static_cast<uint32_t>(index)) {
                slot = &p;
                break;
            }
    }
    if (!slot || slot->list.count == 0) {
        playTeam(0, mode, volume);
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "|CP_%u.str", static_cast<unsigned>(slot->playerId));
    queue(name, slot->list.offsets[rnd() % slot->list.count], mode, volume, fadeIn, fadeOut);
}

}  // namespace

int32_t AUDCHT_parseOffsets(const void *data, uint32_t bytes, AUDCHTLIST *out) {
    *out = AUDCHTLIST{};
    // Answers 0 only when even the count is missing. A count larger than the data is cut to what
    // is there: 20 bytes with a count of 10 give 4 offsets and still the answer 1.
    if (!data || bytes < 4) return 0;
    const uint8_t *p = static_cast<const uint8_t *>(data);
    const uint32_t count = word(p), room = (bytes - 4) / 4;
    takeOffsets(p + 4, count < room ? count : room, out);
    return 1;
}

// out must have room for AUDCHT_ANNOUNCEMENTS lists, and all are cleared first, even on failure.
// Groups with a number outside that range are passed over, and a repeated number replaces the
// earlier list.
int32_t AUDCHT_parseAnnouncer(const void *data, uint32_t bytes, AUDCHTLIST *out) {
    for (int32_t i = 0; i < AUDCHT_ANNOUNCEMENTS; ++i) out[i] = AUDCHTLIST{};
    if (!data || bytes < 4) return 0;
    const uint8_t *p = static_cast<const uint8_t *>(data);
    const uint32_t groups = word(p);
    uint32_t at = 4;
    for (uint32_t g = 0; g < groups && bytes - at >= 8; ++g) {
        const uint32_t number = word(p + at), count = word(p + at + 4);
        at += 8;
        const uint32_t room = (bytes - at) / 4, n = count < room ? count : room;
        if (number < AUDCHT_ANNOUNCEMENTS) takeOffsets(p + at, n, &out[number]);
        // Moves on by n and not by the stored count, which is capped; otherwise the next group
        // would be read from the middle of a long one.
        at += 4 * n;
    }
    return 1;
}

// The first entry with offsets wins for each side, and the walk ends as soon as both sides have
// one. When home and away are the same team, one entry fills both lists.
int32_t AUDCHT_parseAnthems(const void *data, uint32_t bytes, uint32_t home, uint32_t away, AUDCHTLIST *out) {
    out[0] = out[1] = AUDCHTLIST{};
    if (!data || bytes < 4) return 0;
    const uint8_t *p = static_cast<const uint8_t *>(data);
    const uint32_t entries = word(p);
    uint32_t at = 4;
    for (uint32_t e = 0; e < entries && bytes - at >= 8 && (out[0].count == 0 || out[1].count == 0); ++e) {
        const uint32_t team = word(p + at), count = word(p + at + 4);
        at += 8;
        const uint32_t room = (bytes - at) / 4, n = count < room ? count : room;
        if (team == home && out[0].count == 0) takeOffsets(p + at, n, &out[0]);
        if (team == away && out[1].count == 0) takeOffsets(p + at, n, &out[1]);
        at += 4 * n;
    }
    return 1;
}

// Lets several teams share one set of chant files: teams 1369 and 1374 both use 9999 and so load
// "CT_9999.off". Other ids are their own chant id.
int32_t AUDCHT_getChantTeamID(int32_t teamId) {
    switch (teamId) {
    case 1369: case 1374: case 1375: case 1383: case 1386:
        return 9999;
    case 1391: case 1393: case 1395: case 1405: case 1667:
        return 9998;
    default:
        return teamId;
    }
}

// Gives the stem of the announcer's two files: stadium 12 gives "SAGER", and AUDCHT_initAnnouncer
// adds ".str" and ".off". Stadiums not listed get "SAENG".
const char *AUDCHT_announcerLanguage(int32_t stadium) {
    switch (stadium) {
    case 3: case 12: case 21: return "SAGER";
    case 2: case 6: case 10: return "SASPA";
    case 4: case 14: case 16: case 17: case 20: return "SAFRE";
    case 5: case 8: case 11: return "SAITA";
    case 22: return "SAJAP";
    case 23: return "SAKOR";
    default: return "SAENG";
    }
}

// May be called again: mounted archives are skipped and the others tried anew. A missing archive
// is passed over silently, while one that exists but cannot be mounted is reported.
void AUDCHT_loadBigFiles() {
    const CALLLOGSCOPE scope("AUDCHT_loadBigFiles");
    for (int32_t i = 0; i < 2; ++i) {
        if (gAudCht.mounted[i] || !VMFILE_exists(kArchives[i])) continue;
        char path[256];
        SYSIO_getPathName(path, kArchives[i]);
        HANDLE_def *handle = nullptr;
        if (FILESYS_addbigsync(path, 0, 100, &handle) > 0) {
            gAudCht.archive[i] = handle;
            gAudCht.mounted[i] = 1;
        } else {
            PRINT_alert("AUD: %s cannot be read as an archive: its chants are not played\n", kArchives[i]);
        }
    }
}

// Only mounted archives are removed, but both entries are reset, so a repeated call does nothing
// more.
void AUDCHT_purgeBigFiles() {
    for (int32_t i = 0; i < 2; ++i) {
        if (gAudCht.mounted[i]) FILESYS_delbigsync(static_cast<HANDLE_def *>(gAudCht.archive[i]), 100);
        gAudCht.archive[i] = nullptr;
        gAudCht.mounted[i] = 0;
    }
}

// Replaces the stream, so a handle taken earlier from AUDCHT_getStreamHandle is no longer valid
// afterwards. When creation fails, the stream stays null. A non-zero large doubles the buffer
// size.
void AUDCHT_allocateStreamBuffer(int32_t large) {
    if (!AUDSYS_isActive() || !chantsOn()) return;
    if (gAudCht.stream) AUDSTRM_release(gAudCht.stream);
    gAudCht.stream = AUDSTRM_create(2, large ? 0x40000 : 0x20000, 30, "chants");
    if (gAudCht.stream) AUDSTRM_setPriority(gAudCht.stream, 151, 51);
}

// Prepares the chants of one match: stream, both team ids, then the lists. A repeated call keeps
// the stream and reloads the lists for the current teams, with pause and block lifted.
void AUDCHT_init(const void *localArchive) {
    const CALLLOGSCOPE scope(localArchive ? "AUDCHT_init(local)" : "AUDCHT_init(null)");
    if (!AUDSYS_isActive() || !chantsOn()) return;
    if (!gAudCht.initialised) AUDCHT_allocateStreamBuffer(0);
    uint16_t home = 0, away = 0;
    VZDB_getIngameTeams(&home, &away);
    gAudCht.teamId[0] = static_cast<uint16_t>(AUDCHT_getChantTeamID(home));
    gAudCht.teamId[1] = static_cast<uint16_t>(AUDCHT_getChantTeamID(away));
    char path[64];
    std::snprintf(path, sizeof path, "%sCHNTGNRC.off", kDir);
    loadList(localArchive, "CHNTGNRC.off", path, &gAudCht.generic);
    for (int32_t side = 0; side < 2; ++side) loadNamedList(localArchive, "CT_%d.off", gAudCht.teamId[side], &gAudCht.team[side]);
    std::snprintf(path, sizeof path, "%sCHNTPNTY.off", kDir);
    loadList(localArchive, "CHNTPNTY.off", path, &gAudCht.penalty);
    {
        std::snprintf(path, sizeof path, "%sANTHEM.off", kDir);
        uint32_t bytes = 0;
        int32_t size = 0;
        void *data = localArchive ? AUDSYS_getSizedCopyFromBig(localArchive, "ANTHEM.off", &bytes)
                                  : FILE_loadsizez(path, &size, MEMF_TOP);
        // The image call fills bytes and the file call fills size; from here on bytes holds the
        // length in both cases.
        if (!localArchive) bytes = static_cast<uint32_t>(size);
        // The anthem file is searched by the teams' own ids, not by the shared chant ids in
        // teamId.
        AUDCHT_parseAnthems(data, data ? bytes : 0, home, away, gAudCht.anthem);
        if (data) MEM_free(data);
    }
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t i = 0; i < AUDCHT_PLAYERSLOTS / 2; ++i) {
            // Home players start at slot 0 and away players at slot 16, so entry 3 of the away
            // side is slot 19.
            AUDCHTPLAYER &slot = gAudCht.players[side * 16 + i];
            // Cleared before the id is checked, so a place without a player keeps nothing from an
            // earlier match.
            slot = AUDCHTPLAYER{};
            const int32_t id = i < FETEAMINFO_SLOTS ? FEteaminfo[side].playerId[i] : 0;
            if (id <= 0) continue;
            slot.playerId = static_cast<uint32_t>(id);
            loadNamedList(localArchive, "CP_%d.off", id, &slot.list);
        }
    loadNamedList(localArchive, "CT_%d.off", AUDCHT_SPECIALTEAM, &gAudCht.special);
    gAudCht.paused = 0;
    gAudCht.blocked = 0;
    // Without a stream the lists are loaded all the same, but the play calls stay off.
    gAudCht.initialised = gAudCht.stream ? 1 : 0;
}

void AUDCHT_initAnnouncer() {
    const CALLLOGSCOPE scope("AUDCHT_initAnnouncer");
    // Cleared before loading, so a missing file leaves no announcements rather than those of the
    // previous stadium. The stream name stored below is what AUDCHT_playAnnouncer queues later.
    for (AUDCHTLIST &l : gAudCht.announcements) l = AUDCHTLIST{};
    const char *language = AUDCHT_announcerLanguage(OPTIONS_getStadium());
    std::snprintf(gAudCht.announcerStream, sizeof gAudCht.announcerStream, "%s%s.str", kDir, language);
    std::snprintf(gAudCht.announcerOffsets, sizeof gAudCht.announcerOffsets, "%s%s.off", kDir, language);
    int32_t size = 0;
    void *data = FILE_loadsizez(gAudCht.announcerOffsets, &size, 256);
    if (!data) return;
    if (!groupsWhole(data, static_cast<uint32_t>(size))) tellDamaged(gAudCht.announcerOffsets);
    AUDCHT_parseAnnouncer(data, static_cast<uint32_t>(size), gAudCht.announcements);
    MEM_free(data);
}

// Ends the stream and the front-end chants. The lists keep their contents and the archives stay
// mounted until AUDCHT_purgeBigFiles.
void AUDCHT_purge() {
    const CALLLOGSCOPE scope("AUDCHT_purge");
    if (!gAudCht.initialised) return;
    if (gAudCht.stream) AUDSTRM_release(gAudCht.stream);
    gAudCht.stream = nullptr;
    gAudCht.initialised = 0;
    gAudCht.feChants = 0;
}

void AUDCHT_play(int32_t type, int32_t fadeIn, int32_t fadeOut, int32_t, int32_t volume, int32_t mode,
                 int32_t index) {
    // A new chant never interrupts or follows another from here: any request still on the stream
    // makes the call return. The block flag comes from the ambience while in-game music is chosen.
    if (!gAudCht.initialised || !chantsOn() || gAudCht.blocked || AUDSTRM_totalRequests(gAudCht.stream) > 0) return;
    CALLLOG_add("AUDCHT_play(%d)", static_cast<int>(type));
    // A pause holds back all types except the two anthems.
    if (gAudCht.paused && type != AUDCHT_HOMEANTHEM && type != AUDCHT_AWAYANTHEM) {
        gAudCht.announcer = 0;
        return;
    }
    // Both factors are percentages: a volume of 80 at a relative volume of 50 gives 40.
    const int32_t v = volume * AUDSYS_retriveRelVol(AUDVOL_GAMESFX) / 100;
    switch (type) {
    case AUDCHT_HOME:
    case AUDCHT_AWAY:
        // The type is used directly as the side index, so AUDCHT_HOME and AUDCHT_AWAY must stay 0
        // and 1. The anthem case below likewise needs its two values to be consecutive.
        playTeam(type, mode, v);
        break;
    case AUDCHT_PENALTY:
        if (gAudCht.penalty.count > 0) {
            char name[64];
            std::snprintf(name, sizeof name, "%sCHNTPNTY.str", kDir);
            queue(name, gAudCht.penalty.offsets[rnd() % gAudCht.penalty.count], mode, v);
        } else {
            playGeneric(mode, v);
        }
        break;
    case AUDCHT_GENERIC:
        playGeneric(mode, v);
        break;
    case AUDCHT_HOMEANTHEM:
    case AUDCHT_AWAYANTHEM:
        playAnthem(type - AUDCHT_HOMEANTHEM, mode, v);
        break;
    case AUDCHT_PLAYER:
    case AUDCHT_PLAYER2:
        playPlayer(index, fadeIn, fadeOut, mode, v);
        break;
    case AUDCHT_TAUNT: {
        char name[64];
        std::snprintf(name, sizeof name, "%s\\taunt%d.tnt", kDir, static_cast<int>(rnd() % 7));
        // Passes a fixed volume of 100 and the interrupt mode, whatever volume and mode the caller
        // gave.
        queue(name, 0, AUDSTRM_MODE_INTERRUPT, 100);
        break;
    }
    case AUDCHT_SPECIAL:
        // The sign is tested before the cast, since a negative index would turn into a large
        // unsigned one. An index outside the list plays nothing.
        if (index >= 0 && static_cast<uint32_t>(index) < gAudCht.special.count) {
            char name[32];
            std::snprintf(name, sizeof name, "|CT_%d.str", AUDCHT_SPECIALTEAM);
            queue(name, gAudCht.special.offsets[index], mode, v);
        }
        break;
    case AUDCHT_CELEBRATION:
        if (gAudCht.generic.count > 0) {
            const uint32_t n = static_cast<uint32_t>(kCelebration[rnd() & 7]);
            // A list too short for the picked number plays nothing; there is no second pick.
            if (n < gAudCht.generic.count) {
                char name[64];
                std::snprintf(name, sizeof name, "%sCHNTGNRC.str", kDir);
                queue(name, gAudCht.generic.offsets[n], mode, v);
            }
        }
        break;
    case AUDCHT_ANNOUNCER: {
        // Checked here as well because the number also indexes the table of fade-in times.
        const int32_t item = index >= 0 && index < AUDCHT_ANNOUNCEMENTS ? index : -1;
        if (item >= 0)
            AUDCHT_playAnnouncer(gAudCht.stream, item, v, AiAUDIOTN_tuningSfxTbl.announcerFadeIn[item]);
        break;
    }
    default:
        return;
    }
    gAudCht.announcer = 0;
}

void AUDCHT_playAnnouncer(AUDSTRMREC *stream, int32_t item, int32_t volume, int32_t fadeInMs) {
    if (!gAudCht.initialised || !chantsOn()) return;
    // Announcement numbers index 7 lists: anything else is no announcement.
    if (item >= 0 && item < AUDCHT_ANNOUNCEMENTS && !AUDCHT_isAnnouncerPlaying() &&
        gAudCht.announcements[item].count > 0) {
        const AUDCHTLIST &l = gAudCht.announcements[item];
        const uint32_t offset = l.offsets[rnd() % l.count];
        // A chant in progress is faded over 180 frames, which AUDCHT_fade turns into 3000 ms, and
        // the announcement is appended behind it.
        if (AUDCHT_isPlaying()) AUDCHT_fade(180);
        AUDSTRMITEM it;
        if (stream && AUDSTRM_initItem(&it, AUDSTRM_MODE_APPEND, volume * AUDSYS_retriveRelVol(AUDVOL_GAMESFX) / 100,
                                       gAudCht.announcerStream, static_cast<int32_t>(offset))) {
            it.fadeIn = fadeInMs;
            AUDSTRM_queue(stream, &it);
        }
    }
    gAudCht.announcer = 1;
}

void AUDCHT_fade(int32_t frames) {
    CALLLOG_add("AUDCHT_fade(%d)", static_cast<int>(frames));
    if (!gAudCht.initialised) return;
    // Converts frames of 1/60 s to milliseconds, rounding down: 100 frames become 1666 ms.
    AUDSTRM_fadeOut(gAudCht.stream, static_cast<int32_t>(static_cast<uint32_t>(frames) * 1000u / 60u));
}

void AUDCHT_stop(int32_t unused) {
    CALLLOG_add("AUDCHT_stop(%d)", static_cast<int>(unused));
    if (gAudCht.initialised) AUDSTRM_stop(gAudCht.stream);
}

int32_t AUDCHT_isActive() { return gAudCht.initialised; }
int32_t AUDCHT_isPlaying() { return AUDSTRM_totalRequests(gAudCht.stream) > 0 ? 1 : 0; }
// The flag alone is not enough, because it stays set after an announcement has run out; the stream
// must still hold a request.
int32_t AUDCHT_isAnnouncerPlaying() { return gAudCht.announcer && gAudCht.stream && AUDCHT_isPlaying(); }
int32_t AUDCHT_isPaused() { return gAudCht.paused; }
// Only affects later AUDCHT_play calls; a chant already on the stream is left running.
void AUDCHT_pause() {
    CALLLOG_add("AUDCHT_pause");
    gAudCht.paused = 1;
}
void AUDCHT_resume() {
    CALLLOG_add("AUDCHT_resume");
    gAudCht.paused = 0;
}
void AUDCHT_setBlock(int32_t flag) { gAudCht.blocked = flag; }
AUDSTRMREC *AUDCHT_getStreamHandle() { return gAudCht.stream; }

// Applies the current request's own volume to the stream again; with no current request nothing
// happens.
void AUDCHT_setVol() {
    CALLLOG_add("AUDCHT_setVol");
    AUDSTRMITEM current;
    if (gAudCht.initialised && AUDSTRM_getCurrentRequest(gAudCht.stream, &current))
        AUDSTRM_updateVolume(gAudCht.stream, current.volume);
}

void AUDCHT_updateVol(int32_t volume) {
    if (gAudCht.initialised) AUDSTRM_updateVolume(gAudCht.stream, volume);
}

void AUDCHT_useSCC(int32_t on) {
    AUDSTRM_setSideChainCompressionType(gAudCht.stream, on ? AUDSTRM_DUCKED : AUDSTRM_UNAFFECTED);
}

void AUDCHT_update() {
    if (!gAudCht.feChants || !gAudCht.initialised) return;
    const uint32_t t = now();
    // The signed difference stays right when the tick counter wraps.
    if (static_cast<int32_t>(t - gAudCht.feNext) < 0) return;
    char name[64];
    std::snprintf(name, sizeof name, "%sstrloop/strcdeng.str", kDir);
    // The front-end sound runs at a fifth of the music volume, so 60 gives 12.
    // AUDCHT_updateFERandomChantsVol must use the same fraction, or the level would jump when the
    // option changes.
    queue(name, 0, AUDSTRM_MODE_IFEMPTY, AUDSYS_retriveRelVol(AUDVOL_MUSIC) / 5);
    gAudCht.feNext = t;
}

void AUDCHT_startFERandomChantsCallback() {
    if (!gAudCht.initialised || gAudCht.feChants) return;
    gAudCht.feChants = 1;
    // Due at once, so the next AUDCHT_update already queues the sound.
    gAudCht.feNext = now();
}

// Fades the stream for 33333 ms and clears the flag at once, so AUDCHT_update queues nothing more
// during the fade.
void AUDCHT_stopFERandomChantsCallback() {
    if (!gAudCht.feChants) return;
    // 2000 frames of 1/60 s, as the music's fade asks for.
    AUDSTRM_fadeOut(gAudCht.stream, 2000 * 1000 / 60);
    gAudCht.feChants = 0;
}

void AUDCHT_updateFERandomChantsVol() {
    if (gAudCht.feChants && !gAudCht.paused) AUDSTRM_updateVolume(gAudCht.stream, AUDSYS_retriveRelVol(AUDVOL_MUSIC) / 5);
}

void AUDCHT_fadeFERandomChants(int32_t volume, int32_t ms) {
    // volume is passed on as it is, without the division by 5 used above.
    if (gAudCht.feChants) AUDSTRM_fade(gAudCht.stream, ms, volume);
}
