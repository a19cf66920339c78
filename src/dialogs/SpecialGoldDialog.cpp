/*
 * Grows an offer panel out of a given point while a turn waits, runs a looping demonstration in it
 * and hands the turn back with or without an ad. Open creates the dialog and calls StartShow; when
 * the growth ends, DemoStep2, DemoStep3 and DemoStep4 follow one another in a ring through delays,
 * one pass taking 0.5 + 1.5 + 2.0 = 4 s. The number passed along the ring is compared with
 * _serial, so Close or a new StartShow can retire whatever is still pending. BuildTemplate makes
 * the children that the steps later find by name, so the names must agree on both sides.
 */
#include "dialogs/SpecialGoldDialog.h"

#include <array>

#include "board/Constant.h"
#include "data/GameStatus.h"
#include "dialogs/DialogParts.h"
#include "effects/EffectController.h"
#include "effects/MaterPool.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/GamePlayDialog.h"
#include "game/SceneScripts.h"
#include "platform/utils/ManagerAd.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"
#include "services/LocalText.h"

namespace UI {

using Engine::GameObject;
using Engine::Tween;
using Engine::Vec3;
using Models::Constant;

namespace {

// The demonstration's little board: cells of 100 units, three rows, seven columns; the gold
// bar in the middle row, five blocks of one colour (pink) that its lightning strikes, and
// blocks of other colours that stay.
constexpr float DemoCell = 100.0f;
constexpr int StruckColor = 3;

// A bar on the board: column is its leftmost cell, and row counts from the bottom. Both tables and
// the gold bar together fill the board exactly, 10 + 8 + 3 = 21 cells, so moving or lengthening
// one means changing its neighbours. The name also becomes the child's name, by which the steps
// find it.
struct DemoBlock {
  const char* name;
  int length, color, column, row;
};
constexpr std::array<DemoBlock, 5> Struck{{{"block_0", 2, StruckColor, 0, 2},
                                           {"block_1", 1, StruckColor, 6, 2},
                                           {"block_2", 1, StruckColor, 0, 0},
                                           {"block_3", 3, StruckColor, 4, 0},
                                           {"block_4", 3, StruckColor, 2, 2}}};
constexpr std::array<DemoBlock, 4> Others{{{"other_0", 2, 1, 0, 1},
                                           {"other_1", 2, 2, 5, 1},
                                           {"other_2", 3, 5, 1, 0},
                                           {"other_3", 1, 1, 5, 2}}};
constexpr DemoBlock GoldBar{"block_gold", 3, 0, 2, 1};

// Measured from the middle of the board, which lies 3.5 cells from the left and in row 1. The gold
// bar gives (2 + 1.5 - 3.5) * 100 = 0 and (1 - 1) * 100 = 0; block_3 gives (4 + 1.5 - 3.5) * 100 =
// 200 and (0 - 1) * 100 = -100.
Engine::Vec2 DemoCentre(const DemoBlock& b) {
  return {(static_cast<float>(b.column) + static_cast<float>(b.length) / 2.0f - 3.5f) * DemoCell,
          (static_cast<float>(b.row) - 1.0f) * DemoCell};
}

Engine::Image* ImageOf(GameObject* go) { return go ? go->GetComponent<Engine::Image>() : nullptr; }

// Swings the alpha between low and high without end, half seconds each way, so 0.12 makes a full
// swing of 0.24 s. The earlier tween is stopped first, as two loops on one object would fight over
// its alpha.
void Flicker(GameObject* go, float low, float high, float half) {
  Engine::Image* image = ImageOf(go);
  if (!image) return;
  Tween::Kill(go);
  image->SetAlpha(low);
  Tween::Fade(image, high, half)->SetLoops(-1, Engine::LoopType::Yoyo);
}

// Stops the tween as well as hiding, because a Flicker loop has no end of its own.
void Hide(GameObject* go) {
  if (!go) return;
  Tween::Kill(go);
  go->SetActive(false);
}

Manager::GameStatus* Status() { return Constant::GameStatusData.get(); }

}  // namespace

// The kind is picked first and its availability tested after, with no falling back: with the first
// switch on and no interstitial ready the answer is None, even if a rewarded video is there. With
// only the second switch on, no rewarded video and an interstitial ready, it is Interstitial.
SpecialGoldDialog::AdChoice SpecialGoldDialog::ChooseAd(bool interstitialSwitch, bool rvAndInterSwitch,
                                                        bool haveRewarded, bool haveInterstitial) {
  const bool interstitial = interstitialSwitch || (rvAndInterSwitch && !haveRewarded && haveInterstitial);
  if (interstitial) return haveInterstitial ? AdChoice::Interstitial : AdChoice::None;
  return haveRewarded ? AdChoice::Rewarded : AdChoice::None;
}

bool SpecialGoldDialog::Open(Vec3 fromWorld) {
  using Manager::ManagerDialog;
  if (!ManagerDialog::IsExistDialogRes(DialogName)) {
    if (MaterPool* pool = MaterPool::Get("SpecialGoldDialog.Open")) ManagerDialog::AddDialog(DialogName, pool->SpecialGoldDialog);
  }
  GameObject* go = ManagerDialog::CreateDialog(DialogName);
  auto* dialog = go ? go->GetComponent<SpecialGoldDialog>() : nullptr;
  if (!dialog) return false;
  dialog->StartShow(fromWorld);
  return true;
}

void SpecialGoldDialog::StartShow(Vec3 fromWorld) {
  GameObject* panel = content.Get();
  if (!panel) return;
  _demo = Constant::IsVariant(Models::LayoutVariant::V3) && Constant::ShowSpecialGoldDialogAnim;
  if (GameObject* anim = panel->FindChild("animContent")) anim->SetActive(_demo);
  if (GameObject* still = panel->FindChild("bg")) still->SetActive(!_demo);
  // Read before the panel is moved: its place in the template is where the growth must end.
  const Vec3 rest = panel->LocalPosition();
  const Vec3 from = panel->Parent() ? panel->Parent()->InverseTransformPoint(fromWorld) : fromWorld;
  Tween::Kill(panel);
  panel->SetLocalPosition(from);
  panel->SetLocalScale({0.0f, 0.0f, 0.0f});
  Tween::LocalMove(panel, rest, 0.5f)->SetEase(Engine::Ease::OutBack);
  const Engine::Ref<SpecialGoldDialog> self(this);
  // A new number retires any steps left over from an earlier show.
  const int serial = ++_serial;
  Tween::Scale(panel, Vec3{1.0f, 1.0f, 1.0f}, 0.5f)->SetEase(Engine::Ease::OutBack)->OnComplete([self, serial] {
    SpecialGoldDialog* d = self.Get();
    if (d && d->_demo && !d->_closed) d->DemoStep2(serial);
  });
  if (Manager::GameStatus* s = Status()) s->SpecialGoldDialog += 1;
}

// ---- the demonstration ----

void SpecialGoldDialog::DemoStep2(int serial) {
  // A late call from a retired chain ends here and schedules nothing more, which is how the loop
  // stops.
  if (serial != _serial || _closed) return;
  GameObject* anim = content ? content->FindChild("animContent") : nullptr;
  if (!anim) return;
  ++_demoPasses;
  if (GameObject* gold = anim->FindChild(GoldBar.name)) {
    gold->SetActive(true);
    if (GameObject* eff = gold->FindChild("ClearSpecialEffGold")) {
      eff->SetActive(true);
      Flicker(eff, 0.25f, 0.7f, 0.3f);
      Hide(eff->FindChild("fangdianEff"));
    }
  }
  // The previous pass faded these blocks out, so their alpha goes back to full; their effects stay
  // hidden until the lightning reaches them.
  for (const DemoBlock& b : Struck) {
    GameObject* block = anim->FindChild(b.name);
    if (!block) continue;
    block->SetActive(true);
    Tween::Kill(block);
    if (Engine::Image* image = ImageOf(block)) image->SetAlpha(1.0f);
    Hide(block->FindChild("ClearSpecialEffGold"));
  }
  Engine::Delay::Run(this, [this, serial] { DemoStep3(serial); }, 0.5);
}

void SpecialGoldDialog::DemoStep3(int serial) {
  if (serial != _serial || _closed) return;
  GameObject* anim = content ? content->FindChild("animContent") : nullptr;
  GameObject* gold = anim ? anim->FindChild(GoldBar.name) : nullptr;
  if (!gold) return;
  if (GameObject* eff = gold->FindChild("ClearSpecialEffGold")) {
    if (GameObject* glow = eff->FindChild("fangdianEff")) {
      glow->SetActive(true);
      Flicker(glow, 0.4f, 1.0f, 0.12f);
    }
  }
  const Engine::Vec2 g = DemoCentre(GoldBar);
  // The lines appear 0.1 s apart, from 0 to 0.4 s, and each block lights up 0.25 s after its line.
  // The last is lit at 0.65 s, before DemoStep4 clears up at 1.5 s; more blocks or longer delays
  // have to stay within that span.
  for (std::size_t i = 0; i < Struck.size(); ++i) {
    GameObject* block = anim->FindChild(Struck[i].name);
    if (!block) continue;
    const Engine::Vec2 e = DemoCentre(Struck[i]);
    GameObject* line = Engine::Instantiate("ClearSpecialEffGoldLine", anim, false);
    if (!line) break;
    EffectController::AimGoldLine(line, {g.x, g.y, 0.0f}, {e.x, e.y, 0.0f});
    // Aimed now but hidden until its turn; _lines remembers it so that DemoStep4 can destroy it.
    line->SetActive(false);
    _lines.push_back(line);
    const Engine::Ref<GameObject> lineRef(line), blockRef(block);
    Engine::Delay::Run(
        this,
        [this, serial, lineRef, blockRef] {
          if (serial != _serial) return;
          if (GameObject* l = lineRef.Get()) {
            l->SetActive(true);
            Flicker(l->FindChild("lineEff"), 0.35f, 1.0f, 0.12f);
          }
          Engine::Delay::Run(
              this,
              [this, serial, blockRef] {
                GameObject* b = blockRef.Get();
                if (serial != _serial || !b) return;
                if (GameObject* eff = b->FindChild("ClearSpecialEffGold")) {
                  eff->SetActive(true);
                  Flicker(eff, 0.3f, 0.9f, 0.25f);
                  if (GameObject* glow = eff->FindChild("fangdianEff")) {
                    glow->SetActive(true);
                    Flicker(glow, 0.4f, 1.0f, 0.12f);
                  }
                }
              },
              0.25);
        },
        0.1 * static_cast<double>(i));
  }
  Engine::Delay::Run(this, [this, serial] { DemoStep4(serial); }, 1.5);
}

void SpecialGoldDialog::DemoStep4(int serial) {
  if (serial != _serial || _closed) return;
  GameObject* anim = content ? content->FindChild("animContent") : nullptr;
  if (!anim) return;
  if (GameObject* gold = anim->FindChild(GoldBar.name)) {
    if (GameObject* eff = gold->FindChild("ClearSpecialEffGold")) {
      Hide(eff->FindChild("fangdianEff"));
      Hide(eff);
    }
    Hide(gold);
  }
  // DemoStep3 makes new lines on every pass, so any left here would pile up.
  for (const auto& line : _lines) {
    if (GameObject* l = line.Get()) Engine::Destroy(l);
  }
  _lines.clear();
  EffectController* effects = SceneScripts::Get<EffectController>();
  for (const DemoBlock& b : Struck) {
    GameObject* block = anim->FindChild(b.name);
    if (!block) continue;
    Hide(block->FindChild("ClearSpecialEffGold"));
    if (Engine::Image* image = ImageOf(block)) {
      Tween::Kill(block);
      Tween::Fade(image, 0.0f, 0.2f);
    }
    // A burst on each cell of the block.
    const Vec3 p = block->LocalPosition();
    const Engine::Vec2 size = block->Size(), pivot = block->Pivot();
    // The left edge is found through the pivot, so the cells come out right wherever the pivot is.
    // For a block 300 wide and 3 long the burst centres lie 300 / 6 times 1, 3 and 5 from that
    // edge, which is 50, 150 and 250.
    const float left = p.x - pivot.x * size.x;
    for (int j = 0; j < b.length; ++j) {
      GameObject* burst = Engine::Instantiate("ClearBlockEff", anim, false);
      if (!burst) break;
      burst->SetLocalPosition({left + size.x / (2.0f * static_cast<float>(b.length)) * static_cast<float>(2 * j + 1),
                               p.y + (0.5f - pivot.y) * size.y, 0.0f});
      if (effects) effects->PlayClearBurst(burst, b.color);
      Engine::Destroy(burst, 2.0);
    }
  }
  Engine::Delay::Run(this, [this, serial] { DemoStep2(serial); }, 2.0);
}

// ---- buttons ----

void SpecialGoldDialog::ResumeTurn(bool success) {
  GamePlayDialog* game = SceneScripts::GamePlayScript();
  if (!game) {
    Engine::Log::Warn("SpecialGoldDialog: no game screen to go on with the turn");
    return;
  }
  game->MoveEnd(std::nullopt, Constant::PreviousBlocks, success, true);
}

void SpecialGoldDialog::OnBtnClk(const std::string& btnType) {
  Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  // Tested after the sound: a press on a closed dialog still clicks, but cannot resume the turn or
  // ask for an ad a second time.
  if (_closed) return;
  using Manager::ManagerAd;
  if (btnType == "playOn") {
    if (Manager::GameStatus* s = Status()) s->SpecialGoldVideo += 1;
    Constant::RewardVideoType = "gold";
    // Closed before the ad: the turn goes on behind it, whatever the ad does to this dialog.
    Close();
    switch (ChooseAd(Constant::SpecialGoldAdInterstitialSwitch, Constant::SpecialGoldAdRvAndInterSwitch,
                     ManagerAd::HaveRewardAd(), ManagerAd::HaveInterstitialAd(false))) {
      case AdChoice::Rewarded:
        if (Manager::GameStatus* s = Status()) s->SpecialGoldVideoShow += 1;
        ManagerAd::PlayRewardAd(ManagerAd::PlayTypeSpecialGold);
        break;
      case AdChoice::Interstitial:
        if (Manager::GameStatus* s = Status()) s->SpecialGoldInsShow += 1;
        // The player sat through the ad: the gold block keeps its power.
        ManagerAd::PlayInterstitialAd(ManagerAd::PlayTypeB421, [] { ResumeTurn(true); });
        break;
      // With no ad to wait for, nothing else would set the turn going again.
      case AdChoice::None: ResumeTurn(false); break;
    }
  } else if (btnType == "close") {
    Close();
    ResumeTurn(false);
  }
}

// Both marks are set before the dialog is given up: _closed turns away further presses, and the
// raised _serial retires the delayed steps, including the callbacks in DemoStep3 that compare only
// the serial.
void SpecialGoldDialog::Close() {
  _closed = true;
  ++_serial;
  Manager::ManagerDialog::DestroyDialog(DialogName);
}

// ---- the template ----

namespace {

using namespace DialogParts;

// Colour 0 selects a gold sprite by length, block_gold_3 for the gold bar; other colours go by
// colour and length, block_3_2 for block_0.
GameObject* DemoImage(GameObject* parent, const DemoBlock& b) {
  const Engine::Vec2 c = DemoCentre(b);
  const float w = DemoCell * static_cast<float>(b.length);
  GameObject* go = Child(b.name, parent, {c.x, c.y}, {w, DemoCell});
  const std::string sprite = b.color == 0 ? "Images3/Eff/BlockSpecial/block_gold_" + std::to_string(b.length)
                                          : "Images3/Block/block_" + std::to_string(b.color) + "_" + std::to_string(b.length);
  Picture(go, sprite.c_str());
  return go;
}

// The gold effect on a demonstration image, hidden until its moment.
void DemoEffect(GameObject* image) {
  GameObject* eff = Engine::Instantiate("ClearSpecialEffGold", image, false);
  if (!eff) return;
  eff->SetName("ClearSpecialEffGold");
  eff->SetPivot({0.5f, 0.5f});
  eff->SetLocalPosition({});
  eff->SetSize({348.0f, 116.0f});
  const Engine::Vec2 size = image->Size();
  // Stretches the 348 by 116 effect over the image: a single cell of 100 by 100 gives scales of
  // about 0.287 and 0.862. The glow inside then gets 0.862 / 0.287 = 3 sideways, which cancels the
  // uneven stretch.
  eff->SetLocalScale({size.x / 348.0f, size.y / 116.0f, 0.0f});
  if (GameObject* glow = eff->FindChild("fangdianEff")) {
    glow->SetLocalPosition({});
    // Round, whatever the bar's length stretches its parent to.
    glow->SetLocalScale({(size.y / 116.0f) / (size.x / 348.0f), 1.0f, 0.0f});
  }
  eff->SetActive(false);
}

}  // namespace

void SpecialGoldDialog::BuildTemplate(GameObject& root) {
  Veil(root);
  // Added before the panel is built, since content and both buttons need the component.
  auto* dialog = root.AddComponent<SpecialGoldDialog>();
  // Not the shared pop-in: the panel grows out of the gold block instead.
  GameObject* panel = Child("content", &root, {0, 20}, root.Size());
  panel->AddComponent<Engine::CanvasGroup>();
  dialog->content = panel;
  Panel(panel, {0, 0}, {900, 1120});
  GameObject* ribbon = Child("ribbon", panel, {0, 560}, {760, 170});
  Picture(ribbon, "Images3/Dialog/title_ribbon");
  auto* title = Label(Child("title", ribbon, {0, 16}, {600, 110}), 70, Cream, 6.0f, Color::FromBytes(0x7a, 0x0e, 0x5e));
  Other::LocalText::Set(title, "gold.title");

  Picture(Child("board", panel, {0, 190}, {760, 360}), "Images3/Dialog/Gold/demo_board");
  // Shares its place and size with animContent; StartShow turns on one of the two.
  GameObject* still = Child("bg", panel, {0, 190}, {740, 340});
  Picture(still, "Images3/Dialog/Gold/demo_still");
  GameObject* anim = Child("animContent", panel, {0, 190}, {740, 340});
  for (const DemoBlock& b : Others) DemoImage(anim, b);
  for (const DemoBlock& b : Struck) DemoEffect(DemoImage(anim, b));
  DemoEffect(DemoImage(anim, GoldBar));

  auto* tips = Label(Child("txtTips", panel, {0, -130}, {720, 200}), 50, Cream, 3.0f);
  tips->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
  tips->SetLineSpacing(1.15f);
  tips->SetRichText(true);
  Other::LocalText::Set(tips, "gold.tips");

  GameObject* play = GreenButton("btnPlayOn", panel, {0, -385}, {560, 160});
  Picture(Child("video", play, {-170, 6}, {84, 64}), "Images3/Dialog/video_icon");
  Caption(play, "caption", {40, 6}, 60, "gold.playOn");
  MakeButton(play, dialog, "playOn");

  GameObject* close = Child("btnClose", panel, {380, 480}, {110, 110});
  Picture(close, "Images3/Menu/icon_close")->SetRaycastTarget(true);
  MakeButton(close, dialog, "close");
}

}  // namespace UI
