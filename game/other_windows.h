// The other six windows of the program, each in its feature's header.
#pragma once
#include "analysis_window.h"
#include "opening_editors.h"
#include "parameter_windows.h"
