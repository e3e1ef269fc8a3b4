// Calling an exported function of a shared library (dlopen and dlsym).
#pragma once
#include <string>

// Loads the library at a native path, calls symbol as int(void), frees it; false when the library
// cannot be loaded or has no such export.
bool call_library_function(const std::string& native, const char* symbol, int& result);
