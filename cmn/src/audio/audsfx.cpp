// Match effects: bank loading by the two teams' languages and the effect
// player.
#include "cmn/src/audio/audsfx.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "core/file.h"
#include "core/mem.h"
#include "core/thread.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndsys.h"
#include "sound/cmn/sndvoice.h"

// Loads four sound banks into gAudBankTbl and starts voices from them. AUDSFX_init fills the
// slots, choosing the two shout banks by the languages of the two teams, so both FEteaminfo
// entries must be set before it runs. AUDSFX_playSfx and AUDSFX_playMenuSfx both end in
// AUDSFX_playPanVolSfx, which turns a bank number into a slot and a volume group. Nothing plays
// until gAudSfx.active is set as the last step of loading, and AUDSFX_purge gives the banks back
// and clears it.
AUDSFXSTATE gAudSfx;
// A handle of -1 marks an empty slot. 0 is a valid handle, so tests compare with >= 0.
AUDSFXBANK gAudBankTbl[AUDSFX_SLOTS] = {{nullptr, -1}, {nullptr, -1}, {nullptr, -1}, {nullptr, -1}};

namespace {

// Indexed by the language numbers that kNationality holds. The order must stay in step with that
// table, and entry 8 is the fallback.
const char *const kCodes[9] = {"eng", "fre", "ger", "ita", "spa", "bra", "jap", "kor", "gen"};

// Both ends are included: {98, 101, 0} covers 98, 99, 100 and 101.
struct RANGE {
    uint8_t from, to, language;
};
// Nationality values by language; every other value gives 8 (generic).
const RANGE kNationality[] = {
    {4, 4, 0},     {7, 7, 0},     {15, 15, 0},   {21, 21, 0},   {27, 27, 0},   {30, 30, 0},   {35, 35, 0},
    {43, 43, 0},   {55, 57, 0},   {66, 67, 0},   {71, 72, 0},   {78, 78, 0},   {80, 80, 0},   {84, 85, 0},
    {88, 88, 0},   {92, 92, 0},   {95, 95, 0},   {98, 101, 0},  {103, 103, 0}, {143, 143, 0}, {146, 146, 0},
    {152, 152, 0}, {155, 155, 0}, {160, 160, 0}, {166, 166, 0}, {173, 174, 0}, {180, 181, 0}, {184, 184, 0},
    {187, 193, 0}, {196, 196, 0}, {202, 202, 0}, {206, 207, 0}, {209, 209, 0},
    {14, 14, 1},   {32, 32, 1},   {42, 42, 1},   {87, 87, 1},   {93, 93, 1},   {96, 96, 1},   {102, 102, 1},
    {104, 107, 1}, {109, 109, 1}, {111, 113, 1}, {123, 123, 1}, {136, 136, 1}, {138, 138, 1}, {164, 165, 1},
    {186, 186, 1}, {194, 194, 1},
    {8, 8, 2},     {10, 10, 2},   {34, 34, 2},   {49, 49, 2},   {77, 77, 2},
    {41, 41, 3},   {108, 108, 3},
    {6, 6, 4},     {11, 11, 4},   {16, 16, 4},   {18, 19, 4},   {53, 53, 4},   {61, 61, 4},   {74, 74, 4},
    {82, 83, 4},   {91, 91, 4},   {97, 97, 4},   {116, 116, 4}, {127, 127, 4}, {131, 132, 4}, {139, 139, 4},
    {175, 175, 4}, {182, 182, 4}, {197, 197, 4},
    {12, 12, 5},   {63, 63, 5},
    {44, 44, 6},
    {58, 58, 7},   {73, 73, 7},
};

// Each call of AUDSFX_getLocalizedName overwrites this, so a caller that keeps the name must copy
// it.
char localisedName[64];

bool sfxOn() { return AUDDBG_switch(AUDDBG_SFX) != 0; }

// Slot 1 and 2 bank names by the sides' codes; slot 2 uses the first
// number in the demo.
bool bankName(int32_t slot, char *out, size_t size) {
    // Stays -1 unless a name is formatted, which the final check counts as failure.
    int n = -1;
    switch (slot) {
    case 0:
        n = std::snprintf(out, size, "game00.bnk");
        break;
    case 1:
        n = std::snprintf(out, size, "plrs%s00.bnk", audsfx_getNationalityString(0));
        break;
    case 2:
        // With a French home side and a German away side, slot 1 is "plrsfre00.bnk" and slot 2
        // "plrsger01.bnk", or "plrsger00.bnk" in the demo.
        n = std::snprintf(out, size, VAR_getInt("DEMO_MODE") ? "plrs%s00.bnk" : "plrs%s01.bnk",
                          audsfx_getNationalityString(1));
        break;
    default:
        return false;
    }
    // snprintf returns the length it needed, so a result of size or more means the name was cut
    // short. Such a name is refused rather than looked up.
    return n > 0 && static_cast<size_t>(n) < size;
}

// A failure here is not reported to the caller: the slot stays empty and playing from it gives -1.
void loadSlot(int32_t slot, const void *archiveImage) {
    char name[32];
    if (!bankName(slot, name, sizeof name)) return;
    uint32_t bytes = 0;
    void *copy = AUDSYS_getSizedCopyFromBig(archiveImage, name, &bytes);
    if (!copy) return;
    int32_t loaded = 0;
    void *header = AUDBNK_loadBank(copy, &gAudBankTbl[slot].handle, &loaded, name);
    // The bank plays from its header copy, so the image goes at once; a bank
    // the library refused leaves the slot empty.
    MEM_free(copy);
    // The header copy now belongs to the slot until AUDSFX_purge frees it.
    if (header) gAudBankTbl[slot].memory = header;
    else gAudBankTbl[slot].handle = -1;
}

}  // namespace

int32_t AUDSFX_languageOfNationality(int32_t nationality) {
    // 4 and 209 are the lowest and highest values in the table, so a new entry outside them needs
    // this test widened. A value inside them may still match no range: 5 passes here and ends as
    // 8.
    if (nationality < 4 || nationality > 209) return 8;
    for (const RANGE &r : kNationality)
        if (nationality >= r.from && nationality <= r.to) return r.language;
    return 8;
}

int32_t AUDSFX_getTeamLanguage(int32_t side) {
    // The mask keeps the index at 0 or 1. A side without a team counts as generic.
    const FETEAMINFO &info = FEteaminfo[side & 1];
    return info.team ? AUDSFX_languageOfNationality(info.team->nation) : 8;
}

const char *audsfx_getNationalityString(int32_t side) { return kCodes[AUDSFX_getTeamLanguage(side)]; }

const char *AUDSFX_getLocalizedName() {
    CALLLOG_add("AUDSFX_getLocalizedName");
    std::snprintf(localisedName, sizeof localisedName, "data\\audio\\%s%s.big", audsfx_getNationalityString(0),
                  audsfx_getNationalityString(1));
    return localisedName;
}

void audsfx_setDefaultLanguage() { CALLLOG_add("audsfx_setDefaultLanguage"); }

void AUDSFX_init(const void *localArchive) {
    const CALLLOGSCOPE scope(localArchive ? "AUDSFX_init(local)" : "AUDSFX_init(null)");
    // The text language was read by the audio system just before.
    if (!sfxOn() || !AUDSYS_isActive() || gAudSfx.active) return;
    // The slots must read as empty before loading, because loadSlot leaves a slot untouched when
    // its bank is not found.
    for (AUDSFXBANK &b : gAudBankTbl) b = AUDSFXBANK{nullptr, -1};
    char archives[2][48];
    // The demo uses archive 0 for both passes, which agrees with bankName giving slot 2 a "00"
    // name there.
    for (int32_t i = 0; i < 2; ++i)
        std::snprintf(archives[i], sizeof archives[i], "data/audio/sndmisc/audsfx0%d.big",
                      i == 1 && VAR_getInt("DEMO_MODE") ? 0 : i);
    // Goes false only when a whole archive file cannot be loaded. A single bank missing from an
    // archive does not stop the effects from becoming active.
    bool complete = true;
    if (localArchive) {
        for (int32_t slot = 0; slot < 3; ++slot) loadSlot(slot, localArchive);
    } else {
        void *first = FILE_loadz(archives[0], MEMF_TOP);
        if (!first) {
            complete = false;
        } else {
            loadSlot(0, first);
            loadSlot(1, first);
            // The first archive is freed before the second is loaded, so the two images are never
            // held together.
            MEM_free(first);
            void *second = FILE_loadz(archives[1], MEMF_TOP);
            if (!second) {
                complete = false;
            } else {
                loadSlot(2, second);
                MEM_free(second);
            }
        }
    }
    if (!complete) return;
    gAudBankTbl[3].memory =
        AUDBNK_retrieveAndLoadBank(const_cast<void *>(localArchive), "besfx.bnk", &gAudBankTbl[3].handle);
    gAudSfx.lastMenuId = AUDSFX_NOMENUID;
    gAudSfx.menuGuardUntil = 0;
    gAudSfx.active = 1;
}

// Does not test active, so slots filled by a load that stopped early are released too.
void AUDSFX_purge() {
    const CALLLOGSCOPE scope("AUDSFX_purge");
    for (AUDSFXBANK &b : gAudBankTbl) {
        if (b.handle >= 0) {
            const CALLLOGSCOPE library(nullptr);
            SNDSYS_entercritical();
            // The library must forget the bank before its memory is freed below, since the bank
            // plays from that header copy.
            SNDbankremove(b.handle);
            SNDSYS_leavecritical();
        }
        if (b.memory) MEM_free(b.memory);
        b = AUDSFXBANK{nullptr, -1};
    }
    gAudSfx.active = 0;
}

int32_t AUDSFX_isActive() { return gAudSfx.active; }

int32_t AUDSFX_playPanVolSfx(int32_t bank, int32_t id, int32_t pan, int32_t percent) {
    if (!sfxOn() || !gAudSfx.active) return -1;
    int32_t slot, group;
    // Just the low byte selects the bank, so 0x101 acts as 1.
    switch (bank & 0xFF) {
    case 0:
        slot = 0;
        group = AUDVOL_GAMESFX;
        break;
    case 1:
        // Home and away shouts share one bank number and are told apart by id: 16 goes to slot 1,
        // 17 to slot 2. The id itself is passed on unchanged.
        slot = id <= 16 ? 1 : 2;
        group = AUDVOL_GAMESFX;
        break;
    case 2:
        slot = 3;
        group = AUDVOL_MENUSFX;
        break;
    default:
        return -1;
    }
    // A silent group starts no voice at all.
    if (AUDSYS_retriveRelVol(group) == 0) return -1;
    SNDPLAYOPTS opts;
    SNDplaysetdef(&opts);
    opts.volume = static_cast<uint8_t>(AUDSYS_retriveAbsVolFromRelVol(group, percent));
    // Starting and placing the voice happen under one lock, so it has its azimuth before the lock
    // is released.
    SNDSYS_entercritical();
    const int32_t voice = gAudBankTbl[slot].handle >= 0 ? SNDBANK_play(gAudBankTbl[slot].handle, id, &opts) : -1;
    // The library places a voice by azimuth: the stereo position 0..127
    // becomes the azimuth of that pan.
    if (voice >= 0) SND3dpos(voice, SNDI_pantoazimuth(AUDSFX_panPosition(pan)), 0);
    SNDSYS_leavecritical();
    return voice >= 0 ? voice : -1;
}

int32_t AUDSFX_panPosition(int32_t pan) {
    if (pan < -100) pan = -100;
    if (pan > 100) pan = 100;
    // Scales 0..200 to 0..127, rounding down: -100 gives 0, 0 gives 63, 50 gives 95 and 100 gives
    // 127.
    return (pan + 100) * 127 / 200;
}

int32_t AUDSFX_playSfx(int32_t id, int32_t percent) { return AUDSFX_playPanVolSfx(0, id, 0, percent); }

int32_t AUDSFX_playMenuSfx(int32_t id) {
    const uint32_t now = static_cast<uint32_t>(TIMER_gettick());
    // The signed difference keeps the test right when the tick counter wraps: a guard end of 5
    // seen at tick 0xFFFFFFFE is still 7 ticks away. A sound played at tick 100 is refused up to
    // 109 and plays again at 110. A refused repeat does not extend the guard, and a different id
    // is let through at once.
    if (static_cast<uint16_t>(id) == gAudSfx.lastMenuId && static_cast<int32_t>(gAudSfx.menuGuardUntil - now) > 0)
        return -1;
    gAudSfx.lastMenuId = static_cast<uint16_t>(id);
    gAudSfx.menuGuardUntil = now + AUDSFX_MENUGUARD;
    // Menu sounds start at 80 in their bank, so menu id 3 plays sound 83.
    return AUDSFX_playPanVolSfx(2, id + 80, 0, 100);
}
