/*
 * Sends one line of each level with the echo level at Warning, then compares what reached stderr
 * with what a LogCapture received.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Log;
using engine::LogLevel;

// What a player without --verbose sees on the terminal.
TEST(LogTest, WarningsAndErrorsReachStderrBelowTheEchoLevelInfoDoesNot) {
    Log::SetEchoLevel(LogLevel::Warning);
    engine::LogCapture capture;
    testing::internal::CaptureStderr();
    Log::Info("loaded {} scenes", 3);
    Log::Warning("the save was repaired");
    Log::Error("the save is kept in memory only");
    const std::string printed = testing::internal::GetCapturedStderr();
    // The level is static and would carry over into later tests, so it is set before the
    // assertions.
    Log::SetEchoLevel(LogLevel::Info);

    EXPECT_EQ(printed,
              "[warning] the save was repaired\n[error] the save is kept in memory only\n");
    EXPECT_EQ(capture.Entries().size(), 3u) << "a capture sees every line, whatever is echoed";
}

}  // namespace
