// The commentary speech player: phrase requests turned into recorded samples
// of the language's speech bank, played on the "speech" audio stream, with
// the two team names after phrases that end with them, player-name calls and
// the ducking of the other match sounds while commentary speaks.
//
// The bank, per language directory ("data/audio/SPC/eng/" and so on):
//   speech.inf  little-endian index: u32 language at 16, u16 E at 20, E event
//               words at 24 (bits 24..31 the phrase type, signed; bits 0..23
//               the first sample; one word past the last phrase), then
//               3-byte big-endian sample offsets in 32-byte units
//   speech.str  the samples; teams.str, players.str the name clips
//   audspc.big  "teams.off" and "players.off": u32 N, u32 M, N ids, N x M
//               values (byte offsets of the clips)
#pragma once
#include <cstdint>

struct AUDSTRMREC;

enum {
    AUDSPC_PHRASE_ALONE = 0,
    AUDSPC_PHRASE_TEAMS = 5,
    AUDSPC_PLAYERS = 32,
    AUDSPC_TEAMCLIPS = 3,
    AUDSPC_INDEXHEADER = 24,
};

// The speech directory of the active options' text language.
const char *AUDSPC_getSpcPath();
void AUDSPC_init();
void AUDSPC_purge();
int32_t AUDSPC_isActive();
AUDSTRMREC *AUDSPC_getStreamHandle();
int32_t AUDSPC_retrieveLanguage();
void AUDSPC_setUpSamples();
// 1 when queued; 0 when inactive, "SPEECH" is off, the phrase is unknown or
// of another type, its sample lies outside the index, a team name is
// missing, or the stream refused it.  A queued phrase is recorded in the
// call log as "AUDSPC_playSpeech(id)".
int32_t AUDSPC_playSpeech(int32_t id, int32_t variant, int32_t mode);
int32_t AUDSPC_retriveSampleCnt(int32_t id);
int32_t AUDSPC_playName(int32_t playerId, int32_t variant);
int32_t AUDSPC_playFile(const char *name, int32_t offset, int32_t mode);
void AUDSPC_addCallbackAfterCurrentSamples(void (*fn)(uint32_t), uint32_t arg);
int32_t AUDSPC_speechCurrentlyPlaying();
int32_t AUDSPC_currentStreamTimeLeft();
int32_t AUDSPC_retriveSpeechStatus();
void AUDSPC_stop();
void AUDSPC_stopAfterSentence();
void AUDSPC_resume();
void AUDSPC_setVol();
int32_t AUDSPC_calcVolume();
void AUDSPC_update();

// Ducking while commentary speaks.
void AUDSPC_setUpSideChainCompression(int32_t attackMs, int32_t duck, int32_t boost, int32_t releaseMs);
void AUDSPC_startSideChainCompression();
void AUDSPC_endSideChainCompression();
int32_t AUDSPC_isSCCActive();
int32_t AUDSPC_getSCCVolPercent();
int32_t AUDSPC_getSCCFadeIn();
int32_t AUDSPC_getSCCFadeOut();

// The name tables as AUDSPC_setUpSamples left them (-1 when unknown).
int32_t AUDSPC_teamOffset(int32_t side, int32_t clip);
int32_t AUDSPC_playerOffset(int32_t playerId, int32_t clip);

// Fills the team table for the two in-game teams and the player table for
// the players of both sides from an "audspc.big" image of size bytes.
void AUDSPC_readNameTables(const uint8_t *image, int32_t size);
// Reads an offset table ("teams.off" / "players.off") of size bytes: the
// first `want` values of id's entry into out; 1 when found.  Tables whose
// counts do not fit the size, or with fewer than want values per entry,
// find nothing.
int32_t AUDSPC_findOffsets(const uint8_t *table, uint32_t size, uint32_t id, int32_t want, int32_t *out);
// Looks phrase id (taken as 16 bits), variant (8 bits) up in an index image
// of size bytes: its type and the byte offset of its sample; 0 when the id
// or the sample lies outside the index.
int32_t AUDSPC_lookupSample(const uint8_t *image, uint32_t size, int32_t id, int32_t variant, int32_t *type,
                            int32_t *offset);
// The variants of phrase id the index holds.
int32_t AUDSPC_variantCount(const uint8_t *image, uint32_t size, int32_t id);
// Checks an index image: 1 when its header and event words fit size; E and
// the number of sample offsets it holds are returned.
int32_t AUDSPC_checkIndex(const uint8_t *image, uint32_t size, uint32_t *events, uint32_t *samples);
