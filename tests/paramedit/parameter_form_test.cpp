// The parameter window's fields: where they stand, what they show and what they store.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>

#include "board.h"
#include "eval_params.h"
#include "parameter_fields.h"
#include "parameter_form.h"
#include "think.h"

namespace {

// A snapshot of the five global tables. The members are arrays of one-byte elements, so no padding
// lies between them and memcmp in operator== compares table bytes alone. A member of a wider type
// could bring in padding and break that.
struct Tables {
  uint8_t men[kMenTables][33];
  int8_t phase[3], white[2][kVariantSquares], black[2][kVariantSquares], tempo[kMenTables];
  static Tables now() {
    Tables t;
    std::memcpy(t.men, men_tables, sizeof t.men);
    std::memcpy(t.phase, phase_thresholds, sizeof t.phase);
    std::memcpy(t.white, variant_white_squares, sizeof t.white);
    std::memcpy(t.black, variant_black_squares, sizeof t.black);
    std::memcpy(t.tempo, tempo_weights, sizeof t.tempo);
    return t;
  }
  bool operator==(const Tables& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// The fixed seed makes the bytes the same on each run, and narrowing keeps the low eight bits, so
// values above 127 and negative ones both turn up.
void randomise_tables(unsigned seed) {
  std::mt19937 rng(seed);
  for (auto& table : men_tables)
    for (uint8_t& b : table) b = uint8_t(rng());
  // The two-row square tables are walked as one flat run from their first element, which is why
  // their count is 2 * kVariantSquares.
  for (int8_t* field : {phase_thresholds, &variant_white_squares[0][0], &variant_black_squares[0][0], tempo_weights}) {
    const size_t n = field == phase_thresholds ? 3 : field == tempo_weights ? kMenTables : 2 * kVariantSquares;
    for (size_t i = 0; i < n; ++i) field[i] = int8_t(rng());
  }
}

TEST(ParameterText, ReadsLeadingBlanksSignDigitsAndKeepsTheLowEightBits) {
  struct Case {
    const char* text;
    uint8_t byte;
  };
  // The expected byte is the number modulo 256: -10 gives 246 and 300 gives 44. In "- 5" a blank
  // parts the sign from the digit, so no number is read. The twenty nines are 10^20 - 1, and 10^20
  // is a multiple of 256, which leaves 255.
  const Case cases[] = {
      {"246", 246}, {"-10", 246}, {"300", 44},  {"abc", 0},        {"", 0},     {"12ab", 12},
      {" 7", 7},    {"  -3x", 253}, {"+5", 5}, {"- 5", 0},         {"256", 0},  {"99999999999999999999", 255},
  };
  for (const Case& c : cases) EXPECT_EQ(parameter_text_byte(c.text), c.byte) << '"' << c.text << '"';
}

TEST(ParameterFields, EveryByteOfTheMapIsOneFieldOfTheWindow) {
  TForm5 form;
  // 256 board fields and 39 others, 295 in all. The set below then proves the names distinct, as
  // insert reports false for a repeated one; field() finds a control by that name.
  EXPECT_EQ(parameter_fields().size(), 8u * 32 + 3 + 8 + 28);
  std::set<std::string> names;
  for (const ParameterField& f : parameter_fields()) EXPECT_TRUE(names.insert(f.name).second) << f.name;
  EXPECT_EQ(form.field("Edit437")->Parent(), form.parametre0);
}

TEST(ParameterFields, BoardFieldsStandOnTheGridWithSquare32TopLeft) {
  TForm5 form;
  struct Case {
    int square, left, top;
  };
  // Squares are 32 pixels apart in a row of four and rows are 16 apart. Square 5 is in the seventh
  // row, so its top is 8 + 6 * 16 = 104. Alternate rows shift by 16: the top row starts at 24, the
  // bottom one at 8, which puts square 1 at 8 + 3 * 32 = 104.
  const Case cases[] = {{32, 24, 8}, {29, 120, 8}, {5, 120, 104}, {1, 104, 120}};
  for (const Case& c : cases) {
    const TEdit* e = form.field(board_field_name(0, c.square));
    EXPECT_EQ(e->Parent(), form.boards[0]);
    EXPECT_EQ(e->Left(), c.left) << c.square;
    EXPECT_EQ(e->Top(), c.top) << c.square;
  }
  EXPECT_EQ(form.boards[0]->Name(), "parmetre1");
  EXPECT_EQ(form.boards[7]->Left(), 616);
  EXPECT_EQ(form.boards[7]->Top(), 296);
}

TEST(ParameterForm, FillShowsMenBytesUnsignedAndTheOthersSigned) {
  TForm5 form;
  // 246 here and -10 in the next line are the same byte, so the two expected texts differ by
  // signedness alone.
  men_tables[2][7] = 246;
  tempo_weights[6] = int8_t(-10);
  phase_thresholds[1] = 16;
  variant_black_squares[1][0] = 21;
  fill_parameter_form(form);
  EXPECT_EQ(form.field(board_field_name(2, 7))->Text(), "246");
  EXPECT_EQ(form.field("Edit438")->Text(), "-10");
  EXPECT_EQ(form.phase1_bas->Text(), "16");
  EXPECT_EQ(form.field("Edit431")->Text(), "21");
}

TEST(ParameterForm, OkWithoutChangeStoresEveryByteUnchanged) {
  randomise_tables(7);
  // The snapshot also holds the 33rd byte of each men table, for which the 32 board fields have no
  // place; OK must leave it alone too.
  const Tables before = Tables::now();
  TForm5 form;
  fill_parameter_form(form);
  form.parametreOK->Click();
  EXPECT_TRUE(Tables::now() == before);
  EXPECT_FALSE(form.Visible());
}

TEST(ParameterForm, OkStoresTypedValuesAndCancelKeepsTheTables) {
  randomise_tables(8);
  TForm5 form;
  fill_parameter_form(form);
  form.field(board_field_name(0, 30))->TypeText("-10");
  form.field("Edit322")->TypeText("300");
  const Tables before = Tables::now();
  form.parametrecancel->Click();
  EXPECT_TRUE(Tables::now() == before);
  fill_parameter_form(form);  // the next opening shows the tables again
  EXPECT_EQ(form.field("Edit322")->Text(), std::to_string(tempo_weights[2]));

  // Typed again because the refill above replaced both texts.
  form.field(board_field_name(0, 30))->TypeText("-10");
  form.field("Edit322")->TypeText("300");
  form.parametreOK->Click();
  EXPECT_EQ(men_tables[0][30], 246);
  EXPECT_EQ(tempo_weights[2], 44);
}

TEST(ParameterForm, AChangedMenTableChangesTheEvaluation) {
  // With these tables at zero, the 100 typed later is the one weight that differs between the two
  // evaluations.
  std::memset(men_tables, 0, sizeof men_tables);
  std::memset(tempo_weights, 0, sizeof tempo_weights);
  phase_thresholds[0] = 20;
  phase_thresholds[1] = 12;
  phase_thresholds[2] = 6;
  std::memset(variant_white_squares, 0, sizeof variant_white_squares);
  std::memset(variant_black_squares, 0, sizeof variant_black_squares);
  set_initial_position(board);
  board[18] = WHITE_MAN;  // c3-d4 played
  board[22] = EMPTY;
  alloc_move_lists();
  ASSERT_TRUE(prepare_search(BLACK));
  const int32_t before = root_eval;

  TForm5 form;
  fill_parameter_form(form);
  // Men tables are indexed from the other side for White: square 18 reads entry 33 - 18 = 15.
  form.field(board_field_name(0, 33 - 18))->TypeText("100");  // a White man on 18
  form.parametreOK->Click();
  ASSERT_TRUE(prepare_search(BLACK));
  // The search is prepared for Black, so a dearer White man must lower the score.
  EXPECT_LT(root_eval, before);
}

}  // namespace
