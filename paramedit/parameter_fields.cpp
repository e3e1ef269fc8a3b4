/*
 * Links the edit controls of the parameter window to single bytes of the engine's evaluation
 * tables. A list built once gives each control's name with the table and entry behind it, and
 * byte_of() turns such a record into a reference to the live byte. Filling the form and reading it
 * back both walk this same list, so a field added to it takes part in both directions. Changes
 * read from the form act on the engine's tables directly, without an intermediate copy.
 */
#include "parameter_fields.h"

#include <cassert>

#include "eval_params.h"
#include "parameter_form.h"

namespace {

// The control numbers jump, as from Edit319 to Edit426, so the names are listed rather than
// computed. The position in each array is the entry's index in the engine's table.
const char* const kVariantOneWhite[] = {"Edit304", "Edit305", "Edit306", "Edit307", "Edit308", "Edit309", "Edit310"};
const char* const kVariantOneBlack[] = {"Edit311", "Edit312", "Edit313", "Edit314", "Edit315", "Edit316", "Edit317"};
const char* const kVariantTwoWhite[] = {"Edit318", "Edit319", "Edit426", "Edit427", "Edit428", "Edit429", "Edit430"};
const char* const kVariantTwoBlack[] = {"Edit431", "Edit432", "Edit433", "Edit434", "Edit435", "Edit436", "Edit437"};
const char* const kTempo[] = {"Edit320", "Edit321", "Edit322", "Edit323", "Edit324", "Edit325", "Edit438", "Edit439"};
const char* const kPhase[] = {"phase0_bas", "phase1_bas", "phase2_bas"};

std::vector<ParameterField> make_fields() {
  std::vector<ParameterField> f;
  for (int t = 0; t < kMenTables; ++t)
    for (int s = 32; s >= 1; --s) f.push_back({board_field_name(t, s), ParameterKind::men_table, t, s});
  for (int i = 0; i < 3; ++i) f.push_back({kPhase[i], ParameterKind::phase_threshold, 0, i});
  for (int i = 0; i < kMenTables; ++i) f.push_back({kTempo[i], ParameterKind::tempo_weight, 0, i});
  for (int i = 0; i < kVariantSquares; ++i) {
    f.push_back({kVariantOneWhite[i], ParameterKind::variant_white, 0, i});
    f.push_back({kVariantOneBlack[i], ParameterKind::variant_black, 0, i});
    f.push_back({kVariantTwoWhite[i], ParameterKind::variant_white, 1, i});
    f.push_back({kVariantTwoBlack[i], ParameterKind::variant_black, 1, i});
  }
  return f;
}

// The byte a field edits.
uint8_t& byte_of(const ParameterField& f) {
  switch (f.kind) {
    case ParameterKind::men_table: return men_tables[f.table][f.index];
    // The cast lets one reference type serve signed entries as well; field_text() restores the
    // sign when the byte is shown.
    case ParameterKind::phase_threshold: return reinterpret_cast<uint8_t&>(phase_thresholds[f.index]);
    case ParameterKind::tempo_weight: return reinterpret_cast<uint8_t&>(tempo_weights[f.index]);
    case ParameterKind::variant_white: return reinterpret_cast<uint8_t&>(variant_white_squares[f.table][f.index]);
    case ParameterKind::variant_black: return reinterpret_cast<uint8_t&>(variant_black_squares[f.table][f.index]);
  }
  assert(false);
  return men_tables[0][0];
}

}  // namespace

// Built on the first call and kept, so the reference stays valid for later callers.
const std::vector<ParameterField>& parameter_fields() {
  static const std::vector<ParameterField> fields = make_fields();
  return fields;
}

std::string board_field_name(int table, int square) {
  return "Case" + std::to_string(table + 1) + "_" + std::to_string(square);
}

// Rows hold four squares, 32 pixels apart, and alternate rows are shifted by 16 pixels as on a
// draughts board. Square 28 has r = 1 and c = 0, so its left is 8 and its top 24.
int board_field_left(int square) {
  const int r = (32 - square) / 4, c = (32 - square) % 4;
  return (r % 2 == 0 ? 24 : 8) + 32 * c;
}

int board_field_top(int square) { return 8 + 16 * ((32 - square) / 4); }

uint8_t parameter_text_byte(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned low = 0;  // the number modulo 256: its low 8 bits, however long it is
  // Masking at each digit keeps long input from overflowing: "300" goes 3, 30, then 300 & 0xFF =
  // 44.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) low = (low * 10 + unsigned(text[i] - '0')) & 0xFF;
  // "-1" gives 256 - 1 = 255, the byte of a signed -1. The mask matters for "-0", where 256 must
  // become 0.
  return uint8_t(negative ? (256 - low) & 0xFF : low);
}

std::string field_text(const ParameterField& f) {
  const uint8_t b = byte_of(f);
  return std::to_string(f.kind == ParameterKind::men_table ? int(b) : int(int8_t(b)));
}

// Out-of-range numbers wrap instead of being refused, and an empty field stores 0.
void store_field_text(const ParameterField& f, const std::string& text) { byte_of(f) = parameter_text_byte(text); }

void fill_parameter_form(TForm5& form) {
  for (const ParameterField& f : parameter_fields()) form.field(f.name)->SetText(field_text(f));
}

void read_parameter_form(TForm5& form) {
  for (const ParameterField& f : parameter_fields()) store_field_text(f, form.field(f.name)->Text());
}
