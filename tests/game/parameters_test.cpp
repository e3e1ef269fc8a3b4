// The parameter window from the menu, and saving and loading parameter files in "Parametres".
#include <filesystem>
#include <fstream>

#include "eval_params.h"
#include "game_fixture.h"
#include "parameter_fields.h"
#include "think.h"

namespace fs = std::filesystem;

namespace {

// Drives the parameter window and the save and load commands through the menu, then checks the
// engine's men_tables, the files in Parametres and the message boxes. The fixture owns the window
// and publishes it through the global Form5 before start_up runs. Its dialog hook answers with
// chosen, or cancels when that is empty, and records the folder and filter the dialog was opened
// with. Values travel from the tables to the fields when the window opens, and back again on OK.
class ParametersTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    form5 = std::make_unique<TForm5>();
    Form5 = form5.get();
    start_up();
    boxes.clear();
    TCommonDialog::Hook = [this](TCommonDialog& d) {
      auto& dialog = static_cast<TFileDialog&>(d);
      dialog_dir = fs::current_path();
      filter = dialog.Filter;
      if (chosen.empty()) return false;
      dialog.FileName = chosen;
      return true;
    };
  }
  void TearDown() override {
    TCommonDialog::Hook = nullptr;
    // The global is cleared before the window is destroyed, so it does not point at a dead object
    // in between.
    Form5 = nullptr;
    form5.reset();
    GameTest::TearDown();
  }
  std::string bytes_of(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  TEdit* men_field(int table, int square) { return Form5->field(board_field_name(table, square)); }
  std::unique_ptr<TForm5> form5;
  std::string chosen, filter;
  fs::path dialog_dir;
};

TEST_F(ParametersTest, TheWindowShowsTheTablesAndOkGivesTheEngineTheTypedValues) {
  form->Changerlesparamtres1->Click();
  EXPECT_TRUE(Form5->Visible());
  EXPECT_EQ(men_field(0, 18)->Text(), std::to_string(men_tables[0][18]));
  EXPECT_EQ(Form5->phase0_bas->Text(), std::to_string(phase_thresholds[0]));

  set_initial_position(board);
  board[22] = EMPTY;
  board[18] = WHITE_MAN;  // c3-d4
  ASSERT_TRUE(prepare_search(BLACK));
  const int32_t before = root_eval;
  // White's men are looked up from the other end of the board: a man on square s uses entry 33 -
  // s, so the man on 18 uses entry 15.
  men_field(0, 33 - 18)->TypeText(std::to_string(men_tables[0][33 - 18] + 100));  // White's man on 18
  EXPECT_EQ(root_eval, before);  // nothing before OK
  Form5->parametreOK->Click();
  EXPECT_FALSE(Form5->Visible());
  ASSERT_TRUE(prepare_search(BLACK));
  EXPECT_LT(root_eval, before);  // Black's view: White's man is worth more
}

TEST_F(ParametersTest, CancelKeepsTheTablesAndTheNextOpeningShowsThemAgain) {
  const uint8_t kept = men_tables[3][5];
  form->Changerlesparamtres1->Click();
  men_field(3, 5)->TypeText("7");
  Form5->parametrecancel->Click();
  EXPECT_FALSE(Form5->Visible());
  EXPECT_EQ(men_tables[3][5], kept);
  // Opening the window fills the fields from the tables again; otherwise the typed 7 would still
  // be there after the cancel.
  form->Changerlesparamtres1->Click();
  EXPECT_EQ(men_field(3, 5)->Text(), std::to_string(kept));
}

TEST_F(ParametersTest, SavingWithoutExtensionAddsParAndLoadingBringsTheFileBack) {
  const std::string shipped = bytes_of(dir / "Parametres" / "defaut.par");
  men_tables[1][9] = 246;
  chosen = "essai";
  form->Sauverlesparamtres1->Click();
  EXPECT_EQ(dialog_dir, dir / "Parametres");
  EXPECT_EQ(filter, "parameters (*.par)|*.PAR| ");
  EXPECT_EQ(fs::current_path(), dir);
  ASSERT_TRUE(fs::exists(dir / "Parametres" / "essai.par"));
  EXPECT_EQ(fs::file_size(dir / "Parametres" / "essai.par"), kParameterFileSize);

  // Loading defaut.par first clears the 246 out of memory, so its return further down can come
  // from essai.par alone.
  chosen = "defaut.par";
  form->Chargerdesparamtres1->Click();
  EXPECT_EQ(fs::current_path(), dir);
  EXPECT_NE(men_tables[1][9], 246);
  form->Changerlesparamtres1->Click();  // the loaded values show at the next opening
  EXPECT_EQ(men_field(1, 9)->Text(), std::to_string(men_tables[1][9]));

  chosen = "essai.par";
  form->Chargerdesparamtres1->Click();
  EXPECT_EQ(men_tables[1][9], 246);
  EXPECT_EQ(bytes_of(dir / "Parametres" / "defaut.par"), shipped);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ParametersTest, CancellingEitherDialogChangesNothing) {
  const uint8_t kept = men_tables[0][1];
  // chosen is still empty here, so the hook cancels both dialogs.
  for (TMenuItem* command : {form->Sauverlesparamtres1, form->Chargerdesparamtres1}) {
    command->Click();
    EXPECT_EQ(dialog_dir, dir / "Parametres");
    EXPECT_EQ(fs::current_path(), dir);
  }
  EXPECT_EQ(men_tables[0][1], kept);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "Parametres"), fs::directory_iterator()), 1);  // defaut.par
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ParametersTest, AShortFileIsRefusedAndTheTablesStay) {
  const uint8_t kept = men_tables[2][20];
  { std::ofstream(dir / "Parametres" / "court.par", std::ios::binary) << std::string(300, '\x05'); }
  // The file holds 300 bytes, too few for a parameter file, and has to be refused before any of
  // them reaches the tables.
  chosen = "court.par";
  form->Chargerdesparamtres1->Click();
  EXPECT_EQ(men_tables[2][20], kept);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Erreur: Impossible d'ouvrir ce fichier");
  EXPECT_EQ(fs::current_path(), dir);
}

TEST_F(ParametersTest, ASaveThatFailsLeavesTheOldFileWhole) {
  const std::string shipped = bytes_of(dir / "Parametres" / "defaut.par");
  // One entry is changed so that a save that did go through would show in the file's bytes. The
  // cast wraps 255 to 0, which is still a change.
  men_tables[0][4] = uint8_t(men_tables[0][4] + 1);
  fs::create_directory(dir / "Parametres" / "defaut.par.part");  // the new copy cannot be made
  chosen = "defaut.par";
  form->Sauverlesparamtres1->Click();
  EXPECT_EQ(bytes_of(dir / "Parametres" / "defaut.par"), shipped);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(fs::current_path(), dir);
}

}  // namespace
