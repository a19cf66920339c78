#pragma once
// Java objects implementing the SDK's result listeners (package com.myapp.sdkproxy). A fresh
// one is made for every request; each forwards its callbacks to the current SdkProxyClient
// and drops them when there is none, except onExitConfirm, which then quits the game.
#include "engine/java/Object.h"

namespace MyApp::Android {

class OnInitListener {
 public:
  static Engine::Java::Object Create();
};

class OnExitListener {
 public:
  static Engine::Java::Object Create();
};

class OnPayListener {
 public:
  static Engine::Java::Object Create();
};

class OnExcodeListener {
 public:
  static Engine::Java::Object Create();
};

class OnCheckSensitiveListener {
 public:
  static Engine::Java::Object Create();
};

class OnLoginListener {
 public:
  static Engine::Java::Object Create();
};

}  // namespace MyApp::Android
