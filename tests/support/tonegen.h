// Test signals: a sine and a linear chirp in the 16-bit scale.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

inline std::vector<int16_t> TONE_sine(int32_t count, double hz, double rate, double amplitude) {
    std::vector<int16_t> s(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; i++)
        s[static_cast<size_t>(i)] = static_cast<int16_t>(std::lrint(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    return s;
}

// From hz0 to hz1 over count samples.
inline std::vector<int16_t> TONE_chirp(int32_t count, double hz0, double hz1, double rate, double amplitude) {
    std::vector<int16_t> s(static_cast<size_t>(count));
    const double k = (hz1 - hz0) / (count / rate);
    for (int32_t i = 0; i < count; i++) {
        const double t = i / rate;
        s[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lrint(amplitude * std::sin(2.0 * M_PI * (hz0 * t + 0.5 * k * t * t))));
    }
    return s;
}
