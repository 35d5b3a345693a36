// The sequencer: compact MIDI-like event lists played against a sound bank.
// Each note starts a patch of the bank (its channel's program, or on
// channel 9 with a drum bank the drum bank's patch numbered by the note,
// played at note 60); volume, pan and pitch bend follow controller and bend
// events; passages loop with counts; a sequence fades and stops itself at its
// end marker once its notes have ended.  16 sequences share 24 note slots.
//
// Image: an optional header ("MD": events from byte 8; "MIDx": from byte 4),
// then events, each a wait byte (sequencer ticks after it before the next
// event is read), a status byte and its data, no running status:
//   0x9c note velocity  note on         0x8c note velocity  note off
//   0xBc controller value (7 volume, 10 pan, 20 loop start, 30 loop end
//        with its repeat count; others read past)
//   0xEc low high  pitch bend          0xCc program   program change
//   0xAc a b / 0xDc a  read past       0xF0..0xFF 0x2F  end of sequence
//   0xF0..0xFF other  read past
// A status byte below 0x80 cannot start an event: the sequence stops there.
#pragma once
#include <cstdint>

struct SNDPLAYOPTS;

enum {
    SNDMIDI_SEQUENCES = 16,
    SNDMIDI_NOTES = 24,
    SNDMIDI_CHANNELS = 16,
    SNDMIDI_DRUMCHANNEL = 9,
    SNDMIDI_HANDLESTEP = 32,
};

enum { SNDSEQ_IDLE = 0, SNDSEQ_STOPPED = 2, SNDSEQ_PLAYING = 3, SNDSEQ_FADING = 6 };

// Channel word: bits 0..9 pan azimuth / 64, 10..16 volume, 17..23 bend,
// 24..31 program.
typedef uint32_t SNDMIDICHAN;

struct SNDMIDISEQ {
    uint32_t elapsed;         // 100 Hz ticks
    uint32_t ticksdone;       // sequencer ticks
    const uint8_t *pos;       // next event
    const uint8_t *end;       // one past the image (null: unknown)
    const uint8_t *loopstart; // null: none
    int32_t handle;           // -1 free
    int32_t lasthandle;       // the handle of the sequence that last stopped here
    int32_t volume;           // 16.16
    int32_t fadestep;         // 16.16 per tick, 0 without a fade
    int32_t fadetarget;
    uint16_t azimuth;
    uint16_t pitchmult;
    uint16_t tempo;           // sequencer ticks a second
    uint8_t loopcount;        // 255 before the first loop end
    uint8_t wait;
    uint8_t state;
    int16_t bank;
    int16_t drumbank;         // negative: none
    SNDMIDICHAN chan[SNDMIDI_CHANNELS];
};

struct SNDMIDINOTE {
    int32_t voice;    // voice handle, -1 free
    int8_t sequence;
    int8_t channel;   // -1 none
    uint8_t note;
    int8_t velocity;  // -1 once released
};

struct SNDMIDISTATE {
    SNDMIDISEQ seq[SNDMIDI_SEQUENCES];
    SNDMIDINOTE note[SNDMIDI_NOTES];
    int32_t counter;
    int32_t lastnote;
};

extern SNDMIDISTATE sndms;

// Clears the slots, adds the sequencer as a 100 Hz client and sets the MIDI
// restore hook: 0, or the client table's error.
int32_t SNDmidiinit();
// Stops every sequence, removes the client and clears the hook; 0.
int32_t SNDmidirestore();
int32_t SNDmidistopall();
// Starts a sequence: its handle, or -9 when 16 play.
int32_t SNDMIDI_play(const SNDPLAYOPTS *opts, const void *image, int32_t bank, int32_t drumbank);
// The same for an image of known size: reading stops at its end.
int32_t SNDMIDII_play(const SNDPLAYOPTS *opts, const void *image, uint32_t bytes, int32_t bank, int32_t drumbank);
// 0, -8 for a bad handle, -1 for an idle slot.
int32_t SNDseqstop(int32_t handle);
// 3 playing, 6 fading, 2 stopped (the handle of the sequence that last
// stopped in its slot), or -8.
int32_t SNDseqstatus(int32_t handle);
// Fades to volume over max(ticks, 1) 100 Hz ticks while playing; a negative
// volume stops the sequence when it falls below 0.  0 or -8.
int32_t SNDseqautovol(int32_t handle, int32_t ticks, int32_t volume);
// The sequencer's 100 Hz step.
void SNDMIDII_server();
