/*
 * Keeps a menu as a tree of items and flattens it into the array that an FLTK menu bar draws from.
 * Setters on an item call Changed on its menu, which queues one rebuild from the event loop
 * however many changes follow. Rebuild makes a new array and label list from the tree, points the
 * bar at them and then lets go of the old ones. A choice in the bar returns through item_cb to the
 * item's Click.
 */
#include "menus.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include "forms.h"
#include "widgets.h"

// Shortcuts are handed to FLTK unchanged, so both sides must use the same values.
static_assert(scCtrl == FL_CTRL && scShift == FL_SHIFT && scAlt == FL_ALT && vkF(1) == FL_F + 1);

struct TMainMenu::Items {
  std::vector<Fl_Menu_Item> array;
};

TMenuItem::TMenuItem(TMenuItem* parent, std::string name, std::string caption, TShortCut shortcut)
    : name_(std::move(name)), caption_(std::move(caption)), parent_(parent), shortcut_(shortcut) {
  if (parent_) {
    // The parent takes ownership, so an item with a parent must be made with new. The menu is
    // copied from the parent now, so the parent has to be attached already.
    menu_ = parent_->menu_;
    parent_->items_.emplace_back(this);
  }
}

void TMenuItem::changed() {
  if (menu_) menu_->Changed();
}

void TMenuItem::SetCaption(const std::string& s) {
  if (s == caption_) return;
  caption_ = s;
  changed();
}

void TMenuItem::SetChecked(bool c) {
  // Checking a radio item first clears its checked siblings with the same GroupIndex. Unchecking
  // one picks no replacement, so a group may have none checked.
  if (c && RadioItem && parent_)
    for (auto& s : parent_->items_)
      if (s.get() != this && s->RadioItem && s->GroupIndex == GroupIndex && s->checked_) {
        s->checked_ = false;
        changed();
      }
  if (c == checked_) return;
  checked_ = c;
  changed();
}

void TMenuItem::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  changed();
}

void TMenuItem::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  changed();
}

TMenuItem* TMenuItem::Find(const std::string& name) {
  if (name_ == name) return this;
  for (auto& i : items_)
    if (TMenuItem* f = i->Find(name)) return f;
  return nullptr;
}

void TMenuItem::Click() {
  // A disabled or hidden ancestor blocks the command too.
  for (TMenuItem* m = this; m; m = m->parent_)
    if (!m->enabled_ || !m->visible_) return;
  if (OnClick) OnClick(this);
}

TMainMenu::TMainMenu() : root_(nullptr, "", "") { root_.menu_ = this; }

TMainMenu::~TMainMenu() { Unrealize(); }

// An open menu draws the items it was opened with: they are replaced once it has closed (the
// focus that the menu gives back reaches the form, whose handler may change marks meanwhile).
static void rebuild_cb(void* p) {
  if (Fl::grab()) {
    Fl::repeat_timeout(0.05, rebuild_cb, p);
    return;
  }
  static_cast<TMainMenu*>(p)->Rebuild();
}

void TMainMenu::Changed() {
  // Without a bar nothing is queued, as Realize builds from the current state.
  if (!bar_ || rebuild_pending_) return;
  rebuild_pending_ = true;
  Fl::add_timeout(0.0, rebuild_cb, this);
}

static void item_cb(Fl_Widget*, void* p) {
  auto* item = static_cast<TMenuItem*>(p);
  // The bar has already turned a mark over; the state decides, so rebuild from it (first:
  // the command may never return).
  if (item->Menu()) item->Menu()->Changed();
  item->Click();
}

static std::string escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    // FLTK reads a single & as an underline mark, so "A & B" becomes "A && B".
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

MenuMark menu_item_mark(const TMenuItem& item) {
  if (!item.Items().empty() || !item.Checked()) return MenuMark::none;
  return item.RadioItem ? MenuMark::radio : MenuMark::check;
}

static void add_items(const TMenuItem& parent, std::vector<Fl_Menu_Item>& out, std::vector<std::string>& labels) {
  for (auto& i : parent.Items()) {
    int flags = 0;
    if (!i->Visible()) flags |= FL_MENU_INVISIBLE;
    if (!i->Enabled()) flags |= FL_MENU_INACTIVE;
    bool sub = !i->Items().empty();
    if (sub) flags |= FL_SUBMENU;
    const MenuMark mark = menu_item_mark(*i);
    if (mark == MenuMark::radio) flags |= FL_MENU_RADIO | FL_MENU_VALUE;
    if (mark == MenuMark::check) flags |= FL_MENU_TOGGLE | FL_MENU_VALUE;
    // A separator is a flag on the preceding array entry and adds no label of its own.
    if (i->Caption() == "-") {
      if (!out.empty()) out.back().flags |= FL_MENU_DIVIDER;
      continue;
    }
    labels.push_back(escaped(i->Caption()));
    Fl_Menu_Item m{};
    // Left null until Rebuild has collected all labels, since a growing vector would move the
    // strings.
    m.text = nullptr;
    m.shortcut_ = i->ShortCut();
    m.callback_ = sub ? nullptr : item_cb;
    m.user_data_ = const_cast<TMenuItem*>(i.get());
    m.flags = flags;
    m.labelsize_ = 14;
    out.push_back(m);
    if (sub) {
      add_items(*i, out, labels);
      // An empty entry closes the submenu. File with Open and Exit gives File, Open, Exit, end,
      // and Rebuild adds the end of the whole menu.
      out.push_back(Fl_Menu_Item{});
    }
  }
}

void TMainMenu::Rebuild() {
  rebuild_pending_ = false;
  Fl::remove_timeout(rebuild_cb, this);
  if (!bar_) return;
  auto fresh = std::make_unique<Items>();
  std::vector<std::string> labels;
  labels.reserve(512);
  add_items(root_, fresh->array, labels);
  fresh->array.push_back(Fl_Menu_Item{});
  // Texts point into labels, which must not move afterwards.
  size_t k = 0;
  for (auto& m : fresh->array)
    if (m.user_data_) m.text = labels[k++].c_str();
  auto* bar = static_cast<Fl_Menu_Bar*>(bar_);
  // The bar uses the array without copying it, so the old one must live until this call. Swapping
  // the vectors afterwards leaves the strings, and the pointers to them, in place.
  bar->menu(fresh->array.data());
  labels_.swap(labels);
  items_ = std::move(fresh);
  bar->redraw();
}

void TMainMenu::Realize(int x, int y, int w, int h) {
  if (bar_) return;
  auto* bar = new Fl_Menu_Bar(x, y, w, h);
  bar->box(FL_FLAT_BOX);
  bar->textsize(14);
  bar_ = bar;
  Rebuild();
}

void TMainMenu::Unrealize() {
  // A rebuild still queued would otherwise run on a menu that the destructor is taking down.
  Fl::remove_timeout(rebuild_cb, this);
  rebuild_pending_ = false;
  release_widget(bar_);
}
