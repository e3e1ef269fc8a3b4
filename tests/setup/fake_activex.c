/* A stand-in ActiveX library for the registration tests. */
#include <stdio.h>
#include <stdlib.h>
#ifndef NO_EXPORT
int DllRegisterServer(void) { return REGISTER_RESULT; }
/* Says that it was called in the file FAKE_ACTIVEX_LOG names. */
int DllUnregisterServer(void) {
  const char* log = getenv("FAKE_ACTIVEX_LOG");
  FILE* f = log ? fopen(log, "a") : NULL;
  if (f) fputs("unregistered\n", f), fclose(f);
  return 0;
}
#endif
int unrelated_export(void) { return 0; }
