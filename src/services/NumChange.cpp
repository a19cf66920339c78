/*
 * Reads the number a label shows and tweens the text from there to endNum. ShownNumber does the
 * strict parsing; NumChange then decides whether there is anything to count and builds a sequence
 * with a single tween. The steps run after NumChange has returned, so they hold a Ref to the label
 * and own their callbacks.
 */
#include "services/NumChange.h"

#include "board/Constant.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "util/Tools.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Other {

namespace {

// The number a label shows: "1,200", " 35 ", "+7", "-1,024". Absent for anything else,
// including values beyond int.
std::optional<int> ShownNumber(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text) {
    // Commas are dropped wherever they stand, so "1,200" and "12,00" both read as 1200.
    if (c != ',') digits.push_back(c);
  }
  std::string_view s = digits;
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  // std::from_chars does not accept a leading plus. "+7" becomes "7", while "+-7" and a lone "+"
  // keep theirs and are refused.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end test refuses trailing text: "12a" parses as 12 but stops before the "a".
  if (s.empty() || error != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  // "3,000,000,000" fits the 64-bit value and is refused here; digits beyond 64 bits already
  // failed above.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

Engine::SequencePtr NumChange(Engine::Text* label, int endNum, float time,
                              std::function<void()> changeCallback, bool isToStandard,
                              std::function<void()> endCallback) {
  if (label == nullptr || label->GetGameObject() == nullptr) {
    Engine::Log::Warn("NumChange: no label to count on (to {})", endNum);
    return nullptr;
  }
  const std::optional<int> shown = ShownNumber(label->GetText());
  if (!shown) {
    Engine::Log::Warn("NumChange: label '{}' shows \"{}\", not a number; counting from 0",
                      label->GetGameObject()->Name(), label->GetText());
  }
  const int start = shown.value_or(0);
  // Widened first, since -2,000,000,000 to 2,000,000,000 is a difference int can't hold.
  const std::int64_t d = static_cast<std::int64_t>(endNum) - start;
  // With version "1", 50 to 0 returns null but 50 to 20 still counts down. With another version 50
  // to 0 counts as well.
  if (Models::Constant::LevelProgressVersion == "1" && d < 0) {
    if (endNum == 0) return nullptr;
  } else if (d == 0) {
    return nullptr;
  }

  const Engine::Ref<Engine::Text> ref(label);
  auto show = [ref, start, endNum, isToStandard, changeCallback = std::move(changeCallback)](float progress) {
    Engine::Text* text = ref.Get();
    if (text == nullptr) return;
    // In double, so the last step shows endNum exactly whatever its size.
    const double value = start + (static_cast<double>(endNum) - start) * progress;
    // From 10 to 13, halfway gives 11.5 and shows 11. Floor goes down for negatives too: -1.5
    // shows -2.
    const int rounded = static_cast<int>(std::floor(value));
    text->SetText(isToStandard ? Tools::NumToStandard(rounded) : std::to_string(rounded));
    if (changeCallback) changeCallback();
  };
  auto alive = [ref] {
    const Engine::Text* text = ref.Get();
    return text != nullptr && !text->IsDestroying();
  };
  // The tween runs a progress from 0 to 1 rather than the number itself, because a float can't
  // hold every int above 16,777,216.
  auto count = Engine::Tween::To<float>([] { return 0.0f; }, std::move(show), 1.0f, time, std::move(alive))
                   ->SetEase(Engine::Ease::Linear);
  return Engine::Tween::Sequence()
      ->Append(count)
      ->SetUpdate(true)
      ->SetTarget(label->GetGameObject()->InstanceId())
      ->OnComplete(std::move(endCallback));
}

}  // namespace Other
