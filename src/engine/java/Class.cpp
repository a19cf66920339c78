/*
 * Looks Java classes up by name through the Jvm class cache and reads their object-typed static
 * fields. A failed lookup still yields a Class that keeps its slashed name, so later log lines can
 * say what was absent.
 */
#include "engine/java/Class.h"

#include "engine/java/Jvm.h"
#include "engine/log/Log.h"

namespace Engine::Java {

Class Class::Find(std::string_view name) {
  Class c;
  c._name = Detail::Slashed(name);
  JNIEnv* env = Jvm::Env();
  if (!env) {
    Jvm::SetLastCallFailed(true);
    return c;
  }
  c._class = Jvm::CachedClass(c._name);
  // ReportException logs only a pending exception; a null class without one gets its line here.
  if (!c._class && !Detail::ReportException(env, "FindClass " + c._name)) {
    Log::Error("java: class {} not found", c._name);
  }
  Jvm::SetLastCallFailed(c._class == nullptr);
  return c;
}

Object Class::GetStaticObject(std::string_view field, std::string_view typeName) const {
  return Detail::Convert<Object>(
      Detail::GetStaticField(_class, _name, field, Detail::Kind::Object, Detail::Slashed(typeName)));
}

}  // namespace Engine::Java
