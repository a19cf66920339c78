#pragma once
// A Java object implementing a Java interface whose methods call C++ handlers. The Java
// side is one small class (com.slidestack.engine.NativeProxy) holding a long handle and
// forwarding every interface call to a static native method; it rides on
// java.lang.reflect.Proxy, so any interface works without writing Java for it.
//
// The handlers live as long as the Java object: the SDK may keep a listener long after
// the C++ caller forgot it, so they are released when the JVM collects the object.
// Handlers run on the Java thread that calls the interface; a C++ exception in a handler
// is logged and never reaches Java. Methods without a handler do nothing; interface
// methods with a result answer false / 0 / null.
#include <jni.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/java/Object.h"

namespace Engine::Java {

// The arguments of one interface call, boxed by Java; reads outside the array or of the
// wrong type log one line and give the fallback.
class ProxyArgs {
 public:
  ProxyArgs(JNIEnv* env, jobjectArray args, std::string_view method);
  int Count() const { return _count; }
  int Int(int index, int fallback = 0) const;
  std::int64_t Long(int index, std::int64_t fallback = 0) const;
  float Float(int index, float fallback = 0.0f) const;
  double Double(int index, double fallback = 0.0) const;
  bool Bool(int index, bool fallback = false) const;
  // A java.lang.String argument; "" when null.
  std::string String(int index) const;
  // toString() of any argument (a JSON object, say); "" when null.
  std::string ToString(int index) const;
  Object GetObject(int index) const;
  bool IsNull(int index) const;

 private:
  jobject At(int index) const;  // a local reference or nullptr
  double Number(int index, double fallback, const char* wanted) const;
  JNIEnv* _env;
  jobjectArray _args;
  int _count = 0;
  std::string _method;
};

class Proxy {
 public:
  using Handler = std::function<void(const ProxyArgs&)>;

  explicit Proxy(std::string_view interfaceName);
  Proxy& On(std::string method, Handler handler);
  // The Java object implementing the interface; absent (one log line) without a VM, when
  // the interface is unknown or the engine's jar is not on the class path.
  Object Create() const;

  // Handler sets still alive (not yet collected by the JVM).
  static int LiveCount();
  // Registers the native half of NativeProxy; Jvm does it when the VM starts.
  static bool RegisterNatives(JNIEnv* env);

 private:
  std::string _interface;
  std::map<std::string, Handler, std::less<>> _handlers;
};

}  // namespace Engine::Java
