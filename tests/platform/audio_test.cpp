#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"

namespace {

// The device sink on SDL's dummy driver: frames go through the FIFO and the
// device's thread drains it; a full FIFO drops what does not fit.
TEST(Audio, DeviceSinkDrainsItsFifo) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AUDIOSINK *s = AUDIO_opensdl(48000, 2);
    if (!s) GTEST_SKIP() << "built without SDL2";
    std::vector<int16_t> frame(2 * 512, 100);
    for (int32_t i = 0; i < 12; i++) AUDIO_write(s, frame.data(), 512);
    EXPECT_LE(AUDIO_queued(s), 8 * 512);
    const auto t0 = std::chrono::steady_clock::now();
    while (AUDIO_queued(s) > 0 && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(AUDIO_queued(s), 0);
    AUDIO_close(s);
}

// A headless run without QURO_WAV writes nothing; a path that cannot be
// written gives a silent sink, never none, and a failed run.
TEST(Audio, DefaultSinkOfAHeadlessRun) {
    unsetenv("QURO_WAV");
    AUDIOSINK *s = AUDIO_opendefault(48000, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(AUDIO_channels(s), 2);
    AUDIO_close(s);
    EXPECT_EQ(KERNEL_outputsfailed(), 0);
    setenv("QURO_WAV", "/nonexistent-dir/x.wav", 1);
    s = AUDIO_opendefault(48000, 6);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(AUDIO_channels(s), 6);
    AUDIO_close(s);
    unsetenv("QURO_WAV");
    EXPECT_EQ(KERNEL_outputsfailed(), 1);
    KERNEL_forgetoutputs();
}

// A sound file on a full disc: told once, naming the file, and the run fails.
TEST(Audio, AWavFileThatCannotBeWrittenIsToldOnce) {
    testing::internal::CaptureStderr();
    AUDIOSINK *s = AUDIO_openwav("/dev/full", 48000, 2);
    ASSERT_NE(s, nullptr);
    std::vector<int16_t> frames(2 * 4096, 7);
    for (int32_t i = 0; i < 3; i++) AUDIO_write(s, frames.data(), 4096);
    AUDIO_close(s);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "audio: cannot write /dev/full (No space left on device): no more sound written\n");
    EXPECT_EQ(KERNEL_outputsfailed(), 1);
    KERNEL_forgetoutputs();
}

}  // namespace
