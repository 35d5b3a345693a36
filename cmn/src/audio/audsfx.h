// Match effects: the effect banks of a match (ball and body sounds and
// whistles, the players' shouts in each team's language, the match menu
// sounds), played with a volume percentage and a stereo position.
#pragma once
#include <cstdint>

enum {
    AUDSFX_SLOTS = 4,
    AUDSFX_MENUGUARD = 10,   // timer ticks within which a menu sound is not repeated
    AUDSFX_NOMENUID = 32736, // the last menu id after loading: any first id plays
};

struct AUDSFXBANK {
    void *memory;  // the bank's header copy, freed at purge
    int32_t handle;
};

struct AUDSFXSTATE {
    int32_t active;
    uint32_t menuGuardUntil;
    uint16_t lastMenuId;
};
extern AUDSFXSTATE gAudSfx;
extern AUDSFXBANK gAudBankTbl[AUDSFX_SLOTS];

void AUDSFX_init(const void *localArchive);
void AUDSFX_purge();
int32_t AUDSFX_isActive();
// bank: 0 match effects, 1 player shouts (ids 0-16 home, 17 and up away), 2
// menu sounds; pan -100 (left) to 100 (right).  The voice, or -1.
int32_t AUDSFX_playPanVolSfx(int32_t bank, int32_t id, int32_t pan, int32_t percent);
// The stereo position 0 (left) to 127 (right) of a pan -100..100 (clamped).
int32_t AUDSFX_panPosition(int32_t pan);
int32_t AUDSFX_playSfx(int32_t id, int32_t percent);
int32_t AUDSFX_playMenuSfx(int32_t id);
// The side's language 0..8 (eng, fre, ger, ita, spa, bra, jap, kor, gen)
// and its three-letter code.
int32_t AUDSFX_getTeamLanguage(int32_t side);
const char *audsfx_getNationalityString(int32_t side);
// The language of a team nationality value.
int32_t AUDSFX_languageOfNationality(int32_t nationality);
// The localised effect archive "data\audio\%s%s.big" of the two sides'
// codes, in a static buffer.
const char *AUDSFX_getLocalizedName();
void audsfx_setDefaultLanguage();
