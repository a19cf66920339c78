/*
 * Presents a finished round with stars, a counting score and a board of statistics, and holds its
 * buttons back until both the stars and the board are done. Start launches the two side by side:
 * the star row reports through its end callback, the board runs as a coroutine. Each sets its own
 * flag and then calls ShowPlayAgainBtn, which acts only when both flags are set, so either may
 * finish first. A part that is absent or has nothing to wait for has its flag set in advance.
 */
#include "dialogs/GameOverDialogA.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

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
#include "dialogs/DialogParts.h"

namespace UI {

using Engine::GameObject;
using Models::Achievement;
using Models::Constant;
using Models::LayoutVariant;
using Models::Player;

namespace {

void NumChangeSound() { Manager::ManagerAudio::PlaySound("numChange", 0.0f); }


// One statistic as shown on the board: the raw number and its share, already clamped to 0..100.
struct BoardRow {
  int number;
  int percent;
};

// The five statistics of the round with the share of players each one beats. A share is a
// percentage whatever the tables hold: the number and its bar never claim more than all
// players or fewer than none.
std::array<BoardRow, GameOverDialogA::RowCount> BoardRows() {
  // Without status data a default GameStatus stands in, so the board can still be built.
  const Manager::GameStatus status = Constant::GameStatusData ? *Constant::GameStatusData : Manager::GameStatus{};
  const auto share = [](int percent) { return std::clamp(percent, 0, 100); };
  // The order is tied to the titles in RowTitleName: row i takes its numbers from here and its
  // title from there, so both lists must change together.
  return {{
      {status.RemoveNumber, share(Achievement::GetPercentByRemoveNumber(status.RemoveNumber))},
      {status.RemoveFrozen, share(Achievement::GetPercentByIceNumber(status.RemoveFrozen))},
      {status.ComboNumber, share(Achievement::GetPercentByComboNumber(status.ComboNumber))},
      {status.StepScore, share(Achievement::GetPercentByStepScore(status.StepScore))},
      {status.clearTypeC, share(Achievement::GetPercentBySkillMovesNumber(status.clearTypeC))},
  }};
}

}  // namespace

const char* GameOverDialogA::RowTitleName(int row) {
  static constexpr const char* titles[RowCount] = {"achievement.linesCleared", "achievement.frozenCleared",
                                                   "achievement.comboTimes", "achievement.keepScoring",
                                                   "achievement.skillfulMoves"};
  // An index outside 0..4 gives an empty name, which RowTitle turns into an empty title without a
  // text lookup.
  return row >= 0 && row < RowCount ? titles[row] : "";
}

std::string GameOverDialogA::RowTitle(int row) {
  const char* name = RowTitleName(row);
  return *name ? Other::Texts::Get(name) : std::string();
}

void GameOverDialogA::Start() {
  GameObject* group = groupObj.Get();
  // When the remove-ad button is going to be offered, the whole group is drawn at 85 % and 100
  // units higher.
  if (Constant::ShowRemoveAd && group) {
    group->SetLocalScale({0.85f, 0.85f, 0.0f});
    group->SetLocalPosition({0.0f, 100.0f, 0.0f});
  }
  // Both buttons must start inactive: FadeIn skips a button that is already active.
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
          // The flag is set half a second after the last star step, and only then is the gate
          // tried. If the board is still busy, nothing shows yet and the board's own call releases
          // the buttons.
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
        // The flag stands left of the number, 20 units further for each digit plus a fixed 30: a
        // best of 12345 puts it at x = -130.
        flag->SetLocalPosition({-20.0f * static_cast<float>(best.size()) - 30.0f, -2.0f, 0.0f});
      }
    }
  }
  // Hides the label that does not apply, so a new best leaves only newBestScore and any other
  // result only curScore.
  if (Engine::Text* label = newBest ? curScore.Get() : newBestScore.Get()) label->GetGameObject()->SetActive(false);
  if (newBest) {
    Manager::ManagerAudio::PlaySound("newRecord", 0.0f);
    if (newBestScore.Get()) Other::NumChange(newBestScore.Get(), score, 1.0f, NumChangeSound, false, nullptr);
    if (bestScore.Get()) Other::NumChange(bestScore.Get(), Player::GetBestScore(), 1.0f, NumChangeSound, false, nullptr);
  } else if (curScore.Get()) {
    Other::NumChange(curScore.Get(), score, 1.0f, NumChangeSound, false, nullptr);
  }

  // Comes after ClearBlocksData above, so that the finished round is not what gets saved.
  Manager::ManagerLocalData::SaveData();
  if (Constant::AchievementSwitch) {
    StartRoutine(CreateAchievementBoard(true));
  } else {
    // The round's numbers without the comparison; nothing to wait for, so the buttons follow
    // the stars alone.
    _aEnd = true;
    StartRoutine(CreateAchievementBoard(false));
  }

  if (Engine::Text* label = bestScore.Get()) label->GetGameObject()->SetActive(false);
  // Both labels get the same spot, which works because one of them was hidden above.
  for (Engine::Text* label : {curScore.Get(), newBestScore.Get()}) {
    if (label) label->GetGameObject()->SetLocalPosition({0.0f, 100.0f, 0.0f});
  }
  // Needed when the star row is missing and the achievement switch is off: both flags are already
  // set and no later callback would try the gate. In the other cases this call finds a flag still
  // false and does nothing.
  ShowPlayAgainBtn();
}

Engine::Task<> GameOverDialogA::CreateAchievementBoard(bool percentiles) {
  // The data is loaded before BoardRows looks up the shares. Without percentiles the shares are
  // still computed, but their labels stay hidden.
  if (percentiles) Achievement::LoadData();
  const auto rows = BoardRows();
  GameObject* parent = achievementGroup.Get();
  _rows.clear();
  for (int i = 0; i < RowCount && parent; ++i) {
    GameObject* row = Engine::Instantiate(achievementBoard, parent, false);
    // A failed row ends the loop instead of being skipped, so _rows has no gaps and its entry i
    // belongs to rows[i] in the second pass.
    if (!row) break;
    _rows.emplace_back(row);
    const float h = row->Size().y;
    row->SetLocalScale({1.0f, 1.0f, 0.0f});
    // Rows start one screen width to the left and stack downwards by their own height: with a
    // height of 100 their y is -50, -150, -250 and so on.
    row->SetLocalPosition({-Constant::ScreenWidth, -0.5f * h - static_cast<float>(i) * h, 0.0f});
    const BoardRow data = rows[static_cast<std::size_t>(i)];
    Other::LocalText::Set(DialogParts::TextAt(row, "title"), RowTitleName(i));
    if (Engine::Text* num = DialogParts::TextAt(row, "num")) num->SetText("0");
    if (!percentiles) {
      // No percentage and no bar: the title and the number share the row's middle line, the
      // number where the percentage would stand.
      for (const char* part : {"title", "num"}) {
        if (GameObject* go = row->FindChild(part)) {
          const Engine::Vec3 p = go->LocalPosition();
          go->SetLocalPosition({std::string_view(part) == "num" ? NumbersOnlyX : p.x, 0.0f, p.z});
        }
      }
    }
    if (GameObject* percent = row->FindChild("percent")) {
      // The text is filled in now but stays hidden until the second pass, which shows it only for
      // a share above 0.
      if (auto* label = percent->GetComponent<Engine::Text>()) label->SetText(std::to_string(data.percent));
      percent->SetActive(false);
    }
    if (i == 0) {
      if (GameObject* line = row->FindChild("line")) line->SetActive(false);
    }
    const Engine::Ref<GameObject> rowRef(row);
    // Each row slides in 0.1 s after the one before it, and its number starts counting only once
    // it has arrived.
    Engine::Tween::LocalMoveX(row, 0.0f, 0.3f)
        ->SetDelay(0.1f * static_cast<float>(i))
        ->SetEase(Engine::Ease::OutCirc)
        ->OnComplete([rowRef, number = data.number] {
          GameObject* r = rowRef.Get();
          if (!r) return;
          const Engine::Ref<Engine::Text> num(DialogParts::TextAt(r, "num"));
          Engine::Tween::Number(0.0f, static_cast<float>(number), 0.2f, [num](float value) {
            if (Engine::Text* label = num.Get()) label->SetText(std::to_string(Other::Tools::ChinaRound(value)));
          })->SetTarget(r->InstanceId());
        });
  }

  // The numbers-only board ends here. Start has already set _aEnd for it, so there is no flag to
  // set and no gate to try.
  if (!percentiles) co_return;
  // Lets the slide and the count finish first: the fifth row starts at 0.4 s, arrives at 0.7 s and
  // has counted by 0.9 s.
  co_await Engine::WaitForSeconds(1.1);
  bool highlighted = false;
  if (GameObject* caption = percentCaption.Get()) caption->SetActive(true);
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    GameObject* row = _rows[i].Get();
    if (!row) continue;
    // Every row gets its groove, so a share of 0 reads as an empty bar rather than a gap;
    // the bar fills to the row's share: 12 % and 75 % read as different at a glance.
    if (GameObject* groove = row->FindChild("barBg")) {
      groove->SetActive(true);
      if (GameObject* bar = groove->FindChild("bar")) {
        const float height = bar->Size().y;
        const float width = BarFillWidth(rows[i].percent, height);
        // The bar is emptied before it is activated, so it does not flash at its template width.
        bar->SetSize({0.0f, height});
        bar->SetActive(width > 0.0f);
        if (width > 0.0f) {
          const Engine::Ref<GameObject> barRef(bar);
          Engine::Tween::Number(0.0f, width, BarFillTime, [barRef, height](float w) {
            if (GameObject* b = barRef.Get()) b->SetSize({w, height});
          })->SetEase(Engine::Ease::OutCubic)->SetTarget(row->InstanceId());
        }
      }
    }
    // A share of 0 keeps its empty groove but gets neither highlight nor percentage.
    if (rows[i].percent <= 0) continue;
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
  // The pause outlasts the 0.4 s bar fill. If no row had a share above 0 there is nothing to
  // watch, and the board finishes at once.
  if (highlighted) co_await Engine::WaitForSeconds(0.5);
  // Reached even when no rows could be made, so an empty board can't hold the buttons back.
  _aEnd = true;
  ShowPlayAgainBtn();
}

// At 50 % the fill is 370 of the 740 units. At 1 % it would be 7.4, so a bar 20 high gets 20
// instead. A percentage of 150 counts as 100 and gives 740.
float GameOverDialogA::BarFillWidth(int percent, float barHeight) {
  const int share = std::clamp(percent, 0, 100);
  if (share == 0) return 0.0f;
  // The bar's round ends need its height: a share of 1 % is a dot, not a sliver.
  return std::max(barHeight, BarWidth * static_cast<float>(share) / 100.0f);
}

void GameOverDialogA::FadeIn(GameObject* button) {
  // An active button is left alone, so a repeated call can't restart its fade.
  if (!button || button->ActiveSelf()) return;
  button->SetActive(true);
  auto* fade = button->GetComponent<Engine::CanvasGroup>();
  // The fade needs a CanvasGroup, so one is added if the button has none.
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
    // This dialog goes by the same dialog name as GameOverDialog, so it is removed under that
    // name. The steps after the call use no member, since the dialog may be gone.
    Manager::ManagerDialog::DestroyDialog(GameOverDialog::DialogName);
    if (GamePlayDialog* game = SceneScripts::GamePlayScript()) {
      game->RestartGame(false);
    } else {
      Engine::Log::Warn("GameOverDialogA: no game screen to start a new round");
    }
    Manager::ManagerAudio::ResumeBgm();
    Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  } else if (btnType == "removeAd") {
    // Later presses return here, before the click sound.
    if (_removeAdClicked) return;
    _removeAdClicked = true;
    Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  } else {
    Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  }
}

}  // namespace UI
