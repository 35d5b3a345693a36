// The on-screen profiler: named regions accumulate processor cycles spent in
// scoped sections; once a frame the render context hands over the frame's
// cycles (ProcessProfile), each region keeps a history of its last 32 frames,
// and with gDrawProfile set a small bar box per region is drawn over the
// picture.  Cycles are those of the processor's counter (CpuGetCycleCount;
// on this machine the virtual clock's).
//
// Sections nest: opening one closes the open section (its parent) until it
// ends.  Time outside every other section counts in "UNPROFILED"; the
// profiler's own work counts in "PROFILER" and is never split.
#pragma once
#include <cstdint>

namespace VEXO {
class DrawGouraud;
class ViewPort;

class ProfilerRegion {
public:
    enum : uint32_t { HISTORY = 32 };
    struct History {
        float mCycles[HISTORY];
        float mCycleSum;
        float mShares[HISTORY];  // cycles / frame cycles x 40
        float mShareSum;
        History();
        // Replaces one slot of both rings, keeping the sums.
        void SetHistoryValue(unsigned cycles, float share, unsigned slot);
    };

    // Zeroed counts and history, idle for 32 frames, at the head of the list.
    ProfilerRegion(const char *name, unsigned colour);
    ~ProfilerRegion();
    ProfilerRegion(const ProfilerRegion &) = delete;
    ProfilerRegion &operator=(const ProfilerRegion &) = delete;

    // One frame: high-water marks, the frame's share, the idle count and
    // the history slot gBufferHead.
    void ProcessRegion(unsigned frameCycles);
    static void ProcessRegions(unsigned frameCycles);
    // Shown: idle for fewer than 32 frames, and either never hidden since it
    // was last shown or with a share sum above 0.5.
    bool IsShown() const;
    // Blinking: shown within a second of being hidden (its time stamp).
    bool IsBlinking(int32_t tick) const;
    static void DrawRegions();
    void DrawRegion(float x, float y, unsigned index, int pass, float &shown);
    // Advances the highlight as drawing does; whether it is below count.
    static bool ProcessInput(unsigned count);
    static void ClearAllRegionsHighWaterMarks();
    static void ResetAllCycleCounts();

    const char *mpName;
    History mHistory;
    unsigned mColour;
    uint32_t mCycles = 0;     // this frame
    uint32_t mMaxCycles = 0;
    float mMaxShare = 0.0f;
    uint32_t mIdle = HISTORY;  // frames since the count was non-zero, at most 32
    int32_t mTimeStamp = 0;    // tick of the last frame it was not shown, 0 none
    ProfilerRegion *mpNext = nullptr;

    static ProfilerRegion *gFirstRegion;
    static unsigned gBufferHead;
    static DrawGouraud *gDrawGouraud;
    static ViewPort *gViewport;
    static float gScreenWidth, gXPosition, gYPosition;
    static int32_t gAutoCycleHighlight;
    static int32_t gTimerTicks;
    static unsigned gHighlightPos;
};

class Profiler {
public:
    // A section on the region, opened (below).
    explicit Profiler(ProfilerRegion &region);
    // With open false: an unopened section without a parent.
    Profiler(ProfilerRegion &region, bool open);
    ~Profiler();
    Profiler(const Profiler &) = delete;
    Profiler &operator=(const Profiler &) = delete;

    // Becomes the open section and takes the cycle counter; nothing when
    // already open.
    void OpenProfileSection();
    // Adds the cycles since opening to the region; a section that is not
    // open is left alone with a message (an extra close).
    void CloseProfileSection();
    // The per-frame step, from the end of the frame.
    static void ProcessProfile();

    ProfilerRegion *mpRegion;
    Profiler *mpParent = nullptr;  // the section it interrupted
    Profiler *mpChild = nullptr;   // the section that interrupted it
    uint32_t mStart = 0;
    bool mOpen = false;

    static int32_t gDrawProfile, gAverageMode;
    static uint32_t gStartFrameCycleCount;
    static Profiler *gCurrentProfile;
    static ProfilerRegion gProfiler, gUnprofiled;
    static Profiler gRoot;
    static bool gSkipFrame;

private:
    void begin(bool open);
};
}  // namespace VEXO
