/*
 * Finds or starts the process's Java VM and hands each calling thread its JNIEnv, attaching the
 * thread when needed. CreateVm and UseVm both end by storing the VM in one shared State, and Env
 * reads it from there, so one of them must run before any Java call can succeed. Class lookups go
 * through a mutex-guarded cache of global references, while the failure flag is kept per thread.
 * RunOnUiThread ties these together: it finds the activity, wraps the action in a Runnable proxy
 * and reads the flag to learn whether the call went through.
 */
#include "engine/java/Jvm.h"

#include <dlfcn.h>

#include <mutex>
#include <unordered_map>

#include "engine/java/Class.h"
#include "engine/java/Proxy.h"
#include "engine/log/Log.h"

namespace Engine::Java {
namespace {

struct State {
  JavaVM* vm = nullptr;
  // Limits the missing-VM warning in Env to one line until ResetState clears it.
  bool noVmLogged = false;
  Object activity;
};

// Built on first use, so it is ready even when called during static initialisation.
State& S() {
  static State state;
  return state;
}

// Classes never unload while we hold them and their global references are cheap, so the
// cache lives as long as the process (Class values keep raw jclass pointers into it).
std::mutex g_classMutex;
std::unordered_map<std::string, jclass>& ClassCache() {
  static std::unordered_map<std::string, jclass> cache;
  return cache;
}

// Per thread, so a call on one thread cannot overwrite the outcome another is about to read.
thread_local bool t_lastFailed = false;

// Detaches a native thread that attached itself, when it ends.
struct AttachedThread {
  // Stays null on threads that Env did not attach, and the destructor then leaves them attached.
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread t_attached;

using CreateJavaVmFn = jint (*)(JavaVM**, void**, void*);
using GetCreatedVmsFn = jint (*)(JavaVM**, jsize, jsize*);

// Tries the process itself, then the path configured at build time if there is one, then the
// loader's search path. Null means all of them failed, and dlerror() then holds the reason.
void* LoadLibJvm() {
  // Already in the process (linked, or loaded by someone else)?
  if (void* self = dlopen(nullptr, RTLD_NOW); self && dlsym(self, "JNI_CreateJavaVM")) return self;
#ifdef SLIDESTACK_JVM_LIBRARY
  if (void* lib = dlopen(SLIDESTACK_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL)) return lib;
#endif
  return dlopen("libjvm.so", RTLD_NOW | RTLD_GLOBAL);
}

}  // namespace

bool Jvm::CreateVm(const std::vector<std::string>& classPath, const std::vector<std::string>& options) {
  State& s = S();
  if (s.vm) return true;
  void* lib = LoadLibJvm();
  if (!lib) {
    Log::Error("java: libjvm not found ({})", dlerror());
    return false;
  }
  auto createVm = reinterpret_cast<CreateJavaVmFn>(dlsym(lib, "JNI_CreateJavaVM"));
  auto getCreated = reinterpret_cast<GetCreatedVmsFn>(dlsym(lib, "JNI_GetCreatedJavaVMs"));
  if (!createVm || !getCreated) {
    Log::Error("java: libjvm lacks JNI_CreateJavaVM");
    return false;
  }
  JavaVM* existing = nullptr;
  jsize count = 0;
  // JNI allows one VM per process, so one started by other code is adopted; classPath and options
  // are then ignored.
  if (getCreated(&existing, 1, &count) == JNI_OK && count > 0) {
    UseVm(existing);
    return true;
  }

  std::vector<std::string> texts;
  std::string path = "-Djava.class.path=";
  // Entries "a.jar" and "b" give "-Djava.class.path=a.jar:b".
  for (std::size_t i = 0; i < classPath.size(); ++i) path += (i ? ":" : "") + classPath[i];
  texts.push_back(path);
  // Leave the process's signals (Ctrl-C, SIGQUIT) to the game.
  texts.push_back("-Xrs");
  texts.insert(texts.end(), options.begin(), options.end());
  std::vector<JavaVMOption> vmOptions(texts.size());
  // The options point into the strings in texts, so texts must not change or go away before
  // createVm returns.
  for (std::size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();

  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(vmOptions.size());
  args.options = vmOptions.data();
  // A misspelt option makes the start fail instead of being skipped.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  const jint rc = createVm(&vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK) {
    Log::Error("java: the JVM did not start (JNI error {})", rc);
    return false;
  }
  UseVm(vm);
  return true;
}

void Jvm::UseVm(JavaVM* vm) {
  // The VM must be stored before Env() is called, because Env() reads it from the state.
  S().vm = vm;
  if (JNIEnv* env = Env()) Proxy::RegisterNatives(env);
}

bool Jvm::Available() { return S().vm != nullptr; }

JNIEnv* Jvm::Env() {
  JavaVM* vm = S().vm;
  if (!vm) {
    if (!S().noVmLogged) {
      S().noVmLogged = true;
      Log::Warn("java: no JVM in this process; Java calls give their fallbacks");
    }
    return nullptr;
  }
  JNIEnv* env = nullptr;
  const jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (rc == JNI_OK) return env;
  if (rc == JNI_EDETACHED && vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
    // The thread that created the VM is attached already; only threads we attach detach.
    t_attached.vm = vm;
    return env;
  }
  Log::Error("java: cannot attach this thread to the JVM");
  return nullptr;
}

bool Jvm::LastCallFailed() { return t_lastFailed; }
void Jvm::SetLastCallFailed(bool failed) { t_lastFailed = failed; }

void Jvm::SetCurrentActivity(const Object& activity) { S().activity = activity; }
Object Jvm::CurrentActivity() {
  if (!S().activity.IsNull()) return S().activity;
  if (!Available()) return Object::Null("java.lang.Object");
  // Nothing was set from C++, so the player class's static field is read afresh on each call.
  Class player = Class::Find(PlayerClass);
  if (!player) return Object::Null("java.lang.Object");
  return player.GetStaticObject("currentActivity", "java.lang.Object");
}

bool Jvm::RunOnUiThread(std::function<void()> action) {
  Object activity = CurrentActivity();
  if (activity.IsNull()) {
    Log::Debug("java: no activity; runOnUiThread skipped");
    return false;
  }
  Proxy runnable("java.lang.Runnable");
  // The handler owns the action, because Java may run it after this function has returned.
  runnable.On("run", [action = std::move(action)](const ProxyArgs&) {
    if (action) action();
  });
  Object task = runnable.Create();
  if (task.IsNull()) return false;
  activity.Call("runOnUiThread", task);
  // The void call returns nothing, so the thread's flag, set by Invoke, tells whether it worked.
  return !LastCallFailed();
}

void Jvm::ResetState() {
  State& s = S();
  s.activity = Object();
  s.noVmLogged = false;
  t_lastFailed = false;
}

jclass Jvm::CachedClass(const std::string& slashedName) {
  {
    std::lock_guard lock(g_classMutex);
    auto it = ClassCache().find(slashedName);
    if (it != ClassCache().end()) return it->second;
  }
  // The lock is not held while the class loads, so two threads may both load the same name. The
  // first emplace wins; the other thread drops its own global reference and returns the stored
  // one.
  JNIEnv* env = Env();
  if (!env) return nullptr;
  jclass local = env->FindClass(slashedName.c_str());
  if (!local) return nullptr;  // the pending exception is the caller's to report
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  std::lock_guard lock(g_classMutex);
  auto [it, inserted] = ClassCache().emplace(slashedName, global);
  if (!inserted) env->DeleteGlobalRef(global);
  return it->second;
}

}  // namespace Engine::Java
