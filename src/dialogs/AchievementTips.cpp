/*
 * Shows queued banners one at a time. AddAchievementTip appends an entry and starts ShowTip if
 * nothing is up; ShowTip puts a pooled board in place and slides it in, Arrived fills its bar and
 * sends it off, and Left removes the entry, returns the board and calls ShowTip again. The entry
 * on screen stays at the front of the deque until Left. The tween callbacks hold Refs, so they do
 * nothing once the component is gone.
 */
#include "dialogs/AchievementTips.h"

#include <utility>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/Achievement.h"
#include "dialogs/DialogParts.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ManagerAudio.h"
#include "util/Texts.h"

namespace UI {

using Engine::GameObject;
using Engine::Tween;
using Models::Constant;

void AchievementTips::Start() {
  // With the switch off here no pool is made, so switching it on later brings no tips:
  // AddAchievementTip stops at the missing pool.
  if (!Constant::AchievementSwitch) return;
  _tipBoardPool = std::make_unique<Other::ObjectPool>();
  // The earlier layouts have no banner: their pool stays without a template, so no tip shows.
  if (!Constant::IsVariant(Models::LayoutVariant::V1, Models::LayoutVariant::V2) && !tipBoard.empty()) {
    _tipBoardPool->CreateObject(tipBoard, 1);
  }
  _tipDataList.clear();
}

std::string AchievementTips::TitleText(std::string_view title) {
  static constexpr std::pair<std::string_view, std::string_view> names[] = {
      {Models::AchievementTitle::ComboTimes, "achievement.comboTimes"},
      {Models::AchievementTitle::KeepScoring, "achievement.keepScoring"},
      {Models::AchievementTitle::SkillfulMoves, "achievement.skillfulMoves"},
  };
  for (const auto& [known, name] : names) {
    if (title == known) return Other::Texts::Get(name);
  }
  return std::string(title);
}

void AchievementTips::AddAchievementTip(std::string_view title, int num) {
  if (Models::Blocks::IsTesting() || !Constant::AchievementSwitch) return;
  // A tip that cannot be shown is dropped, not kept for later, so the queue does not fill up
  // before Start or without a template.
  if (!_tipBoardPool || !_tipBoardPool->HaveObjectBase()) return;
  _tipDataList.push_back({std::string(title), std::to_string(num)});
  if (!_isShowingTip) ShowTip();
}

void AchievementTips::ShowTip() {
  _isShowingTip = true;
  if (_tipDataList.empty()) {
    _isShowingTip = false;
    return;
  }
  GameObject* board = _tipBoardPool ? _tipBoardPool->Get() : nullptr;
  if (!board) {
    // The pool logged why; drop the tip rather than leave the queue stuck behind it.
    _tipDataList.pop_front();
    // Each nested call drops one more entry, so this ends: with three entries and no board, the
    // fourth call finds the deque empty and clears _isShowingTip.
    ShowTip();
    return;
  }
  _showing = board;
  ++_shownCount;
  const auto& [title, num] = _tipDataList.front();
  if (Engine::Text* text = DialogParts::TextAt(board, "title")) text->SetText(TitleText(title));
  if (Engine::Text* text = DialogParts::TextAt(board, "num")) text->SetText(num);
  board->SetParent(GetGameObject(), false);

  GameObject* ok = board->FindChild("bg/ok");
  // The full size is read before the bar is collapsed and handed on to Arrived. On a reused board
  // it is whole again, since the bar fills in 0.5 s and the board leaves only after 2 s.
  const Engine::Vec2 okSize = ok ? ok->Size() : Engine::Vec2{};
  if (ok) ok->SetSize({0.0f, 0.0f});

  const float h = board->Size().y;
  // Arrived fades the board to zero, so a reused one would stay invisible without this.
  if (auto* group = board->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(1.0f);
  board->SetLocalScale({1.0f, 1.0f, 0.0f});
  board->SetLocalPosition({-Constant::ScreenWidth, 5.0f * static_cast<float>(Constant::BlockHeight) - 0.5f * h, 0.0f});
  const Engine::Ref<AchievementTips> self(this);
  const Engine::Ref<GameObject> ref(board);
  Tween::LocalMoveX(board, 0.0f, SlideTime)->SetEase(Engine::Ease::OutBack)->OnComplete([self, ref, okSize] {
    if (AchievementTips* tips = self.Get()) tips->Arrived(ref.Get(), okSize.x, okSize.y);
  });
}

void AchievementTips::Arrived(GameObject* board, float okWidth, float okHeight) {
  if (!board) return;
  Manager::ManagerAudio::PlaySound("ok", 0.0f);
  if (GameObject* ok = board->FindChild("bg/ok")) {
    ok->SetSize({0.0f, okHeight});
    Tween::Width(ok, okWidth, OkFillTime);
  }
  // Fade and rise wait the same 1.5 s; the fade ends at 1.95 s and the rise at 2.0 s, so the board
  // is already invisible when Left takes it back.
  if (auto* group = board->GetComponent<Engine::CanvasGroup>()) Tween::Fade(group, 0.0f, FadeTime)->SetDelay(HoldTime);
  const Engine::Ref<AchievementTips> self(this);
  const Engine::Ref<GameObject> ref(board);
  Tween::LocalMoveY(board, board->LocalPosition().y + Rise, RiseTime)->SetDelay(HoldTime)->OnComplete([self, ref] {
    if (AchievementTips* tips = self.Get()) tips->Left(ref.Get());
  });
}

void AchievementTips::Left(GameObject* board) {
  if (!_tipDataList.empty()) _tipDataList.pop_front();
  _showing = nullptr;
  // The board goes back before ShowTip asks for the next one, so a pool holding a single board can
  // serve the whole queue.
  if (_tipBoardPool && board) _tipBoardPool->Put(board);
  ShowTip();
}

void AchievementTips::BuildTemplate(GameObject& root) {
  using namespace DialogParts;
  root.SetSize({860, 180});
  root.AddComponent<Engine::CanvasGroup>();
  // The plate (24 units of glow around it) with the groove the "ok" bar fills, left to right.
  GameObject* bg = Child("bg", &root, {0, 0}, {860, 180});
  Picture(bg, "Images3/Dialog/Tip/tip_bg");
  Plate(Child("ok", bg, {-236, -30}, {436, 22}, {0.0f, 0.5f}), "Images3/Dialog/Tip/tip_ok", 11.0f);
  Picture(Child("icon", &root, {-318, 4}, {132, 132}), "Images3/Dialog/Tip/tip_medal");
  auto* title = Label(Child("title", &root, {-18, 22}, {436, 64}), 44, Cream, 3.0f, Navy);
  title->SetAlignment(Engine::TextAnchor::MiddleLeft);
  Label(Child("num", &root, {300, 2}, {190, 130}), 104, Gold, 6.0f, Engine::Color::FromBytes(0x7a, 0x3c, 0x00));
}

}  // namespace UI
