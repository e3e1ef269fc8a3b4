// Games as text: opening a text file (with its chooser of games), writing one, printing, and
// the thinking list "Bestmove.txt"; the writing and printing of text that the report shares.
#pragma once
#include <string>
#include <vector>

#include "form_part.h"

struct TextFiles : FormPart<TextFiles> {
  TMenuItem *Ouvrirunfichiertexte1 = nullptr, *Crerunfichiertexte1 = nullptr, *Imprimer1 = nullptr;

  // The import chooser.
  TPanel* Panel2 = nullptr;
  TListBox* ListBox16 = nullptr;
  TBitBtn *ListeOK = nullptr, *ListeCancel = nullptr;

  void Crerunfichiertexte1Click(TObject* Sender);
  void Imprimer1Click(TObject* Sender);
  void Best1Click(TObject* Sender);
  void Ouvrirunfichiertexte1Click(TObject* Sender);
  void ListBox16Click(TObject* Sender);  // the chooser's OK
  void ListeCancelClick(TObject* Sender);

  void build_text_files();
};

// Lines written as they are, each with a line end; a file that cannot be written gives the box
// "Impossible d'ouvrir ce fichier" under "Erreur".
bool write_text_file(const std::string& path, const std::vector<std::string>& lines);
// Lines to the printer chosen in the print dialog; a missing printing system or a refused job
// gives one message and nothing else.
bool print_lines(TForm1* form, const std::vector<std::string>& lines);
