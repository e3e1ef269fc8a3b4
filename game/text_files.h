// Games as text: opening a text file (with its chooser of games), writing one, printing.
#pragma once
#include "form_part.h"

struct TextFiles : FormPart<TextFiles> {
  TMenuItem *Ouvrirunfichiertexte1 = nullptr, *Crerunfichiertexte1 = nullptr, *Imprimer1 = nullptr;

  // The import chooser.
  TPanel* Panel2 = nullptr;
  TListBox* ListBox16 = nullptr;
  TBitBtn *ListeOK = nullptr, *ListeCancel = nullptr;

  void build_text_files();
};
