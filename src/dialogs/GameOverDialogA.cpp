#include "dialogs/GameOverDialogA.h"

#include <array>
#include <cmath>

#include "board/Constant.h"
#include "data/Achievement.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "services/ManagerAudio.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameOverDogGroup.h"
#include "services/ManagerDialog.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "engine/time/Waits.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/GamePlayDialog.h"
#include "game/SceneScripts.h"
#include "util/Tools.h"
#include "services/NumChange.h"
#include "util/Texts.h"
#include "services/LocalText.h"

namespace UI {

using Engine::GameObject;
using Models::Achievement;
using Models::Constant;
using Models::LayoutVariant;
using Models::Player;

namespace {

void NumChangeSound() { Manager::ManagerAudio::PlaySound("numChange", 0.0f); }

Engine::Text* LabelAt(GameObject* root, const char* path) {
  GameObject* go = root ? root->FindChild(path) : nullptr;
  return go ? go->GetComponent<Engine::Text>() : nullptr;
}

struct BoardRow {
  int number;
  int percent;
};

// The five statistics of the round with the share of players each one beats.
std::array<BoardRow, GameOverDialogA::RowCount> BoardRows() {
  const Manager::GameStatus status = Constant::GameStatusData ? *Constant::GameStatusData : Manager::GameStatus{};
  return {{
      {status.RemoveNumber, Achievement::GetPercentByRemoveNumber(status.RemoveNumber)},
      {status.RemoveFrozen, Achievement::GetPercentByIceNumber(status.RemoveFrozen)},
      {status.ComboNumber, Achievement::GetPercentByComboNumber(status.ComboNumber)},
      {status.StepScore, Achievement::GetPercentByStepScore(status.StepScore)},
      {status.clearTypeC, Achievement::GetPercentBySkillMovesNumber(status.clearTypeC)},
  }};
}

}  // namespace

const char* GameOverDialogA::RowTitleName(int row) {
  static constexpr const char* titles[RowCount] = {"achievement.linesCleared", "achievement.frozenCleared",
                                                   "achievement.comboTimes", "achievement.keepScoring",
                                                   "achievement.skillfulMoves"};
  return row >= 0 && row < RowCount ? titles[row] : "";
}

std::string GameOverDialogA::RowTitle(int row) {
  const char* name = RowTitleName(row);
  return *name ? Other::Texts::Get(name) : std::string();
}

void GameOverDialogA::Start() {
  GameObject* group = groupObj.Get();
  if (Constant::ShowRemoveAd && group) {
    group->SetLocalScale({0.85f, 0.85f, 0.0f});
    group->SetLocalPosition({0.0f, 100.0f, 0.0f});
  }
  if (GameObject* button = btnRemoveAd.Get()) button->SetActive(false);
  if (GameObject* button = btnAgain.Get()) button->SetActive(false);

  const int score = Player::GetCurScore();
  const bool newBest = Player::IsNewBestStatus();
  GameObject* dog = dogGroup.empty() ? nullptr : Engine::Instantiate(dogGroup, group ? group : GetGameObject(), false);
  if (GameOverDogGroup* stars = dog ? dog->GetComponent<GameOverDogGroup>() : nullptr) {
    dog->SetLocalPosition({0.0f, 550.0f, 0.0f});
    dog->SetLocalScale({2.0f, 2.0f, 0.0f});
    stars->SetText(newBest ? "newBest" : "normal");
    const Engine::Ref<GameOverDialogA> self(this);
    stars->SetEndCallback([self] {
      if (GameOverDialogA* d = self.Get()) {
        Engine::Delay::Run(d, [d] {
          d->_starEffEnd = true;
          d->ShowPlayAgainBtn();
        }, 0.5);
      }
    });
    stars->ShowStarEff(Player::ScoreToStar(score));
  } else {
    // Only the star row releases the buttons; without one they would never show.
    Engine::Log::Warn("GameOverDialogA: no star group \"{}\"; the buttons wait for the board alone", dogGroup);
    _starEffEnd = true;
  }

  Manager::ManagerAudio::PauseBgm();
  if (GamePlayDialog* game = SceneScripts::GamePlayScript()) {
    game->ClearBlocksData();
  } else {
    Engine::Log::Warn("GameOverDialogA: no game screen; the round's board stays stored");
  }

  if (Engine::Text* label = curScore.Get()) label->SetText("0");
  if (Engine::Text* label = newBestScore.Get()) label->SetText("0");
  if (Engine::Text* label = bestScore.Get()) {
    const std::string best = std::to_string(Player::GetBestScore());
    label->SetText(best);
    if (Constant::IsVariant(LayoutVariant::V1, LayoutVariant::V2)) {
      if (GameObject* flag = label->GetGameObject()->FindChild("flag")) {
        flag->SetLocalPosition({-20.0f * static_cast<float>(best.size()) - 30.0f, -2.0f, 0.0f});
      }
    }
  }
  if (Engine::Text* label = newBest ? curScore.Get() : newBestScore.Get()) label->GetGameObject()->SetActive(false);
  if (newBest) {
    Manager::ManagerAudio::PlaySound("newRecord", 0.0f);
    if (newBestScore.Get()) Other::NumChange(newBestScore.Get(), score, 1.0f, NumChangeSound, false, nullptr);
    if (bestScore.Get()) Other::NumChange(bestScore.Get(), Player::GetBestScore(), 1.0f, NumChangeSound, false, nullptr);
  } else if (curScore.Get()) {
    Other::NumChange(curScore.Get(), score, 1.0f, NumChangeSound, false, nullptr);
  }

  Manager::ManagerLocalData::SaveData();
  if (Constant::AchievementSwitch) {
    StartRoutine(CreateAchievementBoard());
  } else {
    // No board is built, so it counts as finished: the buttons follow the stars alone.
    _aEnd = true;
  }

  if (Engine::Text* label = bestScore.Get()) label->GetGameObject()->SetActive(false);
  for (Engine::Text* label : {curScore.Get(), newBestScore.Get()}) {
    if (label) label->GetGameObject()->SetLocalPosition({0.0f, 100.0f, 0.0f});
  }
  ShowPlayAgainBtn();
}

Engine::Task<> GameOverDialogA::CreateAchievementBoard() {
  Achievement::LoadData();
  const auto rows = BoardRows();
  GameObject* parent = achievementGroup.Get();
  _rows.clear();
  for (int i = 0; i < RowCount && parent; ++i) {
    GameObject* row = Engine::Instantiate(achievementBoard, parent, false);
    if (!row) break;
    _rows.emplace_back(row);
    const float h = row->Size().y;
    row->SetLocalScale({1.0f, 1.0f, 0.0f});
    row->SetLocalPosition({-Constant::ScreenWidth, -0.5f * h - static_cast<float>(i) * h, 0.0f});
    const BoardRow data = rows[static_cast<std::size_t>(i)];
    Other::LocalText::Set(LabelAt(row, "title"), RowTitleName(i));
    if (Engine::Text* num = LabelAt(row, "num")) num->SetText("0");
    if (GameObject* percent = row->FindChild("percent")) {
      if (auto* label = percent->GetComponent<Engine::Text>()) label->SetText(std::to_string(data.percent));
      percent->SetActive(false);
    }
    if (i == 0) {
      if (GameObject* line = row->FindChild("line")) line->SetActive(false);
    }
    const Engine::Ref<GameObject> rowRef(row);
    Engine::Tween::LocalMoveX(row, 0.0f, 0.3f)
        ->SetDelay(0.1f * static_cast<float>(i))
        ->SetEase(Engine::Ease::OutCirc)
        ->OnComplete([rowRef, number = data.number] {
          GameObject* r = rowRef.Get();
          if (!r) return;
          const Engine::Ref<Engine::Text> num(LabelAt(r, "num"));
          Engine::Tween::Number(0.0f, static_cast<float>(number), 0.2f, [num](float value) {
            if (Engine::Text* label = num.Get()) label->SetText(std::to_string(Other::Tools::ChinaRound(value)));
          })->SetTarget(r->InstanceId());
        });
  }

  co_await Engine::WaitForSeconds(1.1);
  bool highlighted = false;
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    GameObject* row = _rows[i].Get();
    if (!row || rows[i].percent <= 0) continue;
    if (GameObject* eff = achievementEff.empty() ? nullptr : Engine::Instantiate(achievementEff, row, false)) {
      eff->SetLocalScale({1.0f, 1.1f, 0.0f});
      eff->SetLocalPosition({1.0f, 1.0f, 0.0f});
      eff->SetActive(true);
      if (auto* skeleton = eff->GetComponent<Engine::SkeletonAnimation>()) {
        if (Engine::AnimationState* state = skeleton->State()) state->SetAnimation(0, "1", false);
      }
    }
    if (GameObject* percent = row->FindChild("percent")) percent->SetActive(true);
    highlighted = true;
  }
  if (highlighted) co_await Engine::WaitForSeconds(0.5);
  _aEnd = true;
  ShowPlayAgainBtn();
}

void GameOverDialogA::FadeIn(GameObject* button) {
  if (!button || button->ActiveSelf()) return;
  button->SetActive(true);
  auto* fade = button->GetComponent<Engine::CanvasGroup>();
  if (!fade) fade = button->AddComponent<Engine::CanvasGroup>();
  fade->SetAlpha(0.0f);
  Engine::Tween::Fade(fade, 1.0f, 0.5f);
}

void GameOverDialogA::ShowPlayAgainBtn() {
  if (!_aEnd || !_starEffEnd) return;
  FadeIn(btnAgain.Get());
  if (Constant::ShowRemoveAd) FadeIn(btnRemoveAd.Get());
}

void GameOverDialogA::OnBtnClk(const std::string& btnType) {
  if (btnType == "again") {
    Manager::ManagerDialog::DestroyDialog(GameOverDialog::DialogName);
    if (GamePlayDialog* game = SceneScripts::GamePlayScript()) {
      game->RestartGame(false);
    } else {
      Engine::Log::Warn("GameOverDialogA: no game screen to start a new round");
    }
    Manager::ManagerAudio::ResumeBgm();
    Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  } else if (btnType == "removeAd") {
    if (_removeAdClicked) return;
    _removeAdClicked = true;
    Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  } else {
    Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  }
}

}  // namespace UI
