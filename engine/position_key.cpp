#include "position_key.h"

static uint32_t key1_block[kKeyTableSize];
static uint32_t key2_block[kKeyTableSize];

uint32_t* key_tables[2] = {key1_block, key2_block};
PositionKey position_key = {0, 0};
