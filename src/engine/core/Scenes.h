#pragma once
// Scenes are builders registered by name. Loading one destroys the current scene's objects
// (all roots except those kept by DontDestroyOnLoad and hidden ones), then runs the builder;
// Awake of everything it made runs after the builder returns.
#include <functional>
#include <string>

namespace Engine {

class Scenes {
 public:
  using Builder_t = std::function<void()>;

  static void Register(const std::string& name, Builder_t builder);
  static bool Has(const std::string& name);
  // A copy of the builder, empty when unknown.
  static Builder_t Builder(const std::string& name);
  // Immediate from the top level outside a frame; from game code or inside a frame at the end
  // of the frame. An unknown name is logged and the current scene stays.
  static void Load(const std::string& name);
  static const std::string& CurrentName();

  static void ResetState();
};

}  // namespace Engine
