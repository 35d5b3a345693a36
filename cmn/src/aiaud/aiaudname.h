// Player-name calls and player remarks: when the new ball carrier's name
// may be said and with which inflection (plain or excited), repeats and
// one-twos, the remarks about a player's qualities, his points of interest
// from earlier matches and his biography.
#pragma once
#include <array>
#include <cstdint>

struct PLAYER;

enum { AIAUDIO_BIOS = 72, AIAUDIO_POILIST = 84, AIAUDIO_ATTRIBUTES = 5 };

// One biography row: database player id, then the phrases of kinds 0, 2
// and 1 (0xFFFF: none).
struct AIAUDIOBIO {
    uint32_t playerId, kind0, kind2, kind1;
};
extern const std::array<AIAUDIOBIO, AIAUDIO_BIOS> s_playerBios;

// The attribute remarks: kind, the grade byte that must be 6, the first
// phrase and the follow-up phrase (said after 2405 half the time).
struct AIAUDIOATTRIBUTE {
    int32_t kind, grade;
    uint16_t first, followUp;
};
extern const AIAUDIOATTRIBUTE AiAUDIO_attributeRemarks[AIAUDIO_ATTRIBUTES];

// Match start: the name-call state, the refusal memory among it.
void AIAUDIO_initPlayerNames();
// 1 when the name was handed to the speech player.  force is 1 from the
// pass and possession commentary, 0 from the possession tracking.
int32_t AIAUDIO_CallPlayerName(const PLAYER *player, int32_t force);
// After each name call; it says nothing.
void AIAUDIO_playerColourComment();
// 1 when the remark of that kind (8, 4, 0, 9 or 2) was spoken.
int32_t AiAUDIO_playerAttributeComment(const PLAYER *player, int32_t kind);
// Phrase ids, 0xFFFF for none; the caller speaks them.
// The phrase of a point of interest of this kind and value (0xFFFF: none).
uint32_t AiAUDIO_poiPhrase(int32_t kind, int32_t value);
uint32_t AiAUDIO_playerPoiSpeech(uint32_t dbId);
uint32_t AiAUDIO_playerBioSpeech(uint32_t dbId, int32_t kind);
