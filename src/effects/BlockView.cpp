/*
 * Answers questions about a block by reading its slots from the shared board record; ice is asked
 * of the board instead, by the block's cell index.
 */
#include "effects/BlockView.h"

#include <cstddef>

#include "board/Blocks.h"

namespace UI {

using Models::Blocks;

int BlockView::Slot(int key) const { return _data ? (*_data)[static_cast<std::size_t>(key)] : 0; }

int BlockView::GetLength() const { return Slot(+Blocks::Key::Length); }
int BlockView::GetColor() const { return Slot(+Blocks::Key::Color); }
int BlockView::GetPosIndex() const { return Slot(+Blocks::Key::Pos); }
int BlockView::GetSpecial() const { return Slot(+Blocks::Key::Special); }
bool BlockView::IsSpecial() const { return GetSpecial() != Blocks::SpecialNone; }
bool BlockView::IsStone() const { return GetSpecial() == Blocks::SpecialStone; }
// The record is tested first because an unbound view gives position 0, which would wrongly query
// that index.
bool BlockView::HaveIce() const { return _data && Blocks::HaveIce(GetPosIndex()); }
bool BlockView::IsIce() const { return _data && Blocks::IsIce(GetPosIndex()); }

}  // namespace UI
