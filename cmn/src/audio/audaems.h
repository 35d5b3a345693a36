// The event-module glue: starts the sound library's event/module graph from
// a system file and a resident module bank, and forwards event calls to it.
#pragma once
#include <cstdint>

enum { AUDAEMS_STREAMBYTES = 0x40000, AUDAEMS_STREAMS = 2, AUDAEMS_NAMEBYTES = 64 };

struct AUDAEMSSTATE {
    char systemFile[AUDAEMS_NAMEBYTES], residentFile[AUDAEMS_NAMEBYTES], streamFile[AUDAEMS_NAMEBYTES];
    int32_t initialised;
    void *system;      // the system file
    void *modules;     // the resident module bank's data
    void *streams;     // "viva streams"
    int32_t moduleBank;
};
extern AUDAEMSSTATE gAudAems;

int32_t AUDAEMS_init(const char *systemFile, const char *residentFile, const char *streamFile);
int32_t AUDAEMS_addSystem();
int32_t AUDAEMS_addModuleBank();
void *AUDAEMS_mallocCallback(void *data, int32_t newSize, int32_t oldSize);
void AUDAEMS_purge();
// The event calls take the library's event blocks (the event number and its
// parameter values); begin answers the instance id, or -1 when the graph
// is not started.
void AUDAEMS_setGlobal(int32_t global, int32_t value);
int32_t AUDAEMS_beginEvent(const void *block);
void AUDAEMS_endEvent(int32_t id, const void *block);
void AUDAEMS_updateEvent(int32_t id, const void *block);
