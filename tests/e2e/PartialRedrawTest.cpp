// The real game redrawn only where it changed shows exactly the pixels of a whole redraw:
// frame after frame of the guide, of turns with falls, clears, combos and their effects, of
// the sky, the mascot and the light sweep, at a window's size. A stale pixel anywhere
// fails it.
#include <gtest/gtest.h>
#include <SDL.h>

#include "app/HeadlessGame.h"
#include "app/SimBot.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareBackend.h"

namespace {

// Draws the game both ways each frame it is asked to and counts the frames compared.
// A small window (a third of the reference size: pictures at a fractional density) keeps
// the two redraws cheap in a debug build.
constexpr int Width = 360, Height = 640;

class TwoWays {
 public:
  explicit TwoWays(App::HeadlessGame& game) : _game(game), _whole(Width, Height) {}

  void Frame(bool compare) {
    _game.Step();
    _game.Runner().Render();  // only what changed
    if (!compare) return;
    _wholeRenderer.Render(_game.World(), _whole, true);
    SDL_Surface* a = static_cast<Engine::SoftwareBackend&>(_game.Runner().Backend()).Frame();
    SDL_Surface* b = _whole.Frame();
    ++compared;
    for (int y = 0; y < a->h; ++y) {
      const auto* ra = static_cast<const std::uint32_t*>(a->pixels) + y * a->pitch / 4;
      const auto* rb = static_cast<const std::uint32_t*>(b->pixels) + y * b->pitch / 4;
      for (int x = 0; x < a->w; ++x) {
        if (ra[x] != rb[x]) {
          ADD_FAILURE() << "stale pixel at " << x << "," << y << " in frame " << frames;
          return;
        }
      }
    }
    const std::int64_t damaged = _game.Runner().Renderer().LastDamagedPixels();
    if (damaged < Width * Height) ++partial;
  }
  void Frames(int n, int every) {
    for (int i = 0; i < n && !::testing::Test::HasFailure(); ++i, ++frames) Frame(frames % every == 0);
  }

  int frames = 0;
  int compared = 0;
  int partial = 0;

 private:
  App::HeadlessGame& _game;
  Engine::SoftwareBackend _whole;
  Engine::SceneRenderer _wholeRenderer;
};

TEST(PartialRedraw, TheGuideAndTurnsRedrawnInPartMatchWholeFrames) {
  App::HeadlessGameOptions options;
  options.draws = true;
  options.width = Width;
  options.height = Height;
  options.guideDone = false;
  options.prepareAssets = true;
  App::HeadlessGame game(options);
  ASSERT_TRUE(game.Start());
  TwoWays check(game);
  check.Frames(180, 4);  // the guide's hand, the sky, the mascot
  // Then whole turns (the guide's moves first: the bot's moves the guide refuses just wait).
  App::SimBot bot(App::SimBotKind::Greedy, 7);
  for (int turn = 0; turn < 10 && !App::HeadlessGame::RoundOver() && !::testing::Test::HasFailure(); ++turn) {
    const auto move = bot.Choose();
    ASSERT_TRUE(move);
    game.Drag((*move)[2], (*move)[0]);
    check.Frames(120, 5);  // the fall, the clear and its effects, the new row, the score
  }
  EXPECT_GT(check.compared, 250);
  EXPECT_GT(check.partial, check.compared / 2) << "most frames redraw a part of the screen";
  // Every change to what is drawn was marked, so a window that skips building unmarked frames
  // shows it at once.
  EXPECT_EQ(game.Runner().Renderer().UnmarkedChanges(), 0);
}

}  // namespace
