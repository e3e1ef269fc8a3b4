/*
 * Loads a shared library just long enough to call one function without parameters, setting result
 * only when the symbol is found.
 */
#include "library.h"

#include <dlfcn.h>

bool call_library_function(const std::string& native, const char* symbol, int& result) {
  void* library = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  void* function = dlsym(library, symbol);
  if (function) result = reinterpret_cast<int (*)()>(function)();
  dlclose(library);
  return function != nullptr;
}
