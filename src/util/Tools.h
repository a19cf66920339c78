#pragma once
// Small shared helpers of the rules and the presentation: the game's random numbers, a
// rounding rule, a shuffle, a calendar-day test and number formatting. Every random decision
// of the rules draws from the one shared generator (GetNumFromRange); the shuffle uses a
// fresh generator per call so shuffling never shifts the rules' sequence, and looks that are
// only decoration (the sky's shooting stars, the mascot's idles) draw from a generator of
// their own (GetLookNumFromRange), so which rows come next never depends on how long the
// player watched the screen. Seed() makes all three reproducible for tests and tools.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Other {

class Tools {
 public:
  // Reseeds the shared generator and the seed source of the shuffles.
  static void Seed(std::uint32_t seed);
  static std::mt19937& Ran();

  // Uniform in min..max, both ends included. Reversed ends are swapped (logged once).
  static int GetNumFromRange(int min, int max);
  // The same kind of draw for decoration only: never moves the rules' sequence.
  static int GetLookNumFromRange(int min, int max);
  // Rounds to the nearest integer, halves away from zero (2.5 → 3, −2.5 → −3), after
  // widening to double; NaN gives 0 and values beyond int saturate.
  static int ChinaRound(float d);

  // The same elements in a uniformly random order; listT is unchanged.
  template <typename T>
  static std::vector<T> RandomSortList(const std::vector<T>& listT) {
    std::mt19937 ran(NextShuffleSeed());
    std::vector<T> out;
    out.reserve(listT.size());
    for (const auto& e : listT) {
      auto at = static_cast<std::ptrdiff_t>(UniformIndex(ran, out.size()));
      out.insert(out.begin() + at, e);
    }
    return out;
  }

  // Whether the instant (ms since the Unix epoch) falls on today's local calendar date.
  static bool IsToday(std::int64_t timeStamp);
  // "1,234,567"; negative numbers keep their sign ("-1,234").
  static std::string NumToStandard(int num);
  // Phones only; on the desktop it is logged and does nothing.
  static void DoVibrator(int time, int amplitude);

  static void ResetState();

 private:
  static std::uint32_t NextShuffleSeed();
  // Uniform in 0..n, both ends included, identical on every platform for one seed.
  static std::size_t UniformIndex(std::mt19937& ran, std::size_t n);
};

}  // namespace Other
