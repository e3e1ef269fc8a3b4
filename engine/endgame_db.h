// Endgame tables: the exact result of every position of two and three pieces and of three
// pieces against a lone king, read from 22 files of the program folder.
#pragma once
#include <cstdint>
#include <optional>

#include "board.h"
#include "square_sets.h"

// The tables in the order of their probes.
enum EndgameTableId : uint8_t {
  DB_K_K, DB_M_M, DB_M_K, DB_K_M,
  DB_KK_K, DB_K_KK, DB_KK_M, DB_M_KK,
  DB_MK_K, DB_K_MK, DB_MK_M, DB_M_MK,
  DB_MM_K, DB_K_MM, DB_M_MM, DB_MM_M,
  DB_KKK_K, DB_K_KKK,
  DB_MKK_K, DB_K_MKK, DB_MMK_K, DB_K_MMK,
  kEndgameTableCount,
  DB_NONE = 255,
};

struct EndgameTableSpec {
  const char* file_name;
  uint32_t size;  // bytes of the file
  // pieces of the side to move, then of the other side
  uint8_t own_kings, own_men, other_kings, other_men;
  // squares are taken as 33 - s when Black is to move, so that the side to move's men run
  // towards 1..4 (every table with a man)
  constexpr bool turned() const { return own_men + other_men > 0; }
};

inline constexpr EndgameTableSpec endgame_table_specs[kEndgameTableCount] = {
    {"dod.bib", 1056, 1, 0, 1, 0},       {"pop.bib", 1056, 0, 1, 0, 1},       {"pod.bib", 1056, 0, 1, 1, 0},
    {"dop.bib", 1056, 1, 0, 0, 1},       {"ddod.bib", 15841, 2, 0, 1, 0},     {"dodd.bib", 15841, 1, 0, 2, 0},
    {"ddop.bib", 15841, 2, 0, 0, 1},     {"podd.bib", 15841, 0, 1, 2, 0},     {"pdod.bib", 33824, 1, 1, 1, 0},
    {"dopd.bib", 33824, 1, 0, 1, 1},     {"pdop.bib", 33824, 1, 1, 0, 1},     {"popd.bib", 33824, 0, 1, 1, 1},
    {"ppod.bib", 15841, 0, 2, 1, 0},     {"dopp.bib", 15841, 1, 0, 0, 2},     {"popp.bib", 15841, 0, 1, 0, 2},
    {"ppop.bib", 15841, 0, 2, 0, 1},     {"dddod.bib", 163215, 3, 0, 1, 0},   {"doddd.bib", 163215, 1, 0, 3, 0},
    {"pddod.bib", 523683, 2, 1, 1, 0},   {"dopdd.bib", 523683, 1, 0, 2, 1},   {"ppdod.bib", 523683, 1, 2, 1, 0},
    {"doppd.bib", 523683, 1, 0, 1, 2},
};
extern const EndgameTableId endgame_load_order[kEndgameTableCount];
constexpr uint32_t kEndgameTotalBytes = 2687410;

// 1 once the tables have been read; a new game clears it so that they are read again.
extern uint8_t endgame_db_loaded;

// The signed bytes of table t (v > 0 won in v half-moves, v < 0 lost in -v, 0 drawn;
// -1 also stands for a side with pieces but no move, lost at once).
int8_t* endgame_table(EndgameTableId t);
// A table is used only when its file was read whole and at its exact size.
bool endgame_table_usable(EndgameTableId t);

// Reads the 22 files of the current folder, each through a scratch buffer. A missing file,
// or one of another size, keeps its table as it was: unused (its probe gives no result)
// until a whole file has been read.
void load_endgame_databases();
// Every table unused again.
void unload_endgame_databases();

// Probes: board holds exactly the probe's material as seen from the side to move, which is
// root_side at odd plies and the other side at even ones. The score is from root_side's
// point of view (won: 32000 minus the ply at which the game ends); no result when the
// table is not usable.
using ProbeResult = std::optional<Score>;
ProbeResult probe_k_k(Side root_side, int ply);
ProbeResult probe_m_m(Side root_side, int ply);
ProbeResult probe_m_k(Side root_side, int ply);
ProbeResult probe_k_m(Side root_side, int ply);
ProbeResult probe_kk_k(Side root_side, int ply);
ProbeResult probe_k_kk(Side root_side, int ply);
ProbeResult probe_kk_m(Side root_side, int ply);
ProbeResult probe_m_kk(Side root_side, int ply);
ProbeResult probe_mk_k(Side root_side, int ply);
ProbeResult probe_k_mk(Side root_side, int ply);
ProbeResult probe_mk_m(Side root_side, int ply);
ProbeResult probe_m_mk(Side root_side, int ply);
ProbeResult probe_mm_k(Side root_side, int ply);
ProbeResult probe_k_mm(Side root_side, int ply);
ProbeResult probe_m_mm(Side root_side, int ply);
ProbeResult probe_mm_m(Side root_side, int ply);
ProbeResult probe_kkk_k(Side root_side, int ply);
ProbeResult probe_k_kkk(Side root_side, int ply);
ProbeResult probe_mkk_k(Side root_side, int ply);
ProbeResult probe_k_mkk(Side root_side, int ply);
ProbeResult probe_mmk_k(Side root_side, int ply);
ProbeResult probe_k_mmk(Side root_side, int ply);

// The probe of whatever material board holds (side to move as above); no result for a
// material without a table.
ProbeResult probe_endgame(Side root_side, int ply);
// The same for the search's position, read from its kept square sets (board_sets).
ProbeResult probe_search_endgame(Side root_side, int ply);

// A table byte as a score at ply, before the sign of the ply.
constexpr Score endgame_score(int8_t v, int ply) {
  if (v > 0) return Score(32000 - v - ply);
  if (v < 0) return Score(-32000 - v + ply);
  return 0;
}

// Combinatorial numbering of two and three squares, a < b < c, 1-based.
constexpr int pair_index(int a, int b) { return (b - 1) * (b - 2) / 2 + a; }
constexpr int triple_index(int a, int b, int c) {
  return (c - 1) * (c - 2) * (c - 3) / 6 + (b - 1) * (b - 2) / 2 + a;
}
static_assert(pair_index(5, 12) == 60 && pair_index(31, 32) == 496 && triple_index(30, 31, 32) == 4960);

// The table and index of the position on b with side to move; DB_NONE when no table holds
// its material.
struct EndgameSlot {
  EndgameTableId table;
  uint32_t index;
};
EndgameSlot endgame_slot(const PieceCode* b, Side side);
EndgameSlot endgame_slot(const SquareSets& sets, Side side);
