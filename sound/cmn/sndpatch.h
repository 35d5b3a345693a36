// One parsed timbre of a tagged patch: what a voice is started from.
#pragma once
#include <cstdint>

enum { SNDPATCH_CHANNELS = 6, SNDPATCH_USERDATA = 4 };

struct SNDIPATCHHEADER {
    uint16_t patchdetunerange;
    uint8_t attrbyte;
    uint8_t channelcount;
    int16_t detune;
    int16_t detunerange;
    int8_t lowvelocity;
    int8_t highvelocity;
    int8_t lownote;
    int8_t highnote;
    uint8_t priority;
    uint8_t rootnote;
    int8_t releasesegment;
    int8_t envsegments;
    uint8_t bendrange;
    uint8_t pan;
    uint8_t panrange;
    uint8_t sampleformat;
    uint8_t volume;
    uint8_t volrange;
    int8_t fxsend;
    uint8_t userdatacount;
    uint16_t voiceclass;
    uint8_t initenvlevel;
    uint8_t vollfolength;
    int8_t vollfostart;
    uint8_t pitchlfolength;
    uint8_t pitchlforandom;
    uint8_t unusedbyte;
    const uint8_t *volcurve;
    const uint8_t *bendcurve;
    const void *envelope;
    const int8_t *vollfo;
    const uint8_t *pitchlfo;
    const void *userdata[SNDPATCH_USERDATA];
    uint32_t userdatalength[SNDPATCH_USERDATA];
    uint16_t pitchlfodepth;
    uint16_t samplerate;
    uint32_t samplelength;
    int32_t loopstart;
    int32_t loopend;
    // Where the placed bank's absolute address of channel 0's data is: the
    // sound-RAM address for hardware and I/O-processor sounds.
    const uint32_t *addressword;
    uint32_t dataoffset[SNDPATCH_CHANNELS];
    int32_t mixerword;
    const void *chandata[SNDPATCH_CHANNELS];
    uint16_t chandatalength[SNDPATCH_CHANNELS];
    uint16_t chanazimuth[SNDPATCH_CHANNELS];
    const uint8_t *tags;
};
