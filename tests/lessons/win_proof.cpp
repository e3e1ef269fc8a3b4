/*
 * Proves forced wins by recursion: on the winner's turn one winning move is enough, on the other
 * side's turn every move must lose. A side without pieces, a table verdict or a side without moves
 * settles a position before the depth is looked at. Other results are kept per position, mover and
 * winner, and later calls on the same object reuse them.
 */
#include "win_proof.h"

#include <cstring>
#include <optional>

#include "endgame_db.h"
#include "lesson_source.h"

namespace {

bool has_pieces(const PieceCode* b, Side side) {
  for (int s = 1; s <= 32; ++s)
    if (belongs_to(b[s], side)) return true;
  return false;
}

// The tables' verdict for the side to move: +1 won, -1 lost, 0 drawn; none without a table.
std::optional<int> table_verdict(const PieceCode* b, Side mover) {
  const EndgameSlot slot = endgame_slot(b, mover);
  if (slot.table == DB_NONE || !endgame_table_usable(slot.table)) return std::nullopt;
  const int8_t v = endgame_table(slot.table)[slot.index];
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

}  // namespace

bool WinProof::wins(const PieceCode* b, Side mover, Side winner, int depth) {
  ++nodes_;
  if (!has_pieces(b, mover)) return mover != winner;
  // The test is whether a verdict exists, not its value: a drawn 0 also ends the search here, as
  // no win for either side.
  if (const auto verdict = table_verdict(b, mover)) return mover == winner ? *verdict > 0 : *verdict < 0;
  const auto moves = legal_moves(b, mover);
  if (moves.empty()) return mover != winner;
  if (depth <= 0) return false;

  std::string key(reinterpret_cast<const char*>(b + 1), 32);
  key += char(mover);
  key += char(winner);
  Known& k = known_[key];
  // A win proved at depth 5 answers 5 and above, a failure at 3 answers 3 and below; depth 4 is
  // searched anew.
  if (depth >= k.won_at) return true;
  if (depth <= k.failed_at) return false;

  const bool choosing = mover == winner;
  bool result = !choosing;
  for (const MoveRecord& m : moves) {
    PieceCode next[33];
    std::memcpy(next, b, sizeof next);
    play_on_board(m, next);
    const bool won = wins(next, Side(1 - mover), winner, depth - 1);
    if (choosing && won) {
      result = true;
      break;
    }
    if (!choosing && !won) {
      result = false;
      break;
    }
  }
  Known& after = known_[key];  // the map may have grown meanwhile
  if (result) after.won_at = std::min(after.won_at, depth);
  else after.failed_at = std::max(after.failed_at, depth);
  return result;
}
