/*
 * Keeps three Mersenne Twister generators in one state and turns their raw 32-bit output into
 * ranges through Draw. Rule draws, shuffle seeds and decoration draws each advance their own
 * generator. All start from random_device and become repeatable only after Seed; the rounding,
 * date and formatting helpers use none of this state.
 */
#include "util/Tools.h"

#include <climits>
#include <cmath>
#include <ctime>

#include "engine/log/Log.h"
#include "engine/sys/Clock.h"

namespace Other {
namespace {

std::uint32_t FreshSeed() { return std::random_device{}(); }

struct State {
  std::mt19937 ran{FreshSeed()};
  std::mt19937 shuffleSeeds{FreshSeed()};
  std::mt19937 looks{FreshSeed()};
  bool warnedReversed = false;
};

State& S() {
  static State state;
  return state;
}

// Unbiased draw in 0..span (span < 2^32) by rejection, so a seed gives the same numbers on
// every standard library (std::uniform_int_distribution is not portable).
std::uint64_t Draw(std::mt19937& ran, std::uint64_t span) {
  if (span == 0) return 0;
  const std::uint64_t range = span + 1;  // ≤ 2^32
  // Largest multiple of range up to 2^32. For range 10 it is 4294967290, so the top six raw values
  // are drawn again instead of favouring 0 to 5.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % range);
  for (;;) {
    std::uint64_t v = ran();
    if (v < limit) return v % range;
  }
}

bool LocalDate(std::int64_t ms, std::tm& out) {
  // Floor division so instants before 1970 land on the right second.
  std::int64_t secs = ms / 1000 - ((ms % 1000) < 0 ? 1 : 0);
  std::time_t t = static_cast<std::time_t>(secs);
  return localtime_r(&t, &out) != nullptr;
}

}  // namespace

void Tools::Seed(std::uint32_t seed) {
  S().ran.seed(seed);
  S().shuffleSeeds.seed(seed ^ 0x9e3779b9u);
  S().looks.seed(seed ^ 0x85ebca6bu);
}

std::mt19937& Tools::Ran() { return S().ran; }

namespace {

int DrawInRange(std::mt19937& ran, int min, int max, bool& warned) {
  if (min > max) {
    if (!warned) {
      Engine::Log::Warn("GetNumFromRange: min {} > max {}; the ends are swapped", min, max);
      warned = true;
    }
    std::swap(min, max);
  }
  // Widened before subtracting: INT_MIN to INT_MAX spans 4294967295, which int cannot hold.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Draw(ran, span)));
}

}  // namespace

int Tools::GetNumFromRange(int min, int max) { return DrawInRange(S().ran, min, max, S().warnedReversed); }

int Tools::GetLookNumFromRange(int min, int max) { return DrawInRange(S().looks, min, max, S().warnedReversed); }

int Tools::ChinaRound(float d) {
  double v = std::round(static_cast<double>(d));
  // NaN must go first: it fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

bool Tools::IsToday(std::int64_t timeStamp) {
  std::tm now{}, then{};
  if (!LocalDate(Engine::Sys::UnixTimeMs(), now) || !LocalDate(timeStamp, then)) return false;
  return now.tm_year == then.tm_year && now.tm_mon == then.tm_mon && now.tm_mday == then.tm_mday;
}

std::string Tools::NumToStandard(int num) {
  std::string digits = std::to_string(num < 0 ? -static_cast<std::int64_t>(num) : static_cast<std::int64_t>(num));
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (num < 0) out.push_back('-');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the number of digits left is a multiple of three: "1234567" gets one
    // at i = 1 and i = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

void Tools::DoVibrator(int time, int amplitude) {
  Engine::Log::Debug("vibrate {} ms at amplitude {} (no vibrator on this platform)", time, amplitude);
}

// Back to random seeds: a test that needs repeatable draws calls Seed after this, not before.
void Tools::ResetState() { S() = State{}; }

std::uint32_t Tools::NextShuffleSeed() { return S().shuffleSeeds(); }

// n is a last index, not a count: RandomSortList passes the current size, so appending at the end
// is one of the choices.
std::size_t Tools::UniformIndex(std::mt19937& ran, std::size_t n) {
  return static_cast<std::size_t>(Draw(ran, static_cast<std::uint64_t>(n)));
}

}  // namespace Other
