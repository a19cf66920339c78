// Makes the seed corpora of the store targets from real play: bots play a few rounds of the
// real game on a store file, and what that store holds at chosen moments (early, mid-round with
// a history, after the round ended) is written as seeds: every board for stored_board, every
// record for stored_records, the whole store for startup. fuzz/run --seeds calls it; the
// seeds are committed, so this only runs when the stored forms change.
//   fuzz_make_seeds CORPUS_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/SimBot.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

// Every key the game and the SDK bridge keep in the store.
const std::vector<std::string> Keys = {
    "BLOCKS_DATA", "BLOCKS_DATA_SCORE", "READY_BLOCKS_DATA", "LAST_BLOCKS_DATA", "LAST_BLOCKS_DATAS", "LAST_SCORE_CUR", "LAST_SCORE_CURS",
    "SCORE_CUR", "SCORE_BEST", "TOTAL_ROUND", "TOTAL_SCORE", "NEW_BEST_STATUS", "SECONDCHANCE_USED",
    "SECONDCHANCE_USED_COUNT", "ICE_TIP_GUIDE", "STONE_TIP_GUIDE", "ADREVENUE", "GOLD", "PROP_DATA", "LOGIN",
    "GUIDE", "RATE", "GAME_STATUS", "AF", "AF_PLAY_DAY", "MUSIC_ON_OFF", "SOUND_ON_OFF", "MUSIC_VOLUME",
    "SOUND_VOLUME", "VIBRATE_SWITCH", "No_Ads", "__last_time__", "payId", "payCode", "payName"};
// Values of the stored records' own keys (JSON texts), for stored_records.
const std::vector<std::string> RecordKeys = {"LOGIN", "GUIDE", "RATE", "GAME_STATUS", "AF", "PROP_DATA",
                                             "LAST_BLOCKS_DATAS", "LAST_SCORE_CURS", "READY_BLOCKS_DATA"};

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The store as startup's input lines ("KEY i 1", "KEY f 0.5", "KEY s text"). A getter of the
// wrong kind answers its fallback, so two different fallbacks tell the kind.
std::string Lines(Engine::SettingsStore& store) {
  std::string out;
  for (const std::string& key : Keys) {
    if (!store.HasKey(key)) continue;
    const int i = store.GetInt(key, std::numeric_limits<int>::min());
    if (i != std::numeric_limits<int>::min() || store.GetInt(key, 0) == i) {
      out += key + " i " + std::to_string(i) + "\n";
      continue;
    }
    const float f = store.GetFloat(key, -1.5f);
    if (f != -1.5f || store.GetFloat(key, 2.5f) == f) {
      char text[64];
      std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
      out += key + " f " + text + "\n";
      continue;
    }
    out += key + " s " + store.GetString(key) + "\n";
  }
  return out;
}

void Dump(const std::filesystem::path& corpus, const std::string& name) {
  Engine::SettingsStore& store = Engine::SettingsStore::Current();
  store.Flush();
  WriteFile(corpus / "startup" / name, Lines(store));
  if (store.HasKey("BLOCKS_DATA")) WriteFile(corpus / "stored_board" / name, store.GetString("BLOCKS_DATA"));
  for (const std::string& key : RecordKeys) {
    if (store.HasKey(key)) WriteFile(corpus / "stored_records" / (name + "-" + key), key + "\n" + store.GetString(key));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    return 2;
  }
  Engine::Log::SetLevel(Engine::Log::Level::Error);
  const std::filesystem::path corpus = argv[1];
  struct Plan {
    std::uint32_t seed;
    bool guideDone;
    std::vector<int> dumpAfter;  // turns after which the store is written out; -1: at the round's end
  };
  const std::vector<Plan> plans = {{1, false, {0, 2}}, {2, true, {1, 8, 25, -1}}, {3, true, {40, -1}}};
  for (const Plan& plan : plans) {
    App::HeadlessGameOptions options;
    options.seed = plan.seed;
    options.guideDone = plan.guideDone;
    App::HeadlessGame game(options);
    if (!game.Start()) return 1;
    App::SimBot bot(App::SimBotKind::Greedy, plan.seed);
    const std::string prefix = "play" + std::to_string(plan.seed) + "-turn";
    for (int turn = 0; turn <= 400; ++turn) {
      for (int at : plan.dumpAfter) {
        if (at == turn) Dump(corpus, prefix + std::to_string(turn));
      }
      if (App::HeadlessGame::RoundOver() || !App::HeadlessGame::InputOpen()) break;
      const auto move = bot.Choose();
      if (!move || !game.PlayMove((*move)[2], (*move)[0], 120.0)) break;
    }
    for (int at : plan.dumpAfter) {
      if (at == -1) {
        game.RunFor(5.0);  // what the overflow leaves (its dialog, or the game over) settles
        Dump(corpus, prefix + "-last");
      }
    }
  }
  return 0;
}
