// The opening lists.
#include "openings.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "files.h"
#include "game_record.h"
#include "host.h"
#include "main_window.h"
#include "opening_book.h"
#include "opening_editors.h"
#include "think.h"

std::string library_file_name;

namespace {

// The last four characters are compared in lower case, so both "club.ovv" and "CLUB.OVV" pass. The
// length test must come first: for a shorter name the unsigned size() - 4 would wrap round and
// substr would throw.
bool names_a_library(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".ovv";
}

// Clears the search information first, so ListBox2 holds just these two lines. It reads
// book_count, so it belongs after lookup_book_moves; 1 gives the singular text, 2 or more the
// plural.
void show_book_line(TForm1* form) {
  form->ListBox2->Items.Clear();
  add_search_info_line(form, "Bibliothèque d'ouvertures");
  add_search_info_line(form, (std::to_string(book_count) + (book_count > 1 ? " coups possibles" : " coup possible")).c_str());
}

}  // namespace

// Each field is set anew because OpenDialog1 also serves the parameter files, whose preparation
// leaves "par" as the default extension and its own filter behind.
void prepare_library_dialog(TFileDialog& dialog) {
  dialog.Filter = "Fichiers d'ouvertures (*.ovv)|*.OVV| ";
  dialog.FileName = "*.ovv";
  dialog.DefaultExt.clear();
  dialog.InitialDir.clear();  // the current folder
}

bool load_opening_list(TListBox* list, const std::string& file) {
  std::vector<std::string> lines;
  if (!read_opening_list(file, lines)) return false;
  list->Items.Assign(lines);
  return true;
}

bool write_list_file(const std::string& file, const std::vector<std::string>& lines) {
  const std::string target = resolve_path(file);
  const std::string scratch = target + ".tmp";
  // The rename is reached only after a complete write, and the scratch name lies beside the
  // target, so the rename stays within one folder. If either step fails, the scratch file is
  // removed and the target has not been touched.
  if (write_text_lines(scratch, lines) && std::rename(scratch.c_str(), target.c_str()) == 0) return true;
  std::remove(scratch.c_str());
  return false;
}

void report_missing_list(const std::string& file) {
  file_failure_box(lang::Text::OpeningListMissing, file);
}

void report_unwritable_list(const std::string& file) {
  file_failure_box(lang::Text::OpeningListUnwritable, file);
}

// "club.ovv" has 8 characters, so the first 4 are kept and "_b.ouv" makes "club_b.ouv". The ending
// itself is not checked here; a name of fewer than four characters yields the suffix alone.
std::string library_list_name(const std::string& library, const char* suffix) {
  return library.substr(0, library.size() < 4 ? 0 : library.size() - 4) + suffix;
}

void show_play_window(TForm1* form) {
  form->Panel6->Show();
  form->Panel7->Show();
  form->ListBox1->Show();
  form->ListBox2->Show();
  for (TMenuItem* m : {form->Fichier1, form->Edition1, form->Affichage1, form->Joueurs1, form->Niveau1,
                       form->Ouvertures1, form->Analyse2, form->Apprentissage1, form->Options1})
    m->SetVisible(true);
  form->Onglet->Show();
  form->Show();
}

// The book is whatever the editor's list box holds at this moment, not the file, so a changed list
// counts from the next lookup. When no line follows the game, ListBox2 keeps its contents.
void lookup_opening_lines(TForm1* form) {
  const TOpeningEditor* editor = side_to_move == WHITE ? static_cast<TOpeningEditor*>(Form2) : Form3;
  lookup_book_moves(editor->Liste_Ouvertures->Items.Lines(), side_to_move, game_ply);
  if (book_count > 0) show_book_line(form);
}

void Openings::build_openings() {
  Bibliothquesactives1->OnClick = on(&TForm1::Bibliothquesactives1Click);
  Changerbibliothqueouvertures1->OnClick = on(&TForm1::Changerbibliothqueouvertures1Click);
  Ouverturespourlesblancs1->OnClick = on(&TForm1::Ouverturespourlesblancs1Click);
  Ouverturespourlesnoirs1->OnClick = on(&TForm1::Ouverturespourlesnoirs1Click);
}

void Openings::Bibliothquesactives1Click(TObject*) {
  Bibliothquesactives1->SetChecked(!Bibliothquesactives1->Checked());
  // Flips between 0 and 1 without reading the check mark, so the two agree only as long as they
  // start out in step and change together.
  use_book = 1 - use_book;
}

void Openings::Nouvelle_ouv() {
  const std::string line = opening_line_of_game();
  Form2->Nouvelle_Ouverture->SetText(line);
  Form3->Nouvelle_Ouverture->SetText(line);
}

void Openings::Ouverturespourlesblancs1Click(TObject*) {
  // The edit fields are filled before the window opens, so the user finds the line of the current
  // game ready in it.
  Nouvelle_ouv();
  Form2->open_editor();
}

void Openings::Ouverturespourlesnoirs1Click(TObject*) {
  Nouvelle_ouv();
  Form3->open_editor();
}

// Both lists of the chosen library become the book at once and the lists of the next start;
// a library missing one of them changes nothing.
void Openings::Changerbibliothqueouvertures1Click(TObject*) {
  TForm1& f = form();
  // Takes the current folder as the program folder, so the handler must start with that folder
  // current. The last change_dir restores it on the paths of cancelling, refusal and success
  // alike.
  get_current_dir(program_dir);
  change_dir(std::string(program_dir) + "\\Parametres");
  library_file_name.clear();
  prepare_library_dialog(f.OpenDialog1);
  if (f.OpenDialog1.Execute()) {
    // Made absolute while "Parametres" is still current: a relative name would mean another file
    // after the change of folder below.
    library_file_name = std::filesystem::absolute(to_linux_path(f.OpenDialog1.FileName)).string();
    std::vector<std::string> white, black;
    if (!names_a_library(library_file_name)) {
      file_failure_box(lang::Text::NotAnOpeningLibrary, library_file_name);
    } else if (const std::string w = library_list_name(library_file_name, "_b.ouv"); !read_opening_list(w, white)) {
      report_missing_list(w);
    } else if (const std::string b = library_list_name(library_file_name, "_n.ouv"); !read_opening_list(b, black)) {
      report_missing_list(b);
    } else {
      Form2->Liste_Ouvertures->Items.Assign(white);
      Form3->Liste_Ouvertures->Items.Assign(black);
      // The two names below are relative and belong to the program folder, so the folder must
      // change before they are written. A failed write is reported, but the other list is still
      // tried and both new books stay in use for this run.
      change_dir(program_dir);
      if (!write_list_file("ouvert_b.ouv", Form2->Liste_Ouvertures->Items.Lines())) report_unwritable_list("ouvert_b.ouv");
      if (!write_list_file("ouvert_n.ouv", Form3->Liste_Ouvertures->Items.Lines())) report_unwritable_list("ouvert_n.ouv");
    }
  }
  change_dir(program_dir);
}
