// The options record's accessors.
#include "cmn/src/options/options.h"

#include "cmn/src/audio/audsys.h"
#include "cmn/src/mathematics/aimath.h"

GAMEOPTIONS gOptions;
GAMEOPTIONS gOptions_inGame;
LOCALOPTIONS gOptionsLocal;

// Indexed by HalfLength. OPTIONS_modifyDerivedHalfMinutesValue searches it backwards, so the
// entries need to stay distinct for an index to survive the round trip.
const int8_t OPTIONS_halfminutes[7] = {2, 4, 6, 8, 10, 20, 45};
const int32_t OPTIONS_substitutions[3] = {3, 5, 99};

namespace {

// Only the first nine entries are reachable (simrand() modulo 9).
const int32_t timeOfDayDraw[10] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1};

// Derived values used when a stored index is out of its table (a damaged
// or foreign save): those of the default indices.
constexpr int8_t DEFAULT_HALFMINUTES = 4;
constexpr int8_t DEFAULT_SUBSALLOWED = 3;

// Keeps the low eight bits, so 200 is stored as -56. Setters that derive a value therefore test
// the stored field and not the argument.
int8_t byte(int32_t v) { return static_cast<int8_t>(v); }
// The upper bound n is exclusive.
bool inRange(int32_t i, int32_t n) { return i >= 0 && i < n; }

}  // namespace

// The field list included below expands once for each line in it, giving every plain field a
// reader and a narrowing writer. The writer touches nothing else, so a field that others are
// derived from needs a handwritten setter instead.
#define OPTIONS_PLAIN(Stem)                                                              \
    int32_t OPTIONS_get##Stem(const GAMEOPTIONS *record) { return record->Stem; }        \
    void OPTIONS_set##Stem(GAMEOPTIONS *record, int32_t value) { record->Stem = byte(value); }
// Fields listed this way get a reader but no writer from the list.
#define OPTIONS_GETONLY(Stem) \
    int32_t OPTIONS_get##Stem(const GAMEOPTIONS *record) { return record->Stem; }
#include "cmn/src/options/optionfields.h"
#undef OPTIONS_PLAIN
#undef OPTIONS_GETONLY

// The getter's -1 can be passed straight back to the setter, since -1 & 1 is 1. An even value such
// as 2 clears the flag. The other bits of MatchFlags are preserved.
#define OPTIONS_FLAG(Stem, bit)                                                 \
    int32_t OPTIONS_getInternal##Stem(const GAMEOPTIONS *record) {              \
        return (record->MatchFlags >> (bit)) & 1 ? -1 : 0;                      \
    }                                                                           \
    void OPTIONS_setInternal##Stem(GAMEOPTIONS *record, int32_t value) {        \
        record->MatchFlags = static_cast<uint16_t>((record->MatchFlags & ~(1u << (bit))) | \
                                                   (static_cast<uint32_t>(value & 1) << (bit))); \
    }
#include "cmn/src/options/optionflags.h"
#undef OPTIONS_FLAG

uint32_t OPTIONS_getOptionsCRC(const GAMEOPTIONS *record) { return record->OptionsCRC; }
// Stores the given word without computing anything from the record.
void OPTIONS_setOptionsCRC(GAMEOPTIONS *record, uint32_t value) { record->OptionsCRC = value; }
uint32_t OPTIONS_getOptionsSignature1(const GAMEOPTIONS *record) { return record->OptionsSignature1; }
void OPTIONS_setOptionsSignature1(GAMEOPTIONS *record, uint32_t value) { record->OptionsSignature1 = value; }
uint32_t OPTIONS_getOptionsSignature2(const GAMEOPTIONS *record) { return record->OptionsSignature2; }
void OPTIONS_setOptionsSignature2(GAMEOPTIONS *record, uint32_t value) { record->OptionsSignature2 = value; }
uint32_t OPTIONS_getOptionsIsSaved(const GAMEOPTIONS *record) { return record->OptionsIsSaved; }
void OPTIONS_setOptionsIsSaved(GAMEOPTIONS *record, uint32_t value) { record->OptionsIsSaved = value; }

int32_t OPTIONS_getHalfLength(const GAMEOPTIONS *record) { return record->HalfLength; }
// An index outside the table is still stored, and just the derived minutes fall back. Index 2
// gives 6 minutes; index 7 is kept as 7 but gives 4.
void OPTIONS_setHalfLength(GAMEOPTIONS *record, int32_t index) {
    record->HalfLength = byte(index);
    record->DerivedHalfMinutesValue = inRange(record->HalfLength, 7) ? OPTIONS_halfminutes[record->HalfLength]
                                                                    : DEFAULT_HALFMINUTES;
}

int32_t OPTIONS_getWeather(const GAMEOPTIONS *record) { return record->Weather; }
// Overwrites both fields, so a weather set earlier through OPTIONS_modifyDerivedWeather is lost.
void OPTIONS_setWeather(GAMEOPTIONS *record, int32_t weather) {
    record->Weather = byte(weather);
    record->DerivedWeather = byte(weather);
}

int32_t OPTIONS_getSubstitutions(const GAMEOPTIONS *record) { return record->Substitutions; }
// Index 2 allows 99 substitutions, while an index of 3 is stored as it is and allows 3.
void OPTIONS_setSubstitutions(GAMEOPTIONS *record, int32_t index) {
    record->Substitutions = byte(index);
    record->DerivedPlayerSubsAllowed = inRange(record->Substitutions, 3)
                                           ? byte(OPTIONS_substitutions[record->Substitutions])
                                           : DEFAULT_SUBSALLOWED;
}

int32_t OPTIONS_getTimeOfDay(const GAMEOPTIONS *record) { return record->TimeOfDay; }
// A value of 2 asks for a random match time: six of the nine remainders give 0 and three give 1.
// Each such call draws again, so setting the same value twice may change the result. Other values
// are copied and use up no random number.
void OPTIONS_setTimeOfDay(GAMEOPTIONS *record, int32_t value) {
    record->TimeOfDay = byte(value);
    record->DerivedMatchTime = record->TimeOfDay == 2 ? byte(timeOfDayDraw[simrand() % 9]) : record->TimeOfDay;
}

// A nonzero RefereeStrictness draws a level from 5 to 9, giving 50 to 90. Zero takes the stored
// level, so 5 gives 50. That level must not exceed 12, because ten times it has to fit in a signed
// byte.
void OPTIONS_applyRefStrictness(GAMEOPTIONS *record) {
    int32_t strictness = record->RefereeStrictness != 0 ? static_cast<int32_t>(simrand() % 5) + 5
                                                        : record->RefereeStrictnessValue;
    record->DerivedRefStrictnessValue = byte(10 * strictness);
}

int32_t OPTIONS_getRefereeStrictness(const GAMEOPTIONS *record) { return record->RefereeStrictness; }
void OPTIONS_setRefereeStrictness(GAMEOPTIONS *record, int32_t value) {
    record->RefereeStrictness = byte(value);
    OPTIONS_applyRefStrictness(record);
}

int32_t OPTIONS_getRefereeStrictnessValue(const GAMEOPTIONS *record) { return record->RefereeStrictnessValue; }
// While RefereeStrictness is nonzero the new level is stored but not used, and the call makes a
// fresh draw.
void OPTIONS_setRefereeStrictnessValue(GAMEOPTIONS *record, int32_t value) {
    record->RefereeStrictnessValue = byte(value);
    OPTIONS_applyRefStrictness(record);
}

// An unset style, stored as 0, reads as 2. Use OPTIONS_isGameStyleSetByUSer to tell it from a
// chosen 2.
int32_t OPTIONS_getGameStyle(const GAMEOPTIONS *record) { return record->GameStyle == 0 ? 2 : record->GameStyle; }
int32_t OPTIONS_isGameStyleSetByUSer(const GAMEOPTIONS *record) { return record->GameStyle != 0 ? 1 : 0; }
// Choosing a style also overwrites the options its preset covers, so individual changes to those
// must come after this call.
void OPTIONS_setGameStyle(GAMEOPTIONS *record, int32_t style) {
    record->GameStyle = byte(style);
    OPTIONS_setPreset(record, style);
}

// Values other than 1 and 2 change nothing. The work goes through the setters so that derived
// fields follow, and GameStyle itself is not written here.
void OPTIONS_setPreset(GAMEOPTIONS *record, int32_t preset) {
    if (preset == 1) {
        OPTIONS_setHalfLength(record, 1);
        OPTIONS_setGameSpeed(record, 2);
        OPTIONS_setRefereeStrictness(record, 0);
        // Strictness was set to 0 just before, so this level counts and the derived value ends at
        // 50.
        OPTIONS_setRefereeStrictnessValue(record, 5);
        OPTIONS_setPlayerNumbers(record, 1);
        OPTIONS_setInjuries(record, 0);
        OPTIONS_setRunIndicators(record, 1);
        OPTIONS_setPowerupSpeed(record, 10);
        OPTIONS_setCamera(record, 5);
        OPTIONS_setRadar(record, 1);
    } else if (preset == 2) {
        OPTIONS_setHalfLength(record, 2);
        OPTIONS_setGameSpeed(record, 1);
        OPTIONS_setRefereeStrictness(record, 1);
        // Strictness is 1 here, so both referee calls draw and the second draw is the one that
        // stays.
        OPTIONS_setRefereeStrictnessValue(record, 5);
        OPTIONS_setPlayerNumbers(record, 1);
        OPTIONS_setInjuries(record, 1);
        OPTIONS_setRunIndicators(record, 0);
        OPTIONS_setPowerupSpeed(record, 5);
        // Read from the machine's settings and not from the record, so the same preset can give a
        // different camera and radar on another machine.
        bool japanese = gOptionsLocal.installedLanguage == 11;
        OPTIONS_setCamera(record, japanese ? 7 : 1);
        OPTIONS_setRadar(record, japanese ? 1 : 0);
    }
}

int32_t OPTIONS_getVibration(const GAMEOPTIONS *record) { return record->Vibration; }
// The middle argument is ignored: one vibration setting serves every pad.
void OPTIONS_setVibration(GAMEOPTIONS *record, int32_t, int32_t value) { record->Vibration = byte(value); }

// Reads the active record, while the setter writes the record it is given. A stadium set on the
// other copy does not show up here.
int32_t OPTIONS_getStadium() { return OPTIONS_getCurrActiveOptions()->Stadium; }
void OPTIONS_setStadium(GAMEOPTIONS *record, int32_t value) { record->Stadium = byte(value); }

int32_t OPTIONS_getSFXMix(const GAMEOPTIONS *record) { return record->SFXMix; }
// Game mode 4 forces the derived mix to 1 while the chosen mix is kept. The mode is read at this
// moment, so set it before the mix; OPTIONS_setInternalGameMode does not recompute this field.
void OPTIONS_setSFXMix(GAMEOPTIONS *record, int32_t mix) {
    record->SFXMix = byte(mix);
    record->DerivedSFXMix = record->InternalGameMode == 4 ? 1 : record->SFXMix;
}

namespace {
// The audio group's default for the current installed language, found on a
// copy so the record itself is untouched.
GAMEOPTIONS audioDefaults(const GAMEOPTIONS *record) {
    GAMEOPTIONS copy = *record;
    OPTIONS_AUDIO_ResetToDefaults(&copy);
    return copy;
}
}  // namespace

// Gives the volume in effect, which need not be the stored one. Mix 1 silences commentary, mix 2
// uses the stored volume and any other mix takes the audio default. The stored volume survives a
// change of mix.
int32_t OPTIONS_getCommentaryVolume(const GAMEOPTIONS *record) {
    if (record->SFXMix == 1) return 0;
    if (record->SFXMix == 2) return record->CommentaryVolume;
    return audioDefaults(record).CommentaryVolume;
}
void OPTIONS_setCommentaryVolume(GAMEOPTIONS *record, int32_t value) { record->CommentaryVolume = byte(value); }

// Unlike commentary, mix 1 does not silence the effects; it gives their default volume.
int32_t OPTIONS_getGameSFXVolume(const GAMEOPTIONS *record) {
    if (record->SFXMix == 2) return record->GameSFXVolume;
    return audioDefaults(record).GameSFXVolume;
}
void OPTIONS_setGameSFXVolume(GAMEOPTIONS *record, int32_t value) { record->GameSFXVolume = byte(value); }

int32_t OPTIONS_getAudioMode(const GAMEOPTIONS *record) { return record->AudioMode; }
// Takes effect at once, because the stored mode is passed on to the audio system.
void OPTIONS_setAudioMode(GAMEOPTIONS *record, int32_t mode) {
    record->AudioMode = byte(mode);
    OPTIONS_flushAudioMode(record);
}
// Modes outside 1 to 3 reach the audio system as 0, though the record keeps the stored number. A
// stored 7, for example, plays as 0.
void OPTIONS_flushAudioMode(GAMEOPTIONS *record) {
    int32_t mode = record->AudioMode;
    AUDSYS_changeAudioMode(mode >= 1 && mode <= 3 ? mode : 0);
}

int32_t OPTIONS_getInternalGameMode(const GAMEOPTIONS *record) { return record->InternalGameMode; }
// Derives the play and season modes from the game mode. Mode 16 gives play 3 and season 4, mode 7
// gives play 5 and season 1, and mode 20 gives play 5 and season 3.
void OPTIONS_setInternalGameMode(GAMEOPTIONS *record, int32_t mode) {
    record->InternalGameMode = byte(mode);
    // A play of -1 marks a mode with no mapping. Season 4 stands for the cases that do not choose
    // one of their own.
    int32_t play = -1, season = 4;
    switch (record->InternalGameMode) {
    case 0: case 5: case 17: play = 7; break;
    case 1: play = 2; break;
    case 2: case 6: case 37: play = 0; break;
    case 3: play = 6; break;
    case 4: play = 1; break;
    case 7: case 35: play = 5; season = 1; break;
    case 8: case 34: play = 5; season = 0; break;
    case 10: case 38: play = 5; season = 2; break;
    case 16: play = 3; break;
    // Modes 9, 11 to 15 and 18 to 33 share one result. What matches none of them leaves play at
    // -1.
    default:
        if (record->InternalGameMode == 9 || (record->InternalGameMode >= 11 && record->InternalGameMode <= 15) ||
            (record->InternalGameMode >= 18 && record->InternalGameMode <= 33)) {
            play = 5;
            season = 3;
        }
        break;
    }
    if (play < 0) return;  // 36 and unknown modes leave both as they were
    record->DerivedPlayMode = byte(play);
    record->DerivedSeasonMode = byte(season);
}

int32_t OPTIONS_getInternalClassicEra(const GAMEOPTIONS *record) { return record->InternalClassicEra; }
// Any nonzero stored era counts as classic. The test uses the narrowed byte, so 256 is stored as 0
// and is not classic.
void OPTIONS_setInternalClassicEra(GAMEOPTIONS *record, int32_t era) {
    record->InternalClassicEra = byte(era);
    record->DerivedClassic = record->InternalClassicEra != 0 ? 1 : 0;
}

int32_t OPTIONS_getControllerSaveBy(const GAMEOPTIONS *record) { return record->ControllerSaveBy; }
// The controller group is reset first, so whatever the reset puts into ControllerSaveBy is
// replaced by the requested mode. In the other order the request could be lost.
void OPTIONS_setControllerSaveBy(GAMEOPTIONS *record, int32_t mode) {
    OPTIONS_CONTROLLER_ResetToDefaults(record);
    record->ControllerSaveBy = byte(mode);
}

// In these accessors the play and season modes come from OPTIONS_setInternalGameMode; this call
// and the next leave them alone.
void OPTIONS_modifyDerivedPlayMode(GAMEOPTIONS *, int32_t) {}
void OPTIONS_modifyDerivedSeasonMode(GAMEOPTIONS *, int32_t) {}
// Overrides the flag without changing the era, and lasts until the era is next set.
void OPTIONS_modifyDerivedClassic(GAMEOPTIONS *record, int32_t value) { record->DerivedClassic = byte(value); }
void OPTIONS_modifyDerivedRefStrictnessValue(GAMEOPTIONS *, int32_t) {}
void OPTIONS_modifyDerivedWeather(GAMEOPTIONS *record, int32_t value) { record->DerivedWeather = byte(value); }
void OPTIONS_modifyDerivedMatchTime(GAMEOPTIONS *record, int32_t value) { record->DerivedMatchTime = byte(value); }
void OPTIONS_modifyDerivedPlayerSubsAllowed(GAMEOPTIONS *, int32_t) {}
// Also moves HalfLength to the matching index: 10 minutes selects index 4. For a length not in the
// table, such as 7, the minutes are stored and HalfLength keeps its old index.
void OPTIONS_modifyDerivedHalfMinutesValue(GAMEOPTIONS *record, int32_t minutes) {
    record->DerivedHalfMinutesValue = byte(minutes);
    for (int32_t i = 0; i < 7; ++i) {
        if (OPTIONS_halfminutes[i] == record->DerivedHalfMinutesValue) {
            record->HalfLength = byte(i);
            return;
        }
    }
}

int32_t OPTIONS_getCameraZoomLevel(const GAMEOPTIONS *record, int32_t camera) {
    return inRange(camera, OPTIONS_CAMERAS) ? record->CameraZoomLevel[camera] : 0;
}
void OPTIONS_setCameraZoomLevel(GAMEOPTIONS *record, int32_t camera, int32_t value) {
    if (inRange(camera, OPTIONS_CAMERAS)) record->CameraZoomLevel[camera] = byte(value);
}
int32_t OPTIONS_getCameraHeightLevel(const GAMEOPTIONS *record, int32_t camera) {
    return inRange(camera, OPTIONS_CAMERAS) ? record->CameraHeightLevel[camera] : 0;
}
void OPTIONS_setCameraHeightLevel(GAMEOPTIONS *record, int32_t camera, int32_t value) {
    if (inRange(camera, OPTIONS_CAMERAS)) record->CameraHeightLevel[camera] = byte(value);
}
int32_t OPTIONS_getCheatValid(const GAMEOPTIONS *record, int32_t cheat) {
    return inRange(cheat, OPTIONS_CHEATS) ? record->CheatValid[cheat] : 0;
}
void OPTIONS_setCheatValid(GAMEOPTIONS *record, int32_t cheat, int32_t value) {
    if (inRange(cheat, OPTIONS_CHEATS)) record->CheatValid[cheat] = byte(value);
}
int32_t OPTIONS_getCheatToggle(const GAMEOPTIONS *record, int32_t cheat) {
    return inRange(cheat, OPTIONS_CHEATS) ? record->CheatToggle[cheat] : 0;
}
void OPTIONS_setCheatToggle(GAMEOPTIONS *record, int32_t cheat, int32_t value) {
    if (inRange(cheat, OPTIONS_CHEATS)) record->CheatToggle[cheat] = byte(value);
}

// Save modes 0 and 1 can be read. Any other mode, like a bad slot or button, reads as 0, the
// default mapping.
int32_t OPTIONS_getControllerMapping(const GAMEOPTIONS *record, int32_t slot, int32_t button) {
    if (!inRange(slot, OPTIONS_CONTROLLERSLOTS) || !inRange(button, OPTIONS_BUTTONS)) return 0;
    if (record->ControllerSaveBy != 0 && record->ControllerSaveBy != 1) return 0;
    return record->ButtonMapping[slot].mapping[button];
}
// Writes in save mode 0 alone, although mode 1 can be read. The unnamed argument is ignored, and
// isRemapped is not updated, so the caller sets that flag separately.
void OPTIONS_setControllerMapping(GAMEOPTIONS *record, int32_t slot, int32_t, int32_t button, int32_t mapping) {
    if (!inRange(slot, OPTIONS_CONTROLLERSLOTS) || !inRange(button, OPTIONS_BUTTONS)) return;
    if (record->ControllerSaveBy == 0) record->ButtonMapping[slot].mapping[button] = static_cast<int16_t>(mapping);
}
// A bad slot gives 0 and a save mode other than 0 or 1 gives -1, so a caller testing for nonzero
// would take that -1 for a remapped slot.
int32_t OPTIONS_getButtonIsRemapped(const GAMEOPTIONS *record, int32_t slot) {
    if (!inRange(slot, OPTIONS_CONTROLLERSLOTS)) return 0;
    if (record->ControllerSaveBy != 0 && record->ControllerSaveBy != 1) return -1;
    return record->ButtonMapping[slot].isRemapped;
}
// Accepts save mode 1 as well, which the mapping setter does not.
void OPTIONS_setButtonIsRemapped(GAMEOPTIONS *record, int32_t slot, int32_t flag) {
    if (!inRange(slot, OPTIONS_CONTROLLERSLOTS)) return;
    if (record->ControllerSaveBy == 0 || record->ControllerSaveBy == 1)
        record->ButtonMapping[slot].isRemapped = byte(flag);
}

// These setters discard their value, and the getters answer 0 whatever was set.
void OPTIONS_setRenderQuality(GAMEOPTIONS *, int32_t) {}
int32_t OPTIONS_getRenderQuality(const GAMEOPTIONS *) { return 0; }
void OPTIONS_setResolution(GAMEOPTIONS *, int32_t) {}
void OPTIONS_setDefaultResolution(GAMEOPTIONS *) {}
int32_t OPTIONS_getResolution(const GAMEOPTIONS *) { return 0; }
void OPTIONS_setRenderGamma(GAMEOPTIONS *, int32_t) {}
int32_t OPTIONS_getRenderGamma(const GAMEOPTIONS *) { return 0; }
void OPTIONS_setKeyboardMapping(GAMEOPTIONS *, int32_t, int32_t) {}
