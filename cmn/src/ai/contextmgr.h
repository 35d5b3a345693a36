// The AI context manager: points of interest and match intensity.
#pragma once
#include <cstdint>

// Once at program start: subscribes the point-of-interest handler.
void CONTEXTMGR_init();
int32_t CONTEXTMGR_poiEventHandler(int32_t id, void *payload);
void CONTEXTMGR_onGameEnd();
void CONTEXTMGR_purge();
void CONTEXTMGR_update();
