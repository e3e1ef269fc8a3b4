/*
 * Turns a position of at most four pieces into one byte of a flat array and that byte into a
 * score. The pieces are sorted into four roles as the side to move sees them; the role counts pick
 * the table, the squares give the index, and the ply sets the sign. Nothing is found until
 * load_endgame_databases has marked a table usable. The bytes and the usable flags are shared by
 * every probe, whether it reads the board array or the search's square sets.
 */
#include "endgame_db.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <cstdio>
#include <vector>

#include "search_state.h"
#include "think.h"

// Differs from the enum order, which is harmless: offsets and specs go by table id, so this
// decides only when each file is read.
const EndgameTableId endgame_load_order[kEndgameTableCount] = {
    DB_K_K,  DB_M_K,  DB_K_M,  DB_M_M,  DB_KK_K,  DB_K_KK,  DB_KK_M,  DB_M_KK,  DB_MK_K,  DB_K_MK,  DB_MK_M,
    DB_M_MK, DB_MM_K, DB_K_MM, DB_MM_M, DB_M_MM, DB_KKK_K, DB_K_KKK, DB_MKK_K, DB_K_MKK, DB_MMK_K, DB_K_MMK,
};

// Loading and unloading leave this flag alone; their caller keeps it in step.
uint8_t endgame_db_loaded = 0;

namespace {

// Running sums of the sizes: table 0 starts at 0, table 1 at 1056, table 4 at 4224, table 5 at
// 4224 + 15841 = 20065. The extra last entry is the total.
constexpr std::array<uint32_t, kEndgameTableCount + 1> table_offsets = [] {
  std::array<uint32_t, kEndgameTableCount + 1> t{};
  for (int i = 0; i < kEndgameTableCount; ++i) t[i + 1] = t[i] + endgame_table_specs[i].size;
  return t;
}();
static_assert(table_offsets[kEndgameTableCount] == kEndgameTotalBytes);

// Zero until loaded, and a zero byte means a draw, so table_usable has to be checked before a byte
// is believed.
int8_t table_bytes[kEndgameTotalBytes];
bool table_usable[kEndgameTableCount];

// Pieces seen from the side to move: its kings and men, then the other side's.
enum Role { OWN_KING, OWN_MAN, OTHER_KING, OTHER_MAN };

// Each role has room for four squares because all the pieces may share one. Ascending order is
// required by pair_index and triple_index.
struct RoleSquares {
  uint8_t count[4];
  uint8_t square[4][4];  // ascending
};

// Three bits a count, so 4 still fits and every key stays below 4096. One king and one man against
// a king gives 1 + 8 + 64 = 73.
constexpr int material_key(int own_kings, int own_men, int other_kings, int other_men) {
  return own_kings | own_men << 3 | other_kings << 6 | other_men << 9;  // counts 0..4
}

// Material without a table keeps DB_NONE, for example two kings against two, or a side with no
// pieces.
constexpr std::array<EndgameTableId, 4096> table_of_material = [] {
  std::array<EndgameTableId, 4096> t{};
  for (auto& e : t) e = DB_NONE;
  for (int i = 0; i < kEndgameTableCount; ++i) {
    const EndgameTableSpec& m = endgame_table_specs[i];
    t[material_key(m.own_kings, m.own_men, m.other_kings, m.other_men)] = EndgameTableId(i);
  }
  return t;
}();
static_assert(table_of_material[material_key(1, 1, 1, 0)] == DB_MK_K);
static_assert(table_of_material[material_key(1, 0, 1, 2)] == DB_K_MMK);

static_assert(std::endian::native == std::endian::little, "the scan reads squares in byte order");

// Notes the squares of the pieces, turned when Black is to move and a man is on the board.
// False for more than four pieces.
bool scan_pieces(const PieceCode* b, Side side, RoleSquares& r) {
  r.count[0] = r.count[1] = r.count[2] = r.count[3] = 0;
  int pieces = 0;
  Square squares[4];
  PieceCode codes[4];
  bool men = false;
  // eight squares at a time: the few pieces of an ending leave most words empty
  for (int first = 1; first <= 32; first += 8) {
    uint64_t word;
    // b + 1 is not aligned for a 64-bit read, hence the copy. The last word covers squares 25..32
    // and ends exactly at the end of the array.
    std::memcpy(&word, b + first, 8);
    while (word) {
      // The lowest set bit lies in the byte of the lowest occupied square. A Black man on 11 is
      // byte 2 of the word starting at 9: bit 16, and 16 / 8 = 2.
      const int byte = std::countr_zero(word) / 8;
      // Clears the whole byte, since a code such as 3 has more than one bit set and would be met
      // twice.
      word &= ~(uint64_t(0xff) << (8 * byte));
      const Square s = Square(first + byte);
      // Must come before the store, as a fifth piece would run past both arrays.
      if (pieces == 4) return false;
      squares[pieces] = s;
      codes[pieces++] = b[s];
      men |= !is_king(b[s]);
    }
  }
  const bool turn = men && side == BLACK;
  for (int i = 0; i < pieces; ++i) {
    // Black men on 3 and 10 become 30 and 23; walking backwards yields 23 first, so the role stays
    // ascending.
    const int j = turn ? pieces - 1 - i : i;  // turned numbers ascend from the last square
    const PieceCode p = codes[j];
    const int role = (belongs_to(p, side) ? 0 : 2) + (is_king(p) ? 0 : 1);
    r.square[role][r.count[role]++] = uint8_t(turn ? 33 - squares[j] : squares[j]);
  }
  return true;
}

// The same from the square sets: a role's squares ascend from its lowest bit, or, turned, from
// its highest (33 - s).
bool scan_sets(const SquareSets& sets, Side side, RoleSquares& r) {
  const bool white = side == WHITE;
  const uint32_t roles[4] = {white ? sets.white_kings : sets.black_kings, white ? sets.white_men : sets.black_men,
                             white ? sets.black_kings : sets.white_kings, white ? sets.black_men : sets.white_men};
  // The four sets are disjoint, so the bits of their union count the pieces.
  if (std::popcount(roles[0] | roles[1] | roles[2] | roles[3]) > 4) return false;
  const bool turn = !white && (sets.white_men | sets.black_men) != 0;
  for (int role = 0; role < 4; ++role) {
    int n = 0;
    if (turn) {
      // Square s is bit s - 1 and has 32 - s zeros above it, so the zeros plus one are 33 - s.
      // Square 32 gives 1.
      for (uint32_t x = roles[role]; x; x &= ~(0x80000000u >> std::countl_zero(x)))
        r.square[role][n++] = uint8_t(std::countl_zero(x) + 1);
    } else {
      for (uint32_t x = roles[role]; x; x &= x - 1) r.square[role][n++] = uint8_t(std::countr_zero(x) + 1);
    }
    r.count[role] = uint8_t(n);
  }
  return true;
}

// The counts in r must be those of table t, or unset squares would be read. The order of the terms
// is the layout of the file and differs between tables, so similar cases cannot be merged.
uint32_t index_in_table(EndgameTableId t, const RoleSquares& r) {
  const uint8_t* K = r.square[OWN_KING];
  const uint8_t* M = r.square[OWN_MAN];
  const uint8_t* k = r.square[OTHER_KING];
  const uint8_t* m = r.square[OTHER_MAN];
  switch (t) {
    // Squares stay 1-based here: distinct squares give 34 to 32 * 32 + 31 = 1055, the last byte of
    // a 1056-byte table.
    case DB_K_K: return K[0] * 32 + k[0];
    case DB_M_M: return M[0] * 32 + m[0];
    case DB_M_K: return M[0] * 32 + k[0];
    case DB_K_M: return K[0] * 32 + m[0];
    // 496 is the number of pairs on 32 squares; the final -1 makes the index start at 0. Kings on
    // 5 and 12 against a king on 1 give 60 + 0 - 1 = 59.
    case DB_KK_K: return pair_index(K[0], K[1]) + (k[0] - 1) * 496 - 1;
    case DB_K_KK: return pair_index(k[0], k[1]) + (K[0] - 1) * 496 - 1;
    case DB_KK_M: return pair_index(K[0], K[1]) + (m[0] - 1) * 496 - 1;
    case DB_M_KK: return pair_index(k[0], k[1]) + (M[0] - 1) * 496 - 1;
    case DB_MK_K: return (M[0] - 1) * 1024 + (K[0] - 1) * 32 + k[0] - 1;
    case DB_K_MK: return (K[0] - 1) * 1024 + (m[0] - 1) * 32 + k[0] - 1;
    case DB_MK_M: return (M[0] - 1) * 1024 + (K[0] - 1) * 32 + m[0] - 1;
    case DB_M_MK: return (M[0] - 1) * 1024 + (m[0] - 1) * 32 + k[0] - 1;
    case DB_MM_K: return pair_index(M[0], M[1]) + (k[0] - 1) * 496 - 1;
    case DB_K_MM: return pair_index(m[0], m[1]) + (K[0] - 1) * 496 - 1;
    case DB_M_MM: return pair_index(m[0], m[1]) + (M[0] - 1) * 496 - 1;
    case DB_MM_M: return pair_index(M[0], M[1]) + (m[0] - 1) * 496 - 1;
    // 4960 is the number of triples on 32 squares.
    case DB_KKK_K: return triple_index(K[0], K[1], K[2]) + (k[0] - 1) * 4960 - 1;
    case DB_K_KKK: return triple_index(k[0], k[1], k[2]) + (K[0] - 1) * 4960 - 1;
    // Each square of the lone king takes 16368 = 33 * 496 entries, one block of 496 more than the
    // man's 32 squares fill. Kings on 1 and 2, man on 3, lone king on 4: 1 + 992 + 49104 - 1 =
    // 50096.
    case DB_MKK_K: return pair_index(K[0], K[1]) + (M[0] - 1) * 496 + (k[0] - 1) * 16368 - 1;
    case DB_K_MKK: return pair_index(k[0], k[1]) + (m[0] - 1) * 496 + (K[0] - 1) * 16368 - 1;
    case DB_MMK_K: return pair_index(M[0], M[1]) + (K[0] - 1) * 496 + (k[0] - 1) * 16368 - 1;
    case DB_K_MMK: return pair_index(m[0], m[1]) + (k[0] - 1) * 496 + (K[0] - 1) * 16368 - 1;
    default: return 0;
  }
}

// The file of table t, whole and at its exact size, into the table; a file that is missing,
// short or long changes nothing.
bool read_table(EndgameTableId t) {
  const EndgameTableSpec& spec = endgame_table_specs[t];
  std::FILE* f = std::fopen(spec.file_name, "rb");
  if (!f) return false;
  // Kept between calls to reuse its memory, so two loads must not overlap. Reading here first
  // keeps a partial file out of table_bytes.
  static std::vector<int8_t> scratch;
  scratch.resize(spec.size);
  const size_t got = std::fread(scratch.data(), 1, spec.size, f);
  const bool whole = got == spec.size && std::fgetc(f) == EOF;  // exactly its size
  std::fclose(f);
  if (whole) std::memcpy(table_bytes + table_offsets[t], scratch.data(), spec.size);
  return whole;
}

Side side_at_ply(Side root_side, int ply) { return (ply & 1) ? root_side : Side(1 - root_side); }

// The score of slot, read when its table is loaded and the slot lies in it.
ProbeResult probe_slot(const EndgameSlot& slot, int ply) {
  const EndgameTableId t = slot.table;
  // DB_NONE is 255, so it has to be ruled out before t indexes either array.
  if (t == DB_NONE || !table_usable[t] || slot.index >= endgame_table_specs[t].size) return std::nullopt;
  // The byte is seen from the side to move. A 5 at ply 3 scores 32000 - 5 - 3 = 31992 for
  // root_side; at ply 4 the other side has 31991, returned as -31991.
  const Score r = endgame_score(table_bytes[table_offsets[t] + slot.index], ply);
  return (ply & 1) ? r : Score(-r);
}

ProbeResult probe_table(EndgameTableId t, Side root_side, int ply) {
  if (!table_usable[t]) return std::nullopt;
  const EndgameSlot slot = endgame_slot(board, side_at_ply(root_side, ply));
  // Other material on the board gives no result rather than a byte from the wrong table.
  if (slot.table != t) return std::nullopt;
  return probe_slot(slot, ply);
}

}  // namespace

// Given out whether or not the table is usable; valid offsets run below the size in its spec.
int8_t* endgame_table(EndgameTableId t) { return table_bytes + table_offsets[t]; }
bool endgame_table_usable(EndgameTableId t) { return table_usable[t]; }

// Both scans end here, so the board array and the square sets lead to the same slot for the same
// position.
static EndgameSlot slot_of(const RoleSquares& r) {
  const EndgameTableId t = table_of_material[material_key(r.count[0], r.count[1], r.count[2], r.count[3])];
  if (t == DB_NONE) return {DB_NONE, 0};
  return {t, index_in_table(t, r)};
}

EndgameSlot endgame_slot(const PieceCode* b, Side side) {
  RoleSquares r;
  if (!scan_pieces(b, side, r)) return {DB_NONE, 0};
  return slot_of(r);
}

EndgameSlot endgame_slot(const SquareSets& sets, Side side) {
  RoleSquares r;
  if (!scan_sets(sets, side, r)) return {DB_NONE, 0};
  return slot_of(r);
}

void load_endgame_databases() {
  // Flags are only ever raised here: if a later reload fails, the bytes read earlier stay in use
  // unless the tables were unloaded first.
  for (EndgameTableId t : endgame_load_order)
    if (read_table(t)) table_usable[t] = true;
}

void unload_endgame_databases() {
  // The bytes remain in place; clearing the flags is enough to stop the probes from reading them.
  for (bool& usable : table_usable) usable = false;
}

ProbeResult probe_endgame(Side root_side, int ply) {
  // Finds the table from the material itself, so unlike the probes named after a table it needs no
  // prior knowledge of what is on the board.
  return probe_slot(endgame_slot(board, side_at_ply(root_side, ply)), ply);
}

ProbeResult probe_search_endgame(Side root_side, int ply) {
  assert(stop_search || board_sets_match());  // a handler may change the board of a stopped search
  // Saves the scan of the board array, but is right only while board_sets is kept in step with it.
  return probe_slot(endgame_slot(board_sets, side_at_ply(root_side, ply)), ply);
}

// These wrappers differ only in the table they insist on; root_side and ply pass through
// unchanged.
ProbeResult probe_k_k(Side root_side, int ply) { return probe_table(DB_K_K, root_side, ply); }
ProbeResult probe_m_m(Side root_side, int ply) { return probe_table(DB_M_M, root_side, ply); }
ProbeResult probe_m_k(Side root_side, int ply) { return probe_table(DB_M_K, root_side, ply); }
ProbeResult probe_k_m(Side root_side, int ply) { return probe_table(DB_K_M, root_side, ply); }
ProbeResult probe_kk_k(Side root_side, int ply) { return probe_table(DB_KK_K, root_side, ply); }
ProbeResult probe_k_kk(Side root_side, int ply) { return probe_table(DB_K_KK, root_side, ply); }
ProbeResult probe_kk_m(Side root_side, int ply) { return probe_table(DB_KK_M, root_side, ply); }
ProbeResult probe_m_kk(Side root_side, int ply) { return probe_table(DB_M_KK, root_side, ply); }
ProbeResult probe_mk_k(Side root_side, int ply) { return probe_table(DB_MK_K, root_side, ply); }
ProbeResult probe_k_mk(Side root_side, int ply) { return probe_table(DB_K_MK, root_side, ply); }
ProbeResult probe_mk_m(Side root_side, int ply) { return probe_table(DB_MK_M, root_side, ply); }
ProbeResult probe_m_mk(Side root_side, int ply) { return probe_table(DB_M_MK, root_side, ply); }
ProbeResult probe_mm_k(Side root_side, int ply) { return probe_table(DB_MM_K, root_side, ply); }
ProbeResult probe_k_mm(Side root_side, int ply) { return probe_table(DB_K_MM, root_side, ply); }
ProbeResult probe_m_mm(Side root_side, int ply) { return probe_table(DB_M_MM, root_side, ply); }
ProbeResult probe_mm_m(Side root_side, int ply) { return probe_table(DB_MM_M, root_side, ply); }
ProbeResult probe_kkk_k(Side root_side, int ply) { return probe_table(DB_KKK_K, root_side, ply); }
ProbeResult probe_k_kkk(Side root_side, int ply) { return probe_table(DB_K_KKK, root_side, ply); }
ProbeResult probe_mkk_k(Side root_side, int ply) { return probe_table(DB_MKK_K, root_side, ply); }
ProbeResult probe_k_mkk(Side root_side, int ply) { return probe_table(DB_K_MKK, root_side, ply); }
ProbeResult probe_mmk_k(Side root_side, int ply) { return probe_table(DB_MMK_K, root_side, ply); }
ProbeResult probe_k_mmk(Side root_side, int ply) { return probe_table(DB_K_MMK, root_side, ply); }
