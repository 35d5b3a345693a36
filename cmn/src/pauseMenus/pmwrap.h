// The front end's ordinary screens shown inside a match (controls,
// options, team management): thin procedures that prepare the pause
// layout, keep the clock texts up to date, raise the shared flag that says
// the screen is up (feflow.h) and otherwise pass every message, with both
// parameters, to the screen they wrap.  Also the chat screen and the
// in-match message boxes and procedures that nothing registers here.
#pragma once
#include <cstdint>

struct FESCREENREC;

// Types 95 (controls, "pmcontr"), 107 (options, "pmoption"), 108 (team
// menu, "pmmain"), 110 (substitutions, "pmsubs"), 111 (kick takers,
// "pmkick"), 112 (strategy, "pmstrat").
int32_t PMMSG_CONTROL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMMSG_OPTIONS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMMSG_TEAMMENU_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMMSG_TEAMSUBS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMMSG_TEAMKICKERS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMMSG_TEAMSTRATEGY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The chat screen (119, "pmchat"): resumes play on a leave request or
// "CABI"; swallows console activations.
int32_t PMCHAT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Registers the in-game team-management screens 110 to 112.
void PMMSG_initTeamManagement();

// Not registered or called in this build.
// Binds the wrapper layouts to their procedures by name (kind 24).
void PMMSG_init();
int32_t PMMSG_CONFIRM_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMMSG_DUMMY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
void PMMSG_DUMMY_setEnter(int32_t flag);
// The overlay boxes "pmover2" (two buttons) and "pmover1" (one).
void PMOVRLAY_init();
int32_t PMOVRLAY_PROMPT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMOVRLAY_OK_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// Stretches "RECT" and "BACK" over the whole screen.
void pmovrlay_scaleBackground(FESCREENREC *screen);
// Multiplayer hooks; empty.
void PMCOMM_init();
void PMCOMM_removePad(int32_t pad);
