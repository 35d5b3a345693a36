// The stream request manager: scheduled disc reads for audio.  A request (a
// file or memory image streamed on a channel, a file loaded into memory, a
// sound bank loaded in the background) waits in a pending queue ordered by
// priority (lower first, arrival order among equals) until its kind's
// admission rule lets it run or its deadline passes; admitted streams are
// handed to the sound library and polled to completion, and loads run one
// at a time.
#pragma once
#include <cstdint>

#include "core/queue.h"
#include "sound/cmn/sndbank.h"

struct SNDPLAYOPTS;

enum {
    SRM_PACKETS = 20,
    SRM_STREAMS = 3,
    SRM_NAMEBYTES = 256,
};

// Request kinds (low 7 bits of the kind byte) and the interrupt bit.
enum {
    SRM_STREAMFILE = 0,
    SRM_STREAMMEM = 1,
    SRM_FILELOAD = 2,
    SRM_BANKLOAD = 3,
    SRM_INTERRUPT = 0x80,
};

// Packet status.
enum {
    SRM_UNUSED = 0,
    SRM_DONE = 1,
    SRM_PENDING = 2,
    SRM_RUNNING = 3,
    SRM_EXPIRED = 4,
    SRM_KILLED = 5,
    SRM_FAILED = 6,
};

// A stream channel of the manager.
struct SRMSTRM {
    int32_t channel;  // sound-library stream handle, -1 when destroyed
    int32_t maxRequests;
    int32_t running;
    int32_t pending;
    void *memory;
    int32_t memorySize;
};
static_assert(sizeof(SRMSTRM) == 24);

// A request as the caller builds it; copied into a packet.
struct SRMREQUEST {
    SRMSTRM *stream;
    int32_t priority;
    int32_t argA;  // stream: byte offset; bank load: where the bank handle goes
    int32_t argB;  // bank load: work buffer bytes
    char name[SRM_NAMEBYTES];
    void *memory;
    uint8_t kind;
    uint8_t pad[3];
};
static_assert(sizeof(SRMREQUEST) == 280);

struct SRMPACKET {
    KOVAELEMENT link;
    SRMREQUEST request;
    int32_t job;        // sound-library request id or asynchronous file id; -1 until started
    uint32_t deadline;  // timer tick until which it may wait for admission
    int32_t status;     // stays readable in the free queue until the packet is reused
    int32_t phase;      // 0 to start, 1 running, 2 finished; -1 free
};
static_assert(sizeof(SRMPACKET) == 300);

struct SRMSTATE {
    int32_t initialised;
    int32_t loadsOverlapStreams;
    int32_t streamsOverlapLoads;
    SRMPACKET *pool;
    KOVAQUEUE free;
    KOVAQUEUE pending;
    KOVAQUEUE streaming;
    KOVAQUEUE load;
    SRMSTRM *stack[SRM_STREAMS];
    int32_t stackCount;
    SNDBANKHEADERFN bankCallback;
};
extern SRMSTATE gSRM;

int32_t SRM_init();
void SRM_purge();
void SRM_stop();
void SRM_update();

SRMSTRM *SRM_createAudioStream(const SNDPLAYOPTS *playOptions, int32_t maxRequests, int32_t bufferBytes);
void SRM_destroyAudioStream(SRMSTRM *stream);

SRMPACKET *SRM_sendRequest(const SRMREQUEST *request, int32_t waitTicks);
SRMPACKET *SRM_queueAudioFile(SRMSTRM *stream, const char *name, int32_t offset, int32_t priority, int32_t waitTicks,
                              int32_t interrupt);
SRMPACKET *SRM_asyncLoadAt(const char *name, void *destination, int32_t waitTicks, int32_t priority);
SRMPACKET *SRM_asyncBankLoad(const char *name, int32_t *handle, void *workBuffer, int32_t workBytes,
                             int32_t waitTicks, int32_t priority);
int32_t SRM_requestStatus(const SRMPACKET *packet);
int32_t SRM_killRequest(SRMPACKET *packet);
void SRM_killAudioRequests(int32_t channel);
int32_t SRM_checkAudioRequest(const SRMSTRM *stream);
void SRM_setAsyncCallBack(SNDBANKHEADERFN fn);

// Pending queue, running queues and admission (offered for tests and the
// manager's own use).
int32_t PRM_killRequest(SRMPACKET *packet);
int32_t STM_killRequest(SRMPACKET *packet);
void SREQM_update();
void STM_update();

// The file loads' glue to the asynchronous file layer (srmload.cpp): a job
// id, or -1 when the load could not start; the status 1 done, 0 loading,
// negative failed.
int32_t SRMI_loadat(const char *name, void *destination);
int32_t SRMI_loadstatus(int32_t id);
void SRMI_loadcancel(int32_t id);
void SRMI_loadrelease(int32_t id);
