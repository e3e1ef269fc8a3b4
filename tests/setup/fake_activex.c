/* A stand-in ActiveX library for the registration tests. */
#ifndef NO_EXPORT
int DllRegisterServer(void) { return REGISTER_RESULT; }
#endif
int unrelated_export(void) { return 0; }
