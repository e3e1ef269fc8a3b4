// The edit-field map of the parameter window: which byte of the engine's tables each field shows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TForm5;

enum class ParameterKind : uint8_t { men_table, phase_threshold, tempo_weight, variant_white, variant_black };

struct ParameterField {
  std::string name;  // the edit control's name
  ParameterKind kind;
  int table;  // men table, or variant 0 / 1
  int index;  // square 1..32 of a men table, else the entry
};

// Every field of the window, once: 8 x 32 board fields, 3 thresholds, 8 weights, 28 squares.
const std::vector<ParameterField>& parameter_fields();

// The name of the field of square s on the board panel of men table t.
std::string board_field_name(int table, int square);
// Its place in the panel: square 32 at the top left, square 1 at the bottom right.
int board_field_left(int square);
int board_field_top(int square);

// A field's text as a number: leading blanks skipped, an optional sign, the digits up to the
// first other character (0 without any), kept to its low 8 bits.
uint8_t parameter_text_byte(const std::string& text);

// The field's text from its byte (men tables unsigned, the rest signed), and back.
std::string field_text(const ParameterField& f);
void store_field_text(const ParameterField& f, const std::string& text);

// Every field's text from the engine's tables, and every field's number back into them.
void fill_parameter_form(TForm5& form);
void read_parameter_form(TForm5& form);
