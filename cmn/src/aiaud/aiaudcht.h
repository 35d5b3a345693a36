// The chant director: what the crowd sings during a match.  A queue of up
// to 12 chant requests, refilled from the score, the home side's scorers and
// chance whenever it runs dry; match events push chants of their own (the
// anthem at the first kick-off, celebration, announcement and a scoreline or
// scorer chant after a goal, team or keeper chants after a save, a chant
// after a foul); a scoring chance fades the singing and holds the queue.
#pragma once
#include <cstdint>

struct QueuedChant {
    uint16_t type;    // chant type of AUDCHT_play
    uint16_t volume;
    uint32_t index;   // player id, special chant or announcement number
    uint32_t due;     // timer tick from which it may play; AIAUDCHT_AFTERRESTART: after the next restart
};
static_assert(sizeof(QueuedChant) == 12);

enum : uint32_t { AIAUDCHT_AFTERRESTART = 0xFFFFFFFFu };
enum { AIAUDCHT_BUFFERBYTES = 256 };

void AiAUDCHT_init();
void AiAUDCHT_registerEvents();
void AiAUDCHT_purge();
int32_t AiAUDCHT_start();
int32_t AiAUDCHT_stop();
void AiAUDCHT_update();
int32_t AiAUDCHT_eventHandler(int32_t event, void *payload);

void AiAUDCHT_queueChant();
int32_t AiAUDCHT_scorelineChant(QueuedChant *entry, int32_t afterGoal, int32_t team);
int32_t AiAUDCHT_playerChant();
int32_t AiAUDCHT_defaultChant(QueuedChant *entry);
void AiAUDCHT_playQueuedChant();
void AiAUDCHT_fadeOutChant();

// 1 when the side's team record is of a UK country.
int32_t IsUKTeam(int32_t side);
int32_t IsScoringChance();

// The queue (a list of QueuedChant), for the audio system's queries and
// tests.
void *AiAUDCHT_queue();
