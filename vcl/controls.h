// Controls of the window layer. Each keeps its state (texts, marks, items, selection,
// geometry, visibility) in plain members, so the game's logic runs without a display; when
// its window is shown, a control creates its widget, mirrors that state into it, and routes
// the widget's events back to its handlers.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics.h"

class Fl_Widget;
class Fl_Group;
class TForm;
class TWinControl;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int X, int Y)>;

struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
};

enum TAlignment { taLeftJustify, taCenter, taRightJustify };
enum TBevel { bvNone, bvLowered, bvRaised };
enum TCursor { crDefault, crHourGlass };

// A list of lines that tells its owner when it changes.
class TStrings {
 public:
  explicit TStrings(std::function<void()> changed = {}) : changed_(std::move(changed)) {}
  int Count() const { return int(lines_.size()); }
  const std::string& operator[](int i) const { return lines_.at(size_t(i)); }
  const std::vector<std::string>& Lines() const { return lines_; }
  int Add(const std::string& s);  // the index of the new line (its sorted place when sorted)
  void Insert(int i, const std::string& s);
  void Delete(int i);
  void Set(int i, const std::string& s);
  void Clear();
  void Assign(const std::vector<std::string>& lines);
  int IndexOf(const std::string& s) const;
  // Lines of a text file (LF or CR LF); false and unchanged when it cannot be read.
  bool LoadFromFile(const std::string& name);
  bool SaveToFile(const std::string& name) const;
  bool Sorted = false;
  // Told before the change when one line comes in at (by 1) or goes at (by -1) an index.
  std::function<void(int at, int by)> OnShift;

 private:
  void notify() {
    if (changed_) changed_();
  }
  void shift(int at, int by) {
    if (OnShift) OnShift(at, by);
  }
  std::vector<std::string> lines_;
  std::function<void()> changed_;
};

class TControl : public TObject {
 public:
  TControl(TWinControl* parent, std::string name, Bounds b, std::string caption = {});
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  TWinControl* Parent() const { return parent_; }
  TForm* Form() const { return form_; }

  int Left() const { return b_.left; }
  int Top() const { return b_.top; }
  int Width() const { return b_.width; }
  int Height() const { return b_.height; }
  void SetLeft(int v) { SetBounds({v, b_.top, b_.width, b_.height}); }
  void SetTop(int v) { SetBounds({b_.left, v, b_.width, b_.height}); }
  void SetBounds(Bounds b);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible with every parent up to the form.
  bool Showing() const;
  // Over its siblings from now on, as if it had been made last.
  void BringToFront();
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);

  // The caption of labels, buttons, panels, sheets and boxes; the text of edits.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  const std::string& Text() const { return caption_; }
  void SetText(const std::string& s) { SetCaption(s); }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& s);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& f);
  TColor Color() const { return color_; }
  void SetColor(TColor c);

  int Tag = 0;
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;

  // Runs the click handler as a user's click does.
  virtual void Click();

  // For this long after it is shown, mouse clicks on the control and on what it holds do
  // nothing: a click meant for what lay there before it showed up does not answer it.
  std::chrono::milliseconds ClickDelay{0};
  using Clock = std::chrono::steady_clock;
  Clock::time_point ShownAt() const { return shown_at_; }
  // Whether a mouse click at `now` reaches the control (no parent is within its delay).
  bool TakesMouseClick(Clock::time_point now) const;

  // Window side: create the widget inside the current group, and mirror the state.
  virtual void Realize();
  virtual void Unrealize();
  Fl_Widget* Widget() const { return widget_; }
  int AbsLeft() const;  // in the window's coordinates
  int AbsTop() const;

 protected:
  virtual Fl_Widget* CreateWidget(int x, int y, int w, int h) = 0;
  virtual void Sync();  // state into the widget
  void Changed() {
    if (widget_) Sync();
  }
  std::string name_;
  TWinControl* parent_;
  TForm* form_;
  Bounds b_;
  bool visible_ = true;
  bool enabled_ = true;
  Clock::time_point shown_at_{};
  std::string caption_;
  std::string hint_;
  TFont font_;
  TColor color_ = clBtnFace;
  Fl_Widget* widget_ = nullptr;

  friend class TWinControl;
};

// A control that holds others.
class TWinControl : public TControl {
 public:
  using TControl::TControl;
  const std::vector<TControl*>& Controls() const { return children_; }
  // Window coordinates of the origin of the children.
  virtual int ClientAbsLeft() const { return AbsLeft(); }
  virtual int ClientAbsTop() const { return AbsTop(); }
  void Realize() override;
  void Unrealize() override;

 protected:
  void AddChild(TControl* c) { children_.push_back(c); }
  void RemoveChild(TControl* c) { std::erase(children_, c); }
  std::vector<TControl*> children_;
  friend class TControl;
};

// What a control shows of a text: the window system refuses to draw very long ones, so the
// text is cut at a character boundary (with an ellipsis) past max_drawn_text bytes.
constexpr size_t max_drawn_text = 1024;
std::string drawable_text(const std::string& text);

class TLabel : public TControl {
 public:
  using TControl::TControl;
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool Transparent = false;

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
  TAlignment alignment_ = taLeftJustify;
};

class TPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
  TBevel BevelOuter = bvRaised;
  TAlignment Alignment = taCenter;

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
};

class TGroupBox : public TWinControl {
 public:
  using TWinControl::TWinControl;

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  int ModalResult = 0;   // given to its form before OnClick runs
  bool Default = false;  // Enter presses it (an OK button is the default one)
  bool Cancel = false;   // Escape presses it (as a Cancel button does)
  void Click() override;

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkYes, bkNo, bkClose };

// A button with a picture beside its caption.
class TBitBtn : public TButton {
 public:
  TBitBtn(TWinControl* parent, std::string name, Bounds b, std::string caption = {},
          TBitBtnKind kind = bkCustom);
  ~TBitBtn() override;
  TBitBtnKind Kind() const { return kind_; }
  TBitmap Glyph;
  void GlyphChanged() { Changed(); }

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
  TBitBtnKind kind_;
  void* image_ = nullptr;
};

// A flat button that shows a picture (or its caption when it has none).
class TSpeedButton : public TControl {
 public:
  using TControl::TControl;
  ~TSpeedButton() override;
  TBitmap Glyph;
  bool Flat = false;
  void GlyphChanged() { Changed(); }

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
  void* image_ = nullptr;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  TNotifyEvent OnChange;
  bool ReadOnly = false;
  void TypeText(const std::string& s);  // as the user types: the text changes, OnChange runs

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
};

class TListBox : public TControl {
 public:
  TListBox(TWinControl* parent, std::string name, Bounds b);
  ~TListBox() override;
  TStrings Items;
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int i);
  bool Sorted() const { return Items.Sorted; }
  void SetSorted(bool s) { Items.Sorted = s; }
  // A user's click (or double click) on line i.
  void ClickLine(int i, bool double_click = false);

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
  void ItemsChanged();
  void SelectionFollowsItsLine(int at, int by);
  int item_index_ = -1;
  bool lines_dirty_ = true;
  friend struct ListBoxAccess;
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  void Click() override;

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
  bool checked_ = false;
};

// Checking one radio button unchecks the others of the same parent.
class TRadioButton : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
  void SetChecked(bool c);
  void Click() override;

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
};

class TRadioGroup : public TWinControl {
 public:
  TRadioGroup(TWinControl* parent, std::string name, Bounds b, std::string caption,
              std::vector<std::string> items);
  const std::vector<std::string>& Items() const { return items_; }
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int i);
  void Realize() override;

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
  std::vector<std::string> items_;
  int item_index_ = -1;
  std::vector<Fl_Widget*> buttons_;
};

class TProgressBar : public TControl {
 public:
  using TControl::TControl;
  int Min = 0, Max = 100;
  int Position() const { return position_; }
  void SetPosition(int p);

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
  int position_ = 0;
};

class TImage : public TControl {
 public:
  TImage(TWinControl* parent, std::string name, Bounds b);
  TBitmap Picture;
  TCanvas& Canvas() { return Picture.Canvas; }
  bool Stretch = false;
  // A user's mouse-down at (x, y) of the picture.
  void MouseDown(TMouseButton button, int x, int y);

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
};

class TTabSheet;

class TPageControl : public TWinControl {
 public:
  using TWinControl::TWinControl;
  TTabSheet* ActivePage() const { return active_; }
  // Set in code: no page event runs.
  void SetActivePage(TTabSheet* page);
  int PageCount() const;
  TTabSheet* Pages(int i) const;
  std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;
  TNotifyEvent OnChange;
  // A user's click on a tab: OnChanging, then (when allowed) the change and OnChange.
  void SelectTab(TTabSheet* page);
  static constexpr int kTabHeight = 24;

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
  TTabSheet* active_ = nullptr;
  friend class TTabSheet;
};

class TTabSheet : public TWinControl {
 public:
  TTabSheet(TPageControl* parent, std::string name, std::string caption);
  TPageControl* PageControl() const { return static_cast<TPageControl*>(parent_); }
  int ClientAbsTop() const override { return AbsTop(); }

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
};
