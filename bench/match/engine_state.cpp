/*
 * Copies each global on the swapped list into the member of the same name, or back, as raw bytes.
 */
#include "engine_state.h"

#include <cstring>

EngineState EngineState::current() {
  EngineState s;
#define MATCH_STATE_SAVE(g) std::memcpy(&s.g, &::g, sizeof ::g);
  MATCH_SWAPPED_GLOBALS(MATCH_STATE_SAVE)
#undef MATCH_STATE_SAVE
  return s;
}

void EngineState::install() const {
#define MATCH_STATE_LOAD(g) std::memcpy(&::g, &g, sizeof ::g);
  MATCH_SWAPPED_GLOBALS(MATCH_STATE_LOAD)
#undef MATCH_STATE_LOAD
}
