/*
 * Builds forms, timers and the application object on FLTK, keeping a form's state apart from its
 * window so that it also works without a display. Initialize settles the display flag that Show,
 * ShowModal, the timers and the message loops branch on, so it has to run before them. Realize
 * creates the window, the menu bar and a client group for the controls; Unrealize takes them down
 * again. Drawing on a form's canvas reports back through OnChange, which damages the client group
 * so that its draw repaints that area. A close request reaches window_cb, which either sets
 * ModalResult to end the loop in ShowModal or calls Close.
 */
#include "forms.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <cstdio>
#include <cstdlib>

#include "files.h"
#include "message_box.h"
#include "help_viewer.h"
#include "widgets.h"

static TApplication the_application;
TApplication* Application = &the_application;

namespace {
struct FormWindow : Fl_Double_Window {
  TForm* owner;
  FormWindow(TForm* o, int w, int h) : Fl_Double_Window(w, h), owner(o) {}
  int handle(int e) override {
    int r = Fl_Double_Window::handle(e);
    // The base class handles the event first. Show also calls Activate, so OnActivate can run more
    // than once for one opening and has to tolerate that.
    if (e == FL_FOCUS || (e == FL_SHOW && shown())) owner->Activate();
    return r;
  }
  // The controls keep their places; the menu bar spans the window at any width.
  void resize(int x, int y, int w, int h) override {
    Fl_Double_Window::resize(x, y, w, h);
    for (int i = 0; i < children(); ++i)
      if (auto* bar = dynamic_cast<Fl_Menu_Bar*>(child(i))) bar->size(w, bar->h());
  }
};

struct ClientGroup : Fl_Group {
  TForm* owner;
  ClientGroup(TForm* o, int x, int y, int w, int h) : Fl_Group(x, y, w, h), owner(o) {}
  void draw() override {
    // Damage beyond the child bit means the group's own surface is stale: colour, then canvas,
    // then the children in order, so that later ones end on top.
    if (damage() & ~FL_DAMAGE_CHILD) {
      fl_color(fl_color_of(owner->Color()));
      fl_rectf(x(), y(), w(), h());
      draw_canvas(owner->Canvas(), x(), y(), w(), h());
      for (int i = 0; i < children(); ++i) {
        Fl_Widget& c = *child(i);
        if (c.visible()) draw_child(c);
      }
    } else {
      // A control redrawn under one that overlaps it must not show through: the later
      // (upper) siblings over it are drawn again after it.
      for (int i = 0; i < children(); ++i) {
        Fl_Widget& c = *child(i);
        if (!c.visible() || !c.damage()) continue;
        for (int j = i + 1; j < children(); ++j) {
          Fl_Widget& o = *child(j);
          if (o.visible() && o.x() < c.x() + c.w() && c.x() < o.x() + o.w() && o.y() < c.y() + c.h() &&
              c.y() < o.y() + o.h())
            o.clear_damage(uchar(o.damage() | FL_DAMAGE_ALL));
        }
      }
      for (int i = 0; i < children(); ++i) update_child(*child(i));
    }
  }
  int handle(int e) override {
    int r = Fl_Group::handle(e);
    // Controls get the press first; what they leave goes to the form. Event positions are relative
    // to the window, so the group's origin is subtracted to give client coordinates below the menu
    // bar.
    if (e == FL_PUSH && !r && owner->OnMouseDown) {
      int b = Fl::event_button();
      owner->OnMouseDown(owner, b == FL_RIGHT_MOUSE ? mbRight : b == FL_MIDDLE_MOUSE ? mbMiddle : mbLeft, 0,
                         Fl::event_x() - x(), Fl::event_y() - y());
      return 1;
    }
    return r;
  }
};

// Escape presses a modal form's Cancel button; elsewhere it does not close windows.
bool press_cancel(TWinControl* w) {
  for (TControl* c : w->Controls()) {
    // Searches depth first and stops at the first enabled Cancel button. Returning right after
    // Click means a handler that alters the control list does not disturb the loop.
    if (auto* b = dynamic_cast<TButton*>(c); b && b->Cancel && b->Enabled()) {
      b->Click();
      return true;
    }
    if (auto* inner = dynamic_cast<TWinControl*>(c); inner && press_cancel(inner)) return true;
  }
  return false;
}

void window_cb(Fl_Widget*, void* p) {
  auto* form = static_cast<TForm*>(p);
  // FLTK sends Escape through the window callback too, as a shortcut event, so it must be told
  // apart from the close box.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
    if (form->InModal()) press_cancel(form);
    return;
  }
  if (form->InModal()) {
    // The loop in ShowModal sees the result and hides the form itself; OnClose is not run on this
    // path.
    form->ModalResult = mrCancel;
    return;
  }
  form->Close();
}
}  // namespace

// ---- TForm ----

TForm::TForm(std::string name, std::string caption, int client_width, int client_height)
    : TWinControl(nullptr, std::move(name), {0, 0, client_width, client_height}, std::move(caption)),
      canvas_image_(client_width, client_height), canvas_(&canvas_image_) {
  form_ = this;
  visible_ = false;
  for (size_t i = 0; i < canvas_image_.pixels.size(); i += 3) {
    canvas_image_.pixels[i] = uint8_t(GetRValue(clBtnFace));
    canvas_image_.pixels[i + 1] = uint8_t(GetGValue(clBtnFace));
    canvas_image_.pixels[i + 2] = uint8_t(GetBValue(clBtnFace));
  }
  canvas_.OnChange = [this](int x, int y, int w, int h) { InvalidateCanvas(x, y, w, h); };
}

TForm::~TForm() {
  // Widgets go first, while their controls still exist. The owned controls are then deleted newest
  // first, so one adopted after its parent goes before it.
  Unrealize();
  while (!owned_.empty()) owned_.pop_back();
}

int TForm::ClientHeight() const { return b_.height; }
int TForm::ClientAbsTop() const { return menu_ ? TMainMenu::kHeight : 0; }

std::function<void(TForm&)> TForm::ModalHook;

// Keeps the top left overlap of the old canvas. Going from 100 x 80 to 120 x 60 keeps 100 x 60
// pixels, fills the 20 new columns with the form's colour and drops the lower 20 rows.
void TForm::SetClientSize(int w, int h) {
  if (w == b_.width && h == b_.height) return;
  RgbImage grown(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* px = grown.at(x, y);
      if (x < canvas_image_.width && y < canvas_image_.height) {
        const uint8_t* old = canvas_image_.at(x, y);
        px[0] = old[0], px[1] = old[1], px[2] = old[2];
      } else {
        px[0] = uint8_t(GetRValue(color_)), px[1] = uint8_t(GetGValue(color_)), px[2] = uint8_t(GetBValue(color_));
      }
    }
  // Assigning into the same member keeps the image's address, which canvas_ holds as its target.
  canvas_image_ = std::move(grown);
  b_.width = w;
  b_.height = h;
  if (widget_) {
    widget_->resize(widget_->x(), widget_->y(), w, h + ClientAbsTop());
    if (client_) client_->resize(0, ClientAbsTop(), w, h);
    widget_->redraw();
  }
}

int TForm::ShowModal() {
  ModalResult = mrNone;
  modal_ = true;
  if (!Application->HasDisplay() || ModalHook) {
    visible_ = true;
    Activate();
    if (ModalHook) ModalHook(*this);
  } else {
    Realize();
    auto* win = static_cast<Fl_Window*>(widget_);
    // FLTK applies the modal flag when the window is shown, so it is set between Realize and Show.
    win->set_modal();
    Show();
    while (ModalResult == mrNone && win->shown()) Fl::wait();
  }
  modal_ = false;
  // The window can also be hidden without a result, as Terminate does, and a hook may set none;
  // both count as Cancel.
  if (ModalResult == mrNone) ModalResult = mrCancel;
  Hide();
  return ModalResult;
}

// Call this before Realize, the one place where the form builds the menu's bar.
TMainMenu& TForm::CreateMenu() {
  if (!menu_) menu_ = std::make_unique<TMainMenu>();
  return *menu_;
}

static void collect(TControl* c, std::vector<TControl*>& out) {
  if (auto* w = dynamic_cast<TWinControl*>(c))
    for (TControl* k : w->Controls()) collect(k, out);
  out.push_back(c);
}

// The subtree is listed before anything is deleted, since walking it during deletion would touch
// freed controls. Only controls adopted through Own are deleted; null and the form itself are
// ignored.
void TForm::Free(TControl* c) {
  if (!c || c == this) return;
  c->Unrealize();
  if (widget_) widget_->redraw();
  std::vector<TControl*> doomed;
  collect(c, doomed);  // children before their parents
  for (TControl* d : doomed)
    std::erase_if(owned_, [d](const std::unique_ptr<TControl>& p) { return p.get() == d; });
}

TControl* TForm::FindControl(const std::string& name) const {
  for (auto& c : owned_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

void TForm::InvalidateCanvas(int x, int y, int w, int h) {
  // Shifts client coordinates to window coordinates. Before Realize there is nothing to damage,
  // and the first full draw shows the whole canvas anyway.
  if (client_) client_->damage(FL_DAMAGE_ALL, client_->x() + x, client_->y() + y, w, h);
}

Fl_Widget* TForm::CreateWidget(int, int, int w, int h) {
  return new FormWindow(this, w, h + ClientAbsTop());
}

void TForm::Realize() {
  if (widget_ || !Application->HasDisplay()) return;
  widget_ = CreateWidget(0, 0, b_.width, b_.height);
  auto* win = static_cast<FormWindow*>(widget_);
  win->callback(window_cb, this);
  win->resizable(nullptr);
  // FLTK adds new widgets to the current group. The ClientGroup constructor makes itself current,
  // so widgets made in the loop below land in it, while the menu bar, made earlier, belongs to the
  // window.
  win->begin();
  if (menu_) menu_->Realize(0, 0, b_.width, TMainMenu::kHeight);
  auto* client = new ClientGroup(this, 0, ClientAbsTop(), b_.width, b_.height);
  client->resizable(nullptr);
  client_ = client;
  for (TControl* c : children_) c->Realize();
  client->end();
  win->end();
  Sync();
}

void TForm::Unrealize() {
  if (!widget_) return;
  // Works from the inside out: an FLTK group deletes its children with itself, which would leave
  // controls released later with dead widget pointers.
  for (TControl* c : children_) c->Unrealize();
  if (menu_) menu_->Unrealize();
  release_widget(client_);
  release_widget(widget_);
}

void TForm::Sync() {
  auto* win = static_cast<Fl_Window*>(widget_);
  // Expects an existing window. The title is set again only when it differs, and copy_label gives
  // the window its own copy, independent of caption_.
  if (!win->label() || caption_ != win->label()) win->copy_label(caption_.c_str());
  win->color(fl_color_of(color_));
  if (client_) client_->color(fl_color_of(color_));
  win->cursor(cursor_ == crHourGlass ? FL_CURSOR_WAIT : FL_CURSOR_DEFAULT);
}

void TForm::SetCursor(TCursor c) {
  if (c == cursor_) return;
  cursor_ = c;
  Changed();
}

void TForm::Show() {
  bool was = visible_;
  visible_ = true;
  if (Application->HasDisplay()) {
    Realize();
    auto* win = static_cast<Fl_Window*>(widget_);
    if (StayOnTop) win->set_non_modal();
    if (Borderless) {
      win->border(0);
      win->position(b_.left, b_.top);
    }
    // A 800 pixel wide window on a 1920 pixel screen goes to x = 560. Centering is repeated on
    // each Show, whereas Positioned acts only while the window is not shown and then overrides it.
    if (Centered) win->position((Fl::w() - win->w()) / 2, (Fl::h() - win->h()) / 2);
    if (Positioned && !win->shown()) win->position(b_.left, b_.top);
    if (!win->shown()) {
      win->show();
      if (Maximized) win->resize(0, 0, Fl::w(), Fl::h());
    }
  }
  if (!was) Activate();
}

void TForm::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (widget_) widget_->hide();
  // Hiding another form counts as a return to the main form, so its OnActivate runs again if it is
  // visible.
  if (Application->MainForm && Application->MainForm != this && Application->MainForm->Visible())
    Application->MainForm->Activate();
}

void TForm::Close() {
  // The handler gets the action by reference: caNone keeps the form open, any other value hides
  // it. Closing the main form also ends the application.
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  Hide();
  if (Application->MainForm == this) Application->Terminate();
}

void TForm::Activate() {
  if (OnActivate) OnActivate(this);
}

void TForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---- TTimer ----

TTimer::~TTimer() { Fl::remove_timeout(tick_cb, this); }

void TTimer::tick_cb(void* p) {
  auto* t = static_cast<TTimer*>(p);
  // Queued before Tick, so that a handler which disables the timer also cancels this next tick. An
  // interval of 250 ms becomes 0.25 s.
  Fl::repeat_timeout(t->interval_ / 1000.0, tick_cb, p);
  t->Tick();
}

void TTimer::schedule() {
  // Removing first leaves at most one timeout pending, and re-enabling begins a full interval. A
  // timer enabled but not yet started is not queued.
  Fl::remove_timeout(tick_cb, this);
  if (enabled_ && started_ && Application->HasDisplay()) Fl::add_timeout(interval_ / 1000.0, tick_cb, this);
}

void TTimer::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  schedule();
}

void TTimer::Start() {
  started_ = true;
  schedule();
}

// ---- TApplication ----

void TApplication::Initialize(bool with_display) {
  display_ = with_display;
  if (!display_) return;
  Fl::scheme("gtk+");
  Fl::visual(FL_DOUBLE | FL_INDEX);
  fl_open_display();
  Fl::set_font(FL_HELVETICA, "DejaVu Sans");
  Fl::set_font(FL_HELVETICA_BOLD, "DejaVu Sans Bold");
  Fl::set_font(FL_COURIER, "DejaVu Sans Mono");
  Fl::set_font(FL_COURIER_BOLD, "DejaVu Sans Mono Bold");
}

int TApplication::ScreenWidth() const { return display_ ? Fl::w() : 1280; }
int TApplication::ScreenHeight() const { return display_ ? Fl::h() : 1024; }

void TApplication::Run() {
  if (!display_) return;
  // Handlers run by this loop see a depth of 1; if one calls ProcessMessages, handlers below it
  // see 2. The loop in ShowModal is not counted.
  ++message_depth_;
  while (!terminated_ && Fl::first_window()) Fl::wait();
  --message_depth_;
}

void TApplication::ProcessMessages() {
  ++message_depth_;
  if (display_) Fl::check();
  else if (MessageHook) MessageHook();
  --message_depth_;
}

void TApplication::WaitMessage(double seconds) {
  ++message_depth_;
  if (display_) Fl::wait(seconds);
  else if (MessageHook) MessageHook();
  --message_depth_;
}

void TApplication::Terminate() {
  // Set before the windows go, so Run stops. Hiding them directly skips OnClose and ends an open
  // ShowModal loop, since its window is no longer shown.
  terminated_ = true;
  if (!display_) return;
  while (Fl_Window* w = Fl::first_window()) w->hide();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags) {
  if (!display_) {
    if (MessageBoxHook) return MessageBoxHook(text, caption, flags);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // The low four bits select the buttons: MB_YESNO | MB_ICONQUESTION is 0x24, which masks to 0x4
    // and answers IDYES.
    return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
  }
  return show_message_box(text, caption, message_box_look(flags, ButtonTexts));
}

void ShowMessage(const std::string& text) { Application->MessageBox(text, Application->Title, MB_OK); }

void TApplication::ShowException(const std::exception& e) { MessageBox(e.what(), Title, MB_OK | MB_ICONERROR); }

bool TApplication::HelpCommand(int command, long) {
  // Other commands are refused. With a display the answer is true even if the file is missing.
  if (command != HELP_CONTENTS) return false;
  if (!display_) return HelpHook ? HelpHook(HelpFile) : file_exists(HelpFile);
  show_help_file(HelpFile);
  return true;
}
