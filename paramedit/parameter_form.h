// The evaluation-parameter window TForm5, and the two windows of its family for other boards
// (TForm6, TForm7), which are created with the others and never shown.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "vcl.h"

class TForm5 : public TForm {
 public:
  TForm5();
  TPanel* parametre0;
  TPanel* boards[8];  // parmetre1, parametre2 .. parametre8: men tables 0 .. 7
  TEdit *phase0_bas, *phase1_bas, *phase2_bas;
  TBitBtn *parametreOK, *parametrecancel;

  // The edit control of a field of the map.
  TEdit* field(const std::string& name) const;

  // The OK button hands over to the main window, which hides the window and reads it back.
  std::function<void()> OnParametersOK;
  void parametreOKClick(TObject* Sender);
  void parametrecancelClick(TObject* Sender);

 private:
  TEdit* edit(TWinControl* parent, const std::string& name, Bounds b);
  void build_top_lines();
  void build_board(int table, int left, int top);
  void build_variant_rows();
  std::map<std::string, TEdit*> fields_;
};

class TForm6 : public TForm {
 public:
  TForm6() : TForm("Form6", "Parameters 12x12", 400, 300) {}
};

class TForm7 : public TForm {
 public:
  TForm7() : TForm("Form7", "Parameters 10x10", 400, 300) {}
};
