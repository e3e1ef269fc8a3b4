// The analysis window.
#include "analysis_window.h"

#include "main_window.h"

TForm4* Form4 = nullptr;

// The window only displays: other code fills its list, and each button forwards to the main
// window. The handlers read Form1 when clicked, so it must still be set then.
TForm4::TForm4() : TForm("Form4", "Analyse", 640, 480) {
  StayOnTop = true;
  ListBox1 = new TListBox(this, "ListBox1", {8, 8, 624, 420});
  // A fixed-pitch font keeps the padded numbers and side names of the report lines in columns.
  TFont fixed;
  fixed.Name = "Courier New";
  fixed.Size = 9;
  ListBox1->SetFont(fixed);
  BitBtn1 = new TBitBtn(this, "BitBtn1", {8, 440, 148, 30}, "Suivant");
  BitBtn2 = new TBitBtn(this, "BitBtn2", {164, 440, 148, 30}, "Editer analyse");
  BitBtn3 = new TBitBtn(this, "BitBtn3", {320, 440, 148, 30}, "Imprimer analyse");
  BitBtn4 = new TBitBtn(this, "BitBtn4", {476, 440, 156, 30}, "Fin analyse");
  // The commands are the main window's, which exists before this window.
  BitBtn1->OnClick = [](TObject* s) { Form1->pause(s); };
  BitBtn2->OnClick = [](TObject* s) { Form1->Button3Click(s); };
  BitBtn3->OnClick = [](TObject* s) { Form1->Button3aClick(s); };
  BitBtn4->OnClick = [](TObject* s) { Form1->Button4Click(s); };
}
