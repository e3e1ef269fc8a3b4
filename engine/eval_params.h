// The evaluation parameters in use and their 1162-byte file.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kMenTables = 8;  // opening, middle game, pre-ending, ending, variant 1 x2, variant 2 x2
constexpr int kVariantSquares = 7;
constexpr size_t kParameterFileSize = 1162;

// Offsets of the fields in the file image.
constexpr size_t kMenTablesOffset = 0;
constexpr size_t kThresholdsOffset = 264;
constexpr size_t kVariantWhiteOffset = 267;
constexpr size_t kVariantBlackOffset = 281;
constexpr size_t kTempoWeightsOffset = 295;
constexpr size_t kTrailingOffset = 303;  // 859 bytes kept as the last load read them

extern uint8_t men_tables[kMenTables][33];  // entry s: a Black man on s, a White man on 33 - s
extern int8_t phase_thresholds[3];          // t1, t2, t3
extern int8_t variant_white_squares[2][kVariantSquares];
extern int8_t variant_black_squares[2][kVariantSquares];
extern int8_t tempo_weights[kMenTables];
extern uint8_t param_block[kParameterFileSize];

void load_eval_parameters(const char* path);
void save_eval_parameters(const char* path);
