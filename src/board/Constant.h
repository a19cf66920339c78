#pragma once
// Every switch, threshold, timing and text of the rules and the presentation. Built-in
// defaults only; a handful are rewritten once when the game scene starts.
//
// The fields are listed once in SLIDESTACK_CONSTANT_FIELDS so that the static members and
// ResetState() cannot drift apart.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Manager {
class GameStatus;
class AFData;
}  // namespace Manager

namespace Models {

// Three [low, high] percent ranges choosing 1, 2 or 3 free cells in a new row.
using EmptyBlockRates = std::array<std::optional<std::array<int, 2>>, 3>;

// The layouts of the game scene. Constant::SceneVersion keeps the stored text ("1", "2", "3");
// code asks Constant::IsVariant which one runs instead of comparing that text. V3 is the
// complete layout; V1 and V2 are the older ones, without some pieces (combo and score
// banners, the dialog layer, ...). None is an empty text, Unknown any other.
enum class LayoutVariant { None, V1, V2, V3, Unknown };

// "1" -> V1, "2" -> V2, "3" -> V3, "" -> None, anything else -> Unknown.
LayoutVariant ParseLayoutVariant(std::string_view text);
// The stored text of a variant ("" for None and Unknown).
std::string_view LayoutVariantText(LayoutVariant variant);
// True for the three variants a scene can be built in.
inline bool IsBuildableVariant(LayoutVariant variant) {
  return variant == LayoutVariant::V1 || variant == LayoutVariant::V2 || variant == LayoutVariant::V3;
}

// The reference layout; the scene rewrites the screen size from the real screen at start.
constexpr float ReferenceScreenWidth = 1080.0f;
constexpr float ReferenceScreenHeight = 1920.0f;

#define SLIDESTACK_CONSTANT_FIELDS(X)                        \
  /* screen and board geometry */                            \
  X(float, DragDelta, 1.0f)                                  \
  X(float, ScreenWidth, ReferenceScreenWidth)                \
  X(float, ScreenHeight, ReferenceScreenHeight)              \
  X(int, BlockWidth, 120)                                    \
  X(int, BlockHeight, 120)                                   \
  X(float, WRatio, 1.0f)                                     \
  X(float, HRatio, 1.0f)                                     \
  X(int, BlockGroupEdgeLeft, -480)                           \
  X(int, BlockGroupEdgeBottom, -600)                         \
  X(bool, IsDeviceSoHeight, false)                           \
  /* special blocks, stones and ice */                       \
  X(bool, SpecialRainbowSwitch, false)                       \
  X(int, BlockSpecialRate, 20)                               \
  X(int, BlockSpecialHangCountMin, 5)                        \
  X(int, BlockSpecialHangCountMax, 8)                        \
  X(bool, SpecialBronzeSwitch, true)                         \
  X(bool, SpecialGoldSwitch, true)                           \
  X(std::string, SpecialBronzeRandom, "50,100,50")           \
  X(std::string, SpecialGoldRandom, "100,150,200")           \
  X(std::string, SpecialGoldEffWeight, "1:0:0")              \
  X(int, SpecialGoldEffNoNewBlocksTime, 10)                  \
  X(bool, SpecialGoldAdInterstitialSwitch, false)            \
  X(bool, SpecialGoldAdRvAndInterSwitch, false)              \
  X(bool, SpecialGoldCountDownSwitch, false)                 \
  X(int, SpecialGoldCountDownNum, 15)                        \
  X(bool, SpecialGoldAdClear, false)                         \
  X(bool, ShowSpecialGoldDialogAnim, true)                   \
  X(std::string, PreviousBlocks, "")                         \
  X(bool, StoneSwitch, false)                                \
  X(int, StoneScoreTimes, 4)                                 \
  X(int, StoneScoreGenerate, 6000)                           \
  X(int, StoneGenerateHang, 10)                              \
  X(int, StoneMaxCount, 2)                                   \
  X(bool, IceBlockSwitch, true)                              \
  /* props and second chance */                              \
  X(bool, B421Switch, false)                                 \
  X(int, B421NotAddBlockStep, 2)                             \
  X(bool, B43221Switch, false)                               \
  X(int, B43221NotAddBlockStep, 2)                           \
  X(int, B43221RemoveSlideNumber, 3)                         \
  X(std::string, B43221BlockPro, "2:1")                      \
  X(bool, PropSwitch, false)                                 \
  X(bool, SecondChanceEnabled, true)                         \
  X(int, SecondChanceScore, 0)                               \
  X(int, SecondChanceHangStart, 3)                           \
  X(int, SecondChanceHangNum, 4)                             \
  X(float, SecondChanceClearEffTime, 0.7f)                   \
  /* levels, scoring and presentation texts */               \
  X(int, DifficultyLevel, 6)                                 \
  X(std::string, ScoreToStar, "0,4000,12000")                \
  X(bool, LevelToStageSwitch, false)                         \
  X(std::string, LevelText, "Level ")                        \
  X(std::string, LevelUpText, "LEVEL UP ")                   \
  X(bool, LevelUpOtherEffSwitch, false)                      \
  X(std::string, LevelUpEffVersion, "")                      \
  X(std::string, LevelProgressVersion, "1")                  \
  X(std::string, SceneVersion, "3")                          \
  X(bool, AchievementSwitch, false)                          \
  X(bool, ShowRemoveAd, false)                               \
  X(std::string, RewardVideoType, "")                        \
  X(bool, VibratorSwitch, false)                             \
  X(int, VibratorTime, 300)                                  \
  X(int, VibratorAmplitude, 200)                             \
  /* timings, seconds */                                     \
  X(float, UpAnimTime, 0.2f)                                 \
  X(float, DownAnimTime, 0.16f)                              \
  X(float, BlockRemoveTime, 0.3f)                            \
  X(float, SpecialClearTime, 0.7f)                           \
  X(float, SpecialGoldClearTime, 0.3f)                       \
  X(float, SpecialGoldClearIntervalTime, 0.1f)               \
  X(float, SpecialEdgeClearTime, 0.5f)                       \
  X(float, ClearWaitTime, 0.25f)                             \
  X(float, IceTime, 0.2f)                                    \
  X(float, ScoreUpdateDelayTime, 0.5f)                       \
  X(float, ScoreEffDelayTime, 0.6f)                          \
  X(float, ClearEffDelayTime, 0.12f)                         \
  X(float, ClearTipTimeMax, 7.0f)                            \
  X(float, GuideOneBlockTime, 0.75f)                         \
  X(float, GuideEdgeWaitTime, 0.1f)                          \
  X(float, DownEndWaitTime, 0.02f)                           \
  X(float, UpEndWaitTime, 0.03f)                             \
  /* guide, rate prompt and analytics */                     \
  X(std::string, GuideVersion, "")                           \
  X(int, RateRound, 5)                                       \
  X(int, RateDeltaRound, 10)                                 \
  X(int, RateMaxCount, 3)                                    \
  X(int, AF_PLAY_DAY, 2)                                     \
  /* run-time data */                                        \
  X(EmptyBlockRates, EmptyBlockRate, EmptyBlockRates{})

class Constant {
 public:
#define SLIDESTACK_CONSTANT_DECLARE(type, name, value) static inline type name = value;
  SLIDESTACK_CONSTANT_FIELDS(SLIDESTACK_CONSTANT_DECLARE)
#undef SLIDESTACK_CONSTANT_DECLARE

  // Statistics of the current round and the analytics counters; missing until InitData.
  static inline std::shared_ptr<Manager::GameStatus> GameStatusData;
  static inline std::shared_ptr<Manager::AFData> AFData;

  // The layout variant SceneVersion names.
  static LayoutVariant Variant() { return ParseLayoutVariant(SceneVersion); }
  // The scene runs one of the given variants: IsVariant(LayoutVariant::V1, LayoutVariant::V2).
  template <typename... More>
  static bool IsVariant(LayoutVariant first, More... more) {
    const LayoutVariant v = Variant();
    return v == first || ((v == more) || ...);
  }

  // Puts every field back to its built-in default.
  static void ResetState();

  // Loads the analytics flags ("AF") and the round statistics ("GAME_STATUS") from the store,
  // or new records when there are none (a bad stored record also gives a new one, logged by
  // the store). The scene references live with the game screen, which sets them up itself.
  static void InitData();

  // What the layout variant sets for itself at scene start: variant "3" turns the
  // achievements, rainbow blocks and stones off (and the gold clear's own time to 0), variant
  // "2" turns the achievements on; variant "1" keeps the defaults.
  static void ApplyVariantSettings();

  // Cells become sizeWidth x sizeHeight (sizeHeight 0 = square) and the board stays centred.
  static void UpdateBlockSize(int sizeWidth, int sizeHeight);
};

}  // namespace Models
