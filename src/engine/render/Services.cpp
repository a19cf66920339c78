#include "engine/render/Services.h"

#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"

namespace Engine {

void InstallDefaultServices(World& world) {
  // HTTP requests move forward in the input phase, so a routine sees a finished request in
  // the frame it finished.
  Http::InstallFrameHook(world);
}

}  // namespace Engine
