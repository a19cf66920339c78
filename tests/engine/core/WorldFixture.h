#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/sys/Clock.h"

// A fresh world per test, with real time driven by the frames.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Templates::ResetState();
    Engine::Scenes::ResetState();
    world = std::make_unique<Engine::World>();
    world->DriveRealtime(&clock);
  }
  void TearDown() override { world.reset(); }

  Engine::Sys::ManualRealtime clock;
  // Declared before the world: the world's teardown still writes OnDestroy lines into it.
  std::vector<std::string> j;
  std::unique_ptr<Engine::World> world;
};

// Writes every notification it gets into a shared journal as "name:Event".
class Recorder : public Engine::Component {
 public:
  Recorder(std::vector<std::string>* journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (updates++ == 0) Note("Update");
  }
  void LateUpdate() override {
    if (updates == 1) Note("LateUpdate");
  }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { _journal->push_back(_name + ":" + what); }
  std::vector<std::string>* _journal;
  std::string _name;
};
