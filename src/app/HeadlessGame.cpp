/*
 * Runs the full game without a window, for callers that drive it frame by frame. The constructor
 * prepares language, clock, store, random seed, world and runner; Load builds the scene, and the
 * drag and tap methods inject touches and step frames so that the game handles them as player
 * input. The destructor closes the game and undoes the process-wide settings. Since the game keeps
 * its state in static classes, two of these objects must not live at the same time.
 */
#include "app/HeadlessGame.h"

#include <stdlib.h>

#include <algorithm>
#include <system_error>

#include "app/GameBoot.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/GuideData.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/PlayerPrefsX.h"
#include "effects/IceTip.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Services.h"
#include "engine/res/Resources.h"
#include "app/GameLayout.h"
#include "app/GameAssets.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/GamePlayDialog.h"
#include "app/GameScene.h"
#include "game/SceneScripts.h"
#include "util/Tools.h"
#include "game/Language.h"

namespace App {
namespace {

// Moves per drag, one frame each: a drag of 174 pixels advances 29 pixels a frame.
constexpr int DragFrames = 6;

std::filesystem::path MakeTempDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string tmpl = (base / "slidestack-game-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in place, so it needs this writable
  // string. An empty path tells the caller that no folder was made.
  if (mkdtemp(tmpl.data()) == nullptr) return {};
  return tmpl;
}

}  // namespace

HeadlessGame::HeadlessGame(HeadlessGameOptions options) : _options(std::move(options)) {
  // Goes first, because a later reset would wipe the settings made below.
  ResetGameStatics();
  if (!_options.systemLanguage.empty()) {
    // Remembered only when it is overridden; the destructor restores it if there is a value.
    _machineLanguage = Engine::Screen::SystemLanguage();
    Engine::Screen::SetSystemLanguage(_options.systemLanguage);
  }
  UI::Language::SetCommandLine(_options.language);
  if (!IsLayoutVariant(_options.variant)) {
    Engine::Log::Warn("HeadlessGame: unknown layout variant \"{}\"; variant \"3\" is used", _options.variant);
    _options.variant = std::string("3");  // a temporary: see UI::GameScene::SetVariant (-Wrestrict)
  }
  const std::int64_t wall = _options.wallClockMs;
  // The clock stands still at this moment for the whole run, so results do not depend on the day.
  // The value is captured by copy and does not refer to this object.
  Engine::Sys::SetWallClockSource([wall] { return wall; });
  _storePath = _options.store;
  if (_storePath.empty()) {
    _tempDir = MakeTempDir();
    if (!_tempDir.empty()) _storePath = _tempDir / "settings.db";
  }
  if (_storePath.empty()) {
    Engine::Log::Warn("HeadlessGame: no temporary folder; the store lives in memory");
    Engine::SettingsStore::SetCurrent(Engine::SettingsStore::OpenInMemory());
  } else {
    Engine::SettingsStore::OpenCurrent(_storePath);
  }
  Other::Tools::Seed(_options.seed);
  // Needs the store open. Guide data already in a store the caller supplied is left as it is.
  if (_options.guideDone && !Manager::ManagerLocalData::HaveData("GUIDE")) {
    Manager::GuideData guide;
    guide.step = 4;
    guide.end = true;
    Manager::ManagerLocalData::SetTableData("GUIDE", guide);
  }
  _world = std::make_unique<Engine::World>();
  Engine::InstallDefaultServices(*_world);
  // The runner works on a reference to the world, so the world is made first and destroyed last.
  _runner = std::make_unique<Engine::HeadlessRunner>(*_world, _options.width, _options.height, _options.draws);
  // Uses the size the backend really has. At 540 x 960 both ratios are 0.5, so the density is 0.5;
  // it is set before Load, when pictures are made for it.
  Engine::Resources::SetPixelDensity(GameLayout::PixelDensity(_runner->Backend().Width(), _runner->Backend().Height()));
}

HeadlessGame::~HeadlessGame() {
  // Closing needs the world and the open store, so it precedes all teardown. False says that no
  // quit notification was sent yet, so CloseGame sends it.
  if (_world) CloseGame(*_world, false);
  _runner.reset();
  _world.reset();
  // The store is let go before its temporary folder is removed. A store path given by the caller
  // stays on disk.
  Engine::SettingsStore::SetCurrent(nullptr);
  ResetGameStatics();
  if (_machineLanguage) Engine::Screen::SetSystemLanguage(*_machineLanguage);
  Engine::Sys::SetWallClockSource(nullptr);
  if (!_tempDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(_tempDir, ec);
  }
}

void HeadlessGame::Load() {
  if (_loaded) return;
  if (_options.prepareAssets) {
    PrepareGameAssets();
    WaitForGameAssets();
  }
  LoadGameScene(_options.variant);
  _loaded = true;
}

void HeadlessGame::SetVariant(const std::string& variant) {
  if (_loaded) {
    Engine::Log::Warn("HeadlessGame: the scene is loaded; the variant stays \"{}\"", _options.variant);
    return;
  }
  if (!IsLayoutVariant(variant)) {
    Engine::Log::Warn("HeadlessGame: unknown layout variant \"{}\"; variant \"3\" is used", variant);
    _options.variant = std::string("3");  // a temporary: see UI::GameScene::SetVariant (-Wrestrict)
    return;
  }
  _options.variant = variant;
}

// True can also mean that the round is already over, as in StepUntilInputOpen.
bool HeadlessGame::Start(double maxSeconds) {
  Load();
  return StepUntilInputOpen(maxSeconds);
}

void HeadlessGame::Step(int frames) { _runner->Step(frames); }

void HeadlessGame::RunFor(double seconds) { _runner->RunFor(seconds); }

UI::GamePlayDialog* HeadlessGame::Game() { return UI::SceneScripts::GamePlayScript(); }

// Asks for a started screen, permission to move and no block in motion; before the scene loads
// there is no screen and the answer is false.
bool HeadlessGame::InputOpen() {
  UI::GamePlayDialog* game = Game();
  return game && game->IsStarted() && Models::Player::UserCanMove() && !Models::Player::IsBlockMoving();
}

bool HeadlessGame::RoundOver() {
  UI::GamePlayDialog* game = Game();
  return game && game->RoundOver();
}

bool HeadlessGame::StepUntilInputOpen(double maxSeconds) {
  // Checked first so that no frame passes when there is nothing to wait for.
  if (InputOpen() || RoundOver()) return true;
  return _world->RunUntil([] { return InputOpen() || RoundOver(); }, maxSeconds);
}

double HeadlessGame::GameSeconds() const { return Engine::Time::GameTime(); }

std::optional<Engine::Vec2> HeadlessGame::CellScreenPoint(int posIndex) {
  if (posIndex < 0 || posIndex >= Models::BoardCells) return std::nullopt;
  UI::GamePlayDialog* game = Game();
  Engine::GameObject* group = game ? game->blockGroup.Get() : nullptr;
  if (!group) return std::nullopt;
  const float w = static_cast<float>(Models::Constant::BlockWidth);
  const float h = static_cast<float>(Models::Constant::BlockHeight);
  // Cells count along a row from the left, and rows from the bottom. With eight columns, posIndex
  // 19 gives lie 3 and hang 2, so its centre lies 3.5 widths from the left edge and 2.5 heights
  // above the bottom edge.
  const int lie = posIndex % Models::BoardLie;
  const int hang = posIndex / Models::BoardLie;
  const Engine::Vec2 local{static_cast<float>(Models::Constant::BlockGroupEdgeLeft) + w * (lie + 0.5f),
                           static_cast<float>(Models::Constant::BlockGroupEdgeBottom) + h * (hang + 0.5f)};
  Engine::Vec2 screen;
  if (!Engine::EventSystem::LocalPointToScreenPoint(group, local, screen)) return std::nullopt;
  return screen;
}

// Positive columns drag to the right, negative ones to the left. True says that the gesture was
// played, not that a block moved; PlayMove checks that.
bool HeadlessGame::Drag(int posIndex, int columns, int fingerId) {
  const auto from = CellScreenPoint(posIndex);
  // The first two cells of the row give the column step in screen pixels. At half scale a 116 unit
  // cell is 58 pixels, so three columns make 174.
  const int rowStart = posIndex - posIndex % Models::BoardLie;
  const auto first = CellScreenPoint(rowStart);
  const auto second = CellScreenPoint(rowStart + 1);
  if (!from || !first || !second) return false;
  // Whole cells as the screen shows them (the canvas may be scaled), even past the board.
  const Engine::Vec2 to{from->x + (second->x - first->x) * static_cast<float>(columns), from->y};
  // An open tip would take the touch, so tips are closed before the finger goes down.
  DismissTips(fingerId);
  Engine::Input::InjectTouchDown(fingerId, from->x, from->y);
  // Each event gets its own frame, so the game sees press, moves and release one after another.
  Step();
  for (int i = 1; i <= DragFrames; ++i) {
    const float t = static_cast<float>(i) / DragFrames;
    Engine::Input::InjectTouchMove(fingerId, from->x + (to.x - from->x) * t, from->y);
    Step();
  }
  Engine::Input::InjectTouchUp(fingerId, to.x, to.y);
  Step();
  return true;
}

void HeadlessGame::Tap(Engine::Vec2 at, int fingerId) {
  Engine::Input::InjectTouchDown(fingerId, at.x, at.y);
  Step();
  Engine::Input::InjectTouchUp(fingerId, at.x, at.y);
  Step();
  Step();
}

namespace {

bool TipOpen() {
  UI::IceTip* tip = Engine::World::Get().FindObjectOfType<UI::IceTip>();
  // A tip already on its way out counts as closed, so it does not cost another tap.
  return tip && !tip->GetGameObject()->IsDestroying();
}

}  // namespace

int HeadlessGame::DismissTips(int fingerId) {
  int taps = 0;
  // Stacked tips (ice and stone at once) take one tap each; the cap only guards a tip that
  // would not close.
  for (; taps < 8 && TipOpen(); ++taps) {
    Tap({static_cast<float>(Engine::Screen::Width()) / 2.0f, static_cast<float>(Engine::Screen::Height()) / 2.0f},
        fingerId);
  }
  // A result of 8 may mean that a tip is still open.
  return taps;
}

// Also 0 when no round data exists, so compare two readings rather than trusting a single one.
int HeadlessGame::MovesMade() {
  return Models::Constant::GameStatusData ? Models::Constant::GameStatusData->SlideNumber : 0;
}

bool HeadlessGame::PlayMove(int posIndex, int columns, double maxSeconds) {
  // Read before the drag, because a quick turn can finish during the drag's last frame.
  const int before = MovesMade();
  if (!Drag(posIndex, columns)) return false;
  // The release reaches the turn in the frame after it arrives. A turn with nothing to fall,
  // clear or raise (rows held back) ends inside that frame and input is open again at once,
  // so the move count, not closed input, tells that the turn ran.
  for (int i = 0; i < 2 && MovesMade() == before; ++i) Step();
  // No count after the extra frames means the drag made no move, for example because the block
  // could not slide. A false from the line below means instead that the move ran but time was up
  // before input opened.
  if (MovesMade() == before) return false;
  return StepUntilInputOpen(maxSeconds);
}

bool HeadlessGame::SaveScreenshot(const std::string& path) { return _runner->SaveScreenshot(path); }

}  // namespace App
