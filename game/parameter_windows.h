// The parameter windows TForm5 to TForm7.
#pragma once
#include "vcl.h"

class TForm5 : public TForm {
 public:
  TForm5() : TForm("Form5", "Paramètres", 760, 560) {}
};

class TForm6 : public TForm {
 public:
  TForm6() : TForm("Form6", "Paramètres 12x12", 400, 300) {}
};

class TForm7 : public TForm {
 public:
  TForm7() : TForm("Form7", "Paramètres 10x10", 400, 300) {}
};

extern TForm5* Form5;
extern TForm6* Form6;
extern TForm7* Form7;
