// The stream request manager: the manager proper (SRM), the pending queue's
// priority order (PRM), the admission rules (SREQM) and the running queues
// (STM).
#include "cmn/src/audio/srm.h"

#include <cstring>

#include "core/calllog.h"
#include "core/mem.h"
#include "core/synctask.h"
#include "core/thread.h"
#include "sound/cmn/sndstrm.h"
#include "sound/cmn/sndsys.h"

// Takes audio requests into a fixed pool of packets and carries each from the pending queue to the
// streaming or load queue and then back to the free queue. One update first expires or admits
// pending packets, then starts and polls the admitted ones, so a packet can be admitted and
// started in the same update. A packet sits in one queue at a time through its single link, so it
// is unlinked before it is put elsewhere. A stream's pending and running counts follow its packets
// through these moves and limit admission. SRM_init must come first; stream channels are created
// and destroyed separately from the packets.
SRMSTATE gSRM;

namespace {

// Backing store for the records SRM_createAudioStream hands out; gSRM.stack points at the ones not
// in use.
SRMSTRM streamRecords[SRM_STREAMS];

uint32_t now() { return static_cast<uint32_t>(TIMER_gettick()); }

// The cast holds only while link stays the first member of SRMPACKET.
SRMPACKET *packetOf(KOVAELEMENT *e) { return reinterpret_cast<SRMPACKET *>(e); }

int32_t kindOf(const SRMPACKET *p) { return p->request.kind & 0x7F; }

bool isStream(const SRMPACKET *p) { return kindOf(p) == SRM_STREAMFILE || kindOf(p) == SRM_STREAMMEM; }

// The running queue of a kind: streams play from the streaming queue, file
// and bank loads from the load queue.
KOVAQUEUE *runningQueue(const SRMPACKET *p) { return isStream(p) ? &gSRM.streaming : &gSRM.load; }

uint32_t requestPriority(KOVAELEMENT *e, void *) { return static_cast<uint32_t>(packetOf(e)->request.priority); }

// The caller must have unlinked the packet already. The final status is stored before the packet
// joins the bottom of the free queue, where the requester can still read it.
void freePacket(int32_t status, SRMPACKET *p) {
    p->status = status;
    p->phase = -1;
    QUEUE_bottom(&gSRM.free, &p->link);
}

// Placed before the first packet of strictly greater priority, so equal
// priorities keep their order of arrival.
void qinsert(KOVAQUEUE *q, SRMPACKET *p) {
    const int32_t priority = p->request.priority;
    QUEUE_lock(q);
    KOVAELEMENT *prev = nullptr;
    for (KOVAELEMENT *e = q->head; e && packetOf(e)->request.priority <= priority; e = e->next) prev = e;
    // No predecessor means the queue is empty or the new packet has the lowest priority. With 10,
    // 20, 30 queued, a new 5 is pushed at the head, while a new 20 gets the old 20 as prev and
    // lands before 30.
    if (!prev) {
        QUEUE_push(q, &p->link);
    } else {
        p->link.next = prev->next;
        prev->next = &p->link;
        // Appending after the last packet must move the tail too, or the next QUEUE_bottom would
        // work from a stale tail.
        if (q->tail == prev) q->tail = &p->link;
        q->count++;
        q->flags |= QUEUE_CHANGED;
    }
    QUEUE_unlock(q);
}

int32_t queueAudioFile(SRMPACKET *p) {
    return SNDSTRM_queuefile(p->request.stream->channel, 100, p->request.name, p->request.argA);
}
int32_t queueAudioMem(SRMPACKET *p) {
    return SNDSTRM_queuemem(p->request.stream->channel, 100, p->request.memory, p->request.argA);
}
int32_t interruptAudioFile(SRMPACKET *p) {
    // The purge has to precede the queueing, or it would hit the new request as well.
    SNDSTRM_purge(p->request.stream->channel);
    return queueAudioFile(p);
}
int32_t interruptAudioMem(SRMPACKET *p) {
    SNDSTRM_purge(p->request.stream->channel);
    return queueAudioMem(p);
}

typedef int32_t (*STARTFN)(SRMPACKET *);
// Indexed by the stream kind, 0 or 1, plus 2 when the interrupt bit is set; the order must match
// that sum.
const STARTFN queueStreamTbl[4] = {queueAudioFile, queueAudioMem, interruptAudioFile, interruptAudioMem};

int32_t asyncLoad(SRMPACKET *p) {
    // An empty name fails here, and updateAsyncLoadQueue turns the negative result into
    // SRM_FAILED.
    if (!p->request.name[0]) return -1;
    if (kindOf(p) == SRM_FILELOAD) return SRMI_loadat(p->request.name, p->request.memory);
    return SNDBANK_asyncload(p->request.name, p->request.argA, p->request.memory, p->request.argB,
                             gSRM.bankCallback);
}

int32_t asyncStatus(SRMPACKET *p) {
    if (kindOf(p) == SRM_FILELOAD) return SRMI_loadstatus(p->job);
    // The bank query takes no id, so it relies on only the head of the load queue ever being
    // started.
    return SNDBANK_asyncdone();
}

// Ends an admitted packet that its caller has already unlinked from the running queue, then frees
// it as killed.
void stopPacket(SRMPACKET *p) {
    switch (kindOf(p)) {
    case SRM_FILELOAD:
        // The job is still -1 when the load was admitted but not started, and then there is
        // nothing to cancel.
        if (p->job > 0) SRMI_loadcancel(p->job);
        break;
    case SRM_STREAMFILE:
    case SRM_STREAMMEM:
        if (p->request.stream) {
            // Gives back the slot that allowAudioStreamRequest counted at admission.
            p->request.stream->running--;
            if (p->request.stream->channel >= 0) SNDSTRM_purge(p->request.stream->channel);
        }
        break;
    // A started bank load is not cancelled but run to its end, so killing one blocks the caller
    // until the sound library reports a result.
    case SRM_BANKLOAD:
        // Only a load that was started is waited for.
        if (p->phase == 1)
            while (SNDBANK_asyncdone() == 0) SYNCTASK_run(0);
        break;
    default:
        break;
    }
    freePacket(SRM_KILLED, p);
}

void moveToRunning(SRMPACKET *p, KOVAQUEUE *q) {
    QUEUE_remove(&gSRM.pending, &p->link);
    p->phase = 0;
    QUEUE_bottom(q, &p->link);
}

// The admission rules by kind; 1 when the packet moved on.
int32_t allowAudioStreamRequest(SRMPACKET *p) {
    // Loads hold streams back only when both overlap flags are 0; SRM_init sets both to 1.
    if (!gSRM.loadsOverlapStreams && !gSRM.streamsOverlapLoads && QUEUE_length(&gSRM.load) != 0) return 0;
    SRMSTRM *s = p->request.stream;
    // A refused packet stays pending and is tried again at each update until its deadline. With
    // maxRequests 2 and two packets running, the third waits for one to finish.
    if (!s || s->running >= s->maxRequests) return 0;
    s->running++;
    s->pending--;
    moveToRunning(p, &gSRM.streaming);
    return 1;
}
int32_t allowAsyncLoadRequest(SRMPACKET *p) {
    moveToRunning(p, &gSRM.load);
    return 1;
}
int32_t allowAsyncBankRequest(SRMPACKET *p) {
    // Unlike a plain file load, a bank load waits for the streaming queue to empty when
    // loadsOverlapStreams is 0.
    if (!gSRM.loadsOverlapStreams && QUEUE_length(&gSRM.streaming) != 0) return 0;
    moveToRunning(p, &gSRM.load);
    return 1;
}
typedef int32_t (*ALLOWFN)(SRMPACKET *);
// Indexed by request kind 0..3; SRM_sendRequest rejects larger kinds, which keeps the lookup in
// range.
const ALLOWFN reqTypeTbl[4] = {allowAudioStreamRequest, allowAudioStreamRequest, allowAsyncLoadRequest,
                               allowAsyncBankRequest};

// Visits each packet queued at entry once: phase 0 is started, phase 1 is polled, and phase 2 is
// freed in the same pass.
void updateStreamingQueue() {
    const uint32_t n = QUEUE_length(&gSRM.streaming);
    uint32_t index = 0;
    for (uint32_t i = 0; i < n; ++i) {
        KOVAELEMENT *e = QUEUE_findindex(&gSRM.streaming, static_cast<int32_t>(index + 1));
        if (!e) break;
        SRMPACKET *p = packetOf(e);
        if (p->phase == 0) {
            // An interrupting file stream has kind byte 0x80: kindOf gives 0, the bit adds 2, and
            // entry 2 is interruptAudioFile.
            const int32_t kind = kindOf(p) + ((p->request.kind & SRM_INTERRUPT) ? 2 : 0);
            // A stream destroyed since admission has channel -1, so its packet fails here without
            // a call on the old channel.
            const int32_t id = p->request.stream && p->request.stream->channel >= 0 ? queueStreamTbl[kind](p) : -1;
            if (id >= 0) {
                p->job = id;
                p->phase = 1;
                p->status = SRM_RUNNING;
            } else {
                p->status = SRM_FAILED;
                p->phase = 2;
            }
        } else if (p->phase == 1) {
            SNDSTRMREQSTATUS st{};
            SNDSYS_entercritical();
            const int32_t r = SNDSTRM_requeststatus(p->job, &st);
            SNDSYS_leavecritical();
            if (r < 0) {
                p->status = SRM_FAILED;
                p->phase = 2;
            } else if (st.state == 3) {
                p->status = SRM_DONE;
                p->phase = 2;
            }
        }
        if (p->phase == 2) {
            if (p->request.stream) p->request.stream->running--;
            QUEUE_remove(&gSRM.streaming, &p->link);
            freePacket(p->status, p);
        } else {
            // Advances only past packets that stay. If the second of three is removed, the third
            // moves into its place and the same index finds it next.
            index++;
        }
    }
}

// Works on the head alone, which makes loads run one at a time; the next one starts at the update
// after this one is removed.
void updateAsyncLoadQueue() {
    KOVAELEMENT *e = gSRM.load.head;
    if (!e) return;
    SRMPACKET *p = packetOf(e);
    if (p->phase == 0) {
        const int32_t id = asyncLoad(p);
        if (id >= 0) {
            p->job = id;
            p->phase = 1;
            p->status = SRM_RUNNING;
        } else {
            p->status = SRM_FAILED;
            p->phase = 2;
        }
    } else if (p->phase == 1) {
        const int32_t r = asyncStatus(p);
        if (r < 0) {
            p->status = SRM_FAILED;
            p->phase = 2;
        } else if (r > 0) {
            p->status = SRM_DONE;
            p->phase = 2;
        }
    }
    if (p->phase == 2) {
        // A load that never started keeps job -1 and has no file job to release.
        if (kindOf(p) == SRM_FILELOAD && p->job > 0) SRMI_loadrelease(p->job);
        QUEUE_remove(&gSRM.load, &p->link);
        freePacket(p->status, p);
    }
}

}  // namespace

// Returns 1 only when this call did the set-up; 0 means either already initialised or no memory
// for the pool.
int32_t SRM_init() {
    const CALLLOGSCOPE scope("SRM_init");
    if (gSRM.initialised) return 0;
    SRMPACKET *pool = static_cast<SRMPACKET *>(MEM_alloc("Aud:SRMreqpkt", SRM_PACKETS * sizeof(SRMPACKET), 0));
    if (!pool) return 0;
    gSRM.loadsOverlapStreams = 1;
    gSRM.streamsOverlapLoads = 1;
    for (int32_t i = 0; i < SRM_STREAMS; ++i) {
        streamRecords[i] = SRMSTRM{-1, 0, 0, 0, nullptr, 0};
        gSRM.stack[i] = &streamRecords[i];
    }
    gSRM.stackCount = SRM_STREAMS;
    QUEUE_init(&gSRM.free, nullptr, nullptr);
    QUEUE_init(&gSRM.pending, requestPriority, nullptr);
    QUEUE_init(&gSRM.streaming, nullptr, nullptr);
    QUEUE_init(&gSRM.load, nullptr, nullptr);
    gSRM.pool = pool;
    std::memset(pool, 0, SRM_PACKETS * sizeof(SRMPACKET));
    for (int32_t i = 0; i < SRM_PACKETS; ++i) {
        pool[i].status = SRM_UNUSED;
        pool[i].phase = -1;
        QUEUE_bottom(&gSRM.free, &pool[i].link);
    }
    gSRM.initialised = 1;
    return 1;
}

// Kills pending, load and streaming packets but leaves the manager initialised and its streams
// open. May block on a started bank load.
void SRM_stop() {
    const CALLLOGSCOPE scope("SRM_stop");
    if (!gSRM.initialised) return;
    while (KOVAELEMENT *e = QUEUE_pop(&gSRM.pending)) {
        SRMPACKET *p = packetOf(e);
        if (isStream(p) && p->request.stream) p->request.stream->pending--;
        freePacket(SRM_KILLED, p);
    }
    while (KOVAELEMENT *e = QUEUE_pop(&gSRM.load)) stopPacket(packetOf(e));
    while (KOVAELEMENT *e = QUEUE_pop(&gSRM.streaming)) stopPacket(packetOf(e));
}

// Stops first, while the queues and pool still exist. Packet pointers held by callers are invalid
// afterwards, as the pool's memory is released.
void SRM_purge() {
    const CALLLOGSCOPE scope("SRM_purge");
    if (!gSRM.initialised) return;
    SRM_stop();
    for (KOVAQUEUE *q : {&gSRM.free, &gSRM.pending, &gSRM.streaming, &gSRM.load}) QUEUE_free(q);
    MEM_free(gSRM.pool);
    gSRM.pool = nullptr;
    gSRM.initialised = 0;
}

void SRM_update() {
    if (!gSRM.initialised) return;
    SREQM_update();
    STM_update();
}

void SREQM_update() {
    const uint32_t t = now();
    KOVAELEMENT *e = gSRM.pending.head;
    while (e) {
        KOVAELEMENT *next = e->next;
        SRMPACKET *p = packetOf(e);
        // Wrap-safe: the deadline has come once now - deadline is not negative.
        if (static_cast<int32_t>(t - p->deadline) >= 0) {
            QUEUE_remove(&gSRM.pending, e);
            if (isStream(p) && p->request.stream) p->request.stream->pending--;
            freePacket(SRM_EXPIRED, p);
        } else {
            reqTypeTbl[kindOf(p)](p);
        }
        e = next;
    }
}

void STM_update() {
    updateStreamingQueue();
    updateAsyncLoadQueue();
}

// Takes the record on top of the stack but lowers the count only after the channel exists, so a
// failure leaves the record available.
SRMSTRM *SRM_createAudioStream(const SNDPLAYOPTS *playOptions, int32_t maxRequests, int32_t bufferBytes) {
    if (gSRM.stackCount <= 0 || maxRequests < 0 || bufferBytes < 0) return nullptr;
    SRMSTRM *s = gSRM.stack[gSRM.stackCount - 1];
    // For example, 100000 buffer bytes give 57 + 6 = 63 packets.
    const int32_t packets = bufferBytes / 1741 + 6;
    const int32_t bytes = SNDSTRM_overhead(maxRequests + 1, packets) + bufferBytes;
    void *memory = bytes > 0 ? MEM_alloc("Aud:sndstr", bytes, 0) : nullptr;
    if (!memory) return nullptr;
    SNDSYS_entercritical();
    const int32_t channel = SNDSTRM_create(playOptions, maxRequests, packets, memory, bytes);
    SNDSYS_leavecritical();
    if (channel < 0) {
        MEM_free(memory);
        return nullptr;
    }
    gSRM.stackCount--;
    *s = SRMSTRM{channel, maxRequests, 0, 0, memory, bytes};
    return s;
}

void SRM_destroyAudioStream(SRMSTRM *stream) {
    // A full stack means no record is out, and pushing another would write past its end.
    if (!stream || gSRM.stackCount >= SRM_STREAMS) return;
    if (stream->channel >= 0) {
        SNDSYS_entercritical();
        // The channel goes before its memory, which was handed to the library at creation.
        SNDSTRM_destroy(stream->channel);
        SNDSYS_leavecritical();
        stream->channel = -1;
    }
    if (stream->memory) MEM_free(stream->memory);
    stream->memory = nullptr;
    gSRM.stack[gSRM.stackCount++] = stream;
}

// Copies the request, so the caller's record may be a local. Returns null when uninitialised,
// given no request, out of free packets, or given an unknown kind.
SRMPACKET *SRM_sendRequest(const SRMREQUEST *request, int32_t waitTicks) {
    if (!gSRM.initialised || !request) return nullptr;
    KOVAELEMENT *e = QUEUE_pop(&gSRM.free);
    if (!e) return nullptr;
    SRMPACKET *p = packetOf(e);
    std::memcpy(&p->request, request, sizeof(SRMREQUEST));
    p->request.name[SRM_NAMEBYTES - 1] = 0;
    p->job = -1;
    p->deadline = now() + static_cast<uint32_t>(waitTicks);
    p->status = SRM_PENDING;
    p->phase = 0;
    if ((request->kind & 0x7F) > SRM_BANKLOAD) {
        freePacket(SRM_FAILED, p);
        return nullptr;
    }
    // This count is taken back on admission, expiry or kill, whichever ends the wait.
    if (isStream(p) && p->request.stream) p->request.stream->pending++;
    qinsert(&gSRM.pending, p);
    return p;
}

namespace {
SRMREQUEST makeRequest(uint8_t kind, const char *name, int32_t priority) {
    // Zeroed first, so a null name becomes an empty one; names over 255 characters are cut.
    SRMREQUEST r{};
    r.kind = kind;
    r.priority = priority;
    if (name) {
        std::strncpy(r.name, name, SRM_NAMEBYTES - 1);
        r.name[SRM_NAMEBYTES - 1] = 0;
    }
    return r;
}
}  // namespace

SRMPACKET *SRM_queueAudioFile(SRMSTRM *stream, const char *name, int32_t offset, int32_t priority, int32_t waitTicks,
                              int32_t interrupt) {
    if (!stream) return nullptr;
    // Only bit 0 of interrupt counts: 1 and 3 interrupt, 2 does not.
    SRMREQUEST r = makeRequest(static_cast<uint8_t>(SRM_STREAMFILE | ((interrupt & 1) ? SRM_INTERRUPT : 0)), name,
                               priority);
    r.stream = stream;
    r.argA = offset;
    return SRM_sendRequest(&r, waitTicks);
}

SRMPACKET *SRM_asyncLoadAt(const char *name, void *destination, int32_t waitTicks, int32_t priority) {
    SRMREQUEST r = makeRequest(SRM_FILELOAD, name, priority);
    r.memory = destination;
    return SRM_sendRequest(&r, waitTicks);
}

SRMPACKET *SRM_asyncBankLoad(const char *name, int32_t *handle, void *workBuffer, int32_t workBytes,
                             int32_t waitTicks, int32_t priority) {
    SRMREQUEST r = makeRequest(SRM_BANKLOAD, name, priority);
    // The pointer travels in a 32-bit field, which fits because the header's size assertions hold
    // only with 4-byte pointers.
    r.argA = static_cast<int32_t>(reinterpret_cast<uintptr_t>(handle));
    r.memory = workBuffer;
    r.argB = workBytes;
    return SRM_sendRequest(&r, waitTicks);
}

// Read the result before the packet is reused, since the same pointer then reports another
// request.
int32_t SRM_requestStatus(const SRMPACKET *packet) { return packet ? packet->status : SRM_UNUSED; }

int32_t PRM_killRequest(SRMPACKET *packet) {
    // QUEUE_remove doubles as the membership test: a packet not in this queue gives 0 and is left
    // alone.
    if (!packet || !QUEUE_remove(&gSRM.pending, &packet->link)) return 0;
    if (isStream(packet) && packet->request.stream) packet->request.stream->pending--;
    freePacket(SRM_KILLED, packet);
    return 1;
}

int32_t STM_killRequest(SRMPACKET *packet) {
    if (!packet || !QUEUE_remove(runningQueue(packet), &packet->link)) return 0;
    stopPacket(packet);
    return 1;
}

// Tries the pending queue, then the running one; a packet that has already finished is in neither
// and gives 0.
int32_t SRM_killRequest(SRMPACKET *packet) {
    if (!gSRM.initialised || !packet) return 0;
    if (PRM_killRequest(packet)) return 1;
    return STM_killRequest(packet);
}

void SRM_killAudioRequests(int32_t channel) {
    if (!gSRM.initialised) return;
    for (KOVAQUEUE *q : {&gSRM.pending, &gSRM.streaming}) {
        KOVAELEMENT *e = q->head;
        while (e) {
            // Saved first because freePacket relinks e into the free queue.
            KOVAELEMENT *next = e->next;
            SRMPACKET *p = packetOf(e);
            if (isStream(p) && p->request.stream && p->request.stream->channel == channel) {
                QUEUE_remove(q, e);
                if (q == &gSRM.pending) p->request.stream->pending--;
                else p->request.stream->running--;
                freePacket(SRM_KILLED, p);
            }
            e = next;
        }
    }
}

int32_t SRM_checkAudioRequest(const SRMSTRM *stream) { return stream ? stream->running + stream->pending : 0; }

void SRM_setAsyncCallBack(SNDBANKHEADERFN fn) {
    // A null is ignored and the earlier callback kept. The callback is read when a bank load
    // starts, so a change affects later starts only.
    if (fn) gSRM.bankCallback = fn;
}
