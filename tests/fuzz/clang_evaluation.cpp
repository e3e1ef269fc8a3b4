// Clang does not yet build the engine's one popcount-cloned evaluation term into a static library;
// no reader reaches the evaluation, so the fuzz programs link this stand-in, which gives way to
// the engine's own definition whenever that one links.
#include <cstdlib>

#include "eval_terms.h"

[[gnu::weak]] int32_t eval_structure(Side, const SquareSets&) { std::abort(); }
