// The overlay and indicator switches of a frame: what of the clock, radar,
// replay logo, player indicators and the simulation's indicator list may
// show, from the match's presentation state and the options.
#pragma once
#include <cstdint>

struct GAMEOPTIONS;

// The pop-ups-and-indicators switch, 1 on (the default).  Off, the frame's
// switches hide the clock, radar and every indicator and hold the pop-ups
// back; nothing in the game turns it off yet.
extern int32_t gOnOffPopupsIndicators;

// The frame's inputs, as read from the match and its presentation.
struct WVOVERLAYINPUT {
    int32_t gameState;       // the simulation's game state
    int32_t normalPlay;      // the match shell in normal play (no menu, no replay)
    int32_t meterVisible;    // either power meter visible
    int32_t paused;
    int32_t replayState;     // the match in its replay state
    int32_t playback;        // a replay plays back
    int32_t autoReplay;      // an automatic replay runs
    int32_t scriptFullDetail;
    int32_t scriptState8;    // the scripted-sequence player in its state 8
    int32_t popupStatus, popupPicture, popupId;  // the in-match pop-up record
    int32_t humans[2];       // controllers of each side
    int32_t choreoHumanIndicators;
    int32_t highlightMode;
    int32_t periodType;      // the clock's period type
    uint32_t clockFlags;
    int32_t derivedPlayMode;
    int32_t popupsIndicators;  // the pop-ups-and-indicators switch
    int32_t clockSeconds, clockExtraSeconds;
    int32_t shotPower[2], shotType[2];
    int32_t goals[2];
    int32_t ends[2];
};

// Reads the frame's inputs from the running match.
void WV_readOverlayInput(WVOVERLAYINPUT *in);
// Sets the overlay block, the people's bShowNumber and the trophy switch
// from the inputs and the options, and masks the indicators that must not
// show this frame.
void WV_applyOverlaySwitches(const WVOVERLAYINPUT &in, const GAMEOPTIONS &options);
