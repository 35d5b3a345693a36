/*
 * Builds artificial looping animations as encoded records. For each cycle one pass over the frames
 * gathers the root bone's poses and the phase samples together, then a pose, a phase and a
 * velocity record are appended, so one index finds a cycle in all three lists.
 */
#include "tools/lib/locomotion.h"

#include <cmath>

#include "tools/lib/animchannels.h"

LOCOMOTIONSET LOCOMOTION_set(const std::vector<LOCOCYCLE> &cycles) {
    const double PI = 3.14159265358979323846;
    LOCOMOTIONSET set;
    for (size_t c = 0; c < cycles.size(); ++c) {
        const LOCOCYCLE &cycle = cycles[c];
        // The last frame closes the loop, so 33 frames make 32 steps, and frame 16 is half way, at
        // phase 0.
        int loop = cycle.frames - 1;
        std::vector<std::vector<float>> frames;
        ANIMPHASE phase;
        phase.frames = cycle.frames;
        phase.startAsStored = true;
        phase.steps = {cycle.steps[0], cycle.steps[1]};
        for (int k = 0; k < cycle.frames; ++k) {
            double f = loop > 0 ? static_cast<double>(k) / loop : 0;
            // Turned about +y by the drift so far, after a quarter turn about
            // x that takes the local y axis onto +z.
            double yaw = cycle.drift * f * PI / 360.0, x = PI / 4;
            // Both yaw and x are half angles, as a quaternion needs: a drift of 90 degrees gives a
            // yaw of 45 degrees at the last frame. The products multiply the yaw quaternion by the
            // one about x.
            float qx = static_cast<float>(std::cos(yaw) * std::sin(x)), qy = static_cast<float>(std::sin(yaw) * std::cos(x));
            float qz = static_cast<float>(-std::sin(yaw) * std::sin(x)), qw = static_cast<float>(std::cos(yaw) * std::cos(x));
            frames.push_back({qx, qy, qz, qw, static_cast<float>(k), 0, static_cast<float>(c)});
            phase.samples.push_back(ANIMCHANNELS_phaseSample(static_cast<float>(-180.0 + 360.0 * f)));
        }
        set.cycles.push_back(ANIMCHANNELS_rawPose(0, {{0, 2}}, frames));
        set.phases.push_back(ANIMCHANNELS_phase(0, phase));
        set.velocities.push_back(ANIMCHANNELS_deltaFloat(1, 0, 0, 0, 0, {}, {}, {0, 1}, {0, cycle.speed}));
    }
    return set;
}
