// The program entry: the application, its seven windows, and the message loop.
#include <exception>

#include "main_window.h"
#include "other_windows.h"

// Starts the application in a fixed order, with the engine's callbacks installed before the seven
// windows are created and the first one shown before the message loop; a standard exception from
// any step is displayed.
int main() {
  try {
    Application->Initialize(true);
    Application->Title = "Ardenix";
    Application->HelpFile = "Ardenix.hlp";
    install_engine_host();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
    Application->CreateForm(Form7);
    Form1->Show();
    Application->Run();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  return 0;
}
