/*
 * Makes the Java listener on first use; a shared_ptr must already own the client then.
 */
#include "platform/android/AndroidAdClient.h"

namespace MyApp::Android {

Engine::Java::Object AndroidAdListener::Listener() {
  if (_listener.IsNull()) _listener = AdListenerProxy::Create(weak_from_this());
  return _listener;
}

}  // namespace MyApp::Android
