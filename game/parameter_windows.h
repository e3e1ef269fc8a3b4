// The parameter windows TForm5 to TForm7 (built in paramedit/), as the program creates them.
#pragma once
#include "parameter_form.h"

extern TForm5* Form5;
extern TForm6* Form6;
extern TForm7* Form7;
