// The options record's defaults, derived fields, copies between the front
// end and the match, and the local settings.
#include <cctype>
#include <cstring>

#include "cmn/src/options/options.h"
#include "cmn/src/options/skuhooks.h"
#include "cmn/src/util/var.h"

// Gives an options record its default values, re-applies settings through their setters, and
// copies whole or partial records between the front end's gOptions and the match's
// gOptions_inGame. A full reset runs the group resets, then the platform hook, then
// OPTIONS_applyToDerived, and both transfers also re-apply after copying. In play mode 2 the
// transfer to the match parks nine display and difficulty settings in these globals and overrides
// them, and the transfer back restores them first, so the two calls belong in pairs. The languages
// in gOptionsLocal feed the audio, visual and match resets, so they have to be set beforehand.
int32_t nAutoReplay, nCinemas, nTimeDisplay, nScoreDisplay, nIngameHelp, nRadar, nVisualIndicators, nPlayerNumbers,
    nGameDifficulty;

namespace {

// The returns in audioDefaultsFor fill this by position, so reordering the fields would silently
// move every number to another setting.
struct AUDIODEFAULTS {
    int8_t music, video, commentary, gameSFX, menuSFX, jukebox;
};

AUDIODEFAULTS audioDefaultsFor(int32_t language) {
    switch (language) {
    case 2: return {6, 6, 10, 8, 7, 1};
    case 3: return {7, 7, 8, 7, 7, 2};
    case 4: return {7, 7, 8, 8, 7, 3};
    case 5: return {7, 7, 8, 7, 7, 4};
    case 9: return {7, 7, 7, 8, 7, 3};
    case 11: return {7, 7, 8, 8, 7, 1};
    default: return {7, 7, 8, 8, 7, 0};
    }
}

constexpr uint16_t CLEAREDMATCHFLAGS = 0x1FF8;  // bits 3 to 12

// Byte ranges copied by a masked OPTIONS_copy, with their group bits.
struct COPYRANGE {
    uint32_t group;
    // Byte offsets into GAMEOPTIONS, both inclusive.
    uint32_t first, last;
};
// These offsets are written out by hand and must follow any change to the record's layout. Bytes
// 107 to 117 belong to no range, so a masked copy carries nothing there by range.
constexpr COPYRANGE copyRanges[] = {
    {OPTIONSGROUP_MATCH, 12, 21},     {OPTIONSGROUP_GAME, 22, 32},  {OPTIONSGROUP_VISUAL, 33, 62},
    {OPTIONSGROUP_AUDIO, 63, 71},     {OPTIONSGROUP_INTERNAL, 72, 106},
    {OPTIONSGROUP_AI, 118, 125},      {OPTIONSGROUP_CHEAT, 126, 143},
};

}  // namespace

void OPTIONS_init() {
    gOptionsLocal.thrashMode = 0;
    gOptionsLocal.optionState = 0;
    gOptionsLocal.defaultLanguage = 0;
    // None of the group resets assigns this field, yet OPTIONS_applyToDerived passes it to its
    // setter, so it gets its starting value here.
    gOptions.InternalGameMode = 0;
}

void OPTIONS_setOptionState(int32_t state) { gOptionsLocal.optionState = state == 1 ? 1 : 0; }

// The result points at one of two live globals and depends on the state at the time of the call; a
// pointer kept across OPTIONS_setOptionState may name the wrong record.
GAMEOPTIONS *OPTIONS_getCurrActiveOptions() { return gOptionsLocal.optionState == 1 ? &gOptions_inGame : &gOptions; }

void OPTIONS_setLocalDefaultLanguage(int32_t language) { gOptionsLocal.defaultLanguage = static_cast<int8_t>(language); }
int32_t OPTIONS_getLocalDefaultLanguage() { return gOptionsLocal.defaultLanguage; }
void OPTIONS_setLocalInstalledLanguage(int32_t language) { gOptionsLocal.installedLanguage = language; }
int32_t OPTIONS_getLocalInstalledLanguage() { return gOptionsLocal.installedLanguage; }
void OPTIONS_setLocalThrashMode(int32_t mode) { gOptionsLocal.thrashMode = mode; }
int32_t OPTIONS_getLocalThrashMode() { return gOptionsLocal.thrashMode; }

void OPTIONS_GAME_ResetToDefaults(GAMEOPTIONS *r) {
    r->DifficultyLevel = 0;
    r->GameSpeed = 1;
    r->RefereeStrictness = 0;
    r->RefereeStrictnessValue = 5;
    r->Bookings = 1;
    r->Offsides = 1;
    r->Injuries = 1;
    r->DualShock = 1;
    r->UseCoach = 1;
    r->GameStyle = 0;
    r->Vibration = 1;
}

void OPTIONS_VISUAL_ResetToDefaults(GAMEOPTIONS *r) {
    r->Camera = 5;
    // memset writes 50 into each byte, which gives level 50 only while the elements are one byte
    // wide.
    memset(r->CameraZoomLevel, 50, sizeof r->CameraZoomLevel);
    memset(r->CameraHeightLevel, 50, sizeof r->CameraHeightLevel);
    r->AutoReplay = 1;
    r->Cinemas = 1;
    r->TimeDisplay = 1;
    r->ScoreDisplay = 1;
    r->IngameHelp = 1;
    r->Radar = gOptionsLocal.installedLanguage == 11 ? 1 : 0;
    r->VisualIndicators = 1;
    r->PlayerNumbers = 1;
    r->Widescreen = 0;
}

void OPTIONS_AUDIO_ResetToDefaults(GAMEOPTIONS *r) {
    AUDIODEFAULTS d = audioDefaultsFor(gOptionsLocal.installedLanguage);
    r->MusicVolume = d.music;
    r->VideoVolume = d.video;
    r->SFXMix = 0;
    r->CommentaryVolume = d.commentary;
    r->GameSFXVolume = d.gameSFX;
    r->MenuSFXVolume = d.menuSFX;
    r->InGameMusicVolume = 0;
    r->Jukebox = d.jukebox;
    int32_t mode = VAR_getInt("AUDIO_MODE");
    // Values outside 1 to 3 fall back to 0, so a setting of 4 gives mode 0.
    r->AudioMode = static_cast<int8_t>(mode >= 1 && mode <= 3 ? mode : 0);
}

void OPTIONS_MATCH_ResetToDefaults(GAMEOPTIONS *r) {
    r->HalfLength = 1;
    r->Weather = 0;
    r->Substitutions = 0;
    r->Clock = 0;
    r->Fatigue = 1;
    r->TimeOfDay = 2;
    r->KitClashing = 1;
    r->Stadium = 1;
    // OPTIONS_applyToDerived does not repeat this setter, so the plain assignment above would not
    // be enough.
    OPTIONS_setFatigue(r, 1);
    r->TextLanguage = gOptionsLocal.defaultLanguage;
}

void OPTIONS_CHEAT_ResetToDefaults(GAMEOPTIONS *) {}

void OPTIONS_INTERNAL_ResetToDefaults(GAMEOPTIONS *r) {
    r->InternalGoldenGoalMax = 0;
    r->InternalPitchType = 1;
    r->InternalFieldSize = 0;
    r->InternalTieMode = 1;
    r->InternalClassicEra = 0;
    r->InternalAttendance = 1;
    r->InternalPreFabLeague = 21;
    r->InternalPreFabCup = 5;
    r->InternalRoundType = 9;
    r->InternalLeg = 3;
    r->InternalLeagueMatchType = 3;
    r->InternalStartRoundType = 9;
    r->InternalTeamsToGoThrough = 0;
    r->InternalNumRelegated = 3;
    r->InternalNumQualifiersEurope = 3;
    // Clears bits 3 to 12 and keeps the rest: 0xFFFF becomes 0xE007.
    r->MatchFlags = static_cast<uint16_t>(r->MatchFlags & ~CLEAREDMATCHFLAGS);
}

void OPTIONS_CONTROLLER_ResetToDefaults(GAMEOPTIONS *) {}

void OPTIONS_AI_ResetToDefaults(GAMEOPTIONS *r) {
    r->PassingModel = 2;
    r->CrossingModel = 1;
    r->PowerupSpeed = 5;
    r->RunIndicators = 1;
    r->CpuRuns = 1;
    r->FatigueIndicator = 1;
    r->AllIndicators = 1;
    r->StarAbilities = 1;
}

// A set bit protects its group: mask 0 resets everything, while OPTIONSGROUP_AUDIO alone keeps the
// audio fields and resets the other groups. The signatures are written whatever the mask.
void OPTIONS_ResetToDefaults(GAMEOPTIONS *record, uint32_t mask) {
    record->OptionsSignature1 = OPTIONS_SIGNATURE;
    record->OptionsSignature2 = OPTIONS_SIGNATURE;
    if (!(mask & OPTIONSGROUP_GAME)) OPTIONS_GAME_ResetToDefaults(record);
    if (!(mask & OPTIONSGROUP_VISUAL)) OPTIONS_VISUAL_ResetToDefaults(record);
    if (!(mask & OPTIONSGROUP_AUDIO)) OPTIONS_AUDIO_ResetToDefaults(record);
    if (!(mask & OPTIONSGROUP_MATCH)) OPTIONS_MATCH_ResetToDefaults(record);
    if (!(mask & OPTIONSGROUP_CHEAT)) OPTIONS_CHEAT_ResetToDefaults(record);
    if (!(mask & OPTIONSGROUP_INTERNAL)) OPTIONS_INTERNAL_ResetToDefaults(record);
    if (!(mask & OPTIONSGROUP_CONTROLLER)) OPTIONS_CONTROLLER_ResetToDefaults(record);
    if (!(mask & OPTIONSGROUP_AI)) OPTIONS_AI_ResetToDefaults(record);
    // Runs after the group resets so that platform values win, and before the derived step so that
    // it sees them.
    SKU_setDefaultOptions(record);
    OPTIONS_applyToDerived(record);
}

// Hands each field's present value back to its own setter, so that whatever the setters derive
// follows values that were assigned directly or copied in.
void OPTIONS_applyToDerived(GAMEOPTIONS *r) {
    OPTIONS_setInternalGameMode(r, r->InternalGameMode);
    OPTIONS_setWeather(r, r->Weather);
    OPTIONS_setInternalClassicEra(r, r->InternalClassicEra);
    OPTIONS_applyRefStrictness(r);
    OPTIONS_setTimeOfDay(r, r->TimeOfDay);
    OPTIONS_setHalfLength(r, r->HalfLength);
    OPTIONS_setSubstitutions(r, r->Substitutions);
    OPTIONS_setSFXMix(r, r->SFXMix);
}

void OPTIONS_copy(const GAMEOPTIONS *source, GAMEOPTIONS *destination, uint32_t mask) {
    // memcpy must not be given overlapping blocks, so copying a record onto itself ends here.
    if (source == destination) return;
    if (mask == 0) {
        memcpy(destination, source, sizeof(GAMEOPTIONS));
        return;
    }
    destination->OptionsCRC = source->OptionsCRC;
    destination->OptionsSignature1 = source->OptionsSignature1;
    destination->OptionsSignature2 = source->OptionsSignature2;
    destination->OptionsIsSaved = source->OptionsIsSaved;
    const auto *from = reinterpret_cast<const uint8_t *>(source);
    auto *to = reinterpret_cast<uint8_t *>(destination);
    // As in the reset, a set bit holds its group back. The end is inclusive, hence the + 1: 12 to
    // 21 is 10 bytes.
    for (const COPYRANGE &range : copyRanges)
        if (!(mask & range.group)) memcpy(to + range.first, from + range.first, range.last - range.first + 1);
}

// Saves before overriding. A second call without a restore between would save the overrides and
// lose the user's settings.
void OPTIONS_setAttractModeOptions(GAMEOPTIONS *r) {
    nAutoReplay = r->AutoReplay;
    nCinemas = r->Cinemas;
    nTimeDisplay = r->TimeDisplay;
    nScoreDisplay = r->ScoreDisplay;
    nIngameHelp = r->IngameHelp;
    nRadar = r->Radar;
    nVisualIndicators = r->VisualIndicators;
    nPlayerNumbers = r->PlayerNumbers;
    nGameDifficulty = r->DifficultyLevel;
    r->AutoReplay = 0;
    r->Cinemas = 1;
    r->TimeDisplay = 1;
    r->ScoreDisplay = 1;
    r->IngameHelp = 0;
    r->Radar = 0;
    r->VisualIndicators = 0;
    r->PlayerNumbers = 0;
    r->DifficultyLevel = 3;
}

void OPTIONS_restoreAttractModeOptions(GAMEOPTIONS *r) {
    r->AutoReplay = static_cast<int8_t>(nAutoReplay);
    r->Cinemas = static_cast<int8_t>(nCinemas);
    r->TimeDisplay = static_cast<int8_t>(nTimeDisplay);
    r->ScoreDisplay = static_cast<int8_t>(nScoreDisplay);
    r->IngameHelp = static_cast<int8_t>(nIngameHelp);
    r->Radar = static_cast<int8_t>(nRadar);
    r->VisualIndicators = static_cast<int8_t>(nVisualIndicators);
    r->PlayerNumbers = static_cast<int8_t>(nPlayerNumbers);
    r->DifficultyLevel = static_cast<int8_t>(nGameDifficulty);
}

namespace {
// Set by the first transfer to the match and not cleared afterwards.
int32_t inGameCopyFilled;
}  // namespace

int32_t OPTIONS_isInGameCopyFilled() { return inGameCopyFilled; }

void OPTIONS_transferOptionsToInGame() {
    OPTIONS_copy(&gOptions, &gOptions_inGame, 0);
    inGameCopyFilled = 1;
    OPTIONS_applyToDerived(&gOptions_inGame);
    // Comes last so that the overrides land on top of the copied and re-applied values, and only
    // in the match's record.
    if (gOptions.DerivedPlayMode == 2) OPTIONS_setAttractModeOptions(&gOptions_inGame);
}

void OPTIONS_transferOptionsToFrontEnd() {
    // Restoring before the copy keeps the overrides out of gOptions. The play mode must still be
    // the one the match was entered with, or the restore is missed.
    if (gOptions.DerivedPlayMode == 2) OPTIONS_restoreAttractModeOptions(&gOptions_inGame);
    OPTIONS_copy(&gOptions_inGame, &gOptions, 0);
    OPTIONS_applyToDerived(&gOptions);
}

// Compares without regard to case, spaces or punctuation: "Left-Back" and "left back" give 0. A
// string that ends first sorts first, so "cup" against "cups" gives -1.
int32_t OPTIONS_lazystricmp(const char *a, const char *b) {
    if (!a) return -1;
    if (!b) return 1;
    // The reference parameter moves the caller's pointer. The casts matter because isspace and
    // ispunct are undefined for negative char values.
    auto skip = [](const char *&p) {
        while (*p && (isspace(static_cast<unsigned char>(*p)) || ispunct(static_cast<unsigned char>(*p)))) ++p;
    };
    for (;;) {
        skip(a);
        skip(b);
        int ca = tolower(static_cast<unsigned char>(*a));
        int cb = tolower(static_cast<unsigned char>(*b));
        if (ca != cb) return ca > cb ? 1 : -1;
        if (ca == 0) return 0;
        ++a;
        ++b;
    }
}
