// Games as text: import, export and printing.
#include "main_window.h"

void TextFiles::build_text_files() {
  TForm1& f = form();
  Panel2 = hidden(new TPanel(&f, "Panel2", {80, 90, 360, 320}));
  new TLabel(Panel2, "Label_import", {10, 8, 340, 20}, "Choisissez la partie :");
  ListBox16 = new TListBox(Panel2, "ListBox16", {10, 30, 340, 236});
  ListeOK = new TBitBtn(Panel2, "ListeOK", {60, 276, 100, 30}, "", bkOK);
  ListeCancel = new TBitBtn(Panel2, "ListeCancel", {200, 276, 100, 30}, "", bkCancel);
}
