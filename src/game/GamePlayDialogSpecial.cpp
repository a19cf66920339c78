// Special blocks in a clear: rainbow edges and their chain, bronze splits, the gold replay and
// the three gold effects, with the waits they add before scoring.
#include <algorithm>
#include <unordered_set>

#include "board/Constant.h"
#include "data/GameStatus.h"
#include "services/ManagerAudio.h"
#include "effects/EffectController.h"
#include "engine/log/Log.h"
#include "engine/time/Delay.h"
#include "game/BlockItem.h"
#include "game/GamePlayDialog.h"
#include "util/Tools.h"

namespace UI {

using Models::Blocks;
using Models::Constant;
using Models::LayoutVariant;

namespace {
// Creates the shared status on first use, so callers can take the reference without a null check.
Manager::GameStatus& Status() {
  if (!Constant::GameStatusData) Constant::GameStatusData = std::make_shared<Manager::GameStatus>();
  return *Constant::GameStatusData;
}

void Vibrate() {
  if (Constant::VibratorSwitch) Other::Tools::DoVibrator(Constant::VibratorTime, Constant::VibratorAmplitude);
}

int SpecialOf(const Models::BlockData& r) { return r ? (*r)[+Blocks::Key::Special] : 0; }
// A null record gives -1, which is off the board and so is ignored by RemoveBlockItemByIndex.
int PosOf(const Models::BlockData& r) { return r ? (*r)[+Blocks::Key::Pos] : -1; }
}  // namespace

// Fills sp in stages: specials in the cleared rows, then those reached through edges, then gold,
// then timing. The result is the number of seconds to wait before scoring. An empty result means
// the pass stops here, because MoveEnd was called or the gold dialog was scheduled instead.
std::optional<float> GamePlayDialog::PrepareSpecialBlocks(const std::shared_ptr<PassContext>& ctx, SpecialClear& sp) {
  // Shared by bronzes in the rows and bronzes reached by the chain. Cut cells and new pieces pile
  // up over all bronzes, while bronzeMap keeps one entry for each, since the effect is played per
  // bronze.
  auto split = [&sp](const Models::BlockRecord& record) {
    std::vector<Models::BlockData> pieces;
    std::vector<std::array<int, 2>> edgeToNew;
    const std::vector<int> cut = Blocks::SplitSpecialEdgeBlocks(record, pieces, edgeToNew);
    sp.splitBlocks.insert(sp.splitBlocks.end(), cut.begin(), cut.end());
    sp.newBlocks.insert(sp.newBlocks.end(), pieces.begin(), pieces.end());
    sp.bronzeMap.emplace_back(record[+Blocks::Key::Pos], std::move(edgeToNew));
  };

  // Every special block is handled once: the model's edge lists may lead back to a block
  // already handled (an iced rainbow stays on the board), and the chain must end.
  std::unordered_set<const Models::BlockRecord*> handled;
  for (const Models::BlockData& record : ctx->clearSpecialBlocks) {
    if (!record || !handled.insert(record.get()).second) continue;
    switch (SpecialOf(record)) {
      case Blocks::SpecialRainbow: {
        const std::vector<int> edges = Blocks::ClearSpecialEdgeBlocks(*record);
        sp.edgeBlocks.insert(sp.edgeBlocks.end(), edges.begin(), edges.end());
        break;
      }
      case Blocks::SpecialBronze: split(*record); break;
      case Blocks::SpecialGold:
        sp.haveGold = true;
        // Only one gold view is kept; a later gold replaces an earlier one.
        sp.goldItem = GetBlockItemByPosIndex(PosOf(record));
        break;
      default: break;
    }
  }

  std::vector<int> reached;
  // Follows the chain in passes. Say a rainbow's edges include cell 12, which holds a second
  // rainbow: 12 moves to reached, and the second one's edges are appended after the pass, to be
  // examined in the next. A pass that finds no unhandled special ends the loop.
  for (;;) {
    std::vector<int> collected;
    bool found = false;
    // Walks backwards because the erase below shifts only later elements, which this pass has
    // already visited.
    for (int i = static_cast<int>(sp.edgeBlocks.size()) - 1; i >= 0; --i) {
      const int index = sp.edgeBlocks[static_cast<std::size_t>(i)];
      BlockItem* item = GetBlockItemByPosIndex(index);
      // The insert into handled must stay last: it marks the record, so it may run only once the
      // view is known to be special and to have data.
      if (!item || !item->IsSpecial() || !item->GetData() || !handled.insert(item->GetData().get()).second) continue;
      found = true;
      switch (item->GetSpecial()) {
        case Blocks::SpecialGold:
          sp.haveGold = true;
          sp.goldItem = item;
          break;
        case Blocks::SpecialBronze: split(*item->GetData()); break;
        case Blocks::SpecialRainbow: {
          const std::vector<int> edges = Blocks::ClearSpecialEdgeBlocks(*item->GetData());
          collected.insert(collected.end(), edges.begin(), edges.end());
          break;
        }
        default: break;
      }
      sp.edgeBlocks.erase(sp.edgeBlocks.begin() + i);
      reached.push_back(index);
    }
    if (!found) break;
    sp.edgeBlocks.insert(sp.edgeBlocks.end(), collected.begin(), collected.end());
  }
  // The reached specials go back on the list, so they are still animated and scored with the other
  // edge cells.
  sp.edgeBlocks.insert(sp.edgeBlocks.end(), reached.begin(), reached.end());

  const bool testing = Blocks::IsTesting();
  // A gold with no previousBlocks in the context ends the pass. Without the ad step, or when
  // testing, MoveEnd is called at once with the stored previous blocks; otherwise the gold effect
  // plays and the dialog follows one second later.
  if (sp.haveGold && ctx->previousBlocks.empty()) {
    if (!Constant::SpecialGoldAdClear || testing) {
      MoveEnd(std::nullopt, Constant::PreviousBlocks, true, true);
      return std::nullopt;
    }
    const Engine::Ref<BlockItem> gold = sp.goldItem;
    Engine::Delay::Run(
        this,
        [this, gold] {
          EffectController* effects = Effects();
          if (BlockItem* item = gold.Get(); item && effects) {
            effects->ShowClearSpecialEdgeEff(item, 0.02f, 0.5f, 0.2f);
            effects->RemoveSpecialEffGoldCountDown(item);
          }
        },
        Constant::ClearWaitTime);
    Engine::Delay::Run(
        this,
        [this, gold] {
          if (BlockItem* item = gold.Get()) {
            const Engine::Vec3 at = item->GetGameObject()->LocalPosition();
            // The dialog is placed at the view's position plus the offset of its "img" child, or
            // at the view itself when there is no such child.
            Engine::Vec3 img{};
            if (Engine::GameObject* child = item->GetGameObject()->FindChild("img")) img = child->LocalPosition();
            ShowSpecialGoldDialog({at.x + img.x, at.y + img.y, at.z + img.z});
          }
        },
        Constant::ClearWaitTime + 1.0);
    return std::nullopt;
  }

  float effectDelay = 0.0f;
  float w = Constant::ClearWaitTime;
  if (sp.haveGold && !ctx->previousBlocks.empty() && ctx->specialGoldSuccess) {
    Status().SpecialGoldShake = Blocks::AddScore(Status().SpecialGoldShake, 1);
    // The type decides which fields are filled, and RunSpecialEffects later picks the gold effect
    // from them: a time without new blocks, the split lists, or the colour cells, which stay empty
    // if ClearColorBlocks returns nothing.
    switch (Blocks::GetSpecialGoldEffType()) {
      case 2: _specialGoldEffNoNewBlocksTime = Constant::SpecialGoldEffNoNewBlocksTime; break;
      case 1: {
        std::vector<std::vector<int>> info;
        Blocks::SplitB421(sp.goldSplitClear, sp.goldSplitNew, info);
        sp.goldSplitInfo = std::move(info);
        break;
      }
      default: sp.goldColorBlocks = Blocks::ClearColorBlocks().value_or(std::vector<int>{}); break;
    }
    if (BlockItem* gold = sp.goldItem.Get()) {
      // The cell is saved as a number now, since the delayed split effect needs it.
      sp.goldPosIndex = gold->GetPosIndex();
      if (EffectController* effects = Effects(); effects && !testing) {
        effects->ShowClearSpecialEdgeEff(gold, 0.02f, 0.5f, 0.2f);
      }
      // The half second is added to both the wait and the effect delay, so effects and scoring
      // move back together.
      if (!testing && Constant::IsVariant(LayoutVariant::V2)) {
        w += 0.5f;
        effectDelay = 0.5f;
      }
    }
  }

  if (!ctx->clearSpecialBlocks.empty()) {
    // The time grows with the number of colour cells: with a base of 1.0 and an interval of 0.1,
    // five cells take 1.5 seconds.
    const float goldColorTime =
        sp.goldColorBlocks.empty()
            ? 0.0f
            : Constant::SpecialGoldClearTime +
                  Constant::SpecialGoldClearIntervalTime * static_cast<float>(sp.goldColorBlocks.size());
    // Colour time takes precedence over split time in both variants; in V3 the split time is zero
    // whenever there are colour cells. SpecialClearTime is then added for every variant, so a V3
    // clear with only splits waits ClearWaitTime plus twice SpecialClearTime plus 0.2.
    if (Constant::IsVariant(LayoutVariant::V2)) {
      if (!sp.goldColorBlocks.empty()) w += goldColorTime;
      else if (!sp.splitBlocks.empty()) w += Constant::SpecialClearTime - 0.5f;
    } else if (Constant::IsVariant(LayoutVariant::V3)) {
      const float splitTime =
          sp.goldColorBlocks.empty() && !sp.splitBlocks.empty() ? Constant::SpecialClearTime + 0.2f : 0.0f;
      w += std::max(goldColorTime, splitTime);
    }
    w += Constant::SpecialClearTime;
    // The delayed callbacks run after this method returns, so they share a copy of sp instead of
    // holding the caller's reference. Changes made to sp after this point do not reach them.
    auto shared = std::make_shared<SpecialClear>(sp);
    Engine::Delay::Run(this, [this, ctx, shared] { RunSpecialEffects(ctx, shared); },
                       effectDelay + Constant::ClearWaitTime);
    if (Constant::IsVariant(LayoutVariant::V3) && !sp.splitBlocks.empty()) {
      // The swap starts 0.3 seconds before the wait ends. The new pieces stay hidden for 0.5
      // seconds, so they appear about 0.2 seconds after it.
      Engine::Delay::Run(this, [this, shared] { ReplaceBronzeViews(*shared); }, std::max(0.0f, w - 0.3f));
    }
  }
  return w;
}

// Plays what PrepareSpecialBlocks gathered, once its delay has passed. Views are looked up by cell
// again, because some may have gone in the meantime. The status counters advance even when there
// is no effect controller.
void GamePlayDialog::RunSpecialEffects(const std::shared_ptr<PassContext>& ctx,
                                       const std::shared_ptr<SpecialClear>& sp) {
  auto& s = Status();
  EffectController* effects = Effects();
  if (effects) {
    for (const Models::BlockData& record : ctx->clearSpecialBlocks) {
      if (SpecialOf(record) != Blocks::SpecialRainbow) continue;
      if (BlockItem* item = GetBlockItemByPosIndex(PosOf(record))) effects->ShowClearSpecialEff(item);
    }
  }
  Manager::ManagerAudio::PlaySound("thunder", 0.0f);
  if (effects) {
    for (const int index : sp->edgeBlocks) {
      BlockItem* item = GetBlockItemByPosIndex(index);
      if (!item) continue;
      // Gold and bronze cells match neither branch; their own effects follow below.
      if (item->GetSpecial() == Blocks::SpecialRainbow) {
        effects->ShowClearSpecialEff(item);
      } else if (!item->IsSpecial()) {
        effects->ShowClearSpecialEdgeEff(item, 0.02f, 0.5f, 0.2f);
      }
    }
  }
  for (const auto& [bronzePos, splitInfo] : sp->bronzeMap) {
    s.SpecialBronze = Blocks::AddScore(s.SpecialBronze, 1);
    if (effects) effects->ShowClearSpecialEffBronze(bronzePos, splitInfo);
  }
  if (sp->goldItem && _specialGoldEffNoNewBlocksTime > 0) {
    s.SpecialGold = Blocks::AddScore(s.SpecialGold, 1);
    if (effects) effects->ShowClearSpecialEffGoldOnly(sp->goldItem.Get());
    Vibrate();
  }
  if (sp->goldSplitInfo && sp->goldItem) {
    s.SpecialGold = Blocks::AddScore(s.SpecialGold, 1);
    if (effects) effects->ShowClearSpecialEffGoldSplit(sp->goldPosIndex, *sp->goldSplitInfo);
    Vibrate();
  }
  if (!sp->goldColorBlocks.empty()) {
    // The gold may sit in the cleared rows, where it is found by its record, or among the edge
    // cells, where it is found by its view. The edge search stops at the first gold.
    const auto goldInRows = std::find_if(ctx->clearSpecialBlocks.begin(), ctx->clearSpecialBlocks.end(),
                                         [](const Models::BlockData& r) { return SpecialOf(r) == Blocks::SpecialGold; });
    if (goldInRows != ctx->clearSpecialBlocks.end()) {
      s.SpecialGold = Blocks::AddScore(s.SpecialGold, 1);
      if (effects) effects->ShowClearSpecialEffGold(PosOf(*goldInRows), sp->goldColorBlocks);
    }
    if (effects) {
      for (const int index : sp->edgeBlocks) {
        BlockItem* item = GetBlockItemByPosIndex(index);
        if (item && item->GetSpecial() == Blocks::SpecialGold) {
          effects->ShowClearSpecialEffGold(index, sp->goldColorBlocks);
          break;
        }
      }
    }
    Vibrate();
  }
}

void GamePlayDialog::ReplaceBronzeViews(const SpecialClear& sp) {
  if (sp.splitBlocks.empty()) return;
  for (const int index : sp.splitBlocks) {
    // Cells that the gold colour effect also clears keep their views, because ScoreSpecialLists
    // skips a cell without a view and would give no points for it.
    if (std::find(sp.goldColorBlocks.begin(), sp.goldColorBlocks.end(), index) != sp.goldColorBlocks.end()) continue;
    RemoveBlockItemByIndex(index, false);
  }
  for (const Models::BlockData& piece : sp.newBlocks) {
    const int pos = PosOf(piece);
    // Only a piece that is still the model's block there gets a view; a later split or clear
    // may have replaced it.
    if (!Blocks::HaveBlock(pos) || Blocks::GetBlockDataByIndex(pos) != piece) continue;
    // A cell may still hold a view, such as one spared above, so it is emptied before the piece's
    // view is created.
    RemoveBlockItemByIndex(pos, false);
    if (BlockItem* item = CreateBlockItem(piece, false)) {
      Engine::GameObject* go = item->GetGameObject();
      go->SetActive(false);
      const Engine::Ref<Engine::GameObject> ref(go);
      Engine::Delay::Run(
          this,
          [ref] {
            if (Engine::GameObject* g = ref.Get()) g->SetActive(true);
          },
          0.5);
    }
  }
}

void GamePlayDialog::ReplaceSplitViews(const SpecialClear& sp) {
  // Variant "3" replaced the bronze pieces before scoring; the others do it here, so the
  // views never stay out of step with the board.
  if (!Constant::IsVariant(LayoutVariant::V3) && !sp.splitBlocks.empty()) {
    // All cut cells are emptied before any piece is created; mixing the two steps could remove a
    // fresh piece whose cell comes later in the list.
    for (const int index : sp.splitBlocks) RemoveBlockItemByIndex(index, false);
    for (const Models::BlockData& piece : sp.newBlocks) {
      const int pos = PosOf(piece);
      if (!Blocks::HaveBlock(pos) || Blocks::GetBlockDataByIndex(pos) != piece) continue;
      RemoveBlockItemByIndex(pos, false);
      CreateBlockItem(piece, false);
    }
  }
  if (!sp.goldSplitClear.empty()) {
    for (const int index : sp.goldSplitClear) RemoveBlockItemByIndex(index, false);
    for (const Models::BlockData& piece : sp.goldSplitNew) {
      const int pos = PosOf(piece);
      RemoveBlockItemByIndex(pos, false);
      // The old view goes in any case, but a new one is made only if the model still holds this
      // very record; the comparison is by pointer, not by content.
      if (Blocks::GetBlockDataByIndex(pos) == piece) CreateBlockItem(piece, false);
    }
  }
}

// Adds the points for the edge cells, then for the colour cells. RemoveBlockItemByIndex empties
// the slot before its fade ends, so a cell removed with the first list has no view left to score
// in the second.
void GamePlayDialog::ScoreSpecialLists(const SpecialClear& sp, int& score, int& iceCount) {
  auto scoreList = [this, &score, &iceCount](const std::vector<int>& list) {
    // Edges of several rainbows can overlap: in a list of 4, 5, 4, cell 4 scores once.
    std::unordered_set<int> seen;
    for (const int index : list) {
      if (!seen.insert(index).second) continue;
      BlockItem* item = GetBlockItemByPosIndex(index);
      if (!item) continue;
      const int times = item->IsSpecial() ? Blocks::GetSpecialScoreTimesBySpecialType(item->GetSpecial()) : 1;
      // Points come from the view's length, so they are taken before the view is removed. Specials
      // use the multiplier of their type, ordinary blocks 1.
      score = Blocks::AddScore(score, Blocks::ClearPoints(item->GetLength(), _unitBlockScore, times, 0));
      ShowViewCleared(item);
      // An iced block still scores, but it is settled and counted in iceCount instead of being
      // removed.
      if (item->IsIce()) {
        SettleSurvivor(item);
        iceCount = Blocks::AddScore(iceCount, 1);
      } else {
        RemoveBlockItemByIndex(index, true);
      }
    }
  };
  scoreList(sp.edgeBlocks);
  scoreList(sp.goldColorBlocks);
  if (!sp.goldColorBlocks.empty()) {
    if (EffectController* effects = Effects()) effects->RemoveClearSpecialEffGoldFaDianEff();
  }
}

}  // namespace UI
