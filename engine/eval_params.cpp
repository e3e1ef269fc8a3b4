#include "eval_params.h"

uint8_t men_tables[kMenTables][33] = {};
int8_t phase_thresholds[3] = {};
int8_t variant_white_squares[2][kVariantSquares] = {};
int8_t variant_black_squares[2][kVariantSquares] = {};
int8_t tempo_weights[kMenTables] = {};
uint8_t param_block[kParameterFileSize] = {};

void load_eval_parameters(const char*) {}
void save_eval_parameters(const char*) {}
