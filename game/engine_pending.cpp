/*
 * Holds the search flags and settings at their starting values, beside services whose empty bodies
 * change nothing when called.
 */
#include "engine_pending.h"

uint8_t stop_search = 0;
uint8_t abort_search = 0;
int32_t pondering = 0;
int16_t tt_units = 100;
int8_t tt_depth_offset = 2;

void pending_init_hash_tables() {}
void pending_load_learned_positions() {}
void pending_clear_tt() {}
void pending_free_hash_tables() {}
void pending_free_move_lists() {}
