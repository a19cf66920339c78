/*
 * Runs a banner that slides in, pulses its warning picture and leaves by a button or after enough
 * moves. Start notes the round's SlideNumber; CheckRemove and the "ad" click both measure moves
 * from it. Every way out passes through Close, whose flag makes later clicks and checks do
 * nothing.
 */
#include "dialogs/B43221Dialog.h"

#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "dialogs/DialogParts.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "platform/utils/ManagerAd.h"
#include "services/ManagerAudio.h"
#include "services/ManagerDialog.h"
#include "services/LocalText.h"

namespace UI {

using Engine::Tween;
using Models::Constant;
using Models::Player;

namespace {

constexpr float WarningRest = 100.0f / 255.0f;

// Fetched anew at each use and null when no round status exists, so callers test it first.
Manager::GameStatus* Status() { return Constant::GameStatusData.get(); }

}  // namespace

void B43221Dialog::Start() {
  // Without a status the count starts at 0; the initial -1 means Start has not run, and
  // CheckRemove then leaves the banner alone.
  _startSlideNumber = Status() ? Status()->SlideNumber : 0;
  if (Engine::Image* warning = warningImg.Get()) warning->SetAlpha(WarningRest);
  Engine::GameObject* go = GetGameObject();
  const Engine::Vec3 at = go->LocalPosition();
  // Only x changes: one screen width to the left, then back to 0, while y and z stay as the
  // template set them.
  go->SetLocalPosition({-Constant::ScreenWidth, at.y, at.z});
  go->SetLocalScale({2.0f, 2.0f, 0.0f});
  const Engine::Ref<B43221Dialog> self(this);
  Tween::LocalMoveX(go, 0.0f, 0.5f)->SetEase(Engine::Ease::OutCubic)->OnComplete([self] {
    B43221Dialog* d = self.Get();
    Engine::Image* warning = d ? d->warningImg.Get() : nullptr;
    if (!warning) return;
    // Two fades of one second make an endless two-second loop. It begins and ends at WarningRest,
    // the alpha set in Start, so the repeat shows no jump.
    auto pulse = Tween::Sequence();
    pulse->Append(Tween::Fade(warning, 1.0f, 1.0f));
    pulse->Append(Tween::Fade(warning, WarningRest, 1.0f));
    pulse->SetLoops(-1)->SetUpdate(true);
  });
}

void B43221Dialog::CheckRemove() {
  if (_closed || !Status() || _startSlideNumber < 0) return;
  if (Status()->SlideNumber - _startSlideNumber >= Constant::B43221RemoveSlideNumber) Close();
}

void B43221Dialog::OnBtnClk(const std::string& btnType) {
  if (_closed) return;
  if (btnType == "ad") {
    // Refused without a sound and with the banner left open, so the player can press again once
    // the blocks rest.
    if (!Player::UserCanMove() || Player::IsBlockMoving()) return;
    Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
    if (Manager::GameStatus* s = Status()) {
      s->DWAD_CLICK = true;
      // Moves made since the banner came: start 12 and SlideNumber 15 give 3. The max keeps an
      // unset start of -1 from adding a move.
      s->DWAD_CLICK_SLIDENUMBER = s->SlideNumber - std::max(_startSlideNumber, 0);
    }
    // The click is stored before the video is requested, so the record does not depend on how the
    // video ends.
    Player::SaveGameStatusData();
    Manager::ManagerLocalData::SaveData();
    Player::SetUserCanMove(false);
    Close();
    // Nothing of this object is used after Close, which has already asked for its destruction.
    Manager::ManagerAd::PlayRewardAd(Manager::ManagerAd::PlayTypeB43221);
  } else if (btnType == "close") {
    Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
    Close();
  } else {
    Manager::ManagerAudio::PlaySound("sound_ButtonDown", 0.0f);
  }
}

void B43221Dialog::Close() {
  _closed = true;
  Manager::ManagerDialog::DestroyDialog(DialogName);
}

void B43221Dialog::BuildTemplate(Engine::GameObject& root) {
  using namespace DialogParts;
  // Half size: the banner shows at scale 2, its pictures drawn for that size.
  root.SetSize({500, 75});
  root.SetLocalPosition({0.0f, -835.0f, 0.0f});
  auto* dialog = root.AddComponent<B43221Dialog>();
  // The pictures are drawn at their on-screen size, so none is sliced.
  Picture(Child("bg", &root, {0, 0}, {500, 75}), "Images3/Dialog/B43221/banner")->SetRaycastTarget(true);
  GameObject* warning = Child("warningImg", &root, {-208, 1}, {46, 46});
  dialog->warningImg = Picture(warning, "Images3/Dialog/B43221/warning");
  auto* offer = Label(Child("offer", &root, {-52, 1}, {256, 50}), 16, Cream, 1.5f);
  // The offer spans x -180 to 76 and the "ad" button begins at 90, so longer translations must
  // wrap instead of running under it.
  offer->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
  offer->SetLineSpacing(1.0f);
  Other::LocalText::Set(offer, "b43221.offer");
  GameObject* ad = Child("btnAd", &root, {160, 1}, {140, 58});
  Picture(ad, "Images3/Dialog/B43221/btn_ad")->SetRaycastTarget(true);
  Picture(Child("video", ad, {-40, 3}, {38, 29}), "Images3/Dialog/video_icon");
  auto* caption = Label(Child("caption", ad, {14, 3}, {84, 50}), 22, Engine::Color::White(), 2.0f,
                        Color::FromBytes(0x1c, 0x6b, 0x1a));
  Other::LocalText::Set(caption, "b43221.ad");
  MakeButton(ad, dialog, "ad");
  GameObject* close = Child("btnClose", &root, {238, 26}, {30, 30});
  Picture(close, "Images3/Menu/icon_close")->SetRaycastTarget(true);
  MakeButton(close, dialog, "close");
}

}  // namespace UI
