// The readable parameter source (data/defaut_par.txt) with other values: every comment and
// title of the template kept, every number replaced by the one in use.
#pragma once
#include <string>

// The template's text with the thresholds, tempo weights, variant squares and men tables of
// the parameters in use; false when the template lacks one of them.
bool write_parameter_text(const std::string& template_text, std::string* out);
