/*
 * Carries out the JNI work behind Object and Class: packing arguments, building signatures,
 * calling methods, accessing static fields and converting strings. A C++ argument becomes an Arg
 * through ToArg, its descriptor goes into the signature, and Invoke turns the Args into jvalues
 * and returns a Result that Convert unpacks. Invoke and the static field helpers mark the thread's
 * last call as failed on entry and clear the mark only at the end, so every early return counts as
 * a failure. Object results become shared global references before the local frame that produced
 * them is popped.
 */
#include "engine/java/Object.h"

#include "engine/java/Jvm.h"
#include "engine/log/Log.h"

namespace Engine::Java {
namespace Detail {
namespace {

// Frees the local references one bridge call makes; a native thread outside any Java
// frame would otherwise keep them for ever.
class LocalFrame {
 public:
  // Asks for room for at least 16 local references. When the push fails an exception is pending
  // and the destructor must not pop, since it would remove a frame belonging to someone else.
  explicit LocalFrame(JNIEnv* env) : _env(env), _pushed(env->PushLocalFrame(16) == JNI_OK) {}
  ~LocalFrame() {
    if (_pushed) _env->PopLocalFrame(nullptr);
  }
  // A copy would pop the same frame twice.
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  bool Ok() const { return _pushed; }

 private:
  JNIEnv* _env;
  bool _pushed;
};

// Needs the exception already cleared by the caller, since it makes ordinary JNI calls. The Java
// toString() may itself throw; that second exception is cleared too and the generic text is
// returned.
std::string ThrowableText(JNIEnv* env, jthrowable error) {
  jclass cls = env->GetObjectClass(error);
  jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  std::string text = "unknown Java exception";
  if (toString) {
    auto s = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (s) {
      const char* chars = env->GetStringUTFChars(s, nullptr);
      if (chars) {
        text = chars;
        env->ReleaseStringUTFChars(s, chars);
      }
    }
  } else {
    env->ExceptionClear();
  }
  return text;
}

// A null ref gives an empty pointer, which is what makes an Object absent. The deleter runs on
// whichever thread drops the last copy, so it asks Env() for that thread's environment rather than
// keeping env, which is valid only on its own thread.
std::shared_ptr<_jobject> MakeGlobal(JNIEnv* env, jobject ref) {
  if (!ref) return nullptr;
  jobject global = env->NewGlobalRef(ref);
  return std::shared_ptr<_jobject>(global, [](jobject g) {
    if (!Jvm::Available()) return;
    if (JNIEnv* e = Jvm::Env()) e->DeleteGlobalRef(g);
  });
}

// Encodes the UTF-16 units by hand, because JNI's own UTF functions use a modified form that
// splits characters above U+FFFF. A null string gives "", the same as an empty one.
std::string FromJString(JNIEnv* env, jstring s) {
  if (!s) return "";
  const jsize length = env->GetStringLength(s);
  const jchar* chars = env->GetStringChars(s, nullptr);
  if (!chars) {
    env->ExceptionClear();
    return "";
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    std::uint32_t c = chars[i];
    // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The length
    // test comes before chars[i + 1] is read, so a high surrogate at the end falls to the next
    // branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate
    }
    // One to four bytes by size, six bits in each continuation byte: U+20AC takes the three-byte
    // branch and becomes E2 82 AC.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  env->ReleaseStringChars(s, chars);
  return out;
}

// Bad UTF-8 bytes become U+FFFD instead of reaching the JVM (which may abort on them).
std::u16string ToUtf16(std::string_view in) {
  std::u16string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const auto b = static_cast<unsigned char>(in[i]);
    // These defaults stand for a stray continuation byte or an impossible lead byte: one
    // replacement character, one byte consumed.
    std::uint32_t c = 0xFFFD;
    std::size_t n = 1;
    if (b < 0x80) {
      c = b;
    } else if ((b >> 5) == 0x6) {
      n = 2;
    } else if ((b >> 4) == 0xE) {
      n = 3;
    } else if ((b >> 3) == 0x1E) {
      n = 4;
    }
    if (n > 1) {
      bool ok = i + n <= in.size();
      // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
      // E2 82 AC starts with v = 2, then becomes 0x82 and finally 0x20AC.
      std::uint32_t v = b & (0x7F >> n);
      for (std::size_t k = 1; ok && k < n; ++k) {
        const auto cb = static_cast<unsigned char>(in[i + k]);
        ok = (cb & 0xC0) == 0x80;
        v = (v << 6) | (cb & 0x3F);
      }
      // Smallest value each length may encode, indexed by n. It rejects overlong forms: C0 80
      // decodes to 0, below the 0x80 needed for two bytes.
      static constexpr std::uint32_t MinFor[] = {0, 0, 0x80, 0x800, 0x10000};
      if (ok && v >= MinFor[n] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
        c = v;
      } else {
        // Skips only the lead byte, so the following bytes are read afresh: E2 41 gives U+FFFD and
        // then "A".
        n = 1;
      }
    }
    if (c >= 0x10000) {
      // The reverse of the joining in FromJString: 0x1F600 leaves 0xF600, whose upper bits 0x3D
      // give D83D and lower ten bits 0x200 give DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += n;
  }
  return out;
}

}  // namespace

// One error line and a cleared exception; true when there was one.
bool ReportException(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) return false;
  jthrowable error = env->ExceptionOccurred();
  // Must come before ThrowableText, because JNI permits only a few calls while an exception is
  // pending.
  env->ExceptionClear();
  const std::string text = error ? ThrowableText(env, error) : "unknown Java exception";
  if (error) env->DeleteLocalRef(error);
  Log::Error("java: {} threw {}", what, text);
  return true;
}

std::string JavaString(JNIEnv* env, jstring s) { return FromJString(env, s); }
// Returns a local reference. Invoke and SetStaticField rely on their LocalFrame to free it; a
// caller without a frame has to delete it.
jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
  const std::u16string text = ToUtf16(utf8);
  return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}
std::shared_ptr<_jobject> GlobalRef(JNIEnv* env, jobject ref) { return MakeGlobal(env, ref); }

std::string Slashed(std::string_view name) {
  std::string s(name);
  // Array descriptors are not converted, so their element class must already be written with
  // slashes.
  if (!s.empty() && s[0] == '[') return s;
  for (char& c : s)
    if (c == '.') c = '/';
  return s;
}

std::string Descriptor(Kind kind, const std::string& typeName) {
  switch (kind) {
    case Kind::Void: return "V";
    case Kind::Bool: return "Z";
    case Kind::Int: return "I";
    case Kind::Long: return "J";
    case Kind::Float: return "F";
    case Kind::Double: return "D";
    case Kind::String: return "Ljava/lang/String;";
    case Kind::Object: {
      const std::string t = Slashed(typeName.empty() ? "java/lang/Object" : typeName);
      // "com.a.B" becomes "Lcom/a/B;", while "[I" is already a full descriptor and is used as it
      // is.
      return t[0] == '[' ? t : "L" + t + ";";
    }
  }
  return "V";
}

// Serves three kinds of call: an instance method when instance is set, a constructor when the name
// is "<init>", and otherwise a static method on cls. On failure the Result keeps its zero value,
// empty text and null object, which Convert turns into the fallback.
Result Invoke(jclass cls, jobject instance, const std::string& className, std::string_view name,
              const std::string& signature, const std::vector<Arg>& args, Kind returns, const std::string& returnType) {
  Result result;
  // Set first so that each early return below reports failure; only the last step clears it.
  Jvm::SetLastCallFailed(true);
  const std::string what = className + "." + std::string(name) + signature;
  if (!cls && !instance) {
    Log::Error("java: {} called on an absent {}", what, className.empty() ? "object" : className);
    return result;
  }
  JNIEnv* env = Jvm::Env();
  if (!env) return result;
  LocalFrame frame(env);
  if (!frame.Ok()) {
    ReportException(env, what);
    return result;
  }

  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const Arg& a = args[i];
    if (a.kind == Kind::String) {
      values[i].l = NewJavaString(env, a.text);
      // Checked per string, because the next JNI call must not run with an exception pending.
      if (ReportException(env, what)) return result;
    } else if (a.kind == Kind::Object) {
      // Borrowed, not copied: the caller's Object has to stay alive until the call returns.
      values[i].l = a.object;
    } else {
      values[i] = a.value;
    }
  }

  const bool isConstructor = name == "<init>";
  // A constructor also has no instance, yet its ID comes from GetMethodID, so it must not count as
  // static.
  const bool isStatic = instance == nullptr && !isConstructor;
  jclass target = cls;
  // Object passes no cls, so the method is looked up on the instance's actual class. A method that
  // the declared type lacks is therefore still found; className serves only the log text.
  if (instance) target = env->GetObjectClass(instance);
  const std::string method(name);
  jmethodID id = isStatic ? env->GetStaticMethodID(target, method.c_str(), signature.c_str())
                          : env->GetMethodID(target, method.c_str(), signature.c_str());
  // A wrong name or a signature that differs in any type ends here with a pending
  // NoSuchMethodError. Java's overload rules do not apply: an int argument never matches a long
  // parameter.
  if (!id) {
    ReportException(env, what);
    return result;
  }
  const jvalue* v = values.data();
  jvalue out = ZeroValue;
  jobject objectOut = nullptr;
  if (isConstructor) {
    objectOut = env->NewObjectA(target, id, v);
  } else if (isStatic) {
    switch (returns) {
      case Kind::Void: env->CallStaticVoidMethodA(target, id, v); break;
      case Kind::Bool: out.z = env->CallStaticBooleanMethodA(target, id, v); break;
      case Kind::Int: out.i = env->CallStaticIntMethodA(target, id, v); break;
      case Kind::Long: out.j = env->CallStaticLongMethodA(target, id, v); break;
      case Kind::Float: out.f = env->CallStaticFloatMethodA(target, id, v); break;
      case Kind::Double: out.d = env->CallStaticDoubleMethodA(target, id, v); break;
      case Kind::String:
      case Kind::Object: objectOut = env->CallStaticObjectMethodA(target, id, v); break;
    }
  } else {
    switch (returns) {
      case Kind::Void: env->CallVoidMethodA(instance, id, v); break;
      case Kind::Bool: out.z = env->CallBooleanMethodA(instance, id, v); break;
      case Kind::Int: out.i = env->CallIntMethodA(instance, id, v); break;
      case Kind::Long: out.j = env->CallLongMethodA(instance, id, v); break;
      case Kind::Float: out.f = env->CallFloatMethodA(instance, id, v); break;
      case Kind::Double: out.d = env->CallDoubleMethodA(instance, id, v); break;
      case Kind::String:
      case Kind::Object: objectOut = env->CallObjectMethodA(instance, id, v); break;
    }
  }
  // Must precede any use of the returned value, which means nothing after a throw.
  if (ReportException(env, what)) return result;
  if (returns == Kind::String) {
    result.text = FromJString(env, static_cast<jstring>(objectOut));
  } else if (returns == Kind::Object) {
    // Taken while the local frame is still open; objectOut is no longer valid once the frame pops.
    result.object = MakeGlobal(env, objectOut);
    // For objects the text field carries the type name, which Convert passes to Adopt.
    result.text = returnType;
  } else {
    result.value = out;
  }
  Jvm::SetLastCallFailed(false);
  return result;
}

Result GetStaticField(jclass cls, const std::string& className, std::string_view name, Kind kind,
                      const std::string& typeName) {
  Result result;
  Jvm::SetLastCallFailed(true);
  const std::string field(name);
  const std::string what = className + "." + field;
  if (!cls) {
    Log::Error("java: field {} read on an absent class", what);
    return result;
  }
  JNIEnv* env = Jvm::Env();
  if (!env) return result;
  LocalFrame frame(env);
  const std::string descriptor = Descriptor(kind, typeName);
  jfieldID id = env->GetStaticFieldID(cls, field.c_str(), descriptor.c_str());
  // Both the name and the exact declared type must match; a long field read as an int is not
  // found.
  if (!id) {
    ReportException(env, what);
    return result;
  }
  switch (kind) {
    case Kind::Void: break;
    case Kind::Bool: result.value.z = env->GetStaticBooleanField(cls, id); break;
    case Kind::Int: result.value.i = env->GetStaticIntField(cls, id); break;
    case Kind::Long: result.value.j = env->GetStaticLongField(cls, id); break;
    case Kind::Float: result.value.f = env->GetStaticFloatField(cls, id); break;
    case Kind::Double: result.value.d = env->GetStaticDoubleField(cls, id); break;
    case Kind::String:
      result.text = FromJString(env, static_cast<jstring>(env->GetStaticObjectField(cls, id)));
      break;
    case Kind::Object:
      result.object = MakeGlobal(env, env->GetStaticObjectField(cls, id));
      result.text = Slashed(typeName);
      break;
  }
  // The switch has already written into result, so a fresh one is returned to give the plain
  // fallback.
  if (ReportException(env, what)) return Result{};
  Jvm::SetLastCallFailed(false);
  return result;
}

bool SetStaticField(jclass cls, const std::string& className, std::string_view name, const Arg& value) {
  Jvm::SetLastCallFailed(true);
  const std::string field(name);
  const std::string what = className + "." + field;
  if (!cls) {
    Log::Error("java: field {} written on an absent class", what);
    return false;
  }
  JNIEnv* env = Jvm::Env();
  if (!env) return false;
  LocalFrame frame(env);
  // The descriptor comes from the value, not from the field: an int gives "I" and cannot set a
  // long field, which needs a std::int64_t. An Object must be declared as the field's exact type;
  // As() changes that.
  const std::string descriptor = Descriptor(value.kind, value.typeName);
  jfieldID id = env->GetStaticFieldID(cls, field.c_str(), descriptor.c_str());
  if (!id) {
    ReportException(env, what);
    return false;
  }
  switch (value.kind) {
    case Kind::Void: break;
    case Kind::Bool: env->SetStaticBooleanField(cls, id, value.value.z); break;
    case Kind::Int: env->SetStaticIntField(cls, id, value.value.i); break;
    case Kind::Long: env->SetStaticLongField(cls, id, value.value.j); break;
    case Kind::Float: env->SetStaticFloatField(cls, id, value.value.f); break;
    case Kind::Double: env->SetStaticDoubleField(cls, id, value.value.d); break;
    case Kind::String: env->SetStaticObjectField(cls, id, NewJavaString(env, value.text)); break;
    case Kind::Object: env->SetStaticObjectField(cls, id, value.object); break;
  }
  if (ReportException(env, what)) return false;
  Jvm::SetLastCallFailed(false);
  return true;
}

}  // namespace Detail

// The caller keeps its own reference and may delete it afterwards. Without a VM the object stays
// absent but keeps its type name.
Object::Object(jobject ref, std::string typeName) : _typeName(Detail::Slashed(typeName)) {
  if (!ref) return;
  if (JNIEnv* env = Jvm::Env()) _ref = Detail::GlobalRef(env, ref);
}

Object Object::Null(std::string_view typeName) {
  Object o;
  o._typeName = Detail::Slashed(typeName);
  return o;
}

// A failed call arrives with a null ref and empty type, and so becomes an absent object of the
// default type java/lang/Object.
Object Object::Adopt(std::shared_ptr<_jobject> ref, std::string typeName) {
  Object o;
  o._ref = std::move(ref);
  if (!typeName.empty()) o._typeName = Detail::Slashed(typeName);
  return o;
}

// Changes only the name used in signatures, with no check against the real class. After
// As("java.lang.Runnable") the argument is written as "Ljava/lang/Runnable;", as a method taking
// that interface requires.
Object Object::As(std::string_view typeName) const {
  Object o = *this;
  o._typeName = Detail::Slashed(typeName);
  return o;
}

std::string Object::ToString() const {
  if (IsNull()) return "";
  return Call<std::string>("toString");
}

bool Object::IsInstanceOf(std::string_view className) const {
  if (IsNull()) return false;
  JNIEnv* env = Jvm::Env();
  if (!env) return false;
  jclass cls = Jvm::CachedClass(Detail::Slashed(className));
  if (!cls) {
    // CachedClass leaves the lookup exception pending, so it has to be cleared here before further
    // JNI calls.
    Detail::ReportException(env, "FindClass " + std::string(className));
    return false;
  }
  return env->IsInstanceOf(Get(), cls) == JNI_TRUE;
}

std::vector<Object> Object::Elements(std::string_view elementType) const {
  std::vector<Object> out;
  if (IsNull()) return out;
  JNIEnv* env = Jvm::Env();
  if (!env) return out;
  // Java arrays of references are covariant, so a String[] passes this test too, while an int[]
  // does not.
  jclass objectArray = Jvm::CachedClass("[Ljava/lang/Object;");
  if (!objectArray || env->IsInstanceOf(Get(), objectArray) != JNI_TRUE) {
    // A failed class lookup may have left an exception pending.
    env->ExceptionClear();
    Log::Error("java: {} is not an object array", _typeName);
    return out;
  }
  auto array = static_cast<jobjectArray>(Get());
  const jsize length = env->GetArrayLength(array);
  out.reserve(static_cast<std::size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    jobject element = env->GetObjectArrayElement(array, i);
    // Stops at the first failure and returns the elements gathered so far.
    if (Detail::ReportException(env, _typeName + "[]")) break;
    // Starting from Null gives even a null element its declared type; GlobalRef then leaves its
    // reference empty.
    Object o = Object::Null(elementType);
    o._ref = Detail::GlobalRef(env, element);
    // Freed on each pass, since no LocalFrame is open here and a long array would pile up local
    // references.
    if (element) env->DeleteLocalRef(element);
    out.push_back(std::move(o));
  }
  return out;
}

// In each overload the kind decides both the descriptor letter and which jvalue member is read
// later, so the two must be set together.
Detail::Arg Object::ToArg(bool v) {
  Detail::Arg a;
  a.kind = Detail::Kind::Bool;
  a.value.z = v ? JNI_TRUE : JNI_FALSE;
  return a;
}
Detail::Arg Object::ToArg(int v) {
  Detail::Arg a;
  a.kind = Detail::Kind::Int;
  a.value.i = v;
  return a;
}
Detail::Arg Object::ToArg(std::int64_t v) {
  Detail::Arg a;
  a.kind = Detail::Kind::Long;
  a.value.j = v;
  return a;
}
Detail::Arg Object::ToArg(float v) {
  Detail::Arg a;
  a.kind = Detail::Kind::Float;
  a.value.f = v;
  return a;
}
Detail::Arg Object::ToArg(double v) {
  Detail::Arg a;
  a.kind = Detail::Kind::Double;
  a.value.d = v;
  return a;
}
Detail::Arg Object::ToArg(std::string_view v) {
  Detail::Arg a;
  a.kind = Detail::Kind::String;
  // Copied, so the Arg does not depend on the view's storage.
  a.text = std::string(v);
  return a;
}
Detail::Arg Object::ToArg(const Object& v) {
  Detail::Arg a;
  a.kind = Detail::Kind::Object;
  // Holds the raw reference without sharing ownership, so v must outlive the Arg. An absent v
  // gives a Java null, and its type name still completes the signature.
  a.object = v.Get();
  a.typeName = v._typeName;
  return a;
}

// Signature joins these in argument order: an int and a string with return "V" give
// "(ILjava/lang/String;)V".
std::string Object::ArgDescriptor(const Detail::Arg& arg) { return Detail::Descriptor(arg.kind, arg.typeName); }

}  // namespace Engine::Java
