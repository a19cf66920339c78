#pragma once
// The scenes around the game scene: the splash the app starts with (it also makes the
// platform singletons, which survive the scene loads), the loading scene it hands over to,
// which enters "GameScene3", and a bare test scene.
namespace MyApp::Utils {

class PlatformScenes {
 public:
  static constexpr const char* SplashScene = "SplashScene";
  static constexpr const char* LoadingSceneName = "LoadingScene";
  static constexpr const char* TestSceneName = "TestScene";
  static constexpr const char* PlatformObject = "Platform";

  // Registers the three scenes (idempotent).
  static void Register();
  // Makes the object holding SdkProxyController, AdsController and GameConfig unless they
  // exist already; it survives scene loads.
  static void EnsurePlatformObjects();
};

}  // namespace MyApp::Utils
