/*
 * Connects the game to Api::SdkProxy. A request stores the caller's actions in member slots and
 * then calls the SDK; the SDK raises an event, which Initialize has routed to a Handle method, and
 * that method runs the matching slot, mostly through Later. Initialize must therefore run before a
 * request, or the SDK's answer reaches no slot. UID is shared state: login sets it, login failure
 * and logout clear it, and user-data requests reach the SDK only while it is filled. The rest
 * reads settings and products, opens Android pages and keeps a stamp of when the game was last
 * active.
 */
#include "platform/utils/SdkProxyController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <system_error>

#include "data/PlayerPrefsX.h"
#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/sys/Clock.h"
#include "engine/time/Delay.h"
#include "platform/api/SdkJson.h"
#include "platform/MyAppClientFactory.h"
#include "platform/api/SdkProxy.h"
#include "services/ManagerDialog.h"
#include "util/Texts.h"

#if SLIDESTACK_JAVA
#include "engine/java/Jvm.h"
#endif

namespace MyApp::Utils {
namespace {

// Milliseconds from 1601-01-01 to 1970-01-01, and the last tick a calendar date can hold
// (9999-12-31 23:59:59.9999999 UTC).
constexpr std::int64_t FileTimeEpochOffsetMs = 11644473600000LL;
constexpr std::int64_t TicksPerMs = 10000;
constexpr std::int64_t MaxFileTime = 2650467743999999999LL;

// Empties the slot before calling it, so an action that makes a new request of the same
// kind keeps the slot it just filled.
template <typename F, typename... A>
void CallOnce(F& slot, const A&... args) {
  // An empty slot is normal: the caller passed no action, or an earlier answer has already used it
  // up.
  if (!slot) return;
  F action = std::move(slot);
  // A moved-from std::function has an unspecified state, so the slot is emptied explicitly; the
  // check above relies on that.
  slot = nullptr;
  action(args...);
}

}  // namespace

void SdkProxyController::Awake() {
  // A controller that fails to claim Instance stops here and is not kept across scene loads.
  if (!Engine::ClaimInstance(Instance, this)) return;
  Engine::DontDestroyOnLoad(GetGameObject());
}

void SdkProxyController::Start() {
  Engine::Delay::RunRealtime(this, [] { CallAndroid("HideSplash"); }, ResultDelay);
  Initialize();
  // Set last, so a pause that arrives before start-up is through does not overwrite the stamp of
  // the previous session.
  IsStart = true;
}

void SdkProxyController::OnApplicationPause(bool paused) {
  // Only going into the pause writes the stamp; resuming leaves it alone, so the time spent away
  // can still be measured from it.
  if (paused && IsStart) SetLastTime();
}

void SdkProxyController::OnApplicationQuit() { SetLastTime(); }

void SdkProxyController::OnDestroy() {
  // The check keeps a surplus controller from clearing the reference to the one in use when it is
  // destroyed.
  if (Instance.Get() == this) Instance = {};
}

void SdkProxyController::Initialize() {
  if (IsInitialized) return;
  // The flag belongs to this controller, so a later controller subscribes for itself. A second
  // subscription here would run each handler twice per event.
  IsInitialized = true;
  Api::SdkProxy& sdk = Api::SdkProxy::Instance();
  // The facade lives for the process while controllers come and go with their worlds, so
  // each handler holds the controller weakly and does nothing once it is gone.
  const Engine::Ref<SdkProxyController> self(this);
  // Wraps a handler for any of the event types: the sender is dropped and the handler gets the
  // live controller plus the event's own argument type.
  auto on = [self](auto& event, auto handler) {
    event.Subscribe([self, handler](const void*, const auto& args) {
      // A controller already being destroyed can still be reachable through the reference, hence
      // the second test.
      if (SdkProxyController* c = self.Get(); c && !c->IsDestroying()) handler(*c, args);
    });
  };
  using E = Api::EventArgs;
  using F = Api::FailedEventArgs;
  using L = Api::LoginEventArgs;
  using S = Api::SuccessEventArgs;
  // Each lambda names its exact argument type, which must fit the event. Results without useful
  // data ignore the argument and call a handler that takes none.
  on(sdk.OnExcodeSuccess(), [](SdkProxyController& c, const S& e) { c.HandleExcodeSuccess(e); });
  on(sdk.OnExcodeFailure(), [](SdkProxyController& c, const F& e) { c.HandleExcodeFailure(e); });
  on(sdk.OnExcodeCanceled(), [](SdkProxyController& c, const E&) { c.HandleExcodeCanceled(); });
  on(sdk.OnExitConfirm(), [](SdkProxyController& c, const E&) { c.HandleExitConfirm(); });
  on(sdk.OnExitCancel(), [](SdkProxyController& c, const E&) { c.HandleExitCancel(); });
  on(sdk.OnPaySuccess(), [](SdkProxyController& c, const E&) { c.HandlePaySuccess(); });
  on(sdk.OnPayFailure(), [](SdkProxyController& c, const F& e) { c.HandlePayFailure(e); });
  on(sdk.OnPayCanceled(), [](SdkProxyController& c, const E&) { c.HandlePayCanceled(); });
  on(sdk.OnInitSuccess(), [](SdkProxyController& c, const E&) { c.HandleInitSuccess(); });
  on(sdk.OnLoginSuccess(), [](SdkProxyController& c, const L& e) { c.HandleLoginSuccess(e); });
  on(sdk.OnLoginFailure(), [](SdkProxyController& c, const F& e) { c.HandleLoginFailure(e); });
  on(sdk.OnLogout(), [](SdkProxyController& c, const E&) { c.HandleLogout(); });
  on(sdk.OnUserDataLoaded(), [](SdkProxyController& c, const L& e) { c.HandleUserDataLoaded(e); });
  on(sdk.OnUserDataUpdate(), [](SdkProxyController& c, const L& e) { c.HandleUserDataUpdate(e); });
  on(sdk.OnCheckSensitiveSuccess(), [](SdkProxyController& c, const E&) { c.HandleCheckSensitiveSuccess(); });
  on(sdk.OnCheckSensitiveFailure(), [](SdkProxyController& c, const F& e) { c.HandleCheckSensitiveFailure(e); });
}

void SdkProxyController::Later(std::function<void()> step) {
  // Steps read their slot when they run, not when the result arrives, so a slot replaced during
  // the delay decides who is called. Event arguments must be captured by value, because the step
  // outlives the handler.
  Engine::Delay::RunRealtime(this, std::move(step), ResultDelay);
}

void SdkProxyController::QuitApplication() {
  // Asks the current world to quit; with no world there is nothing to ask and the call does
  // nothing.
  if (Engine::World* world = Engine::World::Current()) world->RequestQuit();
}

// ---- results ----

void SdkProxyController::HandleInitSuccess() {
  Engine::Log::Info("HandleInitSuccess");
  // Unlike the other results this one goes out at once, and through an event instead of a slot, so
  // several listeners can hear it.
  _onInitSuccess.Raise(this, Api::EventArgs::Empty);
}

void SdkProxyController::HandleLoginSuccess(const Api::LoginEventArgs& e) {
  Engine::Log::Info("HandleLoginSuccess");
  nlohmann::json result = Api::SdkJson::ParseResult(e.Message, "login");
  // Stored before the delayed step, so a login action that calls LoadUserData already finds UID
  // filled. A result without a uid leaves the former value in place.
  if (auto uid = Api::SdkJson::Uid(result)) UID = *uid;
  // The result is moved into the step, so everything needed from it here has to be read before
  // this line.
  Later([this, result = std::move(result)] { CallOnce(_OnLoginSuccess, result); });
}

void SdkProxyController::HandleLoginFailure(const Api::FailedEventArgs& e) {
  // Cleared at once, not after the delay, so user-data requests made in between already take the
  // signed-out path.
  UID.clear();
  Later([this, e] { CallOnce(_OnLoginFailure, e); });
}

void SdkProxyController::HandleLogout() {
  // Runs for every logout event, also one with no action waiting; then clearing UID is the only
  // effect.
  UID.clear();
  Later([this] { CallOnce(_OnLogout); });
}

void SdkProxyController::HandleUserDataLoaded(const Api::LoginEventArgs& e) {
  Engine::Log::Info("HandleUserDataLoaded");
  // The message is parsed now, while the event argument exists, and only the parsed value travels
  // into the step.
  Later([this, result = Api::SdkJson::ParseResult(e.Message, "user data")] {
    // Called directly instead of through CallOnce, so the action stays in its slot and also
    // receives later answers until the next LoadUserData replaces it.
    if (_OnUserDataLoaded) _OnUserDataLoaded(result);
  });
}

void SdkProxyController::HandleUserDataUpdate(const Api::LoginEventArgs& e) {
  Engine::Log::Info("HandleUserDataUpdate");
  Later([this, result = Api::SdkJson::ParseResult(e.Message, "user data")] {
    // This slot keeps its action as well; UpdateUserData is what replaces it.
    if (_OnUserDataUpdate) _OnUserDataUpdate(result);
  });
}

void SdkProxyController::HandleExitConfirm() {
  Engine::Log::Info("HandleExitConfirm");
  Later([this] {
    // Without an action, confirming quits the application. With one, quitting is left entirely to
    // that action. Since CallOnce empties the slot, a second confirmation without a new Exit call
    // takes the quitting branch.
    if (!_OnExitConfirm) {
      QuitApplication();
      return;
    }
    CallOnce(_OnExitConfirm);
  });
}

void SdkProxyController::HandleExitCancel() {
  Engine::Log::Info("HandleExitCancel");
  // Runs inside the SDK's event, without the delay, and so do the other two cancellations.
  CallOnce(_OnExitCancel);
}

void SdkProxyController::HandleExcodeSuccess(const Api::SuccessEventArgs& e) {
  Engine::Log::Info("HandleExcodeSuccess");
  // Parsing and picking out the award both happen before the delay; the action receives only the
  // award, not the whole result.
  Later([this, award = Api::SdkJson::Award(Api::SdkJson::ParseResult(e.Message, "excode"))] {
    CallOnce(_OnExcodeSuccess, award);
  });
}

void SdkProxyController::HandleExcodeFailure(const Api::FailedEventArgs& e) {
  // The capture copies the argument, as the reference is only good for the duration of the event.
  Later([this, e] { CallOnce(_OnExcodeFailure, e); });
}

void SdkProxyController::HandleExcodeCanceled() { CallOnce(_OnExcodeCanceled); }

void SdkProxyController::HandlePaySuccess() {
  Engine::Log::Info("HandlePaySuccess");
  // Answers both Pay and CheckPay, which fill the same slot. The result names no product, so the
  // caller's action has to know which one it was for. The failure and cancel slots keep their
  // actions until overwritten.
  Later([this] { CallOnce(_OnPaySuccess); });
}

void SdkProxyController::HandlePayFailure(const Api::FailedEventArgs& e) {
  Engine::Log::Info("HandlePayFailed {}", e.Message);
  // Shared by Pay and CheckPay in the same way, with the SDK's failure details passed on.
  Later([this, e] { CallOnce(_OnPayFailure, e); });
}

void SdkProxyController::HandlePayCanceled() {
  Engine::Log::Info("HandlePayCanceled");
  CallOnce(_OnPayCanceled);
}

void SdkProxyController::HandleCheckSensitiveSuccess() {
  Engine::Log::Info("HandleCheckSensitiveSuccess");
  Later([this] { CallOnce(_OnCheckSensitiveSuccess); });
}

void SdkProxyController::HandleCheckSensitiveFailure(const Api::FailedEventArgs& e) {
  Engine::Log::Info("HandleCheckSensitiveFailure {}", e.Message);
  Later([this, e] { CallOnce(_OnCheckSensitiveFailure, e); });
}

// ---- requests ----

void SdkProxyController::Exit(Action onExitConfirm, Action onExitCancel) {
  // Slots are filled before the SDK is called, here and in every request below, so an answer
  // raised during the call itself already finds its action. Passing an empty onExitConfirm selects
  // the default of quitting.
  _OnExitConfirm = std::move(onExitConfirm);
  _OnExitCancel = std::move(onExitCancel);
  Api::SdkProxy::Instance().Exit();
}

void SdkProxyController::Pay(int payId, const std::string& payCode, const std::string& payName, int payPrice,
                             Action onPaySuccess, FailedAction onPayFailure, Action onPayCanceled) {
  // All three slots are replaced, even by empty actions, so nothing from an earlier purchase can
  // be called for this one. Only one purchase can be tracked at a time.
  _OnPaySuccess = std::move(onPaySuccess);
  _OnPayFailure = std::move(onPayFailure);
  _OnPayCanceled = std::move(onPayCanceled);
  Api::SdkProxy::Instance().Pay(payId, payCode, payName, payPrice);
}

void SdkProxyController::Pay(int payId, const std::string& payName, int payPrice, Action onPaySuccess,
                             FailedAction onPayFailure, Action onPayCanceled) {
  // The empty string stands in for the pay code and also selects the full overload above.
  Pay(payId, std::string(), payName, payPrice, std::move(onPaySuccess), std::move(onPayFailure),
      std::move(onPayCanceled));
}

void SdkProxyController::Pay(const std::string& productId, Action onPaySuccess, FailedAction onPayFailure,
                             Action onPayCanceled) {
  // productId has to match a catalogue code: the lookup returns an empty PayPoint otherwise, and
  // its fields are passed on as they are.
  const Api::PayPoint product = GetPayPoint(productId);
  Pay(product.id, product.code, product.name, product.price, std::move(onPaySuccess), std::move(onPayFailure),
      std::move(onPayCanceled));
}

void SdkProxyController::CheckPay(int payId, const std::string& payCode, Action onPaySuccess,
                                  FailedAction onPayFailure) {
  // Uses the slots of Pay, so a check started while a purchase is pending takes over its success
  // and failure actions. The cancel slot is left as it was.
  _OnPaySuccess = std::move(onPaySuccess);
  _OnPayFailure = std::move(onPayFailure);
  Api::SdkProxy::Instance().CheckPay(payId, payCode);
}

void SdkProxyController::CheckPay(int payId, Action onPaySuccess, FailedAction onPayFailure) {
  CheckPay(payId, std::string(), std::move(onPaySuccess), std::move(onPayFailure));
}

void SdkProxyController::CheckPay(const std::string& productId, Action onPaySuccess, FailedAction onPayFailure) {
  // Only the id is taken from the catalogue entry; the SDK gets an empty code, as in the overload
  // above.
  CheckPay(GetPayPoint(productId).id, std::string(), std::move(onPaySuccess), std::move(onPayFailure));
}

void SdkProxyController::Login(JsonAction onLoginSuccess, FailedAction onLoginFailure) {
  // UID is not touched here; it changes only when the answer arrives.
  _OnLoginSuccess = std::move(onLoginSuccess);
  _OnLoginFailure = std::move(onLoginFailure);
  Api::SdkProxy::Instance().Login();
}

void SdkProxyController::Logout(Action onLogout) {
  _OnLogout = std::move(onLogout);
  Api::SdkProxy::Instance().Logout();
}

void SdkProxyController::LoadUserData(JsonAction onUserDataLoaded) {
  _OnUserDataLoaded = std::move(onUserDataLoaded);
  // UID decides the route: signed in, the SDK answers through HandleUserDataLoaded; signed out,
  // the SDK is not called at all.
  if (!UID.empty()) {
    Api::SdkProxy::Instance().LoadUserData();
    return;
  }
  // Signed out, the caller gets an empty JSON object after the usual delay. The action thus never
  // runs inside this call, and callers need no separate path for being signed out.
  Later([this] {
    if (_OnUserDataLoaded) _OnUserDataLoaded(nlohmann::json::object());
  });
}

void SdkProxyController::UpdateUserData(const std::string& data, JsonAction onUserDataUpdate) {
  _OnUserDataUpdate = std::move(onUserDataUpdate);
  // The same split as in LoadUserData. Signed out, the data is not sent anywhere, yet the action
  // still runs, with an empty object.
  if (!UID.empty()) {
    Api::SdkProxy::Instance().UpdateUserData(data);
    return;
  }
  Later([this] {
    if (_OnUserDataUpdate) _OnUserDataUpdate(nlohmann::json::object());
  });
}

void SdkProxyController::UpdateUserData(const std::string& key, int value, JsonAction onUserDataUpdate) {
  // Both key/value overloads only build the text and go through the raw overload, which keeps the
  // UID check in one place.
  UpdateUserData(Api::SdkJson::UserData(key, value), std::move(onUserDataUpdate));
}

void SdkProxyController::UpdateUserData(const std::string& key, const std::string& value,
                                        JsonAction onUserDataUpdate) {
  UpdateUserData(Api::SdkJson::UserData(key, value), std::move(onUserDataUpdate));
}

void SdkProxyController::CheckSensitiveWord(const std::string& word, Action onSuccess, FailedAction onFailure) {
  // This request has no cancel slot; success or failure are the only results handled.
  _OnCheckSensitiveSuccess = std::move(onSuccess);
  _OnCheckSensitiveFailure = std::move(onFailure);
  Api::SdkProxy::Instance().CheckSensitive(word);
}

void SdkProxyController::Excode(const std::string& code, JsonAction onExcodeSuccess, FailedAction onExcodeFailure,
                                Action onExcodeCanceled) {
  _OnExcodeSuccess = std::move(onExcodeSuccess);
  _OnExcodeFailure = std::move(onExcodeFailure);
  _OnExcodeCanceled = std::move(onExcodeCanceled);
  // An empty code selects the SDK call without an argument rather than sending an empty string.
  if (code.empty()) {
    Api::SdkProxy::Instance().ExCode();
  } else {
    Api::SdkProxy::Instance().ExCode(code);
  }
}

// ---- forwarders ----

std::string SdkProxyController::GetConfig() { return Api::SdkProxy::Instance().GetConfig(); }
std::string SdkProxyController::GetAppInfo(const std::string& k, const std::string& defVal) {
  return Api::SdkProxy::Instance().GetAppInfo(k, defVal);
}
std::string SdkProxyController::GetChannel() { return Api::SdkProxy::Instance().GetChannel(); }
std::string SdkProxyController::GetAppName() { return Api::SdkProxy::Instance().GetAppName(); }
std::string SdkProxyController::GetPackageName() { return Api::SdkProxy::Instance().GetPackageName(); }
std::string SdkProxyController::GetVersionName() { return Api::SdkProxy::Instance().GetVersionName(); }
int SdkProxyController::GetVersionCode() { return Api::SdkProxy::Instance().GetVersionCode(); }
std::vector<Api::PayPoint> SdkProxyController::GetPayPoints() { return Api::SdkProxy::Instance().GetPayPoints(); }
void SdkProxyController::OnMoreGames() { Api::SdkProxy::Instance().OnMoreGames(); }
void SdkProxyController::ShowToast(const std::string& msg, int duration) {
  Api::SdkProxy::Instance().ShowToast(msg, duration);
}
void SdkProxyController::SetFloatAdPosition(int position) { Api::SdkProxy::Instance().SetFloatAdPosition(position); }
bool SdkProxyController::IsStartFromGameCenter() { return Api::SdkProxy::Instance().IsStartFromGameCenter(); }
void SdkProxyController::StartFromGameCenter() { Api::SdkProxy::Instance().StartFromGameCenter(); }
void SdkProxyController::LogEvent(const std::string& name, const std::string& data) {
  Api::SdkProxy::Instance().LogEvent(name, data);
}
void SdkProxyController::LogEvent(const std::string& name, const EventMap& data) {
  // EventMap is a vector of pairs, so the order given by the caller reaches the conversion
  // unchanged.
  LogEvent(name, Api::SdkJson::EventData(data));
}

// ---- products ----

nlohmann::json SdkProxyController::GetPayPoint(int payId) {
  // With exceptions switched off, unparsable text yields a discarded value instead of throwing, so
  // callers should test is_object() before reading fields.
  return nlohmann::json::parse(Api::SdkProxy::Instance().GetPayPoint(payId).ToJsonString(), nullptr, false);
}

Api::PayPoint SdkProxyController::GetPayPoint(const std::string& productId) {
  for (Api::PayPoint& p : GetPayPoints()) {
    // The vector is this call's own result and dies with the loop, so the match can be moved out.
    // The comparison is case-sensitive and the first match wins.
    if (p.code == productId) return std::move(p);
  }
  return {};
}

Api::PayPoint SdkProxyController::GetPayPointById(int payId) {
  const nlohmann::json point = GetPayPoint(payId);
  // Takes the id to its code and then looks that code up in the catalogue, so the returned entry
  // comes from GetPayPoints. Using end() for a non-object lets one comparison cover both a bad
  // value and a missing key.
  const auto code = point.is_object() ? point.find("code") : point.end();
  if (code == point.end() || !code->is_string()) return {};
  return GetPayPoint(code->get<std::string>());
}

std::string SdkProxyController::FormatPrice(int payId) {
  const Api::PayPoint product = Api::SdkProxy::Instance().GetPayPoint(payId);
  Engine::Log::Info("FormatPrice payId={}, price={}", payId, product.price);
  // Prices are held in hundredths of the currency unit and the integer division drops the rest:
  // 600 gives 6, 199 gives 1 and 50 gives 0.
  return Other::Texts::Format("price", {std::to_string(product.price / 100)});
}

// ---- app information and channel ----

bool SdkProxyController::AppInfoIs(const char* key, const char* expected) { return GetAppInfo(key, "") == expected; }

std::string SdkProxyController::Lang() { return GetAppInfo("lang", ""); }
bool SdkProxyController::IsCADPA() { return AppInfoIs("cadpa", "true"); }
// The two demo flags are compared with "y", while the other flags use "true".
bool SdkProxyController::IsDemo() { return AppInfoIs("demo", "y"); }
bool SdkProxyController::IsDemoAd() { return AppInfoIs("demoAd", "y"); }
bool SdkProxyController::IsMoreAd() { return AppInfoIs("moreAd", "true"); }
bool SdkProxyController::IsRewardVideo() { return AppInfoIs("reward_video", "true"); }
bool SdkProxyController::IsAdFlag() { return AppInfoIs("ad_flag", "true"); }
bool SdkProxyController::IsIAP() { return AppInfoIs("iap", "true"); }
bool SdkProxyController::IsExcode() { return AppInfoIs("excode", "true"); }
bool SdkProxyController::IsHelp() { return AppInfoIs("help", "true"); }
bool SdkProxyController::IsPrivacy() { return AppInfoIs("privacy", "true"); }
bool SdkProxyController::IsProtocol() { return AppInfoIs("protocol", "true"); }
bool SdkProxyController::IsMore() { return AppInfoIs("more", "true"); }

namespace {
std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower has undefined behaviour for negative values
  // other than EOF, which a plain char above 127 can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return s;
}
}  // namespace

// Searches one setting for a part of its text, so a value such as "IAP_IAA" satisfies both this
// and HasIAA. IsIAP reads a different key.
bool SdkProxyController::HasIAP() { return Lower(GetAppInfo("mtz_type", "")).find("iap") != std::string::npos; }
bool SdkProxyController::HasIAA() { return Lower(GetAppInfo("mtz_type", "")).find("iaa") != std::string::npos; }

bool SdkProxyController::IsOppo() { return GetChannel() == "oppo"; }
bool SdkProxyController::IsVivo() { return GetChannel() == "vivo"; }
bool SdkProxyController::IsGP() { return GetChannel() == "google"; }
bool SdkProxyController::IsQuzeta() {
  // Fetched once and compared twice; the names must match exactly.
  const std::string channel = GetChannel();
  return channel == "qz" || channel == "qz1";
}
bool SdkProxyController::IsInGameBannerAd() {
  const std::string channel = GetChannel();
  if (channel == "google" || channel == "qz" || channel == "qzGP") return false;
  // Four channel names turn the banner off; every other value, an empty or unknown one included,
  // leaves it on.
  return channel != "apple";
}

// ---- Android pages ----

void SdkProxyController::OpenTerms() { CallAndroid("OpenTerms"); }
// The first name is the activity's method, the second the desktop dialog; OpenPage uses just one
// of them. OpenTerms has no dialog, so it does nothing off Android.
void SdkProxyController::OpenPrivacy() { OpenPage("OpenPrivacy", PrivacyPageName); }
void SdkProxyController::OpenHelp() { OpenPage("OpenHelp", HelpPageName); }

void SdkProxyController::OpenPage(const char* activityMethod, const char* desktopPage) {
  if (MyAppClientFactory::UsesJava()) {
    CallAndroid(activityMethod);
    return;
  }
  // A dialog that could not be created is only logged; the caller is not told.
  if (!Manager::ManagerDialog::CreateDialog(desktopPage)) {
    Engine::Log::Warn("SdkProxyController: no page \"{}\" in this scene", desktopPage);
  }
}

void SdkProxyController::CallAndroid(const std::string& method, const std::vector<std::string>& args) {
#if !SLIDESTACK_JAVA
  (void)method;  // built without the Java bridge: never on Android
  (void)args;
#else
  try {
    const Engine::Java::Object activity = Engine::Java::Jvm::CurrentActivity();
    if (!activity) return;  // not on Android
    // Builds the JNI descriptor with one String per argument and a void result; two arguments give
    // "(Ljava/lang/String;Ljava/lang/String;)V". The Java method must have exactly this shape.
    std::string signature = "(";
    for (std::size_t i = 0; i < args.size(); ++i) signature += "Ljava/lang/String;";
    signature += ")V";
    // The argument count is fixed at compile time in each call, so the vector is spread out case
    // by case. Supporting a fourth argument takes a new case here; the descriptor already adapts.
    switch (args.size()) {
      case 0: activity.CallSig<void>(method, signature); break;
      case 1: activity.CallSig<void>(method, signature, args[0]); break;
      case 2: activity.CallSig<void>(method, signature, args[0], args[1]); break;
      case 3: activity.CallSig<void>(method, signature, args[0], args[1], args[2]); break;
      default: Engine::Log::Error("CallAndroid {}: too many arguments ({})", method, args.size()); break;
    }
  } catch (const std::exception& e) {
    // Caught here so that a missing method or a Java error does not stop the game code that asked
    // for the page.
    Engine::Log::Error("CallAndroid {} failed: {}", method, e.what());
  }
#endif
}

// ---- last-seen stamp ----

std::int64_t SdkProxyController::NowFileTime() {
  // The epoch is shifted in milliseconds first and scaled to ticks afterwards: Unix time 0 becomes
  // 116444736000000000.
  return (Engine::Sys::UnixTimeMs() + FileTimeEpochOffsetMs) * TicksPerMs;
}

// Stored as decimal text, which keeps every digit of the 64-bit value.
void SdkProxyController::SetLastTime() { PlayerPrefsX::SetString(LastTimeKey, std::to_string(NowFileTime())); }

std::int64_t SdkProxyController::GetLastTime() {
  // Reading a missing stamp as now makes a first run look like no time away.
  if (!PlayerPrefsX::HasKey(LastTimeKey)) return NowFileTime();
  const std::string text = PlayerPrefsX::GetString(LastTimeKey);
  std::int64_t stamp = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), stamp);
  // The whole text must be one number within the calendar range: "123abc" stops early and is
  // refused, as are an empty text, a negative value and one too large for 64 bits.
  if (ec != std::errc() || end != text.data() + text.size() || stamp < 0 || stamp > MaxFileTime) {
    // Logs the length of the stored text, not the text itself.
    Engine::Log::Warn("SdkProxyController: unreadable \"{}\" (length {}), reading it as now", LastTimeKey,
                      text.size());
    return NowFileTime();
  }
  return stamp;
}

// Afterwards GetLastTime reads as now until the next pause or quit writes a new stamp.
void SdkProxyController::RemoveLastTime() { PlayerPrefsX::DeleteKey(LastTimeKey); }

// One hour away gives 36000000000 ticks. The result is negative if the device clock was set back
// since the stamp, so callers should allow for that.
std::int64_t SdkProxyController::GetOfflineTimeSpan() { return NowFileTime() - GetLastTime(); }

}  // namespace MyApp::Utils
