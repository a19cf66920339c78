#pragma once
// The players of the self-play simulator. They look at the board the game screen plays on and
// answer with a sideways move [columns, 0, posIndex]; the simulator then drags it like a
// finger. Every choice depends only on the board and the bot's own seeded generator, so a
// seed replays the same round.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/Blocks.h"
#include "board/BlocksTip.h"

namespace App {

enum class SimBotKind {
  // A uniformly random legal move.
  Random,
  // The move that clears the most rows now, else the hint, else a random one.
  Greedy,
};

// "random" / "greedy"; nullopt for anything else.
std::optional<SimBotKind> SimBotKindFromName(const std::string& name);
const char* SimBotKindName(SimBotKind kind);

// Every move a finger could make on the board now: each block but stones, to every cell its
// row leaves free on either side, in posIndex order, left moves (nearest first) before right.
std::vector<Models::MoveData> LegalMoves();

class SimBot {
 public:
  SimBot(SimBotKind kind, std::uint32_t seed);

  // nullopt when no block can move.
  std::optional<Models::MoveData> Choose();

 private:
  // 0..n-1, the same on every platform for the same generator state.
  std::size_t Uniform(std::size_t n);

  SimBotKind _kind;
  std::mt19937 _rng;
  Models::BlocksTip _tip;
};

}  // namespace App
