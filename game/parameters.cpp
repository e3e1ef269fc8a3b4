// The evaluation parameters.
#include "main_window.h"

void Parameters::build_parameters() {}
