#pragma once
// The process's one Java VM. On Android the app hands us its VM (UseVm, from JNI_OnLoad);
// on the desktop CreateVm starts one, loading libjvm only then, so a game that never
// touches Java never needs a JDK at run time. A JVM cannot be restarted in a process:
// create it once (tests do so in a GoogleTest environment).
#include <jni.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/java/Object.h"

namespace Engine::Java {

class Jvm {
 public:
  // Starts the JVM with the given class path (jar files or folders). False, with one log
  // line, when libjvm cannot be loaded or the VM does not start; true when a VM already runs.
  static bool CreateVm(const std::vector<std::string>& classPath, const std::vector<std::string>& options = {});
  // Adopts a VM made elsewhere (the Android app's).
  static void UseVm(JavaVM* vm);
  static bool Available();
  // The calling thread's environment, attaching the thread (as a daemon) on first use;
  // nullptr without a VM.
  static JNIEnv* Env();

  // Whether the last bridge call on this thread failed (no VM, missing class or member,
  // or a Java exception); its result was then the fallback.
  static bool LastCallFailed();

  // The class whose static field "currentActivity" the Android activity sets.
  static constexpr const char* PlayerClass = "com.slidestack.engine.SlidestackPlayer";
  // The Android activity the platform calls want: the one set here, else the player class's
  // field; absent on the desktop. Typed java.lang.Object for arguments.
  static void SetCurrentActivity(const Object& activity);
  static Object CurrentActivity();
  // Runs action on the activity's UI thread (activity.runOnUiThread); returns at once.
  // False without an activity or when the call fails.
  static bool RunOnUiThread(std::function<void()> action);

  // Forgets cached classes, the activity and the failure flag. The VM itself stays.
  static void ResetState();

  // Internal: used by the call helpers.
  static void SetLastCallFailed(bool failed);
  static jclass CachedClass(const std::string& slashedName);
};

}  // namespace Engine::Java
