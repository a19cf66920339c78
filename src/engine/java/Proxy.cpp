/*
 * Lets C++ functions stand in for the methods of a Java interface. On() gathers handlers, and
 * Create() copies them into a shared registry under a fresh handle and has Java build an object
 * around that number. Calls on the object come back through NativeInvoke, which looks the handle
 * up and passes the boxed arguments to the handler as a ProxyArgs, until NativeRelease drops the
 * entry. One mutex guards the registry, and RegisterNatives has to succeed before calls can
 * arrive.
 */
#include "engine/java/Proxy.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/java/Class.h"
#include "engine/java/Jvm.h"
#include "engine/log/Log.h"

namespace Engine::Java {
namespace {

constexpr const char* NativeProxyClass = "com/slidestack/engine/NativeProxy";

struct HandlerSet {
  std::string interfaceName;
  std::map<std::string, Proxy::Handler, std::less<>> handlers;
};

// Callbacks may come from any Java thread and releases from the JVM's finalizer thread.
std::mutex g_mutex;
// Callers hold g_mutex for as long as they use the map or an iterator into it.
std::unordered_map<jlong, std::shared_ptr<HandlerSet>>& Registry() {
  static std::unordered_map<jlong, std::shared_ptr<HandlerSet>> registry;
  return registry;
}
// A handle is not reused, even when Create() fails, so a late callback cannot reach another
// proxy's handlers.
std::atomic<jlong> g_nextHandle{1};

void JNICALL NativeInvoke(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
  std::shared_ptr<HandlerSet> set;
  {
    std::lock_guard lock(g_mutex);
    auto it = Registry().find(handle);
    // The copied pointer keeps the handlers alive if NativeRelease erases the entry during the
    // call. Leaving this block frees g_mutex before the handler runs, so a handler may itself call
    // Create(), which takes the same lock.
    if (it != Registry().end()) set = it->second;
  }
  const std::string name = Detail::JavaString(env, method);
  if (!set) {
    Log::Warn("java: callback {} for a released proxy dropped", name);
    return;
  }
  auto it = set->handlers.find(name);
  if (it == set->handlers.end()) return;
  try {
    ProxyArgs proxyArgs(env, args, set->interfaceName + "." + name);
    it->second(proxyArgs);
  } catch (const std::exception& e) {
    Log::Error("java: handler {}.{} failed: {}", set->interfaceName, name, e.what());
  } catch (...) {
    Log::Error("java: handler {}.{} failed", set->interfaceName, name);
  }
  // A handler's own Java calls report their exceptions; nothing may stay pending here.
  Detail::ReportException(env, set->interfaceName + "." + name + " handler");
}

void JNICALL NativeRelease(JNIEnv*, jclass, jlong handle) {
  // Locals are destroyed in reverse order, so this must stay declared before the lock: whatever
  // the handlers captured is then torn down with g_mutex already free.
  std::shared_ptr<HandlerSet> dropped;  // destroyed outside the lock
  std::lock_guard lock(g_mutex);
  auto it = Registry().find(handle);
  if (it == Registry().end()) return;
  dropped = std::move(it->second);
  Registry().erase(it);
}

}  // namespace

// Java reflection passes a null array for a method without parameters, which counts as zero
// arguments here.
ProxyArgs::ProxyArgs(JNIEnv* env, jobjectArray args, std::string_view method)
    : _env(env), _args(args), _count(args ? env->GetArrayLength(args) : 0), _method(method) {}

// Null comes back both for a bad index, which is logged, and for a Java null, which is not. The
// caller deletes the local reference it gets.
jobject ProxyArgs::At(int index) const {
  if (index < 0 || index >= _count) {
    Log::Error("java: {} has no argument {} (it has {})", _method, index, _count);
    return nullptr;
  }
  jobject o = _env->GetObjectArrayElement(_args, index);
  if (Detail::ReportException(_env, _method)) return nullptr;
  return o;
}

// An index outside the array counts as null and, unlike in At, logs nothing.
bool ProxyArgs::IsNull(int index) const {
  jobject o = (index >= 0 && index < _count) ? _env->GetObjectArrayElement(_args, index) : nullptr;
  const bool isNull = o == nullptr;
  if (o) _env->DeleteLocalRef(o);
  return isNull;
}

// Accepts both boxed kinds whichever reader asks: a Boolean true read by Int gives 1, and an
// Integer 2 read by Bool gives true. The wanted text only words the log line.
double ProxyArgs::Number(int index, double fallback, const char* wanted) const {
  jobject o = At(index);
  if (!o) return fallback;
  double out = fallback;
  jclass number = _env->FindClass("java/lang/Number");
  jclass boolean = _env->FindClass("java/lang/Boolean");
  if (number && _env->IsInstanceOf(o, number)) {
    jmethodID doubleValue = _env->GetMethodID(number, "doubleValue", "()D");
    out = _env->CallDoubleMethod(o, doubleValue);
  } else if (boolean && _env->IsInstanceOf(o, boolean)) {
    jmethodID booleanValue = _env->GetMethodID(boolean, "booleanValue", "()Z");
    out = _env->CallBooleanMethod(o, booleanValue) ? 1.0 : 0.0;
  } else {
    Log::Error("java: {} argument {} is not {}", _method, index, wanted);
  }
  // A Java call that threw has no usable result, so the fallback replaces whatever was stored.
  if (Detail::ReportException(_env, _method)) out = fallback;
  if (number) _env->DeleteLocalRef(number);
  if (boolean) _env->DeleteLocalRef(boolean);
  _env->DeleteLocalRef(o);
  return out;
}

int ProxyArgs::Int(int index, int fallback) const {
  const double v = Number(index, fallback, "a number");
  // Casting a double outside the int range is undefined. The negated test also catches NaN, for
  // which both comparisons are false. A boxed 3000000000 gives the fallback, while 2.9 passes and
  // is cut to 2.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return fallback;
  return static_cast<int>(v);
}
// Past 2^53 a double skips whole numbers: 9007199254740993 would come back from Number as
// 9007199254740992. Unlike Int, this takes no Boolean.
std::int64_t ProxyArgs::Long(int index, std::int64_t fallback) const {
  // Exact 64-bit values need longValue, not the double.
  jobject o = At(index);
  if (!o) return fallback;
  std::int64_t out = fallback;
  jclass number = _env->FindClass("java/lang/Number");
  if (number && _env->IsInstanceOf(o, number)) {
    out = _env->CallLongMethod(o, _env->GetMethodID(number, "longValue", "()J"));
  } else {
    Log::Error("java: {} argument {} is not a number", _method, index);
  }
  if (Detail::ReportException(_env, _method)) out = fallback;
  if (number) _env->DeleteLocalRef(number);
  _env->DeleteLocalRef(o);
  return out;
}
float ProxyArgs::Float(int index, float fallback) const {
  return static_cast<float>(Number(index, fallback, "a number"));
}
double ProxyArgs::Double(int index, double fallback) const { return Number(index, fallback, "a number"); }
bool ProxyArgs::Bool(int index, bool fallback) const { return Number(index, fallback ? 1.0 : 0.0, "a boolean") != 0.0; }

std::string ProxyArgs::String(int index) const {
  jobject o = At(index);
  if (!o) return "";
  std::string out;
  jclass stringClass = _env->FindClass("java/lang/String");
  // The array can hold objects of other classes, so the type is checked before the cast to
  // jstring.
  if (stringClass && _env->IsInstanceOf(o, stringClass)) {
    out = Detail::JavaString(_env, static_cast<jstring>(o));
  } else {
    Log::Error("java: {} argument {} is not a String", _method, index);
  }
  if (stringClass) _env->DeleteLocalRef(stringClass);
  _env->DeleteLocalRef(o);
  return out;
}

std::string ProxyArgs::ToString(int index) const {
  jobject o = At(index);
  if (!o) return "";
  jclass cls = _env->GetObjectClass(o);
  auto s = static_cast<jstring>(_env->CallObjectMethod(o, _env->GetMethodID(cls, "toString", "()Ljava/lang/String;")));
  std::string out;
  // The string is read only when toString did not throw; otherwise the result stays empty.
  if (!Detail::ReportException(_env, _method + " toString")) out = Detail::JavaString(_env, s);
  if (s) _env->DeleteLocalRef(s);
  _env->DeleteLocalRef(cls);
  _env->DeleteLocalRef(o);
  return out;
}

Object ProxyArgs::GetObject(int index) const {
  jobject o = At(index);
  if (!o) return Object();
  // The local reference from At ends with the native call, so a handler that keeps the object
  // needs a global one.
  Object out = Object::Adopt(Detail::GlobalRef(_env, o), "java/lang/Object");
  _env->DeleteLocalRef(o);
  return out;
}

Proxy::Proxy(std::string_view interfaceName) : _interface(Detail::Slashed(interfaceName)) {}

// A second handler for the same method name replaces the first.
Proxy& Proxy::On(std::string method, Handler handler) {
  _handlers[std::move(method)] = std::move(handler);
  return *this;
}

Object Proxy::Create() const {
  Class iface = Class::Find(_interface);
  Class nativeProxy = Class::Find(NativeProxyClass);
  if (!iface || !nativeProxy) return Object::Null(_interface);

  auto set = std::make_shared<HandlerSet>();
  set->interfaceName = _interface;
  // This is a copy, so On() calls made later affect only objects created after them.
  set->handlers = _handlers;
  const jlong handle = g_nextHandle++;
  {
    std::lock_guard lock(g_mutex);
    // The entry goes in before Java builds the object, so even a callback during construction
    // finds its handlers.
    Registry()[handle] = set;
  }
  JNIEnv* env = Jvm::Env();
  Object classObject = Object::Adopt(Detail::GlobalRef(env, iface.Get()), "java/lang/Class");
  Object proxy = nativeProxy.CallStaticObject("create", "java/lang/Object", classObject, static_cast<std::int64_t>(handle));
  if (proxy.IsNull()) {
    std::lock_guard lock(g_mutex);
    // No Java object came back to hold this handle, so the entry is taken out here.
    Registry().erase(handle);
    return Object::Null(_interface);
  }
  return proxy.As(_interface);
}

int Proxy::LiveCount() {
  std::lock_guard lock(g_mutex);
  return static_cast<int>(Registry().size());
}

bool Proxy::RegisterNatives(JNIEnv* env) {
  jclass cls = env->FindClass(NativeProxyClass);
  if (!cls) {
    // A failed FindClass leaves a Java exception pending, which has to be cleared before normal
    // JNI work goes on.
    env->ExceptionClear();
    Log::Warn("java: {} is not on the class path; Java interfaces cannot be implemented in C++", NativeProxyClass);
    return false;
  }
  // Names and signatures must match the native declarations in the Java class, or registration
  // fails: J is the long handle, [Ljava/lang/Object; the argument array and V a void result.
  JNINativeMethod methods[] = {
      {const_cast<char*>("invoke0"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
       reinterpret_cast<void*>(&NativeInvoke)},
      {const_cast<char*>("release0"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&NativeRelease)},
  };
  const bool ok = env->RegisterNatives(cls, methods, 2) == JNI_OK;
  if (!ok) Detail::ReportException(env, "RegisterNatives NativeProxy");
  env->DeleteLocalRef(cls);
  return ok;
}

}  // namespace Engine::Java
