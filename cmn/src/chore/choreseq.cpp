// The sequence table: every staged moment of a match as a static list of
// task rows, indexed by sequence number.  Tick counts are 60 Hz synch ticks.
#include "cmn/src/chore/choretask.h"

namespace {
// T: a row that ignores the skip request; S: a skippable row.
#define T(name, ...) CHOREO_TASK{CHOREO_task##name, 0, __VA_ARGS__}
// The name is pasted onto CHOREO_task, so a row can only name a declared task function. The two
// numbers after it become that task's first and second arguments.
#define S(name, ...) CHOREO_TASK{CHOREO_task##name, 1, __VA_ARGS__}

// A Timer row ends once its elapsed count is greater than the number given, so 30 ends at 31. This
// list serves both sequence 0 and sequence 1.
const CHOREO_TASK STARTSUB[] = {T(Timer, 30, 0), T(MakeSubsLookNice, 0, 0), T(Timer, 6, 0), T(ContinueOOP, 0, 0)};
// MakeSubsLookNice puts up the loading screen if substitutions are unresolved, and DrawLoadingText
// takes it down. SwitchCamera and DrawLoadingText read Game.state, so they stand after the row
// that lets the referee go on.
const CHOREO_TASK SUBSTITUTION[] = {T(MakeSubsLookNice, 0, 0), T(Timer, 6, 0),        T(XFade, 5, 40),
                                    T(ContinueOOP, 0, 0),      T(SwitchCamera, 0, 0), T(DrawLoadingText, 0, 0)};
const CHOREO_TASK ENDSUB[] = {T(Timer, 6, 0), T(XFade, 5, 40), T(ContinueOOP, 0, 0), T(SwitchCamera, 0, 0),
                              T(DrawLoadingText, 0, 0)};
// No ContinueOOP row stands here: the list ends by raising the coach menu, and it is ENDCOACH that
// lets the referee go on.
const CHOREO_TASK STARTCOACH[] = {T(Timer, 90, 0), T(RaiseCoachMenu, 0, 0)};
const CHOREO_TASK ENDCOACH[] = {T(Timer, 60, 0), T(XFade, 5, 40), T(ContinueOOP, 0, 0)};
// RunRodera points the camera at the player it has chosen before the 90 ticks run, so the wait is
// spent on that view.
const CHOREO_TASK THROWIN[] = {T(RunRodera, 0, 0), T(Timer, 90, 0), T(XFade, 10, 0), T(ContinueOOP, 0, 0)};
const CHOREO_TASK SETPIECE[] = {T(Timer, 90, 0), T(XFade, 10, 0), T(ContinueOOP, 0, 0), T(SwitchCamera, 0, 0)};
// Recording is paused before SaveHighlight, so the highlight is saved from a recording already on
// hold. The list does not let the referee go on; NEARMISS_END holds that row.
const CHOREO_TASK NEARMISS_MOMENTZOOM[] = {T(Timer, 15, 0), T(PauseReplay, 0, 0), T(Timer, 15, 0),
                                           T(SaveHighlight, 0, 0), S(RunMomentZoom, 2, 90)};
const CHOREO_TASK NEARMISS_REPLAY[] = {T(XFade, 11, 0), S(RunAutoReplay, 0, 0)};
const CHOREO_TASK NEARMISS_END[] = {T(XFade, 10, 48), T(ContinueOOP, 0, 0)};
// An XFade row only starts its fade and ends in the same update. The replay therefore begins while
// the first fade is running, and the referee goes on while the last one is.
const CHOREO_TASK GOALIESAVE_REPLAY[] = {T(Timer, 60, 0),        T(SaveHighlight, 0, 0), T(XFade, 11, 40),
                                         S(RunAutoReplay, 0, 0), T(XFade, 10, 40),       T(ContinueOOP, 0, 0)};
// The camera change and the restart both happen while the picture is black: 30 ticks of fade, 12
// of black, then SetCamera and ContinueOOP before FadeUp. Camera 10 is also what SwitchCamera
// picks in the shootout state.
const CHOREO_TASK SHOOTOUTGOAL[] = {T(Timer, 90, 0),     T(FadeDown, 30, 0),    T(Timer, 12, 0),
                                    T(SetCamera, 10, 0), T(ContinueOOP, 0, 0), T(FadeUp, 24, 1)};
const CHOREO_TASK SHOOTOUTMISS[] = {T(Timer, 60, 0),     T(FadeDown, 30, 0),    T(Timer, 12, 0),
                                    T(SetCamera, 10, 0), T(ContinueOOP, 0, 0), T(FadeUp, 24, 1)};
// The first number of SwitchCamera is the mode handed to CAM_setCamera: 0 in the two CUT lists, 1
// in the two TRANSITION lists.
const CHOREO_TASK CAMSWITCH_CUT_DELAY[] = {T(Timer, 48, 0), T(SwitchCamera, 0, 0)};
const CHOREO_TASK CAMSWITCH_TRANSITION_DELAY[] = {T(Timer, 48, 0), T(SwitchCamera, 1, 0)};
const CHOREO_TASK CAMSWITCH_CUT[] = {T(SwitchCamera, 0, 0)};
const CHOREO_TASK CAMSWITCH_TRANSITION[] = {T(SwitchCamera, 1, 0)};
// The script is loaded behind the black picture, and FadeUp with 1 does not wait, so the script
// starts as the picture returns. The referee is not let go on here; both goal replay lists end
// with that row.
const CHOREO_TASK GOAL_HIGH[] = {T(Timer, 54, 0), T(FadeDown, 12, 0),   T(LoadScript, 5, 0), T(Timer, 6, 0),
                                 T(FadeUp, 24, 1), S(RunScript, 0, 0), T(EndPopups, 0, 0)};
// RunAutoReplay ends at once when there is nothing to play, and the rows after it still lead to
// the restart. Camera 15 is the kick-off camera of CHOREO_cameraForGameState.
const CHOREO_TASK GOALREPLAY_HIGH[] = {T(XFade, 11, 60),     S(RunAutoReplay, 0, 0),    T(EndPopups, 0, 0),
                                       T(XFade, 5, 0),       T(SetCamera, 15, 0),       T(MakeSubsLookNice, 0, 0),
                                       T(ContinueOOP, 0, 0)};
const CHOREO_TASK GOAL_MOMENT[] = {T(Timer, 30, 0), S(RunMomentZoom, 9, 90), T(EndPopups, 0, 0)};
// The rows match GOALREPLAY_HIGH except that the pop-ups are taken down before the replay instead
// of after it.
const CHOREO_TASK GOALREPLAY[] = {T(EndPopups, 0, 0),  T(XFade, 11, 60),          S(RunAutoReplay, 0, 0),
                                  T(XFade, 5, 0),      T(SetCamera, 15, 0),       T(MakeSubsLookNice, 0, 0),
                                  T(ContinueOOP, 0, 0)};
// SwitchCamera comes before ContinueOOP here, so the camera is chosen from the game state as it
// stood during the stoppage.
const CHOREO_TASK GOAL_GOLDEN[] = {T(Timer, 66, 0),  T(EndPopups, 0, 0),    T(XFade, 11, 60),    S(RunAutoReplay, 0, 0),
                                   T(XFade, 5, 0),   T(SwitchCamera, 0, 0), T(ContinueOOP, 0, 0)};
// Loading comes first, so the wait for the script is spent on the live picture. The 60 ticks and
// the fade to black start only when the script is ready or has been given up.
const CHOREO_TASK FOUL_SCRIPT[] = {T(LoadScript, 6, 0), T(Timer, 60, 0),  T(FadeDown, 6, 0),
                                   T(Timer, 12, 0),     T(FadeUp, 36, 1), S(RunScript, 0, 0)};
const CHOREO_TASK FOULREPLAY_HIGH[] = {T(XFade, 11, 60),    S(RunAutoReplay, 0, 0), T(XFade, 10, 48),
                                       T(ClearReplay, 0, 0), T(ContinueOOP, 0, 0),   T(MakeSubsLookNice, 0, 0)};
const CHOREO_TASK FOUL_LOW[] = {S(RunMomentZoom, 10, 90)};
const CHOREO_TASK FOULREPLAY[] = {T(XFade, 11, 60), S(RunAutoReplay, 0, 0), T(XFade, 10, 48), T(MakeSubsLookNice, 0, 0),
                                  T(ContinueOOP, 0, 0)};
const CHOREO_TASK OFFSIDE[] = {T(Timer, 90, 1), T(XFade, 5, 40), S(RunAutoReplay, 0, 0), T(XFade, 5, 40),
                               T(ContinueOOP, 0, 0)};
// FadeDown with 0 ticks blackens the picture at once and ends when the count passes 0. The side
// select row holds the list until no menu is up, so the match cannot start behind the menu. The
// pop-up comes last, after ContinueOOP, so that its delay and showing time do not hold up the
// start.
const CHOREO_TASK STARTSCRIPT[] = {T(EndPopups, 0, 0),           T(AllowAllButtonsToSkip, 0, 0), T(FadeDown, 0, 0),
                                   T(LoadScript, 1, 0),          T(FadeUp, 84, 1),               S(RunScript, 0, 0),
                                   T(RaiseSideSelectMenu, 0, 0), T(XFade, 10, 0),                T(SetCamera, 15, 0),
                                   T(ContinueOOP, 0, 0),         S(RunPopup, 2, 0)};
const CHOREO_TASK STARTHALF[] = {T(AllowAllButtonsToSkip, 0, 0), T(FadeUp, 24, 1), T(SetCamera, 15, 0),
                                 T(ContinueOOP, 0, 0)};
// Camera 9 is the penalty camera of CHOREO_cameraForGameState, while the lists played after a
// shootout kick set camera 10.
const CHOREO_TASK STARTSHOOTOUT[] = {T(FadeDown, 0, 0), T(LoadScript, 3, 0), T(FadeUp, 24, 1),     S(RunScript, 0, 0),
                                     T(XFade, 5, 0),    T(SetCamera, 9, 0),  T(ContinueOOP, 0, 0), T(FadeUp, 24, 1)};
const CHOREO_TASK STARTSAVEDREPLAY[] = {T(FadeUp, 24, 1)};
// This list has no ContinueOOP row; it ends by asking for the match statistics. The players are
// moved away before camera 14 is set, so they are gone from the pitch when that view comes up.
const CHOREO_TASK ENDHALF[] = {T(LoadScript, 2, 0),  T(Timer, 24, 0),         T(FadeDown, 36, 0),
                               T(FadeUp, 72, 1),     S(RunScript, 0, 0),      T(XFade, 10, 48),
                               S(PlayHighlights, 0, 0), T(SendPlayersFarAway, 0, 0), T(SetCamera, 14, 0),
                               S(BringUpMatchStats, 0, 0)};
const CHOREO_TASK ENDHALF_GOLDENGOAL[] = {T(Timer, 24, 0), T(FadeDown, 36, 0), T(FadeUp, 72, 1), T(XFade, 10, 0),
                                          T(ContinueOOP, 0, 0)};
// The zoom row ignores the skip request here, unlike the other zoom rows of the table. It comes
// after LoadScript, so the closing script is already held by the player while the zoom runs.
const CHOREO_TASK ENDGAME[] = {T(LoadScript, 4, 0),      T(Timer, 30, 0),        T(RunMomentZoom, 5, 90),
                               T(FadeDown, 36, 0),       T(FadeUp, 72, 1),       S(RunScript, 0, 0),
                               T(XFade, 10, 48),         S(PlayHighlights, 0, 0), T(SendPlayersFarAway, 0, 0),
                               T(SetCamera, 14, 0),      S(RaisePauseMenu, 0, 0)};
const CHOREO_TASK ENDGAME_FORFEIT[] = {T(LoadScript, 4, 0),         S(RunScript, 0, 0),  T(XFade, 10, 48),
                                       S(PlayHighlights, 0, 0),     T(SendPlayersFarAway, 0, 0), T(SetCamera, 14, 0),
                                       S(RaisePauseMenu, 0, 0)};
const CHOREO_TASK MATCHSTATS[] = {T(AllowAllButtonsToSkip, 1, 0), T(SendPlayersFarAway, 0, 0), T(SetCamera, 14, 0),
                                  S(BringUpMatchStats, 60, 0)};
// The tie menu row cannot be skipped, so a player who skips the script and the highlights still
// reaches the menu.
const CHOREO_TASK ENDTIEMENU[] = {T(LoadScript, 2, 0),      T(Timer, 30, 0),   T(FadeDown, 36, 0), T(FadeUp, 72, 1),
                                  S(RunScript, 0, 0),       T(XFade, 10, 0),   S(PlayHighlights, 0, 0),
                                  T(SendPlayersFarAway, 0, 0), T(SetCamera, 14, 0), T(Timer, 60, 0),
                                  T(RaiseTieMenu, 0, 0)};

// The pop-up sequences 43 to 88: one RunPopup row each of the given type.
#define P(type) const CHOREO_TASK POPUP_##type[] = {T(RunPopup, type, 0)};
// The type is pasted into the array's name, so a type can be defined only once. A negative type
// cannot be pasted, which is why POPUP_LAST is written out by hand.
#define PS(type) const CHOREO_TASK POPUP_##type[] = {S(RunPopup, type, 0)};
// The order here is free: a sequence number comes from the place in the table below, so type 18 is
// sequence 43 and type 12 is sequence 44.
P(18) P(12) P(16) P(20) P(21) P(2) P(19) PS(3) PS(9) PS(0) PS(27) PS(25) PS(22) P(13) P(15) P(30) P(35) P(55) P(36)
P(37) P(38) P(39) P(40) P(41) P(42) P(43) P(44) P(45) P(46) P(47) P(48) P(49) P(50) P(51) P(52) P(53) P(54) P(56)
P(57) P(58) P(1) P(5) P(6) PS(23) PS(24) P(60)
#undef P
#undef PS
const CHOREO_TASK POPUP_SEASONWIN[] = {T(RunPopup, 26, 0), T(RunPopup, 59, 0)};
const CHOREO_TASK POPUP_LAST[] = {T(RunPopup, -1, 0)};
const CHOREO_TASK END_POPUPS[] = {T(EndPopups, 0, 0)};
const CHOREO_TASK CONTINUEOOP[] = {T(ContinueOOP, 0, 0)};
const CHOREO_TASK RAISEPAUSEMENU[] = {T(RaisePauseMenu, 0, 0)};
#undef T
#undef S
}  // namespace

// The row count is taken from the array's own size, so a row can be added to a list without
// another edit. It holds only for real arrays, not for pointers.
#define Q(rows) CHOREO_SEQUENCE{rows, static_cast<int32_t>(sizeof(rows) / sizeof(rows[0]))}
// A sequence's number is its position, so inserting or removing an entry shifts the numbers after
// it. The entries fill 0 to 94. Too many entries fail to compile, but too few would silently leave
// empty sequences at the end.
const CHOREO_SEQUENCE sequences[CHOREO_SEQUENCECOUNT] = {
    Q(STARTSUB), Q(STARTSUB), Q(SUBSTITUTION), Q(ENDSUB), Q(STARTCOACH), Q(ENDCOACH), Q(THROWIN), Q(SETPIECE),
    Q(SETPIECE), Q(NEARMISS_MOMENTZOOM), Q(NEARMISS_REPLAY), Q(NEARMISS_END), Q(GOALIESAVE_REPLAY),
    Q(SHOOTOUTGOAL), Q(SHOOTOUTMISS), Q(CAMSWITCH_CUT_DELAY), Q(CAMSWITCH_TRANSITION_DELAY), Q(CAMSWITCH_CUT),
    Q(CAMSWITCH_TRANSITION), Q(GOAL_HIGH), Q(GOALREPLAY_HIGH), Q(GOAL_MOMENT), Q(GOALREPLAY), Q(GOAL_MOMENT),
    Q(GOALREPLAY), Q(GOAL_GOLDEN), Q(FOUL_SCRIPT), Q(FOULREPLAY_HIGH), Q(FOUL_SCRIPT), Q(FOULREPLAY), Q(FOUL_LOW),
    Q(FOULREPLAY), Q(OFFSIDE), Q(STARTSCRIPT), Q(STARTHALF), Q(STARTSHOOTOUT), Q(STARTSAVEDREPLAY), Q(ENDHALF),
    Q(ENDHALF_GOLDENGOAL), Q(ENDGAME), Q(ENDGAME_FORFEIT), Q(MATCHSTATS), Q(ENDTIEMENU),
    // 43 to 55
    Q(POPUP_18), Q(POPUP_12), Q(POPUP_16), Q(POPUP_20), Q(POPUP_21), Q(POPUP_2), Q(POPUP_19), Q(POPUP_3),
    Q(POPUP_9), Q(POPUP_0), Q(POPUP_27), Q(POPUP_25), Q(POPUP_22),
    // 56 to 73
    Q(POPUP_SEASONWIN), Q(POPUP_13), Q(POPUP_15), Q(POPUP_30), Q(POPUP_35), Q(POPUP_55), Q(POPUP_36), Q(POPUP_37),
    Q(POPUP_38), Q(POPUP_39), Q(POPUP_40), Q(POPUP_41), Q(POPUP_42), Q(POPUP_43), Q(POPUP_44), Q(POPUP_45),
    Q(POPUP_46), Q(POPUP_47),
    // 74 to 88
    Q(POPUP_48), Q(POPUP_49), Q(POPUP_50), Q(POPUP_51), Q(POPUP_52), Q(POPUP_53), Q(POPUP_54), Q(POPUP_56),
    Q(POPUP_57), Q(POPUP_58), Q(POPUP_1), Q(POPUP_5), Q(POPUP_6), Q(POPUP_23), Q(POPUP_24),
    // 89 to 94
    Q(POPUP_LAST), Q(END_POPUPS), Q(END_POPUPS), Q(POPUP_60), Q(CONTINUEOOP), Q(RAISEPAUSEMENU)};
#undef Q
