/*
 * Checks that a capture holds formatted lines and leaves out those below the set level, here the
 * debug line.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesAtOrAboveTheLevel) {
  Engine::Log::Capture capture;
  Engine::Log::SetLevel(Engine::Log::Level::Info);
  Engine::Log::Debug("hidden {}", 1);
  Engine::Log::Warn("store: moved aside {}", "x.db");
  Engine::Log::Error("boom");
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].text, "store: moved aside x.db");
  EXPECT_EQ(capture.Count("boom"), 1);
}
