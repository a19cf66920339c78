/*
 * Ends a round on screen: it pauses the music, counts the score up from 0, clears the round's
 * board, saves, and lets the player start again. Start sets the opening look and hands over to
 * Summary, which takes the score and the new-best status from Player and picks one of two
 * presentations. In variant 3 a tween sequence counts the score and releases the button when it
 * completes; elsewhere the star row's end callback releases it. The score callbacks reach the
 * dialog through an Engine::Ref and test it, since the dialog can be gone before they fire.
 */
#include "dialogs/GameOverDialog.h"

#include <cmath>

#include "board/Constant.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "services/ManagerAudio.h"
#include "dialogs/GameOverDogGroup.h"
#include "services/ManagerDialog.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GamePlayDialog.h"
#include "game/SceneScripts.h"
#include "services/NumChange.h"
#include "dialogs/DialogParts.h"

namespace UI {

using Engine::GameObject;
using Models::Constant;
using Models::LayoutVariant;
using Models::Player;

namespace {

// A null object or one without an Animator is ignored, so callers can pass the result of a Ref or
// a lookup unchecked.
void PlayState(GameObject* go, const char* state) {
  if (!go) return;
  if (auto* animator = go->GetComponent<Engine::Animator>()) animator->Play(state);
}

void NumChangeSound() { Manager::ManagerAudio::PlaySound("numChange", 0.0f); }

}  // namespace

// The size shrinks as digits are added: 99999 still gets 220, 100000 gets 200 and 1000000 gets
// 170.
int GameOverDialog::ScoreFontSize(int score) {
  if (score < 100000) return 220;
  if (score < 1000000) return 200;
  return 170;
}

void GameOverDialog::Start() {
  Manager::ManagerAudio::PauseBgm();
  // The button stays hidden until the summary releases it, so a new round can't be started from it
  // while the score is still being presented.
  if (GameObject* button = btnAgain.Get()) button->SetActive(false);
  if (Engine::Text* label = bestScore.Get()) label->SetText(std::to_string(Player::GetBestScore()));
  SetBestScorePos();
  const bool v3 = Constant::IsVariant(LayoutVariant::V3);
  if (v3) {
    const bool newBest = Player::IsNewBestStatus();
    // Hides the look that does not apply: a new best keeps "groupNewBest", any other score keeps
    // "group". SummaryVersion3 looks up the one left visible by the same rule, so the two choices
    // must stay in step.
    if (GameObject* group = GetGameObject()->FindChild(newBest ? "group" : "groupNewBest")) group->SetActive(false);
    StartMascot();
  }
  Engine::Delay::Run(this, [this] { Summary(); }, v3 ? 0.25 : 0.0);
}

void GameOverDialog::Summary() {
  const int score = Player::GetCurScore();
  const bool newBest = Player::IsNewBestStatus();
  if (Constant::IsVariant(LayoutVariant::V3)) {
    SummaryVersion3(score, newBest);
  } else {
    SummaryOther(score, newBest);
  }
  // The summary calls above only start tweens and delays, so the board is cleared and the data
  // saved while the score is still counting. The order matters: clearing comes before SaveData at
  // the end, so that the finished round is not what gets saved.
  if (GamePlayDialog* game = SceneScripts::GamePlayScript()) {
    game->ClearBlocksData();
  } else {
    Engine::Log::Warn("GameOverDialog: no game screen; the round's board stays stored");
  }
  if (newBest && bestScore.Get()) {
    Manager::ManagerAudio::PlaySound("newRecord", 0.0f);
    const Engine::Ref<GameOverDialog> self(this);
    // The best-score label gains digits as it counts, so each callback also moves it again to suit
    // its new length.
    Other::NumChange(bestScore.Get(), Player::GetBestScore(), 1.0f, [self] {
      NumChangeSound();
      if (GameOverDialog* d = self.Get()) d->SetBestScorePos();
    }, false, nullptr);
  }
  SetBestScorePos();
  Manager::ManagerLocalData::SaveData();
}

void GameOverDialog::SummaryVersion3(int score, bool newBest) {
  GameObject* root = GetGameObject();
  // The new-best look puts the button at its own height, set here while the button is still
  // hidden.
  if (newBest && btnAgain.Get()) btnAgain->SetLocalPosition({0.0f, -560.0f, 0.0f});
  GameObject* group = root->FindChild(newBest ? "groupNewBest" : "group");
  GameObject* scoreBlack = group ? group->FindChild("scoreBlack") : nullptr;
  // Labels that are not found are left out, so the list holds one to three entries, or none. For a
  // new best the white text comes first, then the black one it sits under, then the score in the
  // title.
  _scoreLabels.clear();
  if (newBest) {
    if (Engine::Text* label = DialogParts::TextAt(scoreBlack, "scoreWhite")) _scoreLabels.emplace_back(label);
  }
  if (Engine::Text* label = scoreBlack ? scoreBlack->GetComponent<Engine::Text>() : nullptr) {
    _scoreLabels.emplace_back(label);
  }
  if (Engine::Text* label = DialogParts::TextAt(group, "title_score/score")) _scoreLabels.emplace_back(label);
  for (const auto& label : _scoreLabels) {
    // The size follows the final score, not the running number, so the text does not change size
    // when the count gains a digit.
    label->SetFontSize(ScoreFontSize(score));
    label->SetText("0");
  }

  // With nothing to count, the button comes at once and no sequence is built.
  if (score <= 0) {
    ShowAgainButton();
    return;
  }
  // A new best delays the count and the "GameOverScore" animation by the same 0.7 s, which keeps
  // them together. The button then follows at about 0.7 + 1.0 + 0.3 + 0.01 = 2.01 s, against 1.31
  // s for an ordinary score.
  const float d = newBest ? 0.7f : 0.0f;
  Engine::Delay::Run(this, [this] { PlayState(GetGameObject(), "GameOverScore"); }, d);
  const Engine::Ref<GameOverDialog> self(this);
  const Engine::Ref<GameObject> black(scoreBlack);
  const Engine::Ref<GameObject> groupRef(group);
  auto count = Engine::Tween::Number(0.0f, static_cast<float>(score), 1.0f, [self, score](float value) {
                 GameOverDialog* dialog = self.Get();
                 if (!dialog) return;
                 // The last step lands on the score itself, whatever float rounding did on the way.
                 const int shown = value >= static_cast<float>(score) ? score : static_cast<int>(std::floor(value));
                 for (const auto& label : dialog->_scoreLabels) {
                   if (Engine::Text* text = label.Get()) text->SetText(std::to_string(shown));
                 }
                 NumChangeSound();
               })
                   ->SetEase(Engine::Ease::Linear)
                   ->SetDelay(d);
  auto sequence = Engine::Tween::Sequence()->Append(count);
  // The short scale step also carries the 0.3 s pause after the count. Without a score plate a
  // plain interval takes its place, so the button keeps nearly the same timing.
  if (scoreBlack) {
    sequence->Append(Engine::Tween::Scale(scoreBlack, Engine::Vec3{1.0f, 1.0f, 1.0f}, 0.01f)
                         ->SetEase(Engine::Ease::Linear)
                         ->SetDelay(0.3f));
  } else {
    sequence->AppendInterval(0.3f);
  }
  sequence->SetUpdate(true)->SetTarget(GetGameObject()->InstanceId())->OnComplete([self, groupRef, newBest, score] {
    GameOverDialog* dialog = self.Get();
    if (!dialog) return;
    if (newBest) {
      if (GameObject* title = groupRef.Get() ? groupRef->FindChild("title_score") : nullptr) {
        // Only a new best shows stars here: 9999 still picks "xing_3", 10000 picks "xing_5".
        if (GameObject* stars = title->FindChild(score > 9999 ? "xing_5" : "xing_3")) stars->SetActive(true);
      }
    }
    dialog->ShowAgainButton();
  });
}

void GameOverDialog::SummaryOther(int score, bool newBest) {
  // The star row goes under the group when one is set, otherwise directly under the dialog.
  GameObject* parent = groupObj.Get() ? groupObj.Get() : GetGameObject();
  GameObject* dog = dogGroup.empty() ? nullptr : Engine::Instantiate(dogGroup, parent, false);
  GameOverDogGroup* stars = dog ? dog->GetComponent<GameOverDogGroup>() : nullptr;
  if (stars) {
    dog->SetLocalPosition({0.0f, 300.0f, 0.0f});
    dog->SetLocalScale({2.0f, 2.0f, 0.0f});
    stars->SetText(newBest ? "newBest" : "normal");
    const Engine::Ref<GameOverDialog> self(this);
    // The callback is set before ShowStarEff starts the timing. With three stars it fires after
    // 0.61 s, and the button begins its half-second fade another 0.5 s later.
    stars->SetEndCallback([self] {
      if (GameOverDialog* d = self.Get()) {
        Engine::Delay::Run(d, [d] {
          GameObject* button = d->btnAgain.Get();
          if (!button) return;
          button->SetActive(true);
          auto* fade = button->GetComponent<Engine::CanvasGroup>();
          if (!fade) fade = button->AddComponent<Engine::CanvasGroup>();
          fade->SetAlpha(0.0f);
          Engine::Tween::Fade(fade, 1.0f, 0.5f);
        }, 0.5);
      }
    });
    stars->ShowStarEff(Player::ScoreToStar(score));
  } else {
    // Without a star row nothing would ever release the button.
    Engine::Log::Warn("GameOverDialog: no star group \"{}\"; the button shows at once", dogGroup);
    if (GameObject* button = btnAgain.Get()) button->SetActive(true);
  }
  // Exactly one of the two score labels is meant to be seen. Both are reset to 0, and the
  // comparison with this pointer turns the other one off.
  Engine::Text* visible = newBest ? newBestScore.Get() : curScore.Get();
  for (Engine::Text* label : {curScore.Get(), newBestScore.Get()}) {
    if (!label) continue;
    label->SetText("0");
    label->GetGameObject()->SetActive(label == visible);
  }
  if (visible) Other::NumChange(visible, score, 1.0f, NumChangeSound, false, nullptr);
}

void GameOverDialog::ShowAgainButton() {
  GameObject* button = btnAgain.Get();
  if (!button) return;
  button->SetActive(true);
  PlayState(button, "btnPlayAgain");
  const Engine::Ref<GameObject> ref(button);
  // The entrance state gets 2.25 s before the breathing one replaces it. The Ref yields null if
  // the button is gone by then, which PlayState accepts.
  Engine::Delay::Run(this, [ref] { PlayState(ref.Get(), "btnPlayAgainBreath"); }, 2.25);
}

void GameOverDialog::StartMascot() {
  GameObject* group = groupObj.Get() ? groupObj.Get() : GetGameObject();
  GameObject* man = group->FindChild("man");
  if (!man) return;
  // Hidden until the first animation is set at the end, so the mascot does not appear in an
  // earlier pose. Without a skeleton state it stays hidden.
  man->SetActive(false);
  auto* skeleton = man->GetComponent<Engine::SkeletonAnimation>();
  Engine::AnimationState* state = skeleton ? skeleton->State() : nullptr;
  if (!state) return;
  const Engine::Ref<Engine::SkeletonAnimation> ref(skeleton);
  // Drives the mascot as a cycle: JS_1 once, JS_daiji1 once, then JS_daiji in a loop. Eight
  // seconds into the loop JS_daiji1 plays again, and its completion starts the loop and the next
  // wait. Completions of JS_daiji match neither branch, so the loop itself triggers nothing. The
  // handler is added before JS_1 starts, so its end can't be missed.
  state->AddComplete([this, ref](const Engine::TrackEntry& entry) {
    Engine::SkeletonAnimation* s = ref.Get();
    Engine::AnimationState* st = s ? s->State() : nullptr;
    if (!st) return;
    if (entry.name == "JS_1") {
      st->SetAnimation(0, "JS_daiji1", false);
    } else if (entry.name == "JS_daiji1") {
      st->SetAnimation(0, "JS_daiji", true);
      Engine::Delay::Run(this, [ref] {
        if (Engine::SkeletonAnimation* again = ref.Get()) {
          if (again->State()) again->State()->SetAnimation(0, "JS_daiji1", false);
        }
      }, 8.0);
    }
  });
  state->SetAnimation(0, "JS_1", false);
  man->SetActive(true);
}

void GameOverDialog::SetBestScorePos() {
  if (!Constant::IsVariant(LayoutVariant::V3)) return;
  Engine::Text* label = bestScore.Get();
  GameObject* parent = label ? label->GetGameObject()->Parent() : nullptr;
  if (!parent) return;
  const Engine::Vec3 at = parent->LocalPosition();
  // Moves the label's parent left by 25 units per character and keeps its height: "12345" puts it
  // at x = -125. It reads the text now shown, so it must run after the text changes.
  parent->SetLocalPosition({-25.0f * static_cast<float>(label->GetText().size()), at.y, at.z});
}

void GameOverDialog::OnBtnClk(const std::string& btnType) {
  Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  if (btnType == "again") {
    // The dialog may be destroyed by this call, so the steps after it use no member of it.
    Manager::ManagerDialog::DestroyDialog(DialogName);
    if (GamePlayDialog* game = SceneScripts::GamePlayScript()) {
      game->RestartGame(false);
    } else {
      Engine::Log::Warn("GameOverDialog: no game screen to start a new round");
    }
    Manager::ManagerAudio::ResumeBgm();
  }
  Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
}

}  // namespace UI
