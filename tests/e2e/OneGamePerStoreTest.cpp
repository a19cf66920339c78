// Two copies of the game on one store would mix their rounds: the second window says so and
// leaves before it writes anything, and the store is free again the moment the first one dies,
// however it dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "app/ExitCodes.h"
#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

class OneGamePerStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/slidestack-onegame-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
    _store = _dir / "settings.db";
  }
  void TearDown() override {
    if (_first > 0) {
      kill(_first, SIGKILL);
      waitpid(_first, nullptr, 0);
    }
    fs::remove_all(_dir);
  }

  // The windowed game on SDL's dummy driver, left running.
  pid_t StartGame() {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      const std::string log = (_dir / "first.err").string();
      if (!freopen(log.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
      execl(SLIDESTACK_PROGRAM, SLIDESTACK_PROGRAM, "--store", _store.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }

  // The game up to its first interactive frame (bounded: a copy that plays on is cut off).
  int RunUntilReady(std::string& err) {
    const auto errFile = _dir / "second.err";
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 30 '" +
                                std::string(SLIDESTACK_PROGRAM) + "' --store '" + _store.string() +
                                "' --quit-when-ready >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errFile);
    err.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path _dir;
  fs::path _store;
  pid_t _first = -1;
};

TEST_F(OneGamePerStoreTest, ASecondCopySaysSoAndLeavesUntilTheFirstDies) {
  _first = StartGame();
  ASSERT_GT(_first, 0);
  // The first copy has its store once its lock names it.
  const fs::path lock = _store.string() + ".lock";
  auto locked = [&] {
    std::error_code ec;
    return fs::exists(lock) && fs::file_size(lock, ec) > 0;
  };
  for (int i = 0; i < 400 && !locked(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(locked()) << "the first copy never opened its store";

  std::string err;
  const int second = RunUntilReady(err);
  EXPECT_EQ(second, App::Exit::Failed) << err;
  EXPECT_NE(err.find("in use by another copy of the game"), std::string::npos) << err;

  kill(_first, SIGKILL);
  waitpid(_first, nullptr, 0);
  _first = -1;
  const auto next = Engine::SettingsStore::Open(_store);
  EXPECT_EQ(next->CurrentProblem(), Engine::SettingsStore::Problem::None);
}

}  // namespace
