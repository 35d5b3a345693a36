// Player-name calls and player remarks (see the header).
#include "cmn/src/aiaud/aiaudname.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/aiaud/aiaudsit.h"
#include "cmn/src/audio/audspc.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/QuroList.h"
#include "core/random.h"

namespace {

// Decides when a ball carrier's name is spoken and picks the phrases for remarks about him. A name
// call passes a chain of refusals in AIAUDIO_CallPlayerName, and what it learns stays in the
// shared AiAudio state and the two refusal variables, so the order of the tests matters.
// AIAUDIO_initPlayerNames has to clear that state before a match's first call. The
// point-of-interest and biography lookups return a phrase id and leave speaking to the caller,
// while the attribute remark speaks for itself.
constexpr uint32_t NONE = 0xFFFF;

constexpr uint16_t kBioIds[AIAUDIO_BIOS] = {
    10959, 7521,  1624,  7029,  1131,  3647,  9649,  6047,  1030,  250,   5623,  45079, 8320,  5672,  1075,
    1116,  5289,  12253, 1704,  47130, 544,   870,   5589,  13743, 9032,  5744,  3759,  1625,  2231,  6383,
    5881,  465,   240,   330,   5680,  13940, 5454,  50039, 7303,  10704, 47956, 45620, 4609,  6541,  6698,
    10684, 10264, 570,   5681,  5419,  1605,  5641,  4738,  4231,  28765, 28130, 37576, 8473,  47919, 1533,
    5544,  1238,  5984,  46821, 47920, 19896, 45574, 7518,  1419,  942,   21643, 1397,
};

// The phrases run in triples in row order, with the few rows that hold
// fewer or other phrases written out.
constexpr std::array<AIAUDIOBIO, AIAUDIO_BIOS> bios() {
    std::array<AIAUDIOBIO, AIAUDIO_BIOS> t{};
    for (uint32_t i = 0; i < AIAUDIO_BIOS; ++i) {
        uint32_t first = 0;
        // Each regular row takes three consecutive ids, stored in the order kind0, kind2, kind1.
        // Row 28 starts at 408 + 84 = 492, so its kind1 is 494. Rows outside the three ranges get
        // first = 0 here and rely on being overwritten below.
        if (i <= 28) first = 408 + 3 * i;
        else if (i >= 34 && i <= 47) first = 509 + 3 * (i - 34);
        else if (i >= 49) first = 552 + 3 * (i - 49);
        t[i] = {kBioIds[i], first, first + 1, first + 2};
    }
    t[29] = {kBioIds[29], 495, NONE, NONE};
    t[30] = {kBioIds[30], 496, 497, 498};
    t[31] = {kBioIds[31], 499, 500, 501};
    t[32] = {kBioIds[32], 502, 507, 508};
    t[33] = {kBioIds[33], NONE, 505, 506};
    t[48] = {kBioIds[48], 551, NONE, NONE};
    return t;
}
// Checks the ends of the three runs at compile time, so a shifted start or a changed row range
// fails the build instead of picking another player's phrase.
static_assert(bios()[71].kind0 == 618 && bios()[71].kind1 == 620 && bios()[47].kind1 == 550 && bios()[28].kind1 == 494);

// The phrases after which a name in the attacking third is said excitedly.
constexpr uint16_t kExcitingPhrases[] = {2655, 2652, 2659, 2657, 2660, 2666, 2668, 2680, 1588, 2654,
                                         2661, 2562, 3145, 3144, 2561, 2710, 2451, 2424, 2422, 2669};


// The speech player's last refusal: the player and the inflection asked
// for.  Cleared at match start, so no pointer outlives its match.
const PLAYER *s_lastFailedPlayer;
uint32_t s_lastFailedInflection;

// Unsigned, so an elapsed time written as now() - stamp stays right across a wrap of the counter.
uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }

// Without active options every option reads as 0, which blocks no name call by mode and forces no
// excited voice.
int32_t opt(int8_t GAMEOPTIONS::*field) {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return o ? o->*field : 0;
}

// The period moment on the 45-minute scale; a period length of 0 passes
// every moment test.
uint32_t moment(uint32_t forZeroLength) {
    return GameTime.periodSecs ? AiAUDIO_scaledPeriodClock() : forZeroLength;
}

// The match sheet's record of the player allows his name to be called.
bool nameCallAllowed(const PLAYER *p) {
    // The team indexes FEteaminfo, so it is checked first. A negative slot turns into a huge
    // unsigned value and fails the range test below.
    if (p->team < 0 || p->team > 1) return false;
    const uint32_t slot = p->stats ? p->stats->statsIndex : static_cast<uint32_t>(p->slot);
    if (slot >= FETEAMINFO_SLOTS) return false;
    const VZDBPLAYER *record = FEteaminfo[p->team].players[slot];
    return record && record->speechId != 0;
}

bool excitingPhrase(uint16_t id) {
    for (uint16_t p : kExcitingPhrases)
        if (p == id) return true;
    return false;
}

// Moves the two-step history of named players on to p.
void named(const PLAYER *p) {
    AIAUDIO &a = AiAudio;
    // The older entries must be copied before they are overwritten. Afterwards prevNameTime
    // belongs to namedPlayer2 and lastNameTime to namedPlayer1, which the one-two test depends on.
    a.namedPlayer2 = a.namedPlayer1;
    a.namedPlayer1 = const_cast<PLAYER *>(p);
    a.prevNameTime = a.lastNameTime;
    a.lastNamedPlayer = const_cast<PLAYER *>(p);
    a.lastNameTime = now();
}

}  // namespace

const std::array<AIAUDIOBIO, AIAUDIO_BIOS> s_playerBios = bios();
const AIAUDIOATTRIBUTE AiAUDIO_attributeRemarks[AIAUDIO_ATTRIBUTES] = {
    {8, 3, 1082, 2618}, {4, 4, 1083, 2619}, {0, 5, 1084, 2620}, {9, 6, 1085, 2621}, {2, 8, 1086, 2622}};

void AIAUDIO_initPlayerNames() {
    AIAUDIO &a = AiAudio;
    a.lastNamedPlayer = a.namedPlayer1 = a.namedPlayer2 = nullptr;
    a.lastNameTime = a.prevNameTime = a.nameInflection = a.nameCalled = 0;
    s_lastFailedPlayer = nullptr;
    s_lastFailedInflection = 0;
}

int32_t AIAUDIO_CallPlayerName(const PLAYER *p, int32_t force) {
    AIAUDIO &a = AiAudio;
    const int32_t mode = opt(&GAMEOPTIONS::DerivedPlayMode);
    if (!p || !p->dbPlayer || mode == 1 || mode == 3 || a.foulInProgress || now() - a.tackleTime < 120) return 0;
    // A change of carrier drops lastNamedPlayer even if this call is refused later on.
    // namedPlayer1 and namedPlayer2 keep the history, so repeats can still be recognised.
    if (p != a.lastNamedPlayer) {
        a.nameInflection = 0;
        a.lastNamedPlayer = nullptr;
    }
    if (!nameCallAllowed(p) || a.goalCallTime || p == a.kicker || p->role == 0 || moment(5) < 5) return 0;
    // Until the first name has been spoken, a silence of 60 is needed; after that nameCalled lifts
    // this condition.
    if (!a.nameCalled && a.phrases.silenceTime < 60) return 0;
    if (FIELD_inpenaltyarea(PLAYER_position(p))) return 0;
    const uint32_t old = a.nameInflection;
    a.nameInflection = 0;
    // The attacking third alone is not enough for the excited inflection: one of the four
    // conditions in the brackets must hold as well.
    if (AiAUDIO_playerThird(p) == AIAUDIO_ATTACKTHIRD &&
        (p == a.lastNamedPlayer || AiAUDIOGEN_getDistFromOppNet(p) < 1440 || excitingPhrase(a.phrases.lastPhraseId) ||
         force))
        a.nameInflection = 1;
    // The player named last is not named again with the same inflection, however long ago it was.
    if (a.nameInflection == old && p == a.namedPlayer1) return 0;
    if (a.nameInflection == 0 && now() - a.lastNameTime < 90) return 0;
    if (p == a.lastNamedPlayer && now() - a.lastNameTime < 120) {
        // The old inflection is put back so that the change is still seen later. Named plainly at
        // 1000 and excited at 1050, he is refused; at 1120 the change from 0 to 1 still counts and
        // the name can be said. Keeping 1 here would make the repeat test above refuse him.
        a.nameInflection = old;
        return 0;
    }
    // A refused request is not sent again until the player or the inflection differs. Any request
    // that gets past this line clears the memory.
    if (p == s_lastFailedPlayer && s_lastFailedInflection == a.nameInflection) return 0;
    s_lastFailedPlayer = nullptr;
    // A pass straight back: the one-two is called instead of the name.
    if (now() < a.prevNameTime + 300 && p == a.namedPlayer2 && a.namedPlayer1 && a.namedPlayer1->team == p->team) {
        // With A named at 1000 and B at 1100, A getting the ball at 1200 is within 1000 + 300 and
        // brings this phrase. The history moves on as if A had been named, but the result is 0
        // because no name was spoken.
        AiAUDIOEVT_spcEvent(2567, 0);
        named(p);
        return 0;
    }
    int32_t played = 0;
    if (a.sfxMix != 1) {
        AiAUDIO_useCompression();
        const bool alwaysExcited = opt(&GAMEOPTIONS::InternalSpeechLanguage) == 5;
        // Only the voice is forced; nameInflection keeps the computed value, so the repeat tests
        // work the same in every language.
        const int32_t voice = alwaysExcited ? 1 : static_cast<int32_t>(a.nameInflection);
        played = AUDSPC_playName(p->dbPlayer->speechId, voice);
    }
    // Also reached when sfxMix is 1 and nothing was requested. The history stays untouched, since
    // no name was heard.
    if (!played) {
        s_lastFailedPlayer = p;
        s_lastFailedInflection = a.nameInflection;
        a.nameInflection = old;
        return 0;
    }
    named(p);
    a.nameCalled = 1;
    AIAUDIO_playerColourComment();
    return 1;
}

void AIAUDIO_playerColourComment() {}

int32_t AiAUDIO_playerAttributeComment(const PLAYER *player, int32_t kind) {
    AIAUDIO &a = AiAudio;
    if (!player) return 0;
    // A period length of 0 yields 301, the lowest value that passes the window of 301 to 2399.
    const uint32_t s = moment(301);
    if (s < 301 || s >= 2400) return 0;
    if (now() - a.lastAttributeComment < 600) return 0;
    for (const AIAUDIOATTRIBUTE &r : AiAUDIO_attributeRemarks) {
        if (r.kind != kind) continue;
        // Kinds are unique in the table, so a failed grade ends the search. Kind 8, for example,
        // needs ratings[3] to be 6.
        if (!player->ratings || player->ratings[r.grade] != 6) return 0;
        if (!AiAUDIOEVT_spcEvent(r.first, 0)) return 0;
        // Stamped only once the first phrase is accepted, so a refused remark does not start the
        // wait of 600.
        a.lastAttributeComment = now();
        if (random() % 100u < 50u) {
            AiAUDIOEVT_spcEvent(2405, 0);
            AiAUDIOEVT_spcEvent(r.followUp, 0);
        }
        return 1;
    }
    return 0;
}

uint32_t AiAUDIO_poiPhrase(int32_t kind, int32_t v) {
    switch (kind) {
        case 0: return 630;
        case 1: return 631;
        case 2:
            // Values 1 to 12 repeat in steps of four: 1, 5 and 9 share 621. Anything else, 0 and
            // 13 included, gets 624.
            switch (v) {
                case 1: case 5: case 9: return 621;
                case 2: case 6: case 10: return 625;
                case 3: case 7: case 11: return 622;
                case 4: case 8: case 12: return 626;
                default: return 624;
            }
        case 4: return 627;
        case 5: return 628;
        case 6:
            switch (v) {
                case 5: return 638;
                case 10: return 632;
                case 15: return 633;
                case 20: return 634;
                case 25: return 635;
                case 30: return 636;
                case 40: return 637;
                case 50: return 639;
                default: return NONE;
            }
        case 7: return 629;
        default: return NONE;  // 3, and 8 onwards
    }
}

uint32_t AiAUDIO_playerPoiSpeech(uint32_t dbId) {
    // Static storage that each call sets up afresh, so the list and the POI pointers into it hold
    // only until the next call.
    alignas(4) static uint8_t buffer[sizeof(LISTHEADER) + AIAUDIO_POILIST * (sizeof(POI) + sizeof(LISTLINK))];
    void *list = LIST_init(buffer, sizeof buffer, sizeof(POI));
    const int32_t count = CONTEXTMGR_getPlayerPointsOfInterest(dbId, list);
    // The count may include points that did not fit: choose among the ones
    // collected.
    int32_t held = LIST_getNodeCount(list);
    if (count < held) held = count;
    // Also catches a negative count, and keeps the modulo below from dividing by zero.
    if (held <= 0) return NONE;
    const int32_t pick = static_cast<int32_t>(random() % static_cast<uint32_t>(held));
    const POI *poi = static_cast<const POI *>(LIST_getNodeByIndex(list, pick));
    // There is a single draw: a pick that fails this or a later test gives NONE, even if other
    // points in the list would have passed.
    if (!poi || poi->gameNumber == CONTEXTMGR_getCurrentGameNumber()) return NONE;
    // Points of interest are used only in the first period and while neither side has scored.
    if (GameTime.periodIndex != 0 || AIstats.goals[0] || AIstats.goals[1]) return NONE;
    const PLAYER *p = PLAYER_findPlayerFromDBID(0, dbId);
    if (!p) p = PLAYER_findPlayerFromDBID(1, dbId);
    if (!p) return NONE;
    if (poi->kind == 2 && (p->flags & PLAYERFLAG_SLOWED) && !AiAUDIO_isNearStartOfMatch()) return NONE;
    if (poi->kind == 4 && STATS_isPlayerYellowCarded(p)) return NONE;
    return AiAUDIO_poiPhrase(poi->kind, poi->value);
}

uint32_t AiAUDIO_playerBioSpeech(uint32_t dbId, int32_t kind) {
    // A point of interest takes precedence for kind 0, and it also serves players who have no
    // biography row.
    if (kind == 0) {
        const uint32_t poi = AiAUDIO_playerPoiSpeech(dbId);
        if (poi != NONE) return poi;
    }
    const AIAUDIOBIO *row = nullptr;
    for (const AIAUDIOBIO &r : s_playerBios)
        if (r.playerId == dbId) {
            row = &r;
            break;
        }
    if (!row) return NONE;
    switch (kind) {
        // Kind 0 is given one time in four and kind 1 one time in two, while kind 2 is always
        // given. The row's own entry may still be NONE, as kind0 of row 33 is.
        case 0: return (random() & 3u) == 0 ? row->kind0 : NONE;
        case 1: return (random() & 1u) == 1 ? NONE : row->kind1;
        case 2: return row->kind2;
        default: return NONE;
    }
}
