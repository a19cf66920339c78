/*
 * Builds the score panel's object tree in code and then keeps its texts, level badge and bar in
 * step with the player's score. UpdateScoreUi is the main path: it reads the scores from Player,
 * picks the normal or new-best look, writes or counts the numbers, and then hands the score to
 * UpdateLevel and UpdateBar. The progress label is also state: the bar's animation reads its
 * starting number back from the text. Callbacks that touch the panel after a delay hold a weak
 * Ref, since the panel may be gone when they run.
 */
#include "game/ScoreGroup.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/AFData.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "services/ManagerAudio.h"
#include "effects/EffectController.h"
#include "engine/log/Log.h"
#include "engine/render/Color.h"
#include "engine/time/Delay.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/SceneScripts.h"
#include "services/NumChange.h"

namespace UI {

using Engine::GameObject;
using Models::Blocks;
using Models::Constant;
using Models::LayoutVariant;
using Models::Player;

namespace {

constexpr float CountTime = 0.5f;
// Keep this at half of CountTime: a pop (up, then down) and a bar count over a level-up both use
// two halves, so they last as long as a plain 0.5 s count.
constexpr float HalfCountTime = 0.25f;

GameObject* Child(const char* name, GameObject* parent, Engine::Vec2 at, Engine::Vec2 size,
                  Engine::Vec2 pivot = {0.5f, 0.5f}) {
  GameObject* go = GameObject::Create(name, parent);
  go->SetLocalPosition({at.x, at.y, 0.0f});
  go->SetSize(size);
  go->SetPivot(pivot);
  return go;
}

Engine::Image* Picture(GameObject* go, const char* path, int sliceX = 0) {
  auto* image = go->AddComponent<Engine::Image>();
  image->SetSpritePath(path);
  // Pictures and labels of the panel are display only and take no touches.
  image->SetRaycastTarget(false);
  if (sliceX > 0) {
    image->SetType(Engine::ImageType::Sliced);
    image->SetSliceBorder({static_cast<float>(sliceX), 0.0f, static_cast<float>(sliceX), 0.0f});
  }
  return image;
}

Engine::Text* Label(GameObject* go, int size, Engine::Color color, float outline) {
  auto* text = go->AddComponent<Engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  text->SetColor(color);
  text->SetRaycastTarget(false);
  if (outline > 0.0f) text->SetOutline(Engine::Color::FromBytes(0x22, 0x12, 0x5e), outline);
  return text;
}

// The number in front of the slash of a progress text ("120/320" -> 120); 0 when unreadable.
int ProgressStart(const std::string& text) {
  // Without a slash find gives npos and the min takes the whole text, so a bare "120" reads as 120
  // too.
  const std::string_view s(text.data(), std::min(text.find('/'), text.size()));
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  return error == std::errc{} ? value : 0;
}

int ShownNumber(const Engine::Text* text) { return text ? ProgressStart(text->GetText()) : 0; }

}  // namespace

ScoreGroup* ScoreGroup::Build(GameObject& root, LayoutVariant variant) {
  const bool v3 = variant == LayoutVariant::V3;
  const Engine::Color cream = Engine::Color::FromBytes(0xff, 0xf6, 0xd8);
  const Engine::Color gold = Engine::Color::FromBytes(0xff, 0xe0, 0x8a);
  root.SetSize({1080.0f, 360.0f});
  auto* panel = root.AddComponent<ScoreGroup>();

  // The plates, the same place for both looks; the new-best rays turn behind their plate.
  GameObject* normal = Child("groupNormal", &root, {0, 40}, {560, 208});
  Picture(Child("plate", normal, {0, 0}, {560, 208}), "Images3/Score/score_panel");
  panel->textNormal = Label(Child("textNormal", normal, {0, 16}, {520, 120}), 104, cream, 5.0f);

  GameObject* newBest = Child("groupNewBest", &root, {0, 40}, {560, 208});
  GameObject* bgEff = Child("bgEff", newBest, {0, 0}, {520, 520});
  bgEff->AddComponent<Engine::CanvasGroup>();
  Picture(Child("light1", bgEff, {0, 0}, {520, 520}), "Images3/Score/newbest_light1");
  Picture(Child("light2", bgEff, {0, 0}, {520, 520}), "Images3/Score/newbest_light2");
  Picture(Child("plate", newBest, {0, 0}, {560, 208}), "Images3/Score/score_panel_newbest");
  GameObject* newBestLabel = Child("textNewBest", newBest, {0, 16}, {520, 120});
  panel->textNewBest = Label(newBestLabel, 104, Engine::Color::FromBytes(0xff, 0xe9, 0x9a), 5.0f);
  Picture(Child("eff", newBestLabel, {170, 34}, {140, 105}), "Images3/Score/newbest_sparkle");
  // The sparkle stays off until PlayNewBestEff shows it for 3 seconds.
  newBestLabel->FindChild("eff")->SetActive(false);
  newBest->SetActive(false);

  // The best score under the number, with its crown, shared by both looks.
  GameObject* best = Child("best", &root, {0, -24}, {420, 60});
  Picture(Child("crown", best, {-40, 2}, {52, 45}), "Images3/Score/best_icon");
  panel->textBest = Label(Child("textBest", best, {0, 0}, {300, 60}), 44, gold, 3.0f);
  // UpdateFlagPos reckons from the label's left edge, so this replaces the centring that Label
  // sets.
  panel->textBest->SetAlignment(Engine::TextAnchor::MiddleLeft);

  // Level badge at the left, the bar beside it; the fill grows from the left edge.
  GameObject* level = Child("level", &root, {-340, -122}, {200, 69});
  Picture(Child("badge", level, {0, 0}, {200, 69}), "Images3/Score/level_badge");
  panel->textLevel = Label(Child("textLevel", level, {0, 2}, {190, 60}), 36,
                           Engine::Color::FromBytes(0x5a, 0x28, 0x00), 0.0f);
  const float fillHeight = v3 ? 40.0f : 22.0f;
  GameObject* frame = Child("barFrame", &root, {70, -122}, {560, fillHeight + 24.0f});
  Picture(frame, "Images3/Score/level_bar_frame", 32);
  GameObject* track = Child("barBg", frame, {0, 0}, {536, fillHeight});
  // -268 is half of the 536 wide track, and the pivot sits on the left edge, so setting the width
  // alone moves only the right end. The fill must stay a direct child of the track, because
  // BarFullWidth takes the parent's width as the full bar.
  GameObject* fill = Child("barProgress", track, {-268, 0}, {0, fillHeight}, {0.0f, 0.5f});
  Picture(fill, "Images3/Score/level_bar_fill", 20);
  panel->barProgress = fill;
  // The number runs over the light fill and the dark track alike: white with a heavy night-blue
  // outline reads on both.
  panel->textProgress = Label(Child("textProgress", frame, {0, 1}, {536, 44}), v3 ? 30 : 24, Engine::Color::White(),
                              v3 ? 5.0f : 4.0f);
  panel->textProgress->SetOutline(Engine::Color::FromBytes(0x08, 0x10, 0x44), v3 ? 5.0f : 4.0f);

  panel->groupNormal = normal;
  panel->groupNewBest = newBest;
  // Only the look of an empty panel: the level text is the layout's only once the scene has
  // started, and the round (new or restored) sets the level itself.
  panel->ShowEmptyPanel();
  return panel;
}

void ScoreGroup::Start() {
  if (!Constant::IsVariant(LayoutVariant::V3)) return;
  // Every later resize of the fill uses this height; 40 is the V3 track height from Build, while
  // the default of 22 fits the other variants.
  _barProgressHeight = 40;
  if (GameObject* group = groupNewBest.Get()) {
    // In V3 the rays are off until PlayNewBestEff turns them on for a moment; in the other
    // variants they show for as long as the new-best group does.
    if (GameObject* bgEff = group->FindChild("bgEff")) bgEff->SetActive(false);
  }
}

std::string ScoreGroup::LevelName(int level) {
  std::string digits = std::to_string(level);
  // 7 becomes "07", 12 stays "12", and a negative number is left unpadded.
  if (level >= 0 && level < 10) digits = "0" + digits;
  return Constant::LevelText + digits;
}

void ScoreGroup::RetextLevel() {
  // With _oldLevel still 0 no round has set a level, so there is no number to write again.
  if (Engine::Text* text = textLevel.Get(); text && _oldLevel > 0) text->SetText(LevelName(_oldLevel));
}

// The crown and the best score together stay centred under the current score.
void ScoreGroup::UpdateFlagPos() {
  Engine::Text* text = textBest.Get();
  GameObject* label = text ? text->GetGameObject() : nullptr;
  GameObject* row = label ? label->Parent() : nullptr;
  GameObject* crown = row ? row->FindChild("crown") : nullptr;
  if (!crown) return;
  constexpr float gap = 10.0f;
  // A number wider than its label counts only as the label's width, so an overlong score can't
  // push the crown further out.
  const float textWidth = std::min(text->PreferredSize().x, label->Size().x);
  const float crownWidth = crown->Size().x;
  // The row's centre is x 0, so half of the total width lies on each side. With a crown of 52, the
  // gap of 10 and a text of 100, left is -81: the crown's centre goes to -55 and the text starts
  // at -19 and ends at 81. A label 300 wide then has its centre at 131.
  const float left = -(crownWidth + gap + textWidth) / 2.0f;
  crown->SetLocalPosition({left + crownWidth / 2.0f, crown->LocalPosition().y, 0.0f});
  // The label is left-aligned from its rectangle's left edge.
  const float labelLeft = left + crownWidth + gap;
  label->SetLocalPosition({labelLeft + label->Size().x / 2.0f, label->LocalPosition().y, 0.0f});
}

void ScoreGroup::ResetScoreUi() {
  ShowEmptyPanel();
  if (Engine::Text* text = textLevel.Get()) text->SetText(LevelName(1));
  // With level 1 recorded here, a first update at level 1 changes nothing in UpdateLevel, and
  // reaching level 2 counts as a rise.
  _oldLevel = 1;
}

void ScoreGroup::ShowEmptyPanel() {
  for (Engine::Text* text : {textNormal.Get(), textNewBest.Get(), textBest.Get()}) {
    if (!text) continue;
    // Tweens on the label are stopped before the text is written, so that none of them writes over
    // the 0 afterwards.
    Engine::Tween::Kill(text->GetGameObject());
    text->SetText("0");
  }
  UpdateFlagPos();
  if (GameObject* bar = barProgress.Get()) {
    Engine::Tween::Kill(bar);
    bar->SetSize({0.0f, static_cast<float>(_barProgressHeight)});
  }
  if (Engine::Text* text = textProgress.Get()) {
    Engine::Tween::Kill(text->GetGameObject());
    // ProgressStart reads this as 0, so the first animated count of a round starts from 0.
    text->SetText("0/0");
  }
}

// With showEff the numbers count up and the labels pop; without it everything is set at once, as
// needed for a restored or undone score.
void ScoreGroup::UpdateScoreUi(bool showEff) {
  const int s = Player::GetCurScore();
  const int b = Player::GetBestScore();
  const bool v3 = Constant::IsVariant(LayoutVariant::V3);
  // Used by the refresh without animation: a stored best of 40 and a score of 60 show 60 as the
  // best.
  int bestShown = b;
  bool newBestNow = false;
  if (b < s) {
    bestShown = s;
    // The effect belongs to the moment the best is passed, so it needs the status to be still
    // unset. With a best of 40 the look does not change at 60 but at the first score of 100 or
    // more.
    if (!Player::IsNewBestStatus() && s >= 100) {
      Player::NewBestStatus();
      if (!v3) {
        if (auto* eff = SceneScripts::Get<EffectController>()) eff->ShowNewBestEff();
      }
      newBestNow = true;
    }
  }
  // Read after the possible NewBestStatus call above, so the look can switch in the same update
  // that passes the best.
  const bool newBest = Player::IsNewBestStatus();
  if (GameObject* group = groupNewBest.Get()) group->SetActive(newBest);
  if (GameObject* group = groupNormal.Get()) group->SetActive(!newBest);

  if (!showEff) {
    // Both labels are written, whichever group is visible, so the hidden one holds no old number.
    for (Engine::Text* text : {textNormal.Get(), textNewBest.Get()}) {
      if (!text) continue;
      Engine::Tween::Kill(text->GetGameObject());
      text->SetText(std::to_string(s));
    }
    if (Engine::Text* text = textBest.Get()) {
      Engine::Tween::Kill(text->GetGameObject());
      text->SetText(std::to_string(bestShown));
    }
    UpdateFlagPos();
  } else {
    // The peak scale of the pop, not a duration.
    const float k = Constant::IsVariant(LayoutVariant::V1) ? 1.2f : 1.5f;
    if (newBest) {
      if (Constant::GameStatusData) Constant::GameStatusData->IsFirstGetBestScorePreGame = false;
      if (Engine::Text* text = textNewBest.Get()) {
        Engine::Tween::Kill(text->GetGameObject());
        Other::NumChange(text, s, CountTime, nullptr, false, nullptr);
      }
      if (Engine::Text* text = textBest.Get()) {
        Engine::Tween::Kill(text->GetGameObject());
        const Engine::Ref<ScoreGroup> self(this);
        // The number gets wider as it counts, so the crown and label are placed again during the
        // count and not just once at its end.
        Other::NumChange(text, s, CountTime, [self] { if (ScoreGroup* g = self.Get()) g->UpdateFlagPos(); },
                         false, nullptr);
      }
      // V3 plays the full effect once, in the update that passes the best, and has no pop on later
      // turns. The other variants pop the number on every animated update.
      if (newBestNow && v3) {
        PlayNewBestEff(k);
      } else if (!v3 && textNewBest.Get()) {
        PunchScale(textNewBest->GetGameObject(), k);
      }
    } else if (Engine::Text* text = textNormal.Get()) {
      Engine::Tween::Kill(text->GetGameObject());
      Other::NumChange(text, s, CountTime, nullptr, false, nullptr);
      if (!v3) PunchScale(text->GetGameObject(), k);
    }
  }

  // The order matters: UpdateLevel passes the new score to Blocks, and UpdateBar then asks Blocks
  // for the current level and its limits.
  UpdateLevel(s, showEff);
  UpdateBar(s, showEff);
}

void ScoreGroup::PunchScale(GameObject* obj, float k) {
  if (!obj) return;
  // Starts from full size, because a pop that was stopped halfway would leave the label enlarged.
  obj->SetLocalScale({1.0f, 1.0f, 1.0f});
  Engine::Tween::Sequence()
      ->Append(Engine::Tween::Scale(obj, k, HalfCountTime))
      ->Append(Engine::Tween::Scale(obj, 1.0f, HalfCountTime))
      ->SetTarget(obj->InstanceId());
}

void ScoreGroup::PlayNewBestEff(float k) {
  GameObject* group = groupNewBest.Get();
  GameObject* bgEff = group ? group->FindChild("bgEff") : nullptr;
  if (bgEff) {
    bgEff->SetActive(true);
    auto* fade = bgEff->GetComponent<Engine::CanvasGroup>();
    // The previous run faded the group to 0, so without this a second new best would show no rays.
    if (fade) fade->SetAlpha(1.0f);
    if (GameObject* light = bgEff->FindChild("light1")) {
      // Relative, so the light makes one full turn from whatever angle it has; light2 turns the
      // other way.
      Engine::Tween::LocalRotate(light, -360.0f, 3.0f)->SetRelative()->SetEase(Engine::Ease::Linear);
    }
    if (GameObject* light = bgEff->FindChild("light2")) {
      Engine::Tween::LocalRotate(light, 360.0f, 3.0f)->SetRelative()->SetEase(Engine::Ease::Linear);
    }
    if (fade) {
      const Engine::Ref<GameObject> eff(bgEff);
      // 2 s of delay and 1 s of fading end together with the 3 s turn, and only then is the group
      // switched off.
      Engine::Tween::Fade(fade, 0.0f, 1.0f)->SetDelay(2.0f)->SetEase(Engine::Ease::Linear)->OnComplete([eff] {
        if (GameObject* go = eff.Get()) go->SetActive(false);
      });
    }
  }
  if (Engine::Text* text = textNewBest.Get()) {
    GameObject* label = text->GetGameObject();
    PunchScale(label, k);
    if (GameObject* sparkle = label->FindChild("eff")) {
      sparkle->SetActive(true);
      const Engine::Ref<GameObject> ref(sparkle);
      Engine::Delay::Run(this, [ref] { if (GameObject* go = ref.Get()) go->SetActive(false); }, 3.0);
    }
  }
  Engine::Delay::Run(this, [] { Manager::ManagerAudio::PlaySound("newBest", 0.0f); }, 0.1);
  if (auto* eff = SceneScripts::Get<EffectController>()) eff->ShowManEffByName("newbest");
}

void ScoreGroup::UpdateLevel(int score, bool showEff) {
  const int level = Blocks::UpdateLevelByScore(score);
  // In play the score only grows, so the badge only rises. A refresh without animation shows a
  // score set from outside play (a restore, an undo), which may belong to a lower level: the
  // badge then names that level, the one whose progress the bar beside it shows.
  if (level == _oldLevel || (showEff && level < _oldLevel)) return;
  if (Engine::Text* text = textLevel.Get()) text->SetText(LevelName(level));
  const bool rose = level > _oldLevel;
  _oldLevel = level;
  if (Constant::GameStatusData) Constant::GameStatusData->CurrentLevel = level;
  // The analytics flags record levels reached in play, so a fall or a restore to a higher level
  // updates the badge and the round statistics but sets no flag.
  if (!rose || !showEff || !Constant::AFData) return;
  Manager::AFData& af = *Constant::AFData;
  bool* flag = nullptr;
  // Only the level just reached is looked up: going from 2 straight to 4 sets level_4 alone, and
  // level 7 has no flag.
  switch (level) {
    case 2: flag = &af.level_2; break;
    case 3: flag = &af.level_3; break;
    case 4: flag = &af.level_4; break;
    case 5: flag = &af.level_5; break;
    case 6: flag = &af.level_6; break;
    case 8: flag = &af.level_8; break;
    default: break;
  }
  // The record is saved only when a flag changes, so reaching the same level again in a later
  // round writes nothing.
  if (flag && !*flag) {
    *flag = true;
    Manager::ManagerLocalData::SetTableData("AF", af);
  }
}

float ScoreGroup::BarFullWidth() const {
  const GameObject* bar = barProgress.Get();
  const GameObject* parent = bar ? bar->Parent() : nullptr;
  return parent ? std::max(0.0f, parent->Size().x) : 0.0f;
}

float ScoreGroup::BarWidth() const {
  const GameObject* bar = barProgress.Get();
  return bar ? bar->Size().x : 0.0f;
}

// The bar at value out of span. A span of 0 (the last level spans no points) or less shows
// the bar full once there is progress and empty before, never a division by it.
void ScoreGroup::SetBar(float value, float span) {
  GameObject* bar = barProgress.Get();
  if (!bar) return;
  const float w = BarFullWidth();
  float ratio = 0.0f;
  if (span > 0.0f) {
    // 120 out of 320 is 0.375, which on a 536 wide track gives a fill of 201.
    ratio = value / span;
  } else if (value > 0.0f) {
    ratio = 1.0f;
  }
  // std::clamp lets a NaN through, so a ratio that isn't finite becomes 0 before it can reach the
  // size.
  if (!std::isfinite(ratio)) ratio = 0.0f;
  bar->SetSize({w * std::clamp(ratio, 0.0f, 1.0f), static_cast<float>(_barProgressHeight)});
}

// Gives the V3 fill a minimum width of 10, even at no progress: 3 of 320 would be about 5 wide and
// is drawn as 10. It has to follow SetBar, which overwrites the width.
void ScoreGroup::CheckBarProgress() {
  if (!Constant::IsVariant(LayoutVariant::V3)) return;
  GameObject* bar = barProgress.Get();
  if (bar && bar->Size().x < 10.0f) bar->SetSize({10.0f, bar->Size().y});
}

void ScoreGroup::UpdateBar(int score, bool showEff) {
  GameObject* bar = barProgress.Get();
  if (!bar) return;
  Engine::Text* text = textProgress.Get();
  int n = Blocks::GetNextLevelScore();
  int p = score;
  // Version "1" counts within the level. For a level from 200 to 520 and a score of 320 the text
  // is "120/320"; otherwise it is "320/520".
  if (Constant::LevelProgressVersion == "1") {
    n -= Blocks::GetCurLevelScore();
    p -= Blocks::GetCurLevelScore();
  }
  // Stops a count still running before its text is read below; the new count then goes on from the
  // number reached.
  if (text) Engine::Tween::Kill(text->GetGameObject());

  if (!(p <= 0 || p <= n)) {
    // Beyond the span (the last level spans no points): the bar stays full.
    ShowProgress(n, n);
    // When n is 0, ShowProgress(0, 0) draws an empty bar, so the full width is set explicitly
    // afterwards.
    SetBar(1.0f, 1.0f);
    CheckBarProgress();
    return;
  }
  if (!showEff || !text) {
    ShowProgress(p, n);
    return;
  }

  const int start = ProgressStart(text->GetText());
  // NumChange is given a label and a target but no start, so the label is cut from "120/320" to
  // "120" first.
  text->SetText(std::to_string(start));
  if (p < start) {
    // The level went up since the last update: fill the old level's span to its end, then
    // the new one from 0.
    const int m = Blocks::GetCurLevelScore() - Blocks::GetLevelScoreByLevel(Blocks::CurLevel() - 1);
    const Engine::Ref<ScoreGroup> self(this);
    auto second = [self, n, p] {
      ScoreGroup* g = self.Get();
      Engine::Text* label = g ? g->textProgress.Get() : nullptr;
      if (!label) return;
      label->SetText("0/" + std::to_string(n));
      label->SetText("0");
      // A score exactly on the level's start has p 0 and nothing to count, so the text and bar are
      // set directly.
      if (!g->CountProgress(p, n, HalfCountTime, nullptr)) g->ShowProgress(p, n);
    };
    // If the old level's bar was already at its end, the first count doesn't start and the second
    // part has to be run from here.
    if (!CountProgress(m, m, HalfCountTime, second)) second();
  } else if (!CountProgress(p, n, CountTime, nullptr)) {
    // Nothing to count: the text gets its span back and the bar keeps its place.
    ShowProgress(p, n);
  }
}

void ScoreGroup::ShowProgress(int value, int span) {
  if (Engine::Text* label = textProgress.Get()) label->SetText(std::to_string(value) + "/" + std::to_string(span));
  SetBar(static_cast<float>(value), static_cast<float>(span));
  CheckBarProgress();
}

// While the count runs, step reads the bare number back from the label, adds the span and sizes
// the bar from the same value, so text and bar stay together. On false the caller has to show the
// final state itself.
bool ScoreGroup::CountProgress(int to, int span, float time, std::function<void()> end) {
  Engine::Text* label = textProgress.Get();
  if (!label) return false;
  const Engine::Ref<ScoreGroup> self(this);
  auto step = [self, span] {
    if (ScoreGroup* g = self.Get()) g->ShowProgress(ShownNumber(g->textProgress.Get()), span);
  };
  return Other::NumChange(label, to, time, std::move(step), false, std::move(end)) != nullptr;
}

}  // namespace UI
