/*
 * Defines the three global window pointers, null until the windows are created.
 */
#include "parameter_windows.h"

TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TForm7* Form7 = nullptr;
