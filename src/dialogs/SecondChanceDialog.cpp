/*
 * Runs the offer to wind the board back in stages. _videoCount counts the offers accepted, and the
 * texts and the steps follow from it. Accepting leads from OnBtnClk to CompleteMethod, directly
 * for the first offer and by way of a rewarded video for the next; once the last one is accepted,
 * the game screen gets the summed steps and the dialog closes. Declining closes it at once and
 * either ends the round or winds back what was accepted so far. _closed turns away clicks and
 * video results that arrive after that.
 */
#include "dialogs/SecondChanceDialog.h"

#include <numeric>

#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/Player.h"
#include "services/ManagerAudio.h"
#include "dialogs/DialogParts.h"
#include "services/ManagerDialog.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "engine/ui/Text.h"
#include "game/GamePlayDialog.h"
#include "game/SceneScripts.h"
#include "platform/utils/AdsController.h"
#include "services/LocalText.h"

namespace UI {

using Models::Constant;
using Models::LayoutVariant;

namespace {

Engine::Text* LabelOf(Engine::GameObject* go) { return go ? go->GetComponent<Engine::Text>() : nullptr; }

}  // namespace

// Sums the first n entries: with steps 3 and 7 that is 0, 3 and 10 for 0, 1 and 2 accepted offers.
// The clamp keeps the end iterator inside the array.
int SecondChanceDialog::UndoStep() const {
  const int n = std::clamp(_videoCount, 0, static_cast<int>(_undoSteps.size()));
  return std::accumulate(_undoSteps.begin(), _undoSteps.begin() + n, 0);
}

void SecondChanceDialog::Start() {
  const int score = Models::Player::GetCurScore();
  if (Engine::Text* label = curScore.Get()) {
    label->SetText(std::to_string(score));
    if (Constant::IsVariant(LayoutVariant::V3)) {
      if (Engine::GameObject* group = label->GetGameObject()->Parent()) {
        const int digits = static_cast<int>(std::to_string(score).size());
        const Engine::Vec3 at = group->LocalPosition();
        // The label starts at the group's x and runs to the right, so the group moves left by 21.5
        // units a digit: "1234" gives 4 * 129 / 6 = 86, hence x = -86.
        group->SetLocalPosition({-static_cast<float>(digits * 129) / 6.0f, at.y, 0.0f});
      }
    }
  }
  if (Constant::GameStatusData) Constant::GameStatusData->continueShow = true;
  UpdateUndo();
}

void SecondChanceDialog::UpdateUndo() {
  // The index of the offer now on show, held to the last entry so that the look-up stays valid.
  // The total counts this offer too: at v = 1 the tip gets 7 more and 10 altogether.
  const int v = std::clamp(_videoCount, 0, static_cast<int>(_undoSteps.size()) - 1);
  const int total = std::accumulate(_undoSteps.begin(), _undoSteps.begin() + v + 1, 0);
  if (Engine::Text* tips = LabelOf(txtTips.Get())) {
    if (v == 0) {
      Other::LocalText::Set(tips, "secondChance.tips", {std::to_string(_undoSteps[0])});
    } else {
      const std::string more = std::to_string(_undoSteps[static_cast<std::size_t>(v)]);
      Other::LocalText::Set(tips, "secondChance.tipsVideo", {more, std::to_string(total)});
    }
  }
  Engine::GameObject* button = btnUndo.Get();
  if (!button) return;
  if (button->ChildCount() > 0) button->GetChild(0)->SetActive(v > 0);
  if (button->ChildCount() > 1) {
    Engine::GameObject* caption = button->GetChild(1);
    Other::LocalText::Set(LabelOf(caption), v > 0 ? "secondChance.watch" : "secondChance.undo");
    const Engine::Vec3 at = caption->LocalPosition();
    caption->SetLocalPosition({v > 0 ? 40.5f : 0.0f, at.y, at.z});
  }
}

void SecondChanceDialog::OnBtnClk(const std::string& btnType) {
  Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  if (_closed) return;
  if (btnType == "playOn" || btnType == "undo" || btnType == "clean") {
    if (Constant::GameStatusData) {
      Constant::GameStatusData->continueClk = true;
      Constant::GameStatusData->videoShow = true;
    }
    Constant::RewardVideoType = "secondChance";
    // The free offer ends in the same method as a watched video, so the count goes up in the same
    // way.
    if (_videoCount == 0) {
      CompleteMethod(true, btnType);
      return;
    }
    MyApp::Utils::AdsController* ads = MyApp::Utils::AdsController::Instance.Get();
    if (!ads) {
      Engine::Log::Warn("SecondChanceDialog: no ads controller; the video offer stays");
      CompleteMethod(false, btnType);
      return;
    }
    // The video can outlast the dialog; the callbacks hold a Ref and do nothing when it no longer
    // resolves, where a captured this would dangle.
    const Engine::Ref<SecondChanceDialog> self(this);
    ads->ShowRewardVideo(
        [self, btnType](int) {
          if (SecondChanceDialog* d = self.Get()) d->CompleteMethod(true, btnType);
        },
        [self, btnType](const MyApp::Api::FailedEventArgs&) {
          if (SecondChanceDialog* d = self.Get()) d->CompleteMethod(false, btnType);
        });
  } else if (btnType == "noThx") {
    // Taken before Close, which asks for this dialog to be destroyed; the answer to the game
    // screen then works from these locals.
    const int steps = UndoStep();
    const bool gameOver = _videoCount == 0;
    Close();
    GamePlayDialog* game = SceneScripts::GamePlayScript();
    if (!game) {
      Engine::Log::Warn("SecondChanceDialog: no game screen to answer");
      return;
    }
    if (gameOver) {
      game->ShowGameOverEff();
    } else {
      game->Undo(steps);
    }
  }
}

// The second parameter receives the argument of the button that was pressed. A failed video
// returns without touching the count, so the same offer can be tried again. The first success
// turns the dialog to the video offer and leaves the board alone; the second calls Undo(10).
void SecondChanceDialog::CompleteMethod(bool completed, const std::string& advertiser) {
  Engine::Log::Info("Closed rewarded from: {} -> Completed {}", advertiser, completed ? "True" : "False");
  if (_closed) return;
  if (!completed) {
    Engine::Log::Info("NO Reward");
    return;
  }
  ++_videoCount;
  if (_videoCount < static_cast<int>(_undoSteps.size())) {
    UpdateUndo();
    return;
  }
  const int steps = UndoStep();
  GamePlayDialog* game = SceneScripts::GamePlayScript();
  if (game) {
    game->Undo(steps);
  } else {
    Engine::Log::Warn("SecondChanceDialog: no game screen to wind back {} moves", steps);
  }
  Close();
}

void SecondChanceDialog::Close() {
  _closed = true;
  Manager::ManagerDialog::DestroyDialog(DialogName);
}

void SecondChanceDialog::PlayCountDownSound() {
  Manager::ManagerAudio::PlaySound("countDown", 0.0f);
  Engine::Delay::Run(this, [this] { PlayCountDownSound(); }, 4.0 / 3.0);
}

void SecondChanceDialog::BuildTemplate(Engine::GameObject& root) {
  using namespace DialogParts;
  Veil(root);
  auto* dialog = root.AddComponent<SecondChanceDialog>();
  GameObject* content = Content("content", root, {0, 30});
  dialog->content = content;
  Panel(content, {0, 0}, {880, 1060});
  GameObject* ribbon = Child("ribbon", content, {0, 530}, {760, 170});
  Picture(ribbon, "Images3/Dialog/title_ribbon");
  // The score sits left-aligned in its group; variant "3" shifts the group by the digits.
  const bool v3 = Models::Constant::IsVariant(Models::LayoutVariant::V3);
  GameObject* scoreGroup = Child("scoreGroup", ribbon, {0, 16}, {0, 120});
  // In variant V3 the label's left edge sits on the group's origin, which the shift in Start
  // relies on.
  GameObject* score = Child("curScore", scoreGroup, {0, 0}, {600, 120}, {v3 ? 0.0f : 0.5f, 0.5f});
  dialog->curScore = Label(score, 76, Cream, 6.0f, Color::FromBytes(0x7a, 0x0e, 0x5e));
  if (v3) dialog->curScore->SetAlignment(Engine::TextAnchor::MiddleLeft);

  Picture(Child("man", content, {0, 235}, {324, 369}), "Images3/Dialog/dog_sad");

  GameObject* tips = Child("txtTips", content, {0, -110}, {600, 190});
  auto* tipsText = Label(tips, 56, Cream, 3.0f);
  tipsText->SetRichText(true);
  tipsText->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
  tipsText->SetLineSpacing(1.15f);
  dialog->txtTips = tips;

  GameObject* undo = GreenButton("btnUndo", content, {0, -350}, {540, 160});
  // The icon has to be added before the caption: UpdateUndo finds them by index, shows the icon
  // for the video offer and moves the caption to x = 40.5 to make room for it.
  Picture(Child("video", undo, {-150, 6}, {84, 64}), "Images3/Dialog/video_icon");
  Caption(undo, "caption", {0, 6}, 62, "secondChance.undo");
  MakeButton(undo, dialog, "undo");
  dialog->btnUndo = undo;

  GameObject* close = Child("btnNoThx", content, {372, 470}, {110, 110});
  Picture(close, "Images3/Menu/icon_close")->SetRaycastTarget(true);
  MakeButton(close, dialog, "noThx");
  dialog->btnNoThx = close;
}

}  // namespace UI
