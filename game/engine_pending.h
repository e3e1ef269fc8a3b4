// Engine services that the start-up, quit and close call but that are not in the engine yet
// (hash tables, learned positions, search flags). Each call stays at its place in the game
// code; the bodies are wired to the engine as it gains them.
#pragma once
#include <cstdint>

extern uint8_t stop_search;
extern uint8_t abort_search;
extern int32_t pondering;
extern int16_t tt_units;
extern int8_t tt_depth_offset;

void pending_init_hash_tables();
void pending_load_learned_positions();
void pending_clear_tt();
void pending_free_hash_tables();
void pending_free_move_lists();
