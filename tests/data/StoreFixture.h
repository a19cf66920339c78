#pragma once
// A fresh file store in a temporary folder for each test, made current, with the data
// classes back at first use and a hand-driven real-time clock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "data/ManagerLocalData.h"
#include "data/PlayerPrefsX.h"
#include "engine/store/SettingsStore.h"
#include "engine/sys/Clock.h"

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/slidestack-data-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    _file = _dir / "settings.db";
    Engine::SettingsStore::OpenCurrent(_file);
    MyApp::Utils::PlayerPrefsX::ResetState();
    Manager::ManagerLocalData::ResetState();
  }
  void TearDown() override {
    Engine::SettingsStore::SetCurrent(nullptr);
    MyApp::Utils::PlayerPrefsX::ResetState();
    std::filesystem::remove_all(_dir);
  }

  Engine::SettingsStore& Store() { return Engine::SettingsStore::Current(); }

  Engine::Sys::ManualRealtime _clock{100.0};
  std::filesystem::path _dir;
  std::filesystem::path _file;
};
