/*
 * Shows a short text message, through Android's own toast class when the Java bridge is built in
 * and an activity exists, and otherwise through the SDK proxy, which takes 1 for long and 0 for
 * short.
 */
#include "platform/utils/Toast.h"

#include "platform/api/SdkProxy.h"

#if SLIDESTACK_JAVA
#include "engine/java/Class.h"
#include "engine/java/Jvm.h"
#endif

namespace MyApp::Utils {

void Toast::ShowMessage(const std::string& msg, bool longer) {
#if !SLIDESTACK_JAVA
  // Built without the Java bridge: never on Android.
  Api::SdkProxy::Instance().ShowToast(msg, longer ? 1 : 0);
#else
  using Engine::Java::Jvm;
  const Engine::Java::Object activity = Jvm::CurrentActivity();
  if (!activity) {
    Api::SdkProxy::Instance().ShowToast(msg, longer ? 1 : 0);
    return;
  }
  // The lambda can run after this function has returned, so it captures the context and msg by
  // value.
  const Engine::Java::Object context = activity.CallObject("getApplicationContext", "android.content.Context");
  Jvm::RunOnUiThread([context, msg, longer] {
    const auto toastClass = Engine::Java::Class::Find("android.widget.Toast");
    if (!toastClass) return;
    const int length = toastClass.GetStatic<int>(longer ? "LENGTH_LONG" : "LENGTH_SHORT");
    // makeText is overloaded and takes a CharSequence rather than a String, so its exact signature
    // is spelled out.
    const auto toast = toastClass.CallStaticSig<Engine::Java::Object>(
        "makeText", "(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;", context, msg,
        length);
    if (toast) toast.As("android.widget.Toast").Call<void>("show");
  });
#endif
}

}  // namespace MyApp::Utils
