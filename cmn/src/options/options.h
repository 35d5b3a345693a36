// The options record: the player-visible game options and the match set-up,
// saved to the memory card byte for byte (956 bytes, little-endian).
#pragma once
#include <cstddef>
#include <cstdint>

// These counts size arrays inside the saved record and bound the indexed accessors. Changing one
// moves every field after its array, and the size assertions then stop the build.
enum {
    OPTIONS_CAMERAS = 10,
    OPTIONS_CHEATS = 9,
    OPTIONS_CONTROLLERSLOTS = 31,
    OPTIONS_BUTTONS = 12,
};

// Reset and copy group mask bits: a set bit keeps the group.
enum : uint32_t {
    // Values combine with a bitwise or: a mask of 9 keeps the match and audio groups and leaves
    // the others to be reset or copied.
    OPTIONSGROUP_MATCH = 1,
    OPTIONSGROUP_GAME = 2,
    OPTIONSGROUP_VISUAL = 4,
    OPTIONSGROUP_AUDIO = 8,
    OPTIONSGROUP_INTERNAL = 16,
    OPTIONSGROUP_CHEAT = 128,
    OPTIONSGROUP_CONTROLLER = 256,
    OPTIONSGROUP_AI = 512,
};

// "QURO" read as a big-endian word.
constexpr uint32_t OPTIONS_SIGNATURE = 0x5155524Fu;
constexpr uint32_t OPTIONS_CRCSEED = 64490;

// One controller slot's button table, stored 31 times in the record. Its size is therefore the
// stride of the saved array.
struct BUTTONMAPPING {
    int8_t isRemapped;
    // Fills the odd byte, so that the 16-bit mappings start at offset 2 without hidden padding.
    int8_t unused;
    int16_t mapping[OPTIONS_BUTTONS];  // 0 default, n button n - 1, -1 none
};
// Two single bytes and twelve 16-bit values: 2 + 24 = 26.
static_assert(sizeof(BUTTONMAPPING) == 26);

// The order and width of the fields are the save format, so inserting, removing or widening one
// makes existing saves read wrongly. Most options are one signed byte, hence the narrowing in the
// setters. Derived fields are stored beside their sources and go stale if a source is written
// directly instead of through its setter.
struct GAMEOPTIONS {
    // The three words take up the first 12 bytes, ahead of the option groups.
    uint32_t OptionsCRC;
    uint32_t OptionsSignature1;
    uint32_t OptionsSignature2;
    // match group
    int8_t TextLanguage, HalfLength, Weather, Substitutions, Clock, Fatigue, TimeOfDay, KitClashing, Stadium, Sky;
    // game group
    int8_t DifficultyLevel, GameSpeed, RefereeStrictness, RefereeStrictnessValue, Bookings, Offsides, Injuries,
        DualShock, UseCoach, GameStyle, Vibration;
    // visual group
    int8_t Camera;
    // Indexed by camera number, from 0 to 9. The zoom levels fill bytes 34 to 43 and the heights
    // bytes 44 to 53.
    int8_t CameraZoomLevel[OPTIONS_CAMERAS];
    int8_t CameraHeightLevel[OPTIONS_CAMERAS];
    int8_t AutoReplay, Cinemas, TimeDisplay, ScoreDisplay, IngameHelp, Radar, VisualIndicators, PlayerNumbers,
        Widescreen;
    // audio group
    int8_t MusicVolume, VideoVolume, SFXMix, CommentaryVolume, GameSFXVolume, MenuSFXVolume, InGameMusicVolume,
        Jukebox, AudioMode;
    // internal group
    int8_t InternalGameMode, InternalGoldenGoalMax, InternalPitchType, InternalFieldSize, InternalTieMode,
        InternalClassicEra, InternalAttendance, InternalPreFabLeague, InternalPreFabCup, InternalRoundType,
        InternalLeg, InternalLeagueMatchType, InternalStartRoundType, InternalTeamsToGoThrough,
        InternalSpeechLanguage, InternalNumRelegated, InternalNumQualifiersEurope, InternalGameNumber,
        InternalGroupNumber;
    // stadium dressing (internal group, kept by the reset)
    int8_t MowPattern, PitchWear, AdBoardStyle, AdBoardSponsor, SecurityGuards1, SecurityGuards2, CrowdHomeColours,
        CrowdAwayColours, CrowdBanners, CrowdFlags, CrowdFlares, CrowdFlashes, CrowdStreamers;
    // At offset 104, which suits a 16-bit field without padding. Bits 13 to 15 carry no flag, and
    // the flag setters leave them as they are.
    uint16_t MatchFlags;  // 13 one-bit flags, bit 0 lowest
    int8_t InternalLocaleID;
    // derived from the fields above
    int8_t DerivedPlayMode, DerivedSeasonMode, DerivedClassic, DerivedRefStrictnessValue, DerivedWeather,
        DerivedMatchTime, DerivedHalfMinutesValue, DerivedPlayerSubsAllowed, DerivedSFXMix;
    int8_t InternalGameEndedInOT, InternalGameEndedInPK;
    // AI group
    int8_t PassingModel, CrossingModel, PowerupSpeed, RunIndicators, CpuRuns, FatigueIndicator, AllIndicators,
        StarAbilities;
    // cheat group
    int8_t CheatValid[OPTIONS_CHEATS];
    // Kept apart from CheatValid: neither the getters nor the setters compare the two, so a toggle
    // can be on for a cheat that is not valid. Code that applies a cheat has to check both if it
    // needs both.
    int8_t CheatToggle[OPTIONS_CHEATS];
    // controller group
    int8_t ControllerSaveBy;
    // Byte 145 moves ButtonMapping to the even offset 146, as its 16-bit members need.
    int8_t unused145;
    // 31 slots of 26 bytes take 806 bytes, which ends the array at 146 + 806 = 952.
    BUTTONMAPPING ButtonMapping[OPTIONS_CONTROLLERSLOTS];
    // Offset 952 is a multiple of four, so the word needs no padding before it and the record ends
    // at exactly 956 bytes.
    uint32_t OptionsIsSaved;
};
// These assertions fix the save layout at compile time. They sit mainly at the edges of groups, so
// a misplaced field shows up near where it was added. The ten match bytes, for example, run from
// 12 to 21, and the game group starts at 22.
static_assert(sizeof(GAMEOPTIONS) == 956);
static_assert(offsetof(GAMEOPTIONS, TextLanguage) == 12);
static_assert(offsetof(GAMEOPTIONS, Sky) == 21);
static_assert(offsetof(GAMEOPTIONS, DifficultyLevel) == 22);
static_assert(offsetof(GAMEOPTIONS, Vibration) == 32);
static_assert(offsetof(GAMEOPTIONS, Camera) == 33);
static_assert(offsetof(GAMEOPTIONS, CameraHeightLevel) == 44);
static_assert(offsetof(GAMEOPTIONS, AutoReplay) == 54);
static_assert(offsetof(GAMEOPTIONS, Widescreen) == 62);
static_assert(offsetof(GAMEOPTIONS, MusicVolume) == 63);
static_assert(offsetof(GAMEOPTIONS, AudioMode) == 71);
static_assert(offsetof(GAMEOPTIONS, InternalGameMode) == 72);
static_assert(offsetof(GAMEOPTIONS, InternalSpeechLanguage) == 86);
static_assert(offsetof(GAMEOPTIONS, InternalGroupNumber) == 90);
static_assert(offsetof(GAMEOPTIONS, MowPattern) == 91);
static_assert(offsetof(GAMEOPTIONS, CrowdStreamers) == 103);
static_assert(offsetof(GAMEOPTIONS, MatchFlags) == 104);
static_assert(offsetof(GAMEOPTIONS, InternalLocaleID) == 106);
static_assert(offsetof(GAMEOPTIONS, DerivedPlayMode) == 107);
static_assert(offsetof(GAMEOPTIONS, DerivedSFXMix) == 115);
static_assert(offsetof(GAMEOPTIONS, InternalGameEndedInPK) == 117);
static_assert(offsetof(GAMEOPTIONS, PassingModel) == 118);
static_assert(offsetof(GAMEOPTIONS, StarAbilities) == 125);
static_assert(offsetof(GAMEOPTIONS, CheatValid) == 126);
static_assert(offsetof(GAMEOPTIONS, CheatToggle) == 135);
static_assert(offsetof(GAMEOPTIONS, ControllerSaveBy) == 144);
static_assert(offsetof(GAMEOPTIONS, ButtonMapping) == 146);
static_assert(offsetof(GAMEOPTIONS, OptionsIsSaved) == 952);

// The machine's own settings, not saved.
struct LOCALOPTIONS {
    int32_t thrashMode;
    // Consulted by OPTIONS_setPreset, where preset 2 picks its camera and radar by this number.
    int32_t installedLanguage;
    int8_t defaultLanguage;
    int8_t optionState;  // 1 while the in-game copy is active
};

extern GAMEOPTIONS gOptions;         // edited by the front end, saved
extern GAMEOPTIONS gOptions_inGame;  // the copy a match runs with
extern LOCALOPTIONS gOptionsLocal;

// Attract play's save area of the nine options it overrides.
extern int32_t nAutoReplay, nCinemas, nTimeDisplay, nScoreDisplay, nIngameHelp, nRadar, nVisualIndicators,
    nPlayerNumbers, nGameDifficulty;

// Indexed by HalfLength, as the next table is by Substitutions. The lengths 7 and 3 are repeated
// as plain numbers in the range checks and the reverse search, so a new entry needs those changed
// too.
extern const int8_t OPTIONS_halfminutes[7];
extern const int32_t OPTIONS_substitutions[3];

// Record-level operations.
void OPTIONS_init();
void OPTIONS_setOptionState(int32_t state);
// OPTIONS_getStadium reads its answer from the record returned here, so that answer depends on
// which copy is active.
GAMEOPTIONS *OPTIONS_getCurrActiveOptions();
void OPTIONS_setLocalDefaultLanguage(int32_t language);
int32_t OPTIONS_getLocalDefaultLanguage();
void OPTIONS_setLocalInstalledLanguage(int32_t language);
int32_t OPTIONS_getLocalInstalledLanguage();
void OPTIONS_setLocalThrashMode(int32_t mode);
int32_t OPTIONS_getLocalThrashMode();

// The mask names the groups to keep, not those to reset.
void OPTIONS_ResetToDefaults(GAMEOPTIONS *record, uint32_t mask);
void OPTIONS_GAME_ResetToDefaults(GAMEOPTIONS *record);
void OPTIONS_VISUAL_ResetToDefaults(GAMEOPTIONS *record);
// The volume getters run this on a temporary copy to find default volumes, so it has to work on
// any record and not just on the two globals. Because it may run during a plain read, it should
// stay free of effects outside the record.
void OPTIONS_AUDIO_ResetToDefaults(GAMEOPTIONS *record);
void OPTIONS_MATCH_ResetToDefaults(GAMEOPTIONS *record);
void OPTIONS_CHEAT_ResetToDefaults(GAMEOPTIONS *record);
void OPTIONS_INTERNAL_ResetToDefaults(GAMEOPTIONS *record);
// Called by OPTIONS_setControllerSaveBy before it stores the new mode, so changing the mode also
// resets this group.
void OPTIONS_CONTROLLER_ResetToDefaults(GAMEOPTIONS *record);
void OPTIONS_AI_ResetToDefaults(GAMEOPTIONS *record);
void OPTIONS_applyToDerived(GAMEOPTIONS *record);
// Needed after a direct write to either referee field. With a nonzero RefereeStrictness each call
// draws again, so an extra call can change the derived value.
void OPTIONS_applyRefStrictness(GAMEOPTIONS *record);
// Sends the stored mode to the audio system and changes nothing in the record. It is of use when
// AudioMode was filled by some way other than its setter.
void OPTIONS_flushAudioMode(GAMEOPTIONS *record);
void OPTIONS_copy(const GAMEOPTIONS *source, GAMEOPTIONS *destination, uint32_t mask);
void OPTIONS_transferOptionsToInGame();
void OPTIONS_transferOptionsToFrontEnd();
// 1 once OPTIONS_transferOptionsToInGame has filled the in-game copy.
int32_t OPTIONS_isInGameCopyFilled();
void OPTIONS_setAttractModeOptions(GAMEOPTIONS *record);
void OPTIONS_restoreAttractModeOptions(GAMEOPTIONS *record);
int32_t OPTIONS_lazystricmp(const char *a, const char *b);

// Plain accessors: OPTIONS_get<Stem>(record) and OPTIONS_set<Stem>(record, value).
#define OPTIONS_PLAIN(Stem)                               \
    int32_t OPTIONS_get##Stem(const GAMEOPTIONS *record); \
    void OPTIONS_set##Stem(GAMEOPTIONS *record, int32_t value);
// The field list is included here to declare the accessors and again in the source file to define
// them. A field added to the list gets both at once, provided the record has a member of the same
// name.
#define OPTIONS_GETONLY(Stem) int32_t OPTIONS_get##Stem(const GAMEOPTIONS *record);
#include "cmn/src/options/optionfields.h"
#undef OPTIONS_PLAIN
#undef OPTIONS_GETONLY

// 32-bit words.
uint32_t OPTIONS_getOptionsCRC(const GAMEOPTIONS *record);
// Saving code has to call this itself after changing options, because the option setters do not
// refresh the checksum.
void OPTIONS_setOptionsCRC(GAMEOPTIONS *record, uint32_t value);
uint32_t OPTIONS_getOptionsSignature1(const GAMEOPTIONS *record);
void OPTIONS_setOptionsSignature1(GAMEOPTIONS *record, uint32_t value);
uint32_t OPTIONS_getOptionsSignature2(const GAMEOPTIONS *record);
void OPTIONS_setOptionsSignature2(GAMEOPTIONS *record, uint32_t value);
uint32_t OPTIONS_getOptionsIsSaved(const GAMEOPTIONS *record);
void OPTIONS_setOptionsIsSaved(GAMEOPTIONS *record, uint32_t value);

// Setters that recompute derived fields, and computed getters.
int32_t OPTIONS_getHalfLength(const GAMEOPTIONS *record);
// Takes a table index, not minutes. For minutes use OPTIONS_modifyDerivedHalfMinutesValue, which
// finds the index.
void OPTIONS_setHalfLength(GAMEOPTIONS *record, int32_t index);
int32_t OPTIONS_getWeather(const GAMEOPTIONS *record);
// Also replaces the derived weather, so an override has to come after it.
void OPTIONS_setWeather(GAMEOPTIONS *record, int32_t weather);
int32_t OPTIONS_getSubstitutions(const GAMEOPTIONS *record);
// Takes an index from 0 to 2, not a number of substitutions.
void OPTIONS_setSubstitutions(GAMEOPTIONS *record, int32_t index);
int32_t OPTIONS_getTimeOfDay(const GAMEOPTIONS *record);
// Value 2 means a random time, drawn during the call and kept in DerivedMatchTime.
// OPTIONS_getTimeOfDay still returns 2 afterwards, so read the derived field for the outcome.
void OPTIONS_setTimeOfDay(GAMEOPTIONS *record, int32_t value);
int32_t OPTIONS_getRefereeStrictness(const GAMEOPTIONS *record);
// Zero selects the stored strictness value, and anything else selects a random one.
void OPTIONS_setRefereeStrictness(GAMEOPTIONS *record, int32_t value);
int32_t OPTIONS_getRefereeStrictnessValue(const GAMEOPTIONS *record);
void OPTIONS_setRefereeStrictnessValue(GAMEOPTIONS *record, int32_t value);
int32_t OPTIONS_getGameStyle(const GAMEOPTIONS *record);
// Stores the style and then applies the preset of the same number. Passing 0 marks the style as
// unset and changes no other option.
void OPTIONS_setGameStyle(GAMEOPTIONS *record, int32_t style);
int32_t OPTIONS_isGameStyleSetByUSer(const GAMEOPTIONS *record);
// Applies preset 1 or 2 without recording it as the game style. Settings a preset does not list
// are left alone.
void OPTIONS_setPreset(GAMEOPTIONS *record, int32_t preset);
int32_t OPTIONS_getVibration(const GAMEOPTIONS *record);
void OPTIONS_setVibration(GAMEOPTIONS *record, int32_t pad, int32_t value);
// Takes no record, unlike the other getters: it looks at the active one.
int32_t OPTIONS_getStadium();
void OPTIONS_setStadium(GAMEOPTIONS *record, int32_t value);
int32_t OPTIONS_getSFXMix(const GAMEOPTIONS *record);
void OPTIONS_setSFXMix(GAMEOPTIONS *record, int32_t mix);
// May differ from what was set: after a volume of 7 is stored, mix 1 still reads 0. Writing the
// result back can therefore replace the player's stored choice.
int32_t OPTIONS_getCommentaryVolume(const GAMEOPTIONS *record);
void OPTIONS_setCommentaryVolume(GAMEOPTIONS *record, int32_t value);
// Returns the stored volume under mix 2 and the audio default under any other mix.
int32_t OPTIONS_getGameSFXVolume(const GAMEOPTIONS *record);
void OPTIONS_setGameSFXVolume(GAMEOPTIONS *record, int32_t value);
int32_t OPTIONS_getAudioMode(const GAMEOPTIONS *record);
void OPTIONS_setAudioMode(GAMEOPTIONS *record, int32_t mode);
int32_t OPTIONS_getInternalGameMode(const GAMEOPTIONS *record);
// Call this before OPTIONS_setSFXMix, whose derived mix depends on the mode. Mode 36 and unknown
// modes are stored but leave the derived play and season modes from the earlier mode in place.
void OPTIONS_setInternalGameMode(GAMEOPTIONS *record, int32_t mode);
int32_t OPTIONS_getInternalClassicEra(const GAMEOPTIONS *record);
void OPTIONS_setInternalClassicEra(GAMEOPTIONS *record, int32_t era);
int32_t OPTIONS_getControllerSaveBy(const GAMEOPTIONS *record);
// The mode decides what the mapping calls can do: 0 allows reading and writing, 1 allows reading
// the mappings and changing just the remapped flag, and other modes allow neither.
void OPTIONS_setControllerSaveBy(GAMEOPTIONS *record, int32_t mode);

// Derived play modes (OPTIONS_getDerivedPlayMode): practice, attract play,
// the penalties-only match and the match of one period (no added time, a
// draw stands).
enum { PLAYMODE_PRACTICE = 1, PLAYMODE_ATTRACT = 2, PLAYMODE_PENALTIES = 3, PLAYMODE_ONEPERIOD = 6 };

// Derived-field modifiers (several do nothing, by design).
void OPTIONS_modifyDerivedPlayMode(GAMEOPTIONS *record, int32_t value);
void OPTIONS_modifyDerivedSeasonMode(GAMEOPTIONS *record, int32_t value);
// Overrides set this way are temporary: the setter of the source field writes the derived value
// again.
void OPTIONS_modifyDerivedClassic(GAMEOPTIONS *record, int32_t value);
void OPTIONS_modifyDerivedRefStrictnessValue(GAMEOPTIONS *record, int32_t value);
void OPTIONS_modifyDerivedWeather(GAMEOPTIONS *record, int32_t value);
void OPTIONS_modifyDerivedMatchTime(GAMEOPTIONS *record, int32_t value);
// The one modifier here that also updates its source field, when the length is in the table.
void OPTIONS_modifyDerivedHalfMinutesValue(GAMEOPTIONS *record, int32_t minutes);
void OPTIONS_modifyDerivedPlayerSubsAllowed(GAMEOPTIONS *record, int32_t value);

// Indexed fields; an index out of range reads 0 and writes nothing.
int32_t OPTIONS_getCameraZoomLevel(const GAMEOPTIONS *record, int32_t camera);
void OPTIONS_setCameraZoomLevel(GAMEOPTIONS *record, int32_t camera, int32_t value);
int32_t OPTIONS_getCameraHeightLevel(const GAMEOPTIONS *record, int32_t camera);
void OPTIONS_setCameraHeightLevel(GAMEOPTIONS *record, int32_t camera, int32_t value);
int32_t OPTIONS_getCheatValid(const GAMEOPTIONS *record, int32_t cheat);
void OPTIONS_setCheatValid(GAMEOPTIONS *record, int32_t cheat, int32_t value);
int32_t OPTIONS_getCheatToggle(const GAMEOPTIONS *record, int32_t cheat);
void OPTIONS_setCheatToggle(GAMEOPTIONS *record, int32_t cheat, int32_t value);
int32_t OPTIONS_getControllerMapping(const GAMEOPTIONS *record, int32_t slot, int32_t button);
// The mapping follows the record's coding: 0 is the default, 3 means button 2, and -1 means none.
// The value is cut to 16 bits.
void OPTIONS_setControllerMapping(GAMEOPTIONS *record, int32_t slot, int32_t unused, int32_t button,
                                  int32_t mapping);
// Has three kinds of answer: the stored flag, 0 for a bad slot, and -1 when the save mode is
// neither 0 nor 1.
int32_t OPTIONS_getButtonIsRemapped(const GAMEOPTIONS *record, int32_t slot);
void OPTIONS_setButtonIsRemapped(GAMEOPTIONS *record, int32_t slot, int32_t flag);

// Match flags: a setter stores the low bit, a getter reads -1 or 0.
#define OPTIONS_FLAG(Stem, bit)                                      \
    int32_t OPTIONS_getInternal##Stem(const GAMEOPTIONS *record);    \
    void OPTIONS_setInternal##Stem(GAMEOPTIONS *record, int32_t value);
#include "cmn/src/options/optionflags.h"
#undef OPTIONS_FLAG

// Render and keyboard options this platform does not have.
void OPTIONS_setRenderQuality(GAMEOPTIONS *record, int32_t value);
int32_t OPTIONS_getRenderQuality(const GAMEOPTIONS *record);
void OPTIONS_setResolution(GAMEOPTIONS *record, int32_t value);
void OPTIONS_setDefaultResolution(GAMEOPTIONS *record);
int32_t OPTIONS_getResolution(const GAMEOPTIONS *record);
void OPTIONS_setRenderGamma(GAMEOPTIONS *record, int32_t value);
int32_t OPTIONS_getRenderGamma(const GAMEOPTIONS *record);
void OPTIONS_setKeyboardMapping(GAMEOPTIONS *record, int32_t key, int32_t value);
