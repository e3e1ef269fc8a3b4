// The analysis window TForm4.
#pragma once
#include "vcl.h"

class TForm4 : public TForm {
 public:
  TForm4();
  TListBox* ListBox1;  // the analysis report
  TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
};

extern TForm4* Form4;
