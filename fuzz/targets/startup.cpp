// The game's start-up from a store whose values are the input, then one turn: the real game
// screen headless (App::HeadlessGame), as a player's restart would run it, up to its first
// save point and its close.
// Input: one stored value per line, "KEY i 123", "KEY f 0.5" or "KEY s text" (any key; the
// wrong kind of value under a key is part of the game). Lines of another shape are skipped.
// Promises: the start-up ends with input open or the round over; what the game leaves in the
// store is a valid board with its own score.
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "FuzzSupport.h"
#include "app/HeadlessGame.h"
#include "app/SimBot.h"
#include "data/BoardJson.h"

namespace {

std::filesystem::path g_dir;

void Write(Engine::SettingsStore& store, const std::string& line) {
  const std::size_t a = line.find(' ');
  if (a == std::string::npos || a + 2 >= line.size() || line[a + 2] != ' ') return;
  const std::string key = line.substr(0, a);
  const char kind = line[a + 1];
  const std::string value = line.substr(a + 3);
  if (kind == 's') {
    store.SetString(key, value);
  } else if (kind == 'i') {
    int v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec == std::errc()) store.SetInt(key, v);
  } else if (kind == 'f') {
    store.SetFloat(key, std::strtof(value.c_str(), nullptr));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLogs();
  // A store file of its own in the temporary folder (fuzz/run points TMPDIR at a memory-backed
  // folder it removes afterwards: a start-up writes and commits, and a disk would make that most
  // of the run time). Removed at a normal exit; libFuzzer's own exits may skip that.
  std::error_code ec;
  g_dir = std::filesystem::temp_directory_path(ec) / ("slidestack-fuzz-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(g_dir, ec);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_dir, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = g_dir / "settings.db";
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file.string() + suffix, ec);
  bool played = false;
  {
    App::HeadlessGameOptions options;
    options.store = file;
    options.guideDone = false;  // the guide's own record comes from the input, or the guide runs
    options.seed = static_cast<std::uint32_t>(size);
    App::HeadlessGame game(options);
    std::istringstream lines(Fuzz::Text(data, size));
    for (std::string line; std::getline(lines, line);) Write(Engine::SettingsStore::Current(), line);
    FUZZ_CHECK(game.Start(120.0));
    if (App::HeadlessGame::InputOpen()) {
      const std::vector<Models::MoveData> moves = App::LegalMoves();
      if (!moves.empty()) {
        const Models::MoveData& move = moves[size % moves.size()];
        played = game.PlayMove(move[2], move[0], 120.0);
      }
    }
  }
  // The game is closed (its store committed); read what it left as the next start would.
  auto store = Engine::SettingsStore::Open(file);
  if (played && store->HasKey("BLOCKS_DATA")) {
    FUZZ_CHECK(Models::BoardFromJson(store->GetString("BLOCKS_DATA")).has_value());
    // A missing score reads as 0, as the game reads it.
    FUZZ_CHECK_EQ(store->GetInt("BLOCKS_DATA_SCORE", -1), store->GetInt("SCORE_CUR", 0));
  }
  return 0;
}
