#pragma once

namespace Engine {
class GameObject;
}

namespace Trel {

class Utils {
 public:
  // The hidden object "TrelUtilityGameObject" that hosts process-wide helpers: never listed,
  // kept across scene loads, made on first call (again in a new world). Main thread only.
  static Engine::GameObject* UtilityGameObject();
};

}  // namespace Trel
