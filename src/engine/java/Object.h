#pragma once
// A Java object held by a global reference (copies share it), with calls whose JNI
// signature is derived from the C++ argument types: bool Z, int I, std::int64_t J,
// float F, double D, strings java.lang.String, and Object as its declared type name.
// Every call checks and clears a pending Java exception, logs it as one error line and
// returns the fallback (false, 0, "", an absent Object); Jvm::LastCallFailed() tells.
#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine::Java {

class Object;

namespace Detail {

enum class Kind { Void, Bool, Int, Long, Float, Double, String, Object };

// jvalue is a union: `{}` zeroes only its first member (one byte), so a fallback read as an int
// would be garbage. Zeroing the 8-byte member zeroes all of it.
inline constexpr jvalue ZeroValue{.j = 0};

struct Arg {
  Kind kind = Kind::Void;
  jvalue value = ZeroValue;
  std::string text;      // String arguments
  jobject object = nullptr;  // Object arguments (a global reference kept alive by the caller)
  std::string typeName;  // Object arguments: slashed class name or array descriptor
};

struct Result {
  jvalue value = ZeroValue;
  std::string text;
  std::shared_ptr<_jobject> object;
};

// Target: a class for static calls (instance null) or an instance.
Result Invoke(jclass cls, jobject instance, const std::string& className, std::string_view name,
              const std::string& signature, const std::vector<Arg>& args, Kind returns, const std::string& returnType);
Result GetStaticField(jclass cls, const std::string& className, std::string_view name, Kind kind,
                      const std::string& typeName);
bool SetStaticField(jclass cls, const std::string& className, std::string_view name, const Arg& value);
std::string Descriptor(Kind kind, const std::string& typeName);
// Logs and clears a pending Java exception; true when there was one.
bool ReportException(JNIEnv* env, std::string_view what);
// Java strings <-> UTF-8 (true UTF-8, not JNI's modified form, so emoji survive).
std::string JavaString(JNIEnv* env, jstring s);
jstring NewJavaString(JNIEnv* env, std::string_view utf8);
std::shared_ptr<_jobject> GlobalRef(JNIEnv* env, jobject ref);
// "com.a.B" or "com/a/B" -> "com/a/B"; array descriptors stay as they are.
std::string Slashed(std::string_view name);

template <typename T>
constexpr Kind KindOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, void>) return Kind::Void;
  else if constexpr (std::is_same_v<U, bool>) return Kind::Bool;
  else if constexpr (std::is_same_v<U, int>) return Kind::Int;
  else if constexpr (std::is_same_v<U, std::int64_t> || std::is_same_v<U, long long>) return Kind::Long;
  else if constexpr (std::is_same_v<U, float>) return Kind::Float;
  else if constexpr (std::is_same_v<U, double>) return Kind::Double;
  else if constexpr (std::is_same_v<U, std::string>) return Kind::String;
  else if constexpr (std::is_same_v<U, Object>) return Kind::Object;
  else static_assert(sizeof(U) == 0, "unsupported Java bridge type");
}

template <typename R>
R Convert(const Result& result);

}  // namespace Detail

class Object {
 public:
  Object() = default;
  // Takes a new global reference to ref (any kind of reference), typed for signatures.
  Object(jobject ref, std::string typeName);
  // An absent object that still has a declared type, for null arguments.
  static Object Null(std::string_view typeName);

  bool IsNull() const { return !_ref; }
  explicit operator bool() const { return !IsNull(); }
  jobject Get() const { return _ref.get(); }
  // Slashed class name used when this object is an argument ("java/lang/Object" by default).
  const std::string& TypeName() const { return _typeName; }
  // The same reference declared as another type (e.g. an interface it implements).
  Object As(std::string_view typeName) const;

  template <typename R = void, typename... A>
  R Call(std::string_view name, const A&... args) const {
    static_assert(!std::is_same_v<std::remove_cvref_t<R>, Object>, "use CallObject with the return class");
    return CallSig<R>(name, Signature(Detail::Descriptor(Detail::KindOf<R>(), ""), args...), args...);
  }
  template <typename... A>
  Object CallObject(std::string_view name, std::string_view returnType, const A&... args) const {
    const std::string type = Detail::Slashed(returnType);
    return Detail::Convert<Object>(InvokeWith(name, Signature(Detail::Descriptor(Detail::Kind::Object, type), args...),
                                              Detail::Kind::Object, type, args...));
  }
  // With an explicit JNI signature, e.g. "(ILjava/lang/String;)V".
  template <typename R = void, typename... A>
  R CallSig(std::string_view name, const std::string& signature, const A&... args) const {
    return Detail::Convert<R>(InvokeWith(name, signature, Detail::KindOf<R>(), "java/lang/Object", args...));
  }

  // toString() of the object; "" when absent.
  std::string ToString() const;
  bool IsInstanceOf(std::string_view className) const;
  // Elements of an object array (none when absent or not an array); null elements stay absent,
  // typed elementType.
  std::vector<Object> Elements(std::string_view elementType = "java/lang/Object") const;

  // Argument packing (public for Class).
  static Detail::Arg ToArg(bool v);
  static Detail::Arg ToArg(int v);
  static Detail::Arg ToArg(std::int64_t v);
  static Detail::Arg ToArg(long long v) { return ToArg(static_cast<std::int64_t>(v)); }
  static Detail::Arg ToArg(float v);
  static Detail::Arg ToArg(double v);
  static Detail::Arg ToArg(std::string_view v);
  static Detail::Arg ToArg(const std::string& v) { return ToArg(std::string_view(v)); }
  static Detail::Arg ToArg(const char* v) { return ToArg(std::string_view(v)); }
  static Detail::Arg ToArg(const Object& v);

  template <typename... A>
  static std::string Signature(const std::string& returnDescriptor, const A&... args) {
    std::string s = "(";
    ((s += ArgDescriptor(ToArg(args))), ...);
    return s + ")" + returnDescriptor;
  }
  static std::string ArgDescriptor(const Detail::Arg& arg);
  // Wraps a global reference already owned by a shared pointer.
  static Object Adopt(std::shared_ptr<_jobject> ref, std::string typeName);

 private:
  friend class Class;
  template <typename... A>
  Detail::Result InvokeWith(std::string_view name, const std::string& signature, Detail::Kind returns,
                            const std::string& returnType, const A&... args) const {
    std::vector<Detail::Arg> packed{ToArg(args)...};
    return Detail::Invoke(nullptr, Get(), _typeName, name, signature, packed, returns, returnType);
  }

  std::shared_ptr<_jobject> _ref;
  std::string _typeName = "java/lang/Object";
};

namespace Detail {
template <typename R>
R Convert(const Result& result) {
  using U = std::remove_cvref_t<R>;
  if constexpr (std::is_same_v<U, void>) return;
  else if constexpr (std::is_same_v<U, bool>) return result.value.z == JNI_TRUE;
  else if constexpr (std::is_same_v<U, int>) return static_cast<int>(result.value.i);
  else if constexpr (std::is_same_v<U, std::int64_t> || std::is_same_v<U, long long>) return static_cast<U>(result.value.j);
  else if constexpr (std::is_same_v<U, float>) return result.value.f;
  else if constexpr (std::is_same_v<U, double>) return result.value.d;
  else if constexpr (std::is_same_v<U, std::string>) return result.text;
  else if constexpr (std::is_same_v<U, Object>) {
    return Object::Adopt(result.object, result.text);
  } else static_assert(sizeof(U) == 0, "unsupported Java bridge type");
}
}  // namespace Detail

}  // namespace Engine::Java
