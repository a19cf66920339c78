#pragma once
// Game time. Logic runs in fixed steps (1/60 s unless the loop says otherwise); each step
// advances unscaled time by the step and game time by step × TimeScale(). Real time comes from
// Engine::Sys::RealtimeSinceStartup(), which headless runs drive by hand.
#include <cstdint>

namespace Engine {

class Time {
 public:
  static constexpr double DefaultStep = 1.0 / 60.0;

  // Scaled seconds of the current frame (0 while paused by a time scale of 0).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Scaled seconds since the world started, and since the last scene load.
  static double GameTime();
  static double TimeSinceLevelLoad();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  // Frames stepped so far; the first frame is 1.
  static std::int64_t FrameCount();

  static float TimeScale();
  // Accepts 0..100; anything else is logged and clamped (NaN becomes 1).
  static void SetTimeScale(float scale);

  // The pace the window loop aims at; 0 or less means the default of 60.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  static void ResetState();

  // Called by the world at the start of each frame and on a scene load.
  static void BeginFrame(double unscaledStep);
  static void LevelLoaded();

 private:
  struct State {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double gameTime = 0.0;
    double levelLoadGameTime = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
    int targetFrameRate = 60;
  };
  static State s;
};

}  // namespace Engine
