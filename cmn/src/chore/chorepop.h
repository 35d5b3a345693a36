// Pop-up configuration: the one content record of the in-match pop-up
// (which sides and players it is about, their statistics, records and
// facts, the match time), filled before a pop-up is shown and copied by the
// pop-up display when the show event (159) arrives.  Also the showing times
// per pop-up type, the commentary-to-pop-up map, the replay captions and, at
// match entry, the per-language club and player facts tables.
//
// Pop-ups only present: nothing here writes the match statistics, line-ups
// or database.
#pragma once
#include <cstdint>

struct PLAYER;

enum {
    CHOREPOP_TEAMCHARS = 40,
    CHOREPOP_NAMECHARS = 21,
    CHOREPOP_DEBUTCHARS = 16,
    CHOREPOP_FACTCHARS = 40,
    CHOREPOP_FACTS = 32,  // 16 roster slots per side
};

struct CHOREO_POPUPBLOCK {
    int32_t side;        // 0 home, 1 away, -1 none
    int32_t possession;  // percentage
    uint16_t saves, fouls, shots, shotsOnTarget, goals, offsides, bookings, corners;
    uint16_t goalTotal;         // scorer's season goals plus this match's
    uint8_t previousScore[4];   // tournament data: a pair, and a second pair
    uint16_t eventText[CHOREPOP_TEAMCHARS + 1];
    uint8_t resultFlag[2];
    uint16_t domestic[4];    // wins, draws, losses, points
    uint16_t overall[4];     // wins, draws, losses, points
    uint16_t recentForm[4];  // tournament data
    uint16_t headToHead[4];  // tournament data
    uint16_t leagueRank;     // from the clubs file
    uint8_t kit;
    uint16_t teamText[CHOREPOP_TEAMCHARS + 1];
    uint16_t nickname[CHOREPOP_TEAMCHARS + 1];  // from the clubs file
    int32_t slot;  // roster slot of the subject player, -1 none
    uint16_t playerName[CHOREPOP_NAMECHARS + 1];
    uint16_t valueB;
    int32_t shirt;
    int16_t position;
    uint16_t injury;
    uint16_t bookingCount[2];
    uint16_t playerGoals;
    uint16_t shotCounter[2];
    uint16_t touches, tackles, passes, passesCompleted, possessionTotal;
    uint8_t factByte[2];
    uint16_t factWord[2];
    uint8_t attributeA, attributeC;
    uint16_t factText[CHOREPOP_FACTCHARS + 1];
};

struct CHOREO_PLAYERFACTS {
    uint8_t valid;
    uint16_t playerId;
    uint8_t fixed;  // 99
    uint16_t caps;  // international appearances
    uint16_t debut[CHOREPOP_DEBUTCHARS + 1];
};

struct CHOREO_POPUP {
    int32_t type;
    int32_t matchTime;  // match seconds
    CHOREO_POPUPBLOCK block[2];
    CHOREO_PLAYERFACTS facts[CHOREPOP_FACTS];
    const PLAYER *data;  // the player handed in by the last CHOREO_runPopup
};

extern CHOREO_POPUP m_popup;

// Match entry: both facts files of the loaded language are read; a missing
// file leaves its values zero and its entries invalid.
void CHOREPOP_init();
void CHOREPOP_purge();

// Stores data as the data pointer; type -1 hides (event 160), any other type
// is configured without data and shown (event 159) when that succeeds.
void CHOREO_runPopup(int32_t type, const PLAYER *data);
// Fills the content record; 1 when the pop-up can be shown, else 0.
int32_t CHOREO_configurePopup(int32_t type, const PLAYER *data);
// The delay before showing and the showing time of a type, in ticks.
void CHOREO_getPopupTimers(int32_t type, int32_t *delay, int32_t *show);
CHOREO_POPUP *CHOREO_getPopup();
int32_t CHOREPOP_getPopupType();
const PLAYER *CHOREO_getPopupDataPointer();
// The pop-up type of a commentary pop-up id, -1 for none.
int32_t CHOREO_roderaIDtoPopupType(int32_t id);
// 0 for internal game modes 1, 2, 4, 6 and 37, else 1.
int32_t CHOREO_isSeasonMode();
// Replay captions: 0 at a replay's start, 1 each update, 2 at its end.
void CHOREPOP_autoReplayPopups(int32_t phase);

// Possession shares of the two sides from their possession-time counters
// (home, away); the rounding remainder goes to one side.
void _CHOREO_calcPossession(const uint32_t home[3], const uint32_t away[3], int32_t *homeShare, int32_t *awayShare);
