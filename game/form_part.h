// What every feature of the main window shares: its way back to the whole window, handlers
// bound to its own methods, and the look of its controls.
#pragma once
#include <string>

#include "vcl.h"

class TForm1;

// A feature's part of the main window. TForm1 derives from each feature, so a feature's code
// reaches the other features' controls through form().
template <class Feature>
struct FormPart {
  TForm1& form() { return static_cast<TForm1&>(static_cast<Feature&>(*this)); }
  const TForm1& form() const { return static_cast<const TForm1&>(static_cast<const Feature&>(*this)); }

  // A handler running a command of any feature of the window.
  template <class Method>
  TNotifyEvent on(Method method) {
    TForm1* window = &form();
    return [window, method](TObject* s) { (window->*method)(s); };
  }
};

// The fonts of the main window's controls.
inline TFont font(int size, bool bold = false, const char* name = "MS Sans Serif") {
  TFont f;
  f.Name = name;
  f.Size = size;
  f.Bold = bold;
  return f;
}

// A control created hidden.
template <class T>
T* hidden(T* c) {
  c->SetVisible(false);
  return c;
}
