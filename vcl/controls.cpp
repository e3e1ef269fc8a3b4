/*
 * Implements a tree of controls that hold their own state and show it through FLTK widgets. A
 * control can exist and change without a widget; Realize creates widgets from the parent down, and
 * Sync copies the stored state onto them, so it needs a widget to be there. Setters store a value
 * and report it through Changed, while FLTK callbacks travel the other way, into methods such as
 * Click or TypeText that update the state and then run the handlers. Widgets are released through
 * deferred deletion and may briefly outlive their control's interest in them.
 */
#include "controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Tabs.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "files.h"
#include "forms.h"
#include "widgets.h"

// ---- helpers ----

Fl_Color fl_color_of(TColor c) { return fl_rgb_color(uchar(GetRValue(c)), uchar(GetGValue(c)), uchar(GetBValue(c))); }

// FLTK numbers the styles of a family consecutively, so bold and italic are added to the base
// font: a bold "Courier New" is FL_COURIER + FL_BOLD. The name is matched in lower case by
// substring, and an unknown one falls back to Helvetica.
Fl_Font fl_font_of(const TFont& f) {
  std::string n = f.Name;
  std::transform(n.begin(), n.end(), n.begin(), ::tolower);
  Fl_Font base = FL_HELVETICA;
  if (n.find("courier") != std::string::npos || n.find("mono") != std::string::npos) base = FL_COURIER;
  else if (n.find("times") != std::string::npos || n.find("roman") != std::string::npos) base = FL_TIMES;
  return base + (f.Bold ? FL_BOLD : 0) + (f.Italic ? FL_ITALIC : 0);
}

// Converts points to pixels at 96 per inch, with 36 added to round to nearest: size 10 gives 996 /
// 72 = 13. Size 6 gives 8 and is raised to the minimum of 9.
int fl_size_of(const TFont& f) { return std::max(9, (f.Size * 96 + 36) / 72); }

// Texts are kept apart from the pixels and drawn over them in list order, so a later text covers
// an earlier one.
void draw_canvas(const TCanvas& canvas, int x, int y, int w, int h) {
  const RgbImage* img = canvas.Target();
  fl_push_clip(x, y, w, h);
  if (img && img->width > 0 && img->height > 0)
    fl_draw_image(img->pixels.data(), x, y, img->width, img->height, 3);
  for (const auto& t : canvas.Texts()) {
    fl_font(fl_font_of(t.font), fl_size_of(t.font));
    int tw = int(fl_width(t.text.c_str())), th = fl_height();
    if (t.opaque) {
      fl_color(fl_color_of(t.background));
      fl_rectf(x + t.x, y + t.y, tw, th);
    }
    fl_color(fl_color_of(t.font.Color));
    // fl_draw expects the baseline whereas t.y is the top of the text: top 10, height 16 and
    // descent 3 put the baseline at 23.
    fl_draw(t.text.c_str(), x + t.x, y + t.y + th - fl_descent());
  }
  fl_pop_clip();
}

// Only mouse events are held to the click delay; a button triggered by its keyboard shortcut
// arrives with another event and passes.
static bool mouse_click_refused(const TControl& c) {
  const int e = Fl::event();
  return (e == FL_PUSH || e == FL_RELEASE) && !c.TakesMouseClick(TControl::Clock::now());
}

static void click_cb(Fl_Widget*, void* p) {
  auto* c = static_cast<TControl*>(p);
  if (!mouse_click_refused(*c)) c->Click();
}

std::string drawable_text(const std::string& text) {
  if (text.size() <= max_drawn_text) return text;
  // Steps back over UTF-8 continuation bytes (10xxxxxx). If the limit falls on the second byte of
  // a two-byte letter, cut moves to its first byte and the whole letter is dropped.
  size_t cut = max_drawn_text;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return text.substr(0, cut) + "\u2026";
}

// An empty caption is no label at all: an empty one still takes a line beside a picture.
static void set_label(Fl_Widget* w, const std::string& caption) {
  const std::string s = drawable_text(caption);
  if (s.empty()) {
    if (w->label()) w->copy_label(nullptr);
  } else if (!w->label() || s != w->label()) {
    // copy_label gives the widget its own copy, which is needed because s ends with this function.
    w->copy_label(s.c_str());
  }
}

// ---- TStrings ----

int TStrings::Add(const std::string& s) {
  size_t at = lines_.size();
  // upper_bound places a new line after its equals: adding "b" to a, b, c returns 2. In a sorted
  // list the returned index is therefore often not the last one.
  if (Sorted) at = size_t(std::upper_bound(lines_.begin(), lines_.end(), s) - lines_.begin());
  shift(int(at), 1);
  lines_.insert(lines_.begin() + long(at), s);
  notify();
  return int(at);
}

void TStrings::Insert(int i, const std::string& s) {
  // An index out of range is moved to the nearest end, so -3 inserts at the front. Sorted plays no
  // part here: the caller chooses the place.
  i = std::clamp(i, 0, Count());
  shift(i, 1);
  lines_.insert(lines_.begin() + i, s);
  notify();
}

void TStrings::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  shift(i, -1);
  lines_.erase(lines_.begin() + i);
  notify();
}

void TStrings::Set(int i, const std::string& s) {
  if (i < 0 || i >= Count() || lines_[size_t(i)] == s) return;
  lines_[size_t(i)] = s;
  notify();
}

void TStrings::Clear() {
  if (lines_.empty()) return;
  // No shift is sent; a list box loses its selection because no index is below a count of zero.
  lines_.clear();
  notify();
}

// Replaces the lines without a shift, so a list box keeps its selected index if that is still in
// range, whatever line now stands there.
void TStrings::Assign(const std::vector<std::string>& lines) {
  lines_ = lines;
  if (Sorted) std::stable_sort(lines_.begin(), lines_.end());
  notify();
}

int TStrings::IndexOf(const std::string& s) const {
  auto it = std::find(lines_.begin(), lines_.end(), s);
  return it == lines_.end() ? -1 : int(it - lines_.begin());
}

bool TStrings::LoadFromFile(const std::string& name) {
  // Read into a local list first: a failed read leaves the present lines alone and notifies
  // nobody.
  std::vector<std::string> lines;
  if (!read_text_lines(name, lines)) return false;
  Assign(lines);
  return true;
}

bool TStrings::SaveToFile(const std::string& name) const { return write_text_lines(name, lines_); }

// ---- TControl ----

TControl::TControl(TWinControl* parent, std::string name, Bounds b, std::string caption)
    : name_(std::move(name)), parent_(parent), form_(parent ? parent->form_ : nullptr), b_(b),
      caption_(std::move(caption)) {
  if (parent_) {
    parent_->AddChild(this);
    // Colour and font are copied once, at construction; setting them on the parent later does not
    // pass them on to children.
    color_ = parent_->color_;
    font_ = parent_->font_;
  }
  if (form_ && parent_) form_->owned_.emplace_back(this);
}

TControl::~TControl() {
  release_widget(widget_);
  if (parent_) parent_->RemoveChild(this);
}

void TControl::SetBounds(Bounds b) {
  if (b.left == b_.left && b.top == b_.top && b.width == b_.width && b.height == b_.height) return;
  b_ = b;
  Changed();
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  // Each change from hidden to visible restarts the period in which TakesMouseClick refuses
  // clicks.
  if (v) shown_at_ = Clock::now();
  Changed();
}

void TControl::BringToFront() {
  if (!parent_) return;
  // The control list is reordered even without a widget, so that a later Realize creates the
  // widgets in the same stacking order.
  parent_->RemoveChild(this);
  parent_->AddChild(this);
  if (widget_ && widget_->parent()) {
    widget_->parent()->add(widget_);  // the group draws and offers events to its last child on top
    widget_->redraw();
  }
}

// The control and its ancestors must all be past their delay. With a 300 ms delay on a panel shown
// at 1000 ms, a click on its button is refused at 1299 and accepted at 1300.
bool TControl::TakesMouseClick(Clock::time_point now) const {
  for (const TControl* c = this; c; c = c->parent_)
    if (c->ClickDelay.count() > 0 && now < c->shown_at_ + c->ClickDelay) return false;
  return true;
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Changed();
}

void TControl::SetCaption(const std::string& s) {
  if (s == caption_) return;
  caption_ = s;
  Changed();
}

void TControl::SetHint(const std::string& s) {
  hint_ = s;
  Changed();
}

void TControl::SetFont(const TFont& f) {
  if (f == font_) return;
  font_ = f;
  Changed();
}

void TControl::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}

void TControl::Click() {
  if (enabled_ && OnClick) OnClick(this);
}

// FLTK positions are relative to the window, not to the enclosing group, so the offsets are added
// up through the parents. A control without a parent is the origin, and its own left and top are
// not counted.
int TControl::AbsLeft() const { return parent_ ? parent_->ClientAbsLeft() + b_.left : 0; }
int TControl::AbsTop() const { return parent_ ? parent_->ClientAbsTop() + b_.top : 0; }

void TControl::Realize() {
  if (widget_) return;
  widget_ = CreateWidget(AbsLeft(), AbsTop(), b_.width, b_.height);
  Sync();
}

// Deferred to the next event wait: a control may be freed from inside its own handler.
void release_widget(Fl_Widget*& w) {
  if (w) Fl::delete_widget(w);
  // Clearing the caller's pointer makes a second release harmless, which the button destructors
  // use: they release before the base destructor does.
  w = nullptr;
}

void TControl::Unrealize() { release_widget(widget_); }

// Needs an existing widget. Derived versions call this first and then override some of what it
// set, such as the colour.
void TControl::Sync() {
  Fl_Widget* w = widget_;
  if (w->x() != AbsLeft() || w->y() != AbsTop() || w->w() != b_.width || w->h() != b_.height) {
    // The old rectangle is marked before the resize, while its coordinates are still known;
    // otherwise the place the control left would keep its old picture.
    if (w->parent()) w->parent()->damage(FL_DAMAGE_ALL, w->x(), w->y(), w->w(), w->h());
    w->resize(AbsLeft(), AbsTop(), b_.width, b_.height);
    w->redraw();
  }
  if (visible_ && !w->visible()) w->show();
  if (!visible_ && w->visible()) {
    w->hide();
    // The parent has to repaint what the hidden widget was covering.
    if (w->parent()) w->parent()->redraw();
  }
  if (enabled_ != bool(w->active())) enabled_ ? w->activate() : w->deactivate();
  // FLTK keeps this pointer rather than a copy, so it must point into hint_, and Sync has to run
  // again after the hint changes.
  w->tooltip(hint_.empty() ? nullptr : hint_.c_str());
  w->labelfont(fl_font_of(font_));
  w->labelsize(fl_size_of(font_));
  w->labelcolor(fl_color_of(font_.Color));
  w->color(fl_color_of(color_));
  w->redraw();
}

// ---- TWinControl ----

void TWinControl::Realize() {
  if (widget_) return;
  widget_ = CreateWidget(AbsLeft(), AbsTop(), b_.width, b_.height);
  Fl_Group* g = widget_->as_group();
  // With no resizable child, FLTK does not rescale the contents when the group changes size; the
  // children's places come from their own bounds.
  g->resizable(nullptr);
  // Widgets constructed between begin and end join this group automatically. Without end, widgets
  // made later would land in it as well.
  g->begin();
  for (TControl* c : children_) c->Realize();
  g->end();
  // Comes after the children because a page control can only select its active page once that page
  // has a widget.
  Sync();
}

void TWinControl::Unrealize() {
  // Children go first: deleting a group also deletes the widgets in it, and the child controls
  // would be left with dangling pointers.
  for (TControl* c : children_) c->Unrealize();
  TControl::Unrealize();
}

// ---- TLabel ----

void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Changed();
}

Fl_Widget* TLabel::CreateWidget(int x, int y, int w, int h) { return new Fl_Box(x, y, w, h); }

void TLabel::Sync() {
  TControl::Sync();
  widget_->box(Transparent ? FL_NO_BOX : FL_FLAT_BOX);
  Fl_Align a = FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_CLIP | FL_ALIGN_WRAP;
  // With neither flag set, FLTK centres the text horizontally.
  if (alignment_ == taLeftJustify) a |= FL_ALIGN_LEFT;
  if (alignment_ == taRightJustify) a |= FL_ALIGN_RIGHT;
  widget_->align(a);
  set_label(widget_, caption_);
}

// ---- TPanel, TGroupBox ----

namespace {
// Children are offered an event first. A push that none of them takes runs the owner's OnClick, at
// the press and not the release, and is consumed even if there is no handler or the click delay
// refuses it.
struct PanelGroup : Fl_Group {
  TControl* owner;
  PanelGroup(TControl* o, int x, int y, int w, int h) : Fl_Group(x, y, w, h), owner(o) {}
  // A click on the panel itself stays with it: it does not reach what the panel covers.
  int handle(int e) override {
    int r = Fl_Group::handle(e);
    if (e == FL_PUSH && !r) {
      if (owner->OnClick && !mouse_click_refused(*owner)) owner->Click();
      return 1;
    }
    return r;
  }
};
}  // namespace

Fl_Widget* TPanel::CreateWidget(int x, int y, int w, int h) { return new PanelGroup(this, x, y, w, h); }

void TPanel::Sync() {
  TControl::Sync();
  widget_->box(BevelOuter == bvRaised ? FL_UP_BOX : BevelOuter == bvLowered ? FL_DOWN_BOX : FL_FLAT_BOX);
  Fl_Align a = FL_ALIGN_INSIDE | FL_ALIGN_CLIP | FL_ALIGN_WRAP;
  if (Alignment == taLeftJustify) a |= FL_ALIGN_LEFT;
  if (Alignment == taRightJustify) a |= FL_ALIGN_RIGHT;
  widget_->align(a);
  set_label(widget_, caption_);
}

Fl_Widget* TGroupBox::CreateWidget(int x, int y, int w, int h) { return new PanelGroup(this, x, y, w, h); }

void TGroupBox::Sync() {
  TControl::Sync();
  widget_->box(FL_ENGRAVED_BOX);
  widget_->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  // The leading space sets the caption off from the frame; an empty caption stays empty so that
  // set_label removes the label.
  set_label(widget_, caption_.empty() ? std::string() : " " + caption_);
}

// ---- buttons ----

void TButton::Click() {
  if (!enabled_) return;
  // Stored before OnClick runs, so the handler can still change the form's result. A ModalResult
  // of 0 leaves the form's value as it is.
  if (ModalResult && form_) form_->ModalResult = ModalResult;
  if (OnClick) OnClick(this);
}

Fl_Widget* TButton::CreateWidget(int x, int y, int w, int h) {
  // Default and Cancel are read while the widget is made, so they have to be set before that; if
  // both are set, Default wins.
  auto* b = new Fl_Button(x, y, w, h);
  // Keys that no focused control takes: while the button shows, Enter presses the default
  // one and Escape the cancel one.
  if (Default) b->shortcut(FL_Enter);
  else if (Cancel) b->shortcut(FL_Escape);
  b->callback(click_cb, this);
  return b;
}

void TButton::Sync() {
  TControl::Sync();
  // Replaces the control's own colour that TControl::Sync has just applied.
  widget_->color(fl_color_of(clBtnFace));
  set_label(widget_, caption_);
}

static const char* kind_caption(TBitBtnKind k) {
  switch (k) {
    case bkOK: return "OK";
    case bkCancel: return "Annuler";
    case bkYes: return "Oui";
    case bkNo: return "Non";
    case bkClose: return "Fermer";
    default: return "";
  }
}

TBitBtn::TBitBtn(TWinControl* parent, std::string name, Bounds b, std::string caption, TBitBtnKind kind)
    : TButton(parent, std::move(name), b, caption.empty() ? kind_caption(kind) : std::move(caption)),
      kind_(kind) {
  Default = kind == bkOK;
  Cancel = kind == bkCancel;
}

// Returns a new image that the caller must delete, or null when there is nothing to draw. Pictures
// are only shrunk, in proportion: 64x32 into 16x16 has a scale of 0.25 and becomes 16x8. At least
// one pixel is kept each way.
static Fl_Image* scaled_image(const TBitmap& bmp, int max_w, int max_h) {
  if (bmp.Empty() || max_w <= 0 || max_h <= 0) return nullptr;
  Fl_RGB_Image full(bmp.Image().pixels.data(), bmp.Width(), bmp.Height(), 3);
  int w = bmp.Width(), h = bmp.Height();
  if (w > max_w || h > max_h) {
    double s = std::min(double(max_w) / w, double(max_h) / h);
    w = std::max(1, int(w * s)), h = std::max(1, int(h * s));
  }
  // full merely refers to the bitmap's pixels; the copy has its own and can outlive them.
  return full.copy(w, h);
}

TBitBtn::~TBitBtn() {
  // The widget survives until its deferred deletion, so it must let go of the image before the
  // image is deleted.
  if (widget_) widget_->image(nullptr);
  release_widget(widget_);
  delete static_cast<Fl_Image*>(image_);
}

Fl_Widget* TBitBtn::CreateWidget(int x, int y, int w, int h) { return TButton::CreateWidget(x, y, w, h); }

void TBitBtn::Sync() {
  TButton::Sync();
  delete static_cast<Fl_Image*>(image_);
  // The height limits both directions, which leaves the rest of the button's width for the
  // caption.
  image_ = scaled_image(Glyph, b_.height - 4, b_.height - 4);
  widget_->image(static_cast<Fl_Image*>(image_));
  widget_->align(FL_ALIGN_CENTER | FL_ALIGN_IMAGE_NEXT_TO_TEXT);
}

TSpeedButton::~TSpeedButton() {
  if (widget_) widget_->image(nullptr);
  release_widget(widget_);
  delete static_cast<Fl_Image*>(image_);
}

Fl_Widget* TSpeedButton::CreateWidget(int x, int y, int w, int h) {
  auto* b = new Fl_Button(x, y, w, h);
  b->callback(click_cb, this);
  return b;
}

void TSpeedButton::Sync() {
  TControl::Sync();
  widget_->box(Flat ? FL_FLAT_BOX : FL_UP_BOX);
  static_cast<Fl_Button*>(widget_)->down_box(Flat ? FL_FLAT_BOX : FL_DOWN_BOX);
  delete static_cast<Fl_Image*>(image_);
  image_ = scaled_image(Glyph, b_.width - 4, b_.height - 4);
  widget_->image(static_cast<Fl_Image*>(image_));
  // The caption is only a substitute for a missing glyph.
  set_label(widget_, image_ ? std::string() : caption_);
}

// ---- TEdit ----

static void edit_cb(Fl_Widget* w, void* c) {
  static_cast<TEdit*>(c)->TypeText(static_cast<Fl_Input*>(w)->value());
}

// Shared by typing and by program calls. When the user typed, the input already holds s, so Sync
// leaves its text alone; OnChange runs last and sees the new text.
void TEdit::TypeText(const std::string& s) {
  if (s == caption_) return;
  caption_ = s;
  if (widget_) Sync();
  if (OnChange) OnChange(this);
}

Fl_Widget* TEdit::CreateWidget(int x, int y, int w, int h) {
  auto* in = new Fl_Input(x, y, w, h);
  // Reports every edit as it happens instead of waiting until the field is left.
  in->when(FL_WHEN_CHANGED);
  in->callback(edit_cb, this);
  return in;
}

void TEdit::Sync() {
  Fl_Color c = fl_color_of(color_);
  TControl::Sync();
  auto* in = static_cast<Fl_Input*>(widget_);
  in->color(ReadOnly ? c : FL_WHITE);
  in->readonly(ReadOnly);
  in->textfont(fl_font_of(font_));
  in->textsize(fl_size_of(font_));
  // Setting the value moves the cursor, so it is done only when the texts differ.
  if (caption_ != in->value()) in->value(caption_.c_str());
}

// ---- TListBox ----

struct ListBoxAccess {
  static void deferred(void* p) {
    auto* l = static_cast<TListBox*>(p);
    // The widget may have been released between the request and the timeout.
    if (l->widget_) l->Sync();
  }
  static void picked(Fl_Widget* w, void* p) {
    auto* l = static_cast<TListBox*>(p);
    auto* b = static_cast<Fl_Hold_Browser*>(w);
    // The browser counts lines from 1 and returns 0 for none, which becomes -1 and is ignored by
    // ClickLine.
    l->ClickLine(b->value() - 1, Fl::event_clicks() > 0);
  }
};

// A pending timeout holds a pointer to this list and would otherwise fire after it is gone.
TListBox::~TListBox() { Fl::remove_timeout(ListBoxAccess::deferred, this); }

TListBox::TListBox(TWinControl* parent, std::string name, Bounds b)
    : TControl(parent, std::move(name), b), Items([this] { ItemsChanged(); }) {
  color_ = clWindow;
  Items.OnShift = [this](int at, int by) { SelectionFollowsItsLine(at, by); };
}

// As the window system's list box does: the selected line stays selected when lines come in or
// go before it, and nothing is selected once it goes itself.
void TListBox::SelectionFollowsItsLine(int at, int by) {
  if (item_index_ < 0 || at > item_index_) return;
  if (by < 0 && at == item_index_) item_index_ = -1;
  else item_index_ += by;
}

void TListBox::ItemsChanged() {
  if (item_index_ >= Items.Count()) item_index_ = -1;
  lines_dirty_ = true;
  // Many changes in a row share one pending timeout, so adding a thousand lines rebuilds the
  // browser once, not a thousand times.
  if (widget_ && !Fl::has_timeout(ListBoxAccess::deferred, this))
    Fl::add_timeout(0.0, ListBoxAccess::deferred, this);
}

void TListBox::SetItemIndex(int i) {
  if (i < -1 || i >= Items.Count()) i = -1;
  if (i == item_index_) return;
  item_index_ = i;
  if (widget_ && !Fl::has_timeout(ListBoxAccess::deferred, this))
    Fl::add_timeout(0.0, ListBoxAccess::deferred, this);
}

// A double click runs OnDblClick in place of OnClick for that second press; a click on the line
// already selected still counts.
void TListBox::ClickLine(int i, bool double_click) {
  if (i < 0 || i >= Items.Count()) return;
  item_index_ = i;
  if (double_click) {
    if (OnDblClick) OnDblClick(this);
  } else if (OnClick) {
    OnClick(this);
  }
}

Fl_Widget* TListBox::CreateWidget(int x, int y, int w, int h) {
  auto* b = new Fl_Hold_Browser(x, y, w, h);
  // Replaces FLTK's default markers, '@' for formatting and tab for columns, so that lines
  // containing these characters are not interpreted.
  b->format_char('\x01');
  b->column_char('\x02');
  b->callback(ListBoxAccess::picked, this);
  b->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);
  // A new browser is empty, so the next Sync has to fill it even if Items has not changed.
  lines_dirty_ = true;
  return b;
}

void TListBox::Sync() {
  // This run does the work a pending timeout was waiting for.
  Fl::remove_timeout(ListBoxAccess::deferred, this);
  TControl::Sync();
  auto* b = static_cast<Fl_Hold_Browser*>(widget_);
  b->color(fl_color_of(color_));
  b->textfont(fl_font_of(font_));
  b->textsize(fl_size_of(font_));
  if (lines_dirty_) {
    const int top = b->topline();  // the lines in view stay in view: a long list does not jump to its start
    b->clear();
    for (const auto& l : Items.Lines()) b->add(l.c_str());
    // The old top line is limited to the new length: 50 becomes 20 when only 20 lines remain.
    if (top > 1 && b->size() > 0) b->topline(std::min(top, b->size()));
    lines_dirty_ = false;
  }
  // An index of -1 corresponds to the browser's 0. Clearing the lines also cleared its selection,
  // so after a rebuild the selected line is set again here.
  if (b->value() != item_index_ + 1) {
    if (item_index_ < 0) {
      b->deselect();  // value(0) selects nothing new but keeps the old line selected
    } else {
      b->value(item_index_ + 1);
      b->middleline(item_index_ + 1);
    }
  }
}

// ---- check boxes and radio buttons ----

void TCheckBox::SetChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  Changed();
}

void TCheckBox::Click() {
  if (!enabled_) return;
  SetChecked(!checked_);
  if (OnClick) OnClick(this);
}

Fl_Widget* TCheckBox::CreateWidget(int x, int y, int w, int h) {
  auto* b = new Fl_Check_Button(x, y, w, h);
  b->callback(click_cb, this);
  return b;
}

void TCheckBox::Sync() {
  TControl::Sync();
  auto* b = static_cast<Fl_Button*>(widget_);
  // FLTK toggles its own value on a click; checked_ is what counts and is written over it.
  b->value(checked_ ? 1 : 0);
  set_label(widget_, caption_);
}

void TRadioButton::SetChecked(bool c) {
  // The radio buttons directly under one parent exclude each other. The others are cleared before
  // this one is set, and their OnClick does not run.
  if (c && parent_)
    for (TControl* s : parent_->Controls())
      if (auto* r = dynamic_cast<TRadioButton*>(s); r && r != this) r->TCheckBox::SetChecked(false);
  TCheckBox::SetChecked(c);
}

void TRadioButton::Click() {
  if (!enabled_) return;
  // Unlike a check box, a second click does not switch it off, yet OnClick still runs.
  SetChecked(true);
  if (OnClick) OnClick(this);
}

Fl_Widget* TRadioButton::CreateWidget(int x, int y, int w, int h) {
  auto* b = new Fl_Round_Button(x, y, w, h);
  b->callback(click_cb, this);
  return b;
}

// ---- TRadioGroup ----

TRadioGroup::TRadioGroup(TWinControl* parent, std::string name, Bounds b, std::string caption,
                         std::vector<std::string> items)
    : TWinControl(parent, std::move(name), b, std::move(caption)), items_(std::move(items)) {}

void TRadioGroup::SetItemIndex(int i) {
  if (i < -1 || i >= int(items_.size())) i = -1;
  if (i == item_index_) return;
  item_index_ = i;
  Changed();
}

Fl_Widget* TRadioGroup::CreateWidget(int x, int y, int w, int h) { return new PanelGroup(this, x, y, w, h); }

void TRadioGroup::Realize() {
  if (widget_) return;
  widget_ = CreateWidget(AbsLeft(), AbsTop(), b_.width, b_.height);
  auto* g = widget_->as_group();
  g->resizable(nullptr);
  // The old pointers belong to a widget already released.
  buttons_.clear();
  // Spreads the items over the height below the caption, at least 18 pixels apart: height 100 with
  // 4 items gives 80 / 4 = 20, height 60 gives 10 and is raised to 18. The test for no items
  // avoids a division by zero.
  int step = items_.empty() ? 0 : std::max(18, (b_.height - 20) / int(items_.size()));
  for (size_t i = 0; i < items_.size(); ++i) {
    // These are bare widgets, not child controls; they join the group because its constructor
    // leaves it open until end is called.
    auto* b = new Fl_Round_Button(AbsLeft() + 8, AbsTop() + 16 + int(i) * step, b_.width - 16, 18);
    b->type(FL_RADIO_BUTTON);
    b->copy_label(items_[i].c_str());
    b->callback([](Fl_Widget* w, void* p) {
      auto* rg = static_cast<TRadioGroup*>(p);
      for (size_t k = 0; k < rg->buttons_.size(); ++k)
        if (rg->buttons_[k] == w) rg->SetItemIndex(int(k));
    }, this);
    buttons_.push_back(b);
  }
  g->end();
  Sync();
}

void TRadioGroup::Sync() {
  TControl::Sync();
  widget_->box(FL_ENGRAVED_BOX);
  widget_->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  set_label(widget_, caption_.empty() ? std::string() : " " + caption_);
  for (size_t k = 0; k < buttons_.size(); ++k)
    static_cast<Fl_Button*>(buttons_[k])->value(int(k) == item_index_);
}

// ---- TProgressBar ----

void TProgressBar::SetPosition(int p) {
  // std::clamp needs a lower bound no greater than the upper one, so a Max below Min counts as
  // Min.
  p = std::clamp(p, Min, std::max(Min, Max));
  if (p == position_) return;
  position_ = p;
  Changed();
}

Fl_Widget* TProgressBar::CreateWidget(int x, int y, int w, int h) { return new Fl_Progress(x, y, w, h); }

void TProgressBar::Sync() {
  TControl::Sync();
  auto* p = static_cast<Fl_Progress*>(widget_);
  p->minimum(float(Min));
  p->maximum(float(Max));
  p->value(float(position_));
  p->color(FL_WHITE);
  p->selection_color(fl_rgb_color(0, 0, 128));
}

// ---- TImage ----

namespace {
struct ImageWidget : Fl_Widget {
  TImage* owner;
  ImageWidget(TImage* o, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), owner(o) {}
  void draw() override {
    fl_color(fl_color_of(owner->Color()));
    fl_rectf(x(), y(), w(), h());
    draw_canvas(owner->Picture.Canvas, x(), y(), w(), h());
  }
  // A press is passed on in coordinates relative to the image's top left corner; buttons other
  // than right and middle count as left.
  int handle(int e) override {
    if (e != FL_PUSH) return Fl_Widget::handle(e);
    int b = Fl::event_button();
    owner->MouseDown(b == FL_RIGHT_MOUSE ? mbRight : b == FL_MIDDLE_MOUSE ? mbMiddle : mbLeft,
                     Fl::event_x() - x(), Fl::event_y() - y());
    return 1;
  }
};
}  // namespace

TImage::TImage(TWinControl* parent, std::string name, Bounds b) : TControl(parent, std::move(name), b) {
  Picture.Canvas.OnChange = [this](int x, int y, int w, int h) {
    // Only the changed part of the canvas is repainted, shifted from canvas to window coordinates.
    // Without a widget the drawing simply stays in the canvas.
    if (widget_) widget_->damage(FL_DAMAGE_ALL, widget_->x() + x, widget_->y() + y, w, h);
  };
}

void TImage::MouseDown(TMouseButton button, int x, int y) {
  if (enabled_ && OnMouseDown) OnMouseDown(this, button, 0, x, y);
}

Fl_Widget* TImage::CreateWidget(int x, int y, int w, int h) { return new ImageWidget(this, x, y, w, h); }

void TImage::Sync() { TControl::Sync(); }

// ---- TPageControl, TTabSheet ----

static void tabs_cb(Fl_Widget* w, void* p) {
  auto* pc = static_cast<TPageControl*>(p);
  auto* tabs = static_cast<Fl_Tabs*>(w);
  Fl_Widget* chosen = tabs->value();
  for (int i = 0; i < pc->PageCount(); ++i) {
    TTabSheet* page = pc->Pages(i);
    if (page->Widget() == chosen) {
      // FLTK has already switched to the clicked tab. It is put back first, so that a refusal by
      // OnChanging leaves the old page showing; if allowed, SelectTab changes the page through the
      // control's state.
      if (pc->ActivePage() && pc->ActivePage()->Widget()) tabs->value(pc->ActivePage()->Widget());
      pc->SelectTab(page);
      return;
    }
  }
}

int TPageControl::PageCount() const { return int(children_.size()); }
TTabSheet* TPageControl::Pages(int i) const { return static_cast<TTabSheet*>(children_.at(size_t(i))); }

// The program's way to change the page: it asks and tells no handler, whereas SelectTab consults
// OnChanging and then runs OnChange.
void TPageControl::SetActivePage(TTabSheet* page) {
  if (page == active_) return;
  active_ = page;
  Changed();
}

void TPageControl::SelectTab(TTabSheet* page) {
  if (!enabled_ || page == active_) return;
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  if (!allow) return;
  SetActivePage(page);
  if (OnChange) OnChange(this);
}

Fl_Widget* TPageControl::CreateWidget(int x, int y, int w, int h) {
  auto* t = new Fl_Tabs(x, y, w, h);
  t->callback(tabs_cb, this);
  return t;
}

void TPageControl::Sync() {
  TControl::Sync();
  if (active_ && active_->Widget()) static_cast<Fl_Tabs*>(widget_)->value(active_->Widget());
  widget_->redraw();
}

TTabSheet::TTabSheet(TPageControl* parent, std::string name, std::string caption)
    : TWinControl(parent, std::move(name),
                  {0, TPageControl::kTabHeight, parent->Width(), parent->Height() - TPageControl::kTabHeight},
                  std::move(caption)) {
  // The first sheet created becomes the active one, without any event.
  if (!parent->active_) parent->active_ = this;
}

Fl_Widget* TTabSheet::CreateWidget(int x, int y, int w, int h) { return new PanelGroup(this, x, y, w, h); }

void TTabSheet::Sync() {
  // Does not go through TControl::Sync, which would show or hide the sheet by visible_, while the
  // tabs widget decides which page is seen.
  Fl_Widget* w = widget_;
  if (enabled_ != bool(w->active())) enabled_ ? w->activate() : w->deactivate();
  w->box(FL_UP_BOX);
  w->color(fl_color_of(color_));
  w->labelsize(fl_size_of(font_));
  set_label(w, caption_);
  // The caption is drawn in the tab strip, which belongs to the page control's widget, so that one
  // must be redrawn too.
  if (PageControl()->Widget()) PageControl()->Widget()->redraw();
}
