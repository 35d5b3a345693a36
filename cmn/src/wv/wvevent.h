// Deferred world-view events of scripted sequences.
#pragma once

void WVEVENT_updateSynched();
