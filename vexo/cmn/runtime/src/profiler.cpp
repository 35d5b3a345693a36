// The on-screen profiler: sections, regions, the per-frame history and the
// bar boxes.
#include "vexo/include/cmn/vexo/profiler.h"

#include "core/font.h"
#include "core/thread.h"
#include "platform/kernel/kernel.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/geoprimstate.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/drawarray.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace VEXO {

// Head of a list linked through the regions themselves. It starts as a constant null, set before
// any constructor runs, so global regions in other files can join it during static start-up,
// whatever their order.
ProfilerRegion *ProfilerRegion::gFirstRegion = nullptr;
unsigned ProfilerRegion::gBufferHead = 0;
DrawGouraud *ProfilerRegion::gDrawGouraud = nullptr;
ViewPort *ProfilerRegion::gViewport = nullptr;
float ProfilerRegion::gScreenWidth = 640.0f, ProfilerRegion::gXPosition = 40.0f, ProfilerRegion::gYPosition = 380.0f;
int32_t ProfilerRegion::gAutoCycleHighlight = 1;
int32_t ProfilerRegion::gTimerTicks = 0;
unsigned ProfilerRegion::gHighlightPos = 0;

int32_t Profiler::gDrawProfile = 0, Profiler::gAverageMode = 0;
uint32_t Profiler::gStartFrameCycleCount = 0;
Profiler *Profiler::gCurrentProfile = nullptr;
bool Profiler::gSkipFrame = true;
// In this order: the root section opens on its region at the first frame.
ProfilerRegion Profiler::gProfiler("PROFILER", 0xFFAAAA00u);
ProfilerRegion Profiler::gUnprofiled("UNPROFILED", 0xFF50FFFFu);
// Passing false leaves the root closed and outside the chain of sections, so no cycle counter is
// read during static construction; ProcessProfile opens it later.
Profiler Profiler::gRoot(Profiler::gUnprofiled, false);

namespace {

constexpr float BOX_W = 32.0f, BOX_H = 40.0f, STEP = 34.0f, ROW = 52.0f;
constexpr Colour BLACK = 0xFF000000u, HIGHLIGHT = 0xFF505050u, BLINK = 0xFF0000AAu;
int32_t lastCycle;  // tick of the last highlight step

int32_t ticksPerSecond() {
    const int32_t hz = TIMER_getfrequency();
    // The fallback matters because a rate of zero would step the highlight on every draw and end
    // every blink at once.
    return hz > 0 ? hz : 60;
}

COORD4 at(float x, float y) { return {x, y, 0.0f, 1.0f}; }

void quad(DrawGouraud &g, float x0, float y0, float x1, float y1, Colour c) {
    g.Begin(PT_TRIANGLESTRIP);
    g.AddVertex(at(x0, y0), c);
    g.AddVertex(at(x1, y0), c);
    g.AddVertex(at(x0, y1), c);
    g.AddVertex(at(x1, y1), c);
    g.End();
}

// The number of regions shown this frame.
unsigned shownCount() {
    unsigned n = 0;
    for (const ProfilerRegion *r = ProfilerRegion::gFirstRegion; r; r = r->mpNext) n += r->IsShown();
    return n;
}

void stepHighlight(unsigned count) {
    const int32_t tick = ProfilerRegion::gTimerTicks;
    if (ProfilerRegion::gAutoCycleHighlight && tick - lastCycle >= ticksPerSecond()) {
        lastCycle = tick;
        ++ProfilerRegion::gHighlightPos;
    }
    // Checked on each call, not just after a step, because the count can shrink when regions hide.
    // A count of zero leaves the position at 0.
    if (ProfilerRegion::gHighlightPos >= count) ProfilerRegion::gHighlightPos = 0;
}

}  // namespace

// ------------------------------------------------------------------ history

ProfilerRegion::History::History() {
    for (uint32_t i = 0; i < HISTORY; ++i) mCycles[i] = mShares[i] = 0.0f;
    mCycleSum = mShareSum = 0.0f;
}

// Keeps both sums equal to the totals of their arrays without adding up the whole history: the
// value leaving the slot is subtracted before it is overwritten.
void ProfilerRegion::History::SetHistoryValue(unsigned cycles, float share, unsigned slot) {
    slot %= HISTORY;
    const float c = static_cast<float>(cycles);
    mCycleSum = mCycleSum - mCycles[slot] + c;
    mShareSum = mShareSum - mShares[slot] + share;
    mCycles[slot] = c;
    mShares[slot] = share;
}

// ------------------------------------------------------------------ regions

ProfilerRegion::ProfilerRegion(const char *name, unsigned colour) : mpName(name), mColour(colour) {
    mpNext = gFirstRegion;
    gFirstRegion = this;
}

ProfilerRegion::~ProfilerRegion() {
    // Walks the links rather than the regions, so unlinking the head needs no special case.
    for (ProfilerRegion **p = &gFirstRegion; *p; p = &(*p)->mpNext) {
        if (*p == this) {
            *p = mpNext;
            break;
        }
    }
}

// Turns this frame's cycles into a bar height where a whole frame is 40, the height of a box: a
// region that took a quarter of the frame gets 10. mIdle counts the frames in a row without cycles
// and stops at HISTORY, which is what hides the region.
void ProfilerRegion::ProcessRegion(unsigned frameCycles) {
    float share = 0.0f;
    if (mCycles) {
        if (mCycles > mMaxCycles) mMaxCycles = mCycles;
        // A frame of no cycles (the counter did not move) shares nothing.
        share = frameCycles ? static_cast<float>(mCycles) / static_cast<float>(frameCycles) * 40.0f : 0.0f;
        if (share > mMaxShare) mMaxShare = share;
        mIdle = 0;
    } else if (mIdle < HISTORY) {
        ++mIdle;
    }
    mHistory.SetHistoryValue(mCycles, share, gBufferHead);
}

void ProfilerRegion::ProcessRegions(unsigned frameCycles) {
    for (ProfilerRegion *r = gFirstRegion; r; r = r->mpNext) r->ProcessRegion(frameCycles);
}

// A region that has never been stamped as hidden shows however small its share. Once stamped, it
// must exceed a summed share of 0.5, about 0.04 percent of the 1280 total, to come back, so tiny
// regions do not flicker in and out.
bool ProfilerRegion::IsShown() const { return mIdle < HISTORY && (mTimeStamp == 0 || mHistory.mShareSum > 0.5f); }

// The stamp is renewed on each draw while the region is hidden, so it holds the last hidden tick
// and the blink covers the first second after the region returns.
bool ProfilerRegion::IsBlinking(int32_t tick) const {
    return IsShown() && mTimeStamp != 0 && tick - mTimeStamp < ticksPerSecond();
}

void ProfilerRegion::ClearAllRegionsHighWaterMarks() {
    for (ProfilerRegion *r = gFirstRegion; r; r = r->mpNext) {
        r->mMaxCycles = 0;
        r->mMaxShare = 0.0f;
    }
}

void ProfilerRegion::ResetAllCycleCounts() {
    for (ProfilerRegion *r = gFirstRegion; r; r = r->mpNext) r->mCycles = 0;
}

bool ProfilerRegion::ProcessInput(unsigned count) {
    stepHighlight(count);
    // The step has already wrapped the position, so this is false only when count is 0.
    return gHighlightPos < count;
}

void ProfilerRegion::DrawRegions() {
    gTimerTicks = TIMER_gettick();
    // Hidden regions are stamped with the tick (never 0, which means none).
    for (ProfilerRegion *r = gFirstRegion; r; r = r->mpNext)
        if (!r->IsShown()) r->mTimeStamp = gTimerTicks ? gTimerTicks : 1;
    stepHighlight(shownCount());
    RenderContext *rc = VEXOInternal::DevicePrivate::gpCurrentRenderContext;
    if (!rc) return;
    float w = 0.0f, h = 0.0f;
    rc->GetSize(w, h);
    // Made on the first draw that has a render context; gScreenWidth is taken from the context
    // only here.
    if (!gViewport) {
        gViewport = rc->NewViewPort();
        gViewport->SetShape(0.0f, 0.0f, w, h, 0.0f, 1.0f);
        gViewport->SetOrthographicScreenSpace(-1.0f, 1.0f);
        gScreenWidth = w;
    }
    if (!gDrawGouraud) {
        gDrawGouraud = new ("VEXO::DrawGouraud new") DrawGouraud;
        gDrawGouraud->Init();
        gDrawGouraud->GetState().SetDepthTestMethod(DTM_ALWAYS);
    }
    gViewport->BeginView();
    if (FONTstand) FONTstand->colour = 0xFFAAAAAAu;
    float shown = 0.0f;
    // Pass 0 draws boxes and label backgrounds and totals the shares, pass 1 draws bars, pass 2
    // draws text. The total must be complete before pass 1 uses it, and with the depth test always
    // passing, later passes cover earlier ones.
    for (int pass = 0; pass < 3; ++pass) {
        float x = gXPosition, y = gYPosition;
        unsigned index = 0;
        for (ProfilerRegion *r = gFirstRegion; r; r = r->mpNext) {
            if (!r->IsShown()) continue;
            r->DrawRegion(x, y, index, pass, shown);
            gDrawGouraud->InternalFlush();
            ++index;
            x += STEP;
            // With the defaults, a width of 640 and a start at 40, a row holds 17 boxes: the last
            // starts at 584, and the next at 618 would pass 608. New rows go up when the start is
            // in the lower half of the screen, otherwise down.
            if (x > gScreenWidth - BOX_W) {
                x = gXPosition;
                y += gYPosition > h / 2 ? -ROW : ROW;
            }
        }
    }
    gViewport->EndView();
}

void ProfilerRegion::DrawRegion(float x, float y, unsigned index, int pass, float &shown) {
    DrawGouraud &g = *gDrawGouraud;
    const bool highlighted = index == gHighlightPos;
    const bool profiler = this == &Profiler::gProfiler;
    const float bottom = y + BOX_H;
    // The profiler's own region also takes whatever the shown regions leave of the full 1280,
    // which is 32 frames of 40. If they sum to 960, its bar grows by 10. In pass 0 the total is
    // still partial, and this value is not used.
    const float remainder = profiler ? (1280.0f - shown) / 32.0f : 0.0f;
    if (pass == 0) {
        Colour c = highlighted ? HIGHLIGHT : BLACK;
        if (IsBlinking(gTimerTicks) && (gTimerTicks & 8)) c = BLINK;
        quad(g, x, y, x + BOX_W, bottom, c);
        if (highlighted && FONTstand) {
            float lw = 0.0f, lh = 0.0f;
            FONT_getrecta(FONTstand, mpName, nullptr, nullptr, &lw, &lh);
            // Labels of boxes in the right half are aligned to the box's right edge and extend
            // left, which keeps long names on the screen. The text in pass 2 repeats this sum to
            // land on its background.
            const float lx = x + BOX_W / 2 > gScreenWidth / 2 ? x + BOX_W - lw : x;
            quad(g, lx, bottom + 3.0f, lx + lw, bottom + 3.0f + lh, BLACK);
        }
        shown += mHistory.mShareSum;
    } else if (pass == 1) {
        if (Profiler::gAverageMode) {
            quad(g, x, bottom - (mHistory.mShareSum / 32.0f + remainder), x + BOX_W, bottom, mColour);
        } else {
            g.Begin(PT_LINELIST);
            for (unsigned k = 0; k < HISTORY; ++k) {
                // gBufferHead has already moved past the newest slot, so it names the oldest one
                // and the bars run from oldest on the left to newest on the right.
                const float share = mHistory.mShares[(gBufferHead + k) % HISTORY] + remainder;
                const float lx = x + static_cast<float>(k) + 0.5f;
                g.AddVertex(at(lx, bottom), mColour);
                g.AddVertex(at(lx, bottom - share), mColour);
            }
            g.End();
        }
    } else if (FONTstand) {
        // The factor is 100 / 1280. The limits below allow for rounding: 0.25 prints as .25, while
        // 9.95 would round to 10.0 with one decimal and so prints as 10.
        const float percent = (mHistory.mShareSum + (profiler ? 1280.0f - shown : 0.0f)) * 0.078125f;
        if (percent < 0.995f)
            FONT_drawtextfa(FONTstand, ".%02d", x + 1.0f, y + 1.0f, static_cast<int>(percent * 100.0f + 0.5f));
        else if (percent < 9.95f)
            FONT_drawtextfa(FONTstand, "%.1f", x + 1.0f, y + 1.0f, static_cast<double>(percent));
        else
            FONT_drawtextfa(FONTstand, "%.0f", x + 1.0f, y + 1.0f, static_cast<double>(percent));
        if (highlighted) {
            float lw = 0.0f;
            FONT_getrecta(FONTstand, mpName, nullptr, nullptr, &lw, nullptr);
            const float lx = x + BOX_W / 2 > gScreenWidth / 2 ? x + BOX_W - lw : x;
            FONT_drawtextfa(FONTstand, "%s", lx, bottom + 3.0f, mpName);
        }
    }
}

// ------------------------------------------------------------------ sections

Profiler::Profiler(ProfilerRegion &region) : mpRegion(&region) { begin(true); }

Profiler::Profiler(ProfilerRegion &region, bool open) : mpRegion(&region) { begin(open); }

// Opening a section suspends its parent, so each region is charged only for its own time. If a
// parent spans cycles 0 to 200 and its child 100 to 160, the parent gets 140 and the child 60.
void Profiler::begin(bool open) {
    if (!open) return;
    // The profiler's own work is not split.
    if (gCurrentProfile && gCurrentProfile->mpRegion == &gProfiler) return;
    mpParent = gCurrentProfile;
    if (mpParent) {
        if (mpParent->mOpen) mpParent->CloseProfileSection();
        mpParent->mpChild = this;
    }
    OpenProfileSection();
}

Profiler::~Profiler() {
    // The root section lasts the program: at exit the counter it would read
    // may already be gone.
    if (this == &gRoot) return;
    if (mOpen) {
        // Read before closing; only the current section may hand control back to its parent and
        // restart the parent's clock.
        const bool current = gCurrentProfile == this;
        CloseProfileSection();
        if (mpParent) mpParent->mpChild = nullptr;
        if (current) {
            gCurrentProfile = mpParent;
            if (mpParent && !mpParent->mOpen) mpParent->OpenProfileSection();
        }
    } else if (mpChild) {
        mpChild->mpParent = mpParent;
        if (mpParent) mpParent->mpChild = mpChild;
    }
    if (gCurrentProfile == this) gCurrentProfile = mpParent;
}

void Profiler::OpenProfileSection() {
    if (mOpen) return;
    gCurrentProfile = this;
    mStart = CpuGetCycleCount();
    mOpen = true;
}

void Profiler::CloseProfileSection() {
    if (!mOpen) {
        PrintMessage(0, "Profiler: section on \"%s\" closed when not open; ignored.\n", mpRegion->mpName);
        return;
    }
    // Added, not assigned, because several sections can charge the same region within a frame, and
    // one section does so each time it is suspended.
    mpRegion->mCycles += CpuGetCycleCount() - mStart;
    mOpen = false;
}

void Profiler::ProcessProfile() {
    // Unsigned subtraction survives the counter wrapping: from 0xFFFFFFF0 to 0x10 gives 32.
    const uint32_t frameCycles = CpuGetCycleCount() - gStartFrameCycleCount;
    gStartFrameCycleCount = CpuGetCycleCount();
    if (!gCurrentProfile && !gRoot.mOpen) gRoot.OpenProfileSection();
    {
        // Opening this section closes the running one, which puts its cycles so far into its
        // region before ProcessRegions reads them. The closing brace resumes it.
        Profiler self(gProfiler);
        // The first call has no earlier frame start to measure from, so its figures are dropped.
        if (gSkipFrame) {
            gSkipFrame = false;
        } else {
            ProfilerRegion::ProcessRegions(frameCycles);
            ProfilerRegion::gBufferHead = (ProfilerRegion::gBufferHead + 1) % ProfilerRegion::HISTORY;
            if (gDrawProfile) ProfilerRegion::DrawRegions();
        }
        // Done while self is still open, so the cost of this processing is added after the reset
        // and counts towards the next frame, whose start was taken above.
        ProfilerRegion::ResetAllCycleCounts();
    }
}

}  // namespace VEXO
