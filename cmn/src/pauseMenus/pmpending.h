// PLACEHOLDERS of the pause menu's screens not built yet (controls, replay
// viewer, chat, options, team menu and the coach screens):
// each leaves on its first tick, as its screen's back would.
#pragma once
#include <cstdint>

struct FESCREENREC;

int32_t PMMSG_CONTROL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMREPLAY_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMCHAT_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMMSG_OPTIONS_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
int32_t PMMSG_TEAMMENU_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
void PMREPLAY_init();
// Registers the coach screens (103 to 106).
void PMCOACH_init();
