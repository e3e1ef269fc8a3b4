/*
 * Keeps the evaluation parameters twice, as typed tables and as a raw image of the file, and
 * converts between the two at fixed offsets. Loading goes from file to scratch buffer to image to
 * tables; saving refreshes the image from the tables before writing it. The tables hold zeros
 * until a load succeeds, and a failure in either direction shows an error box, since callers get
 * no return value.
 */
#include "eval_params.h"

#include <cstring>

#include "file_io.h"
#include "game_record.h"

uint8_t men_tables[kMenTables][33] = {};
int8_t phase_thresholds[3] = {};
int8_t variant_white_squares[2][kVariantSquares] = {};
int8_t variant_black_squares[2][kVariantSquares] = {};
int8_t tempo_weights[kMenTables] = {};
uint8_t param_block[kParameterFileSize] = {};

// The fields lie end to end: 264 + 3 + 14 + 14 + 8 = 303, where the trailing bytes begin. A
// resized table stops the build here instead of shifting the file's layout.
static_assert(kThresholdsOffset == kMenTablesOffset + sizeof men_tables);
static_assert(kVariantWhiteOffset == kThresholdsOffset + sizeof phase_thresholds);
static_assert(kVariantBlackOffset == kVariantWhiteOffset + sizeof variant_white_squares);
static_assert(kTempoWeightsOffset == kVariantBlackOffset + sizeof variant_black_squares);
static_assert(kTrailingOffset == kTempoWeightsOffset + sizeof tempo_weights);

namespace {

void image_to_tables(const uint8_t* image) {
  std::memcpy(men_tables, image + kMenTablesOffset, sizeof men_tables);
  std::memcpy(phase_thresholds, image + kThresholdsOffset, sizeof phase_thresholds);
  std::memcpy(variant_white_squares, image + kVariantWhiteOffset, sizeof variant_white_squares);
  std::memcpy(variant_black_squares, image + kVariantBlackOffset, sizeof variant_black_squares);
  std::memcpy(tempo_weights, image + kTempoWeightsOffset, sizeof tempo_weights);
}

void tables_to_image(uint8_t* image) {
  std::memcpy(image + kMenTablesOffset, men_tables, sizeof men_tables);
  std::memcpy(image + kThresholdsOffset, phase_thresholds, sizeof phase_thresholds);
  std::memcpy(image + kVariantWhiteOffset, variant_white_squares, sizeof variant_white_squares);
  std::memcpy(image + kVariantBlackOffset, variant_black_squares, sizeof variant_black_squares);
  std::memcpy(image + kTempoWeightsOffset, tempo_weights, sizeof tempo_weights);
}

constexpr const char* kCannotOpen = "Impossible d'ouvrir ce fichier";

}  // namespace

void load_eval_parameters(const char* path) {
  uint8_t scratch[kParameterFileSize];
  // A short file is no parameter set: refuse it and keep the parameters in use.
  if (read_file_prefix(path, scratch, sizeof scratch) != long(sizeof scratch)) {
    show_error_box(kCannotOpen);
    return;
  }
  std::memcpy(param_block, scratch, sizeof param_block);
  image_to_tables(param_block);
}

void save_eval_parameters(const char* path) {
  // Only the first 303 bytes are rewritten; the rest go back as loaded, or as zeros if nothing
  // was.
  tables_to_image(param_block);
  if (!write_file_replacing(path, param_block, sizeof param_block)) show_error_box(kCannotOpen);
}
