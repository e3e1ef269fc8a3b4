// Forms, the application object and the timer.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls.h"
#include "menus.h"

enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

class TForm : public TWinControl {
 public:
  TForm(std::string name, std::string caption, int client_width, int client_height);
  ~TForm() override;

  // Adopts a control made with new; the form deletes it.
  template <class T>
  T* Own(T* c) {
    owned_.emplace_back(c);
    return c;
  }
  // Deletes a control and everything in it; its pointers must be dropped.
  void Free(TControl* c);
  TControl* FindControl(const std::string& name) const;

  int ClientWidth() const { return b_.width; }
  int ClientHeight() const;
  TCanvas& Canvas() { return canvas_; }
  TMainMenu* Menu() { return menu_.get(); }
  TMainMenu& CreateMenu();

  void Show();   // creates the window (with a display) and runs OnActivate
  void Hide();
  void SetCursor(TCursor c);
  TCursor Cursor() const { return cursor_; }
  bool StayOnTop = false;
  bool Maximized = false;
  bool Borderless = false;  // no title bar or frame; placed at Left(), Top()
  bool Centered = false;    // placed in the middle of the screen
  bool Positioned = false;  // first shown at Left(), Top(); the user may move it from there
  // Changes the client size (and the canvas with it); the window follows when shown.
  void SetClientSize(int w, int h);

  // Modal run: returns ModalResult once a button (or the close box, mrCancel) sets it.
  int ModalResult = 0;
  int ShowModal();
  bool InModal() const { return modal_; }
  // Without a display, or when set, ShowModal hands the form to this hook, which acts as the
  // user (without a display and a hook the form is left, which reads as Cancel).
  static std::function<void(TForm& form)> ModalHook;

  TNotifyEvent OnActivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  // The window's close request (its close box): OnClose decides.
  void Close();
  void Activate();
  void Paint();

  int ClientAbsLeft() const override { return 0; }
  int ClientAbsTop() const override;
  void Realize() override;
  void Unrealize() override;
  void InvalidateCanvas(int x, int y, int w, int h);

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
  std::vector<std::unique_ptr<TControl>> owned_;
  std::unique_ptr<TMainMenu> menu_;
  RgbImage canvas_image_;
  TCanvas canvas_;
  TCursor cursor_ = crDefault;
  Fl_Widget* client_ = nullptr;
  bool modal_ = false;
  friend class TControl;
};

class TTimer : public TObject {
 public:
  explicit TTimer(int interval_ms = 1000) : interval_(interval_ms) {}
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  int Interval() const { return interval_; }
  TNotifyEvent OnTimer;
  void Tick() {
    if (enabled_ && OnTimer) OnTimer(this);
  }
  // With a display the timer ticks from the event loop once started.
  void Start();

 private:
  void schedule();
  static void tick_cb(void* self);
  int interval_;
  bool enabled_ = true;
  bool started_ = false;
};

// Message-box flags and answers, as the original platform numbers them.
enum : int {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// The texts of a message box's buttons (the game's are French; the installer sets its run's).
struct MessageButtonTexts {
  std::string ok = "OK", cancel = "Annuler", yes = "Oui", no = "Non";
};
// What a box of these flags shows: the icon's mark (empty: no icon) and its buttons with their
// answers, the default first; escape gives the answer of closing the box.
struct MessageBoxLook {
  std::string icon;
  std::vector<std::pair<std::string, int>> buttons;
  int escape = IDOK;
};
MessageBoxLook message_box_look(int flags, const MessageButtonTexts& texts);
enum : int { HELP_CONTENTS = 3 };

class TApplication : public TObject {
 public:
  // With a display the forms get real windows; without one they keep only their state.
  void Initialize(bool with_display);
  bool HasDisplay() const { return display_; }
  // The screen's size (a 1280 x 1024 screen without a display).
  int ScreenWidth() const;
  int ScreenHeight() const;
  std::string Title;
  std::string HelpFile;
  TForm* MainForm = nullptr;

  template <class T>
  T* CreateForm(T*& ref) {
    ref = new T();
    forms_.emplace_back(ref);
    if (!MainForm) MainForm = ref;
    return ref;
  }
  void Run();
  void ProcessMessages();
  // Waits for an event or the timeout, then handles what came.
  void WaitMessage(double seconds);
  void Terminate();
  bool Terminated() const { return terminated_; }
  // How many message loops (Run, ProcessMessages, WaitMessage) are running below the caller:
  // above the depth at which a loop of the game runs, the caller is inside a handler.
  int MessageDepth() const { return message_depth_; }
  // Without a display, ProcessMessages and WaitMessage run this instead (tests play the user).
  std::function<void()> MessageHook;
  int MessageBox(const std::string& text, const std::string& caption, int flags);
  MessageButtonTexts ButtonTexts;
  // Shows the contents page of HelpFile in the help viewer, which reports a missing file itself.
  bool HelpCommand(int command, long data);
  // Without a display, help requests go to this hook with the help file's name (the default
  // answers whether the file exists).
  std::function<bool(const std::string& file)> HelpHook;
  void ShowException(const std::exception& e);

  // Without a display, message boxes go to this hook (the default answers OK or Yes).
  std::function<int(const std::string& text, const std::string& caption, int flags)>
      MessageBoxHook;

 private:
  bool display_ = false;
  bool terminated_ = false;
  int message_depth_ = 0;
  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;
void ShowMessage(const std::string& text);
