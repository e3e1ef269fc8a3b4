// The opening-list editors.
#include "opening_editors.h"

#include <filesystem>

#include "files.h"
#include "main_window.h"
#include "opening_book.h"
#include "openings.h"

// Lets the user edit a sorted list of opening lines and save it with a library. Two windows share
// the code, one for each colour, and other() leads from one to its counterpart, so both must exist
// before a save or a return to play. Adding and deleting touch only the list box; the files change
// in save_library. Saving and cancelling both end in back_to_play.
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;

// The suffix tells this editor's list from the other's among a library's files; with equal
// suffixes one list would overwrite the other.
TOpeningEditor::TOpeningEditor(const char* name, const char* caption, const char* box_caption, const char* list,
                               const char* suffix)
    : TForm(name, caption, 800, 560), list_file(list), library_suffix(suffix) {
  Maximized = true;
  Fiche_Ouvertures = new TGroupBox(this, "Fiche_Ouvertures", {8, 8, 784, 544}, box_caption);
  Nouvelle_Ouverture = new TEdit(Fiche_Ouvertures, "Nouvelle_Ouverture", {12, 24, 760, 24});
  Valide_Ouverture = new TButton(Fiche_Ouvertures, "Valide_Ouverture", {12, 56, 120, 28}, "Ajouter");
  Effacer = new TButton(Fiche_Ouvertures, "Effacer", {140, 56, 120, 28}, "Effacer");
  Liste_Ouvertures = new TListBox(Fiche_Ouvertures, "Liste_Ouvertures", {12, 92, 760, 400});
  // Sorting decides where an added line lands, so its index is not simply the last one.
  Liste_Ouvertures->SetSorted(true);
  TFont fixed;
  fixed.Name = "Courier New";
  fixed.Size = 9;
  Liste_Ouvertures->SetFont(fixed);
  Nouvelle_Ouverture->SetFont(fixed);
  BitBtn1 = new TBitBtn(Fiche_Ouvertures, "BitBtn1", {12, 502, 140, 30}, "Enregistrer");
  BitBtn2 = new TBitBtn(Fiche_Ouvertures, "BitBtn2", {160, 502, 140, 30}, "", bkCancel);
  BitBtn3 = new TBitBtn(Fiche_Ouvertures, "BitBtn3", {308, 502, 200, 30}, "Construire et enregistrer");
  BitBtn3->Hide();

  Valide_Ouverture->OnClick = [this](TObject* s) { Valide_OuvertureClick(s); };
  Effacer->OnClick = [this](TObject* s) { EffacerClick(s); };
  Liste_Ouvertures->OnClick = [this](TObject* s) { Liste_OuverturesClick(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
}

// Any editor that is not Form2 counts as Form3. Not for use in the constructor, where the global
// pointers may still be null.
TOpeningEditor& TOpeningEditor::other() const {
  return this == Form2 ? static_cast<TOpeningEditor&>(*Form3) : *Form2;
}

void TOpeningEditor::open_editor() {
  // Needed on a second opening, because saving hides this box.
  Fiche_Ouvertures->Show();
  load_opening_list(Liste_Ouvertures, list_file);  // a missing file leaves the book as it is
  Show();
}

void TOpeningEditor::Valide_OuvertureClick(TObject*) {
  std::string line = Nouvelle_Ouverture->Text();
  // A longer line is cut to the limit, not refused.
  if (line.size() > kMaxOpeningLineLength) line.resize(kMaxOpeningLineLength);
  if (!line.empty()) Liste_Ouvertures->Items.Add(line);
}

// With no line selected the index is negative and only the field is cleared. A deleted line stays
// in the file until the list is saved.
void TOpeningEditor::EffacerClick(TObject*) {
  Nouvelle_Ouverture->SetText("");
  const int i = Liste_Ouvertures->ItemIndex();
  if (i >= 0 && i < Liste_Ouvertures->Items.Count()) Liste_Ouvertures->Items.Delete(i);
}

void TOpeningEditor::Liste_OuverturesClick(TObject*) {
  const int i = Liste_Ouvertures->ItemIndex();
  if (i >= 0 && i < Liste_Ouvertures->Items.Count()) Nouvelle_Ouverture->SetText(Liste_Ouvertures->Items[i]);
}

// Cancel: the list as its file holds it.
void TOpeningEditor::BitBtn2Click(TObject*) {
  // Emptied first, so that unsaved lines do not remain when the file is missing.
  Liste_Ouvertures->Items.Clear();
  load_opening_list(Liste_Ouvertures, list_file);
  Form1->placer_pions(this);
  back_to_play();
}

// Hides both editors, whichever one called, and undoes the directory change made for the save
// dialog.
void TOpeningEditor::back_to_play() {
  Form2->Hide();
  Form3->Hide();
  change_dir(program_dir);
  show_play_window(Form1);
}

// The library takes this editor's list and the other colour's list as its file holds it.
bool TOpeningEditor::save_library(const std::string& library) {
  const std::string own = library_list_name(library, library_suffix);
  const std::string crossed = library_list_name(library, other().library_suffix);
  std::vector<std::string> others;
  // Files are written one after another and the first failure ends the save; those already written
  // stay.
  if (!write_list_file(library, Form1->ListBox6->Items.Lines())) {
    report_unwritable_list(library);
    return false;
  }
  if (!write_list_file(own, Liste_Ouvertures->Items.Lines())) {
    report_unwritable_list(own);
    return false;
  }
  // list_file is opened relative to the program directory, while the save dialog left the process
  // in Parametres.
  change_dir(program_dir);
  if (!write_list_file(list_file, Liste_Ouvertures->Items.Lines())) {
    report_unwritable_list(list_file);
    return false;
  }
  // Read from the file, not from the other window, so unsaved edits there do not enter the
  // library.
  if (!read_opening_list(other().list_file, others)) {
    report_missing_list(other().list_file);
    return false;
  }
  if (!write_list_file(crossed, others)) {
    report_unwritable_list(crossed);
    return false;
  }
  return true;
}

void TOpeningEditor::BitBtn1Click(TObject*) {
  Fiche_Ouvertures->Hide();
  // Must precede the directory change, as save_library and back_to_play return to this path.
  get_current_dir(program_dir);
  change_dir(std::string(program_dir) + "\\Parametres");
  TSaveDialog& dialog = Form1->SaveDialog1;
  prepare_library_dialog(dialog);
  if (dialog.Execute()) {
    // Made absolute while the dialog's directory is current; save_library changes directory
    // between its writes.
    library_file_name = std::filesystem::absolute(to_linux_path(dialog.FileName)).string();
    // The length test keeps size() - 4 from wrapping round. "/p/fr" ends in "p/fr", so it becomes
    // "/p/fr.ovv"; a name already ending in ".ovv" is kept.
    if (library_file_name.size() < 4 || library_file_name.compare(library_file_name.size() - 4, 4, ".ovv") != 0)
      library_file_name += ".ovv";
    save_library(library_file_name);
  }
  back_to_play();
}
