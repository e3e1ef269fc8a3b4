// The level menu, "Autre", and the table sizes.
#include <cstring>
#include <string>

#include "game_fixture.h"
#include "game_record.h"
#include "transposition.h"

namespace {

// checked_levels looks at these items and no others, so a level item left out here could keep its
// mark without any test noticing.
std::vector<TMenuItem*> level_items(TForm1* f) {
  return {f->Dbutant1,         f->Niveau01,         f->Niveau02,        f->Niveau03,        f->Niveau04,
          f->Niveau05,         f->Niveau06,         f->Niveau07,        f->Niveau081,       f->N150coupsen3mn1,
          f->N250coupsen5mn1,  f->N350coupsen10mn1, f->N450coupsen30mn1, f->N550coupsen1h1, f->N650coupsen2h1,
          f->N7longlong1,      f->N8Autre1};
}

// Returns names, not a count: comparing with a one-name list proves both that the clicked item is
// marked and that the others are not, and a failure prints which ones were.
std::vector<std::string> checked_levels(TForm1* f) {
  std::vector<std::string> names;
  for (TMenuItem* m : level_items(f))
    if (m->Checked()) names.push_back(m->Name());
  return names;
}

}  // namespace

// The rows run on one form without a reset, so from the second row on each click must also take
// the mark away from the item before it.
TEST_F(GameTest, EveryLevelItemSetsItsRowAndAloneCarriesTheMark) {
  start_up();
  const struct {
    // Pointers to members keep the table free of any form; form.get()->*r.item turns one into the
    // item of the form under test.
    TMenuItem* TForm1::*item;
    int number, budget, limit;
    const char* minutes;
  } rows[] = {
      {&TForm1::Dbutant1, 0, 5, 58, "1"},          {&TForm1::Niveau01, 1, 2, 58, "1"},
      {&TForm1::Niveau02, 2, 5, 158, "1"},         {&TForm1::Niveau03, 3, 6, 358, "1"},
      {&TForm1::Niveau04, 4, 10, 600, "1"},        {&TForm1::Niveau05, 5, 160, 178, "3"},
      {&TForm1::Niveau06, 6, 270, 298, "5"},       {&TForm1::Niveau07, 7, 540, 598, "10"},
      {&TForm1::Niveau081, 8, 1680, 1798, "30"},   {&TForm1::N150coupsen3mn1, 11, 160, 178, "3"},
      {&TForm1::N250coupsen5mn1, 12, 270, 298, "5"}, {&TForm1::N350coupsen10mn1, 13, 540, 598, "10"},
      {&TForm1::N450coupsen30mn1, 14, 1680, 1798, "30"}, {&TForm1::N550coupsen1h1, 15, 3360, 3598, "60"},
      {&TForm1::N650coupsen2h1, 16, 6700, 7198, "120"}, {&TForm1::N7longlong1, 17, 320000, 319998, "500"},
  };
  for (const auto& r : rows) {
    TMenuItem* item = form.get()->*r.item;
    item->Click();
    // Levels 5 and 11 share budget 160, limit 178 and "3" minutes, so only the number tells such a
    // pair apart.
    EXPECT_EQ(level_number, r.number) << item->Name();
    EXPECT_EQ(time_budget, r.budget) << item->Name();
    EXPECT_EQ(time_limit, r.limit) << item->Name();
    EXPECT_EQ(form->Nbminutes->Text(), r.minutes) << item->Name();
    EXPECT_EQ(checked_levels(form.get()), std::vector<std::string>{item->Name()});
  }
}

// Typed minutes n give a budget of 55n and a limit of 60n - 2: "3" gives 165 and 178, and "12abc"
// counts as 12 and gives 660 and 718. The largest accepted value, 35791394, gives a limit of
// 2147483638, just below the 32-bit maximum of 2147483647; one minute more would pass it.
TEST_F(GameTest, OtherLevelTakesTheTypedMinutesOrStaysOpen) {
  start_up();
  const struct {
    const char* text;
    bool accepted;
    int budget, limit;
  } cases[] = {
      {"3", true, 165, 178},   {"12abc", true, 660, 718}, {" +2", true, 110, 118},
      {"", false, 0, 0},       {"0", false, 0, 0},        {"-4", false, 0, 0},
      {"abc", false, 0, 0},    {"35791394", true, 55 * 35791394, 60 * 35791394 - 2},
      {"35791395", false, 0, 0},  // its limit would not fit the clock's 32 bits
  };
  for (const auto& c : cases) {
    // Every case starts again from level 2, so a refused text has known settings to keep and an
    // accepted one has to change them.
    form->Niveau02->Click();  // budget 5, limit 158
    form->N8Autre1->Click();
    ASSERT_TRUE(form->Panel9->Visible());
    form->Nbminutes->TypeText(c.text);
    form->BitBtn24->Click();
    EXPECT_EQ(form->Panel9->Visible(), !c.accepted) << c.text;
    EXPECT_EQ(form->Nbminutes->Text(), c.text) << "the edit keeps the text as typed";
    if (c.accepted) {
      EXPECT_EQ(time_budget, c.budget) << c.text;
      EXPECT_EQ(time_limit, c.limit) << c.text;
      EXPECT_EQ(level_number, 18) << c.text;
      EXPECT_EQ(checked_levels(form.get()), std::vector<std::string>{"N8Autre1"}) << c.text;
    } else {
      // The zeros in the refused rows are not compared; what counts is that level 2 is still in
      // force.
      EXPECT_EQ(time_budget, 5) << c.text;
      EXPECT_EQ(time_limit, 158) << c.text;
      EXPECT_EQ(level_number, 2) << c.text;
      EXPECT_EQ(checked_levels(form.get()), std::vector<std::string>{"Niveau02"}) << c.text;
      // A refused text leaves the panel open, so it is cancelled here to let the next case start
      // with the panel closed.
      form->BitBtn25->Click();
    }
    EXPECT_FALSE(form->Panel9->Visible());
  }
  // A level after "Autre" replaces the typed minutes by its own.
  form->Niveau06->Click();
  EXPECT_EQ(form->Nbminutes->Text(), "5");
}

TEST_F(GameTest, OtherLevelCancelChangesNoSetting) {
  start_up();
  form->N8Autre1->Click();
  form->Nbminutes->TypeText("7");
  form->BitBtn25->Click();
  EXPECT_FALSE(form->Panel9->Visible());
  // No level was chosen before, so these are the settings start_up leaves: the same as the
  // Niveau05 row of the first test.
  EXPECT_EQ(level_number, 5);
  EXPECT_EQ(time_budget, 160);
  EXPECT_EQ(time_limit, 178);
  EXPECT_EQ(checked_levels(form.get()), std::vector<std::string>{"Niveau05"});
}

TEST_F(GameTest, EverySizeItemSetsItsUnitsAndEmptiesTheTable) {
  start_up();
  const struct {
    TMenuItem* TForm1::*item;
    int units, offset;
  } rows[] = {
      {&TForm1::N0Mo1, 1, -4},    {&TForm1::N07Mo1, 50, 0},   {&TForm1::N15Mo1, 100, 2},
      {&TForm1::N3Mo1, 200, 2},   {&TForm1::N5Mo1, 350, 2},   {&TForm1::N10Mo1, 700, 4},
      {&TForm1::N15Mo2, 1000, 6}, {&TForm1::N30Mo1, 2000, 8}, {&TForm1::N30Mo1, 2000, 8},  // chosen again
  };
  // Needed for the marks: each click is checked against all eight items, not just the one clicked.
  const std::vector<TMenuItem*> sizes = {form->N0Mo1, form->N07Mo1, form->N15Mo1, form->N3Mo1,
                                         form->N5Mo1, form->N10Mo1, form->N15Mo2, form->N30Mo1};
  for (const auto& r : rows) {
    TMenuItem* item = form.get()->*r.item;
    tt[0].low_lock_to = 0x1234;  // something stored
    // Indexed by the count before the click, so this is the last entry of the previous size. When
    // N30Mo1 is chosen again the size stays the same, and these two entries show that the table is
    // emptied even so.
    tt[tt_entry_count - 1].type = TT_MAX_EXACT;
    item->Click();
    EXPECT_EQ(tt_units, r.units) << item->Name();
    EXPECT_EQ(tt_depth_offset, r.offset) << item->Name();
    EXPECT_EQ(tt_entry_count, tt_entries_for(r.units)) << item->Name();
    // ASSERT stops at the first entry still in use; EXPECT would report a failure for each one in
    // a large table.
    for (uint32_t i = 0; i < tt_entry_count; ++i) ASSERT_EQ(tt[i].type, TT_EMPTY) << item->Name() << " " << i;
    EXPECT_EQ(tt[0].low_lock_to, 0u);
    for (TMenuItem* m : sizes) EXPECT_EQ(m->Checked(), m == item) << m->Name();
  }
}
