// Chant streams of the match crowd.
#pragma once
#include <cstdint>

void AUDCHT_stop(int32_t which);
// 1 when the side's supporters chant as a UK crowd (scripted under the
// name; 0 by default).
int32_t IsUKTeam(int32_t side);
void AUDCHT_loadBigFiles();
void AUDCHT_initAnnouncer();
void AUDCHT_update();

// Called by the audio system (records; 1/0 results are scripted under the name).
void AUDCHT_init(const void *localArchive);
void AUDCHT_purge();
int32_t AUDCHT_isActive();
void AUDCHT_setVol();
void AUDCHT_pause();
void AUDCHT_resume();
void AUDCHT_fade(int32_t frames);
void AUDCHT_play(int32_t type, int32_t fadeIn, int32_t fadeOut, int32_t spare, int32_t volume, int32_t mode, int32_t index);
