// Pre-match and stoppage colour commentary: short composed pieces chosen
// into the phrase buffer roderaPhrases and spoken in one go later.  Before
// kick-off a main line, a bridge line and one colour fact about the two
// teams; during a stoppage a lead-in and one fact about a player (at most
// four per player a match, never the same twice).  Each piece names a
// fact id that the presentation turns into a pop-up, hidden again when
// the speech has finished.
//
// Buffer slots (0xFFFF none): pre-match 0 main, 1 and 2 bridge, 3 home
// team line, 4 home fact (or the single fact), 5 away team line, 6 away
// fact, 7 the closing 2705; stoppage 1 lead-in, 2 fact.
#pragma once
#include <cstdint>

struct PLAYER;

enum : uint32_t {
    RODERA_SLOTS = 8,
    RODERA_NOID = 0xFFFFFFFFu,  // a fact id for which no pop-up is shown
    RODERA_HISTORY = 63,
    RODERA_HISTORYFACTS = 4,
    RODERA_MAXDEPTH = 4,        // nesting of the generic and mixed segments
};

// Match start: the stoppage facts' history.
void RODERA_initHistory();
void RODERA_addHistoryItem(const PLAYER *player, uint32_t phrase);
int32_t RODERA_okayToSayItem(const PLAYER *player, uint32_t phrase);

// 1 when a complete pre-match piece is in phrases (else all slots 0xFFFF).
// idOut gets the fact id of the last colour segment that ran; the caller
// gives it RODERA_NOID first, as it is left alone when none ran.
int32_t RODERA_introFlow(uint32_t *idOut, uint32_t *phrases);
// 1 when a stoppage piece is ready; playerOut the player it is about.
int32_t RODERA_outOfBoundsFlow(PLAYER **playerOut, uint32_t *idOut, uint32_t *phrases);
// Speaks the buffer's phrases (flag 60) and, when it held any, hides the
// pop-up after the last of them.
void AiAUDIO_playRoderaSpeech(const uint32_t *phrases);
void AiAUDIO_postSpeechCallback();

// The side's team line into slot (3 home, 5 away); 1 when it has a recording.
int32_t RODERA_playTeamIntro(uint32_t *phrases, int32_t slot, int32_t side);
// The number of the side's players in line 1, 2 or 3 of its formation.
int32_t RODERA_getFormLineCount(int32_t side, int32_t line);
PLAYER *RODERA_findPlayerByDBID(uint32_t dbId);

// The segments: main and bridge lines, then the colour facts (force 1
// skips the "both sides alike" refusals).
int32_t RODERA_playIntro_Main_FriendlyMatchup(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Main_FirstGameOfSeasonMatchup(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Main_EarlySeasonMatchup(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Main_GenericSeasonMatchup(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_LateSeasonMatchup_Main(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Main_MatchupStadium(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Main_TournamentPlay(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Bridge_Generic(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Bridge_Matchup(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Bridge_SeasonPerformance(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Bridge_Tournament(uint32_t *idOut, uint32_t *phrases);
int32_t RODERA_playIntro_Colour_PreviousResult(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_LastYearsRecord(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_Formations(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_Generic(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_Mixed(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_FirstGame(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_PlaceInTable(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_PointsFromLastFive(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_Suspended(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_Injured(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_Rivalry(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_LastMatchOfSeason(uint32_t *idOut, uint32_t *phrases, int32_t force);
int32_t RODERA_playIntro_Colour_Tournament(uint32_t *idOut, uint32_t *phrases, int32_t force);
