/*
 * Hands the command line to tessetup_main and returns its exit code.
 */
#include "setup_form.h"

int main(int argc, char** argv) { return tessetup::tessetup_main(argc, argv); }
