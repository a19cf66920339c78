#pragma once
// Row generation needs more than the board: the tables, a round record, the free-cell ranges,
// the player profile (guide progress, best score) and a store behind it. This fixture sets all
// of that up from first use, with the guide over and the shared generator seeded.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "BoardFixture.h"
#include "board/Blocks.h"
#include "board/Constant.h"
#include "data/GameStatus.h"
#include "data/ManagerLocalData.h"
#include "data/Player.h"
#include "data/PlayerPrefsX.h"
#include "engine/store/SettingsStore.h"
#include "util/Tools.h"

namespace BoardFixture {

class RowsTest : public BoardTest {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/slidestack-rows-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    Engine::SettingsStore::OpenCurrent(_dir / "settings.db");
    MyApp::Utils::PlayerPrefsX::ResetState();
    Manager::ManagerLocalData::ResetState();
    Models::Player::ResetState();
    Other::Tools::ResetState();
    Other::Tools::Seed(20261223);
    BoardTest::SetUp();
    Models::Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
    Models::Constant::EmptyBlockRate = {std::array<int, 2>{0, 55}, std::array<int, 2>{55, 82},
                                        std::array<int, 2>{82, 100}};
    SetGuide(4, true);
    ASSERT_TRUE(Blocks::InitData());
    Blocks::UpdateLengthRate(0);
  }
  void TearDown() override {
    BoardTest::TearDown();
    Models::Player::ResetState();
    Other::Tools::ResetState();
    Engine::SettingsStore::SetCurrent(nullptr);
    MyApp::Utils::PlayerPrefsX::ResetState();
    std::filesystem::remove_all(_dir);
  }

  static void SetGuide(int step, bool end) {
    Manager::GuideData guide;
    guide.step = step;
    guide.end = end;
    Models::Player::GetState()._guideData = guide;
  }
  static Manager::GameStatus& Status() { return *Models::Constant::GameStatusData; }
  static Blocks::State& S() { return Blocks::GetState(); }

  std::filesystem::path _dir;
};

}  // namespace BoardFixture
