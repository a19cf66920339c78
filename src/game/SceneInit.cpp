/*
 * Brings the scene's shared state up in a fixed order, all from Awake. The layout variant is
 * settled first, since the dialog root, the level texts and the variant's settings depend on it;
 * then come the stores, audio and dialogs, and after them the screen and row figures. Results are
 * left in Constant, where other code reads them. ApplyLevelTexts is static because it also runs
 * without this component, after a language switch.
 */
#include "game/SceneInit.h"

#include "board/Blocks.h"
#include "board/Constant.h"
#include "board/ConstantSettings.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/Records.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "game/SceneScripts.h"
#include "util/Texts.h"
#include "util/Tools.h"

namespace UI {

using Models::Constant;
using Models::LayoutVariant;

void SceneInit::Awake() {
  Engine::Time::SetTargetFrameRate(60);
  Constant::InitData();
  SceneScripts::InitData();
  // The member itself is corrected, so that it and Constant::SceneVersion agree.
  if (!Models::IsBuildableVariant(Models::ParseLayoutVariant(sceneVersion))) {
    Engine::Log::Warn("SceneInit: unknown layout variant \"{}\"; variant \"3\" is used", sceneVersion);
    sceneVersion = std::string("3");  // a temporary: see GameScene::SetVariant (-Wrestrict)
  }
  Constant::SceneVersion = sceneVersion;
  Models::Blocks::IsTesting();
  Manager::ManagerLocalData::InitData();
  Models::Player::InitData();
  Manager::Records::InitData();
  Manager::ManagerAudio::InitData(SceneScripts::GamePlayObject());
  Engine::GameObject* dialogRoot = GetGameObject();
  // In variant 3 the dialogs hang under a child of the canvas, not under the canvas itself.
  if (Constant::IsVariant(LayoutVariant::V3)) dialogRoot = GetGameObject()->FindChild("CanvasDialogGroup");
  Manager::ManagerDialog::InitData(dialogRoot);
  SetBlockGroup();
  UpdateDragDelta();
  SetDifficulty();
  ApplyLevelTexts();
  // The switches in their layers: remote configuration, the variant's own, designer overrides.
  Models::ConstantSettings::ApplyRemote();
  Constant::ApplyVariantSettings();
  // Runs last so that a designer's value stands over the remote and the variant's own.
  Models::ConstantSettings::ApplyDesignerOverrides();
}

void SceneInit::SetBlockGroup() {
  Constant::UpdateBlockSize(116, 0);
}

// Finds the factor from screen pixels to canvas units. With a 1000x2000 reference, a 1000x1000
// screen is wider, so height decides: the factor is 2 and the screen counts as 2000x2000 units.
void SceneInit::UpdateDragDelta() {
  auto* scaler = GetComponent<Engine::CanvasScaler>();
  const Engine::Vec2 ref = scaler ? scaler->ReferenceResolution()
                                  : Engine::Vec2{Models::ReferenceScreenWidth, Models::ReferenceScreenHeight};
  const float rw = static_cast<float>(static_cast<int>(ref.x));
  const float rh = static_cast<float>(static_cast<int>(ref.y));
  const float w = static_cast<float>(Engine::Screen::Width());
  const float h = static_cast<float>(Engine::Screen::Height());
  if (w <= 0.0f || h <= 0.0f || rw <= 0.0f || rh <= 0.0f) {
    Engine::Log::Warn("SceneInit: screen {}x{} or reference {}x{} unusable; drag scale 1", w, h, rw, rh);
    // Leaves before any division by zero, with the drag scale and screen sizes as they were.
    return;
  }
  float match = scaler ? scaler->MatchWidthOrHeight() : 0.0f;
  if (w / h > rw / rh) {
    match = 1.0f;
    // The scaler gets the same match, so the canvas and the drag scale follow the same axis.
    if (scaler) scaler->SetMatchWidthOrHeight(1.0f);
  } else if (h / w > rh / rw + 0.1f) {
    Constant::IsDeviceSoHeight = true;
  }
  // One axis is chosen, never a blend; a match of exactly 0.5 goes by height.
  Constant::DragDelta = match < 0.5f ? rw / w : rh / h;
  Constant::ScreenWidth = Constant::DragDelta * w;
  Constant::ScreenHeight = Constant::DragDelta * h;
}

void SceneInit::SetDifficulty() {
  const int e1 = emptyBlock1, e2 = emptyBlock2, e3 = emptyBlock3;
  // Summed as long long, so three large weights cannot overflow an int.
  const long long s = static_cast<long long>(e1) + e2 + e3;
  if (e1 < 0 || e2 < 0 || e3 < 0 || s <= 0) {
    Engine::Log::Warn("SceneInit: empty-cell weights {},{},{} unusable; 6,3,2 are used", e1, e2, e3);
    emptyBlock1 = 6;
    emptyBlock2 = 3;
    emptyBlock3 = 2;
    // Recurses once at most, because the weights just set pass the check.
    SetDifficulty();
    return;
  }
  // The weights become touching ranges from 0 to 100. 6, 3 and 2 sum to 11, which cuts at 54.5 and
  // 81.8 before rounding. The last range ends at a fixed 100, so rounding leaves no gap.
  const int a = Other::Tools::ChinaRound(static_cast<float>(100.0 * e1 / static_cast<double>(s)));
  const int b = Other::Tools::ChinaRound(static_cast<float>(100.0 * (static_cast<double>(e1) + e2) / static_cast<double>(s)));
  Constant::EmptyBlockRate = {std::array<int, 2>{0, a}, std::array<int, 2>{a, b}, std::array<int, 2>{b, 100}};
}

// The level name's prefix in the current language: "Lv." (variants 1, 2), "Lv. " (variant 3)
// or "Stage " with LevelToStageSwitch, and the level-up banner's. A designer override of
// either constant wins, also after a language switch.
void SceneInit::ApplyLevelTexts() {
  const bool stage = Constant::LevelToStageSwitch;
  const bool v3 = Constant::IsVariant(LayoutVariant::V3);
  const char* level = stage ? "level.stagePrefix" : (v3 ? "level.prefixV3" : "level.prefix");
  Constant::LevelText = Other::Texts::Get(level);
  Constant::LevelUpText = Other::Texts::Get(stage ? "levelUp.stagePrefix" : "levelUp.prefix");
  const nlohmann::json& overrides = Models::ConstantSettings::DesignerOverrides();
  for (const char* name : {"LevelText", "LevelUpText"}) {
    // Checked first because at() throws on a missing key.
    if (!overrides.contains(name)) continue;
    std::string error;
    Models::ConstantSettings::Set(name, overrides.at(name), true, error);
  }
}

}  // namespace UI
