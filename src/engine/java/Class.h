#pragma once
// A Java class found by name ("com.myapp.sdkproxy.SdkProxy" or with slashes), with static
// calls, static fields and constructors. Signatures are derived from the C++ types as in
// Object; failures log one line and give the fallback.
#include <jni.h>

#include <string>
#include <string_view>

#include "engine/java/Object.h"

namespace Engine::Java {

class Class {
 public:
  Class() = default;
  // An absent Class (one log line) when there is no VM or no such class.
  static Class Find(std::string_view name);

  bool IsNull() const { return _class == nullptr; }
  explicit operator bool() const { return !IsNull(); }
  const std::string& Name() const { return _name; }
  jclass Get() const { return _class; }

  template <typename R = void, typename... A>
  R CallStatic(std::string_view name, const A&... args) const {
    static_assert(!std::is_same_v<std::remove_cvref_t<R>, Object>, "use CallStaticObject with the return class");
    return CallStaticSig<R>(name, Object::Signature(Detail::Descriptor(Detail::KindOf<R>(), ""), args...), args...);
  }
  template <typename... A>
  Object CallStaticObject(std::string_view name, std::string_view returnType, const A&... args) const {
    const std::string type = Detail::Slashed(returnType);
    return Detail::Convert<Object>(InvokeWith(
        name, Object::Signature(Detail::Descriptor(Detail::Kind::Object, type), args...), Detail::Kind::Object, type, args...));
  }
  template <typename R = void, typename... A>
  R CallStaticSig(std::string_view name, const std::string& signature, const A&... args) const {
    return Detail::Convert<R>(InvokeWith(name, signature, Detail::KindOf<R>(), "java/lang/Object", args...));
  }

  // A new instance through the constructor matching the arguments.
  template <typename... A>
  Object New(const A&... args) const {
    return Detail::Convert<Object>(
        InvokeWith("<init>", Object::Signature("V", args...), Detail::Kind::Object, _name, args...));
  }

  template <typename R>
  R GetStatic(std::string_view field) const {
    static_assert(!std::is_same_v<std::remove_cvref_t<R>, Object>, "use GetStaticObject with the field's class");
    return Detail::Convert<R>(Detail::GetStaticField(_class, _name, field, Detail::KindOf<R>(), ""));
  }
  Object GetStaticObject(std::string_view field, std::string_view typeName) const;
  // False (one log line) when the field is missing or of another type.
  template <typename T>
  bool SetStatic(std::string_view field, const T& value) const {
    return Detail::SetStaticField(_class, _name, field, Object::ToArg(value));
  }

 private:
  template <typename... A>
  Detail::Result InvokeWith(std::string_view name, const std::string& signature, Detail::Kind returns,
                            const std::string& returnType, const A&... args) const {
    std::vector<Detail::Arg> packed{Object::ToArg(args)...};
    return Detail::Invoke(_class, nullptr, _name, name, signature, packed, returns, returnType);
  }

  jclass _class = nullptr;  // a global reference owned by the class cache
  std::string _name;        // slashed
};

}  // namespace Engine::Java
