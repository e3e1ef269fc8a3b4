// The opening lists: the active books, the library switch, the two lists' editors and the
// engine's book lookup.
#pragma once
#include <string>
#include <vector>

#include "form_part.h"

class TListBox;
class TFileDialog;

struct Openings : FormPart<Openings> {
  TMenuItem *Bibliothquesactives1 = nullptr, *Changerbibliothqueouvertures1 = nullptr,
            *Ouverturespourlesblancs1 = nullptr, *Ouverturespourlesnoirs1 = nullptr;

  void Bibliothquesactives1Click(TObject* Sender);
  void Changerbibliothqueouvertures1Click(TObject* Sender);
  void Ouverturespourlesblancs1Click(TObject* Sender);
  void Ouverturespourlesnoirs1Click(TObject* Sender);
  // The current game's line into both editors' Nouvelle_Ouverture.
  void Nouvelle_ouv();

  void build_openings();
};

// The library being switched to or saved, and its lists in turn.
extern std::string library_file_name;

// A file dialog set for opening libraries in the current folder.
void prepare_library_dialog(TFileDialog& dialog);
// The list box loaded from a list file; unchanged and false when the file cannot be read.
bool load_opening_list(TListBox* list, const std::string& file);
// Lines written to a scratch file that then replaces file, so a failed write keeps the old one.
bool write_list_file(const std::string& file, const std::vector<std::string>& lines);
// The box for a list file that cannot be read or written.
void report_missing_list(const std::string& file);
void report_unwritable_list(const std::string& file);
// NAME.ovv with its last four characters replaced by suffix ("_b.ouv", "_n.ouv").
std::string library_list_name(const std::string& library, const char* suffix);
// The main window as the start-up of play shows it, with its clock panels, lists, menus and pages.
void show_play_window(TForm1* form);

// The engine's book step: the lines of the side to move's list that follow the game.
void lookup_opening_lines(TForm1* form);
