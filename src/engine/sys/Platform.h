#pragma once
// Facts about the platform the game runs on, without a window.
namespace Engine::Sys {

constexpr bool IsAndroid() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

}  // namespace Engine::Sys
