#include "engine/render/Services.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"
#include "engine/res/Resources.h"

namespace Engine {

void InstallDefaultServices(World& world) {
  // HTTP requests move forward in the input phase, so a routine sees a finished request in
  // the frame it finished.
  Http::InstallFrameHook(world);
  // Pictures and sounds made in the background go into place at the start of a frame, so
  // the frame's code and drawing see them whole.
  world.AddFrameHook(FramePhase::Input, [] {
    Resources::FinishPreparedWork();
    Audio::FinishPreparedClips();
  });
}

}  // namespace Engine
