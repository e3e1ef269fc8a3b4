#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board.h"
#include "eval_params.h"
#include "make_move.h"
#include "search_state.h"  // men_table, zone_counts
#include "test_files.h"

namespace fs = std::filesystem;
using namespace test_files;

namespace {

std::vector<uint8_t> tables_now() {
  std::vector<uint8_t> v;
  auto add = [&](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    v.insert(v.end(), b, b + n);
  };
  add(men_tables, sizeof men_tables);
  add(phase_thresholds, sizeof phase_thresholds);
  add(variant_white_squares, sizeof variant_white_squares);
  add(variant_black_squares, sizeof variant_black_squares);
  add(tempo_weights, sizeof tempo_weights);
  add(param_block, sizeof param_block);
  return v;
}

using ParameterFile = FileTest;

TEST_F(ParameterFile, LoadThenSaveIsByteIdentical) {
  std::mt19937 rng(11);
  std::vector<uint8_t> bytes(1162);
  for (uint8_t& b : bytes) b = uint8_t(rng());
  write_bytes(dir / "a.par", bytes);
  load_eval_parameters((dir / "a.par").c_str());
  save_eval_parameters((dir / "b.par").c_str());
  EXPECT_EQ(read_bytes(dir / "b.par"), bytes);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ParameterFile, FieldsAtTheirOffsets) {
  std::vector<uint8_t> bytes(1162, 0);
  bytes[0 * 33 + 5] = 200;   // opening table, square 5
  bytes[7 * 33 + 32] = 255;  // last table, square 32
  bytes[264] = 18, bytes[265] = 12, bytes[266] = 200;
  bytes[267] = 22;        // variant 1, first White square
  bytes[274 + 6] = 31;    // variant 2, last White square
  bytes[281] = 11;        // variant 1, first Black square
  bytes[288 + 6] = 2;     // variant 2, last Black square
  bytes[295] = 3, bytes[302] = 0xFF;
  write_bytes(dir / "f.par", bytes);
  load_eval_parameters((dir / "f.par").c_str());
  EXPECT_EQ(men_tables[0][5], 200);  // a man's value, not a negative number
  EXPECT_EQ(men_tables[7][32], 255);
  EXPECT_EQ(phase_thresholds[0], 18);
  EXPECT_EQ(phase_thresholds[2], -56);  // thresholds and weights are signed
  EXPECT_EQ(variant_white_squares[0][0], 22);
  EXPECT_EQ(variant_white_squares[1][6], 31);
  EXPECT_EQ(variant_black_squares[0][0], 11);
  EXPECT_EQ(variant_black_squares[1][6], 2);
  EXPECT_EQ(tempo_weights[0], 3);
  EXPECT_EQ(tempo_weights[7], -1);

  // An edit in the tables reaches the file; the trailing bytes stay as loaded.
  bytes[1000] = 42;
  write_bytes(dir / "f.par", bytes);
  load_eval_parameters((dir / "f.par").c_str());
  tempo_weights[2] = -4;
  save_eval_parameters((dir / "g.par").c_str());
  const std::vector<uint8_t> saved = read_bytes(dir / "g.par");
  ASSERT_EQ(saved.size(), 1162u);
  EXPECT_EQ(saved[297], 0xFC);
  EXPECT_EQ(saved[1000], 42);
}

TEST_F(ParameterFile, ShortOrMissingFileChangesNothing) {
  std::vector<uint8_t> bytes(1162, 7);
  write_bytes(dir / "ok.par", bytes);
  load_eval_parameters((dir / "ok.par").c_str());
  const std::vector<uint8_t> before = tables_now();

  bytes.assign(1161, 9);
  write_bytes(dir / "short.par", bytes);
  load_eval_parameters((dir / "short.par").c_str());
  EXPECT_EQ(tables_now(), before);
  load_eval_parameters((dir / "absent.par").c_str());
  EXPECT_EQ(tables_now(), before);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Erreur: Impossible d'ouvrir ce fichier");

  save_eval_parameters((dir / "no_folder" / "x.par").c_str());
  EXPECT_EQ(boxes.size(), 3u);
}

// The file the game starts with: every value where the evaluation expects it.
TEST(DefaultParameters, ShippedFileIsSound) {
  const fs::path p = fs::path(ARDENIX_DIR) / "Parametres" / "defaut.par";
  ASSERT_EQ(fs::file_size(p), 1162u);
  load_eval_parameters(p.c_str());
  EXPECT_GT(phase_thresholds[0], phase_thresholds[1]);
  EXPECT_GT(phase_thresholds[1], phase_thresholds[2]);
  EXPECT_GT(phase_thresholds[2], 0);
  for (int k = 0; k < kMenTables; ++k)
    for (int s = 29; s <= 32; ++s) EXPECT_EQ(men_tables[k][s], 0) << k << " " << s;  // a man there is a king
  // The ending rewards advance: every row is worth more than the one behind it.
  for (int s = 5; s <= 28; ++s) EXPECT_GT(men_tables[3][s], men_tables[3][s - 4]) << s;
  // Variant squares are board squares, the Black ones the White ones turned half a turn,
  // and neither variant is flagged by the start position.
  PieceCode start[33];
  set_initial_position(start);
  for (int v = 0; v < 2; ++v) {
    int count = 0;
    for (int i = 0; i < kVariantSquares; ++i) {
      const int w = variant_white_squares[v][i], b = variant_black_squares[v][i];
      ASSERT_TRUE(w >= 1 && w <= 32 && b >= 1 && b <= 32);
      EXPECT_EQ(b, 33 - w);
      count += (start[w] == WHITE_MAN) + (start[b] == BLACK_MAN);
    }
    EXPECT_LE(count, 8) << "variant " << v + 1;
  }
  // Advance weighs more in the ending than in the opening.
  EXPECT_LT(tempo_weights[0], tempo_weights[3]);
}

// With the shipped tables the start position is level, and a position turned half a turn
// with the colours swapped gives the other side the same sums.
TEST(DefaultParameters, SymmetricPositionsSumAlike) {
  load_eval_parameters((fs::path(ARDENIX_DIR) / "Parametres" / "defaut.par").c_str());
  for (int table = 0; table < kMenTables; ++table) {
    SCOPED_TRACE(table);
    std::memcpy(men_table, men_tables[table], sizeof men_table);
    set_initial_position(board);
    count_pieces();
    EXPECT_EQ(sum_square_tables(WHITE), 0);
    EXPECT_EQ(sum_tempo(WHITE), 0);

    const PieceCode position[33] = {OFF_BOARD, 3, 0, 3, 0, 3, 3, 0, 3, 0, 3, 0, 0, 0, 4, 0, 0,
                                    1, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 1};
    std::memcpy(board, position, sizeof board);
    count_pieces();
    const int32_t squares = sum_square_tables(WHITE), tempo = sum_tempo(WHITE);
    count_zones(WHITE);
    uint8_t zones[2][5];
    std::memcpy(zones, zone_counts, sizeof zones);
    for (int s = 1; s <= 32; ++s) {
      const PieceCode p = position[33 - s];
      board[s] = p == EMPTY ? PieceCode(EMPTY) : is_white(p) ? PieceCode(p + 2) : PieceCode(p - 2);
    }
    count_pieces();
    EXPECT_EQ(sum_square_tables(BLACK), squares);
    EXPECT_EQ(sum_tempo(BLACK), tempo);
    count_zones(BLACK);
    EXPECT_EQ(0, std::memcmp(zones, zone_counts, sizeof zones));
  }
}

}  // namespace
