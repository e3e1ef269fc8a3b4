// Menus: items with captions, check marks, radio groups, enabled and visible states and
// shortcuts. The shown menu bar is rebuilt from this state whenever it changes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "controls.h"

// Shortcut keys in the window system's encoding: a key plus modifier bits.
using TShortCut = int;
constexpr TShortCut scCtrl = 0x40000;
constexpr TShortCut scShift = 0x10000;
constexpr TShortCut scAlt = 0x80000;
constexpr TShortCut vkF(int n) { return 0xffbd + n; }
constexpr TShortCut Ctrl(char key) { return scCtrl | key; }

class TMainMenu;

class TMenuItem : public TObject {
 public:
  TMenuItem(TMenuItem* parent, std::string name, std::string caption, TShortCut shortcut = 0);
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  bool Checked() const { return checked_; }
  // A radio item that gets the mark takes it from the items of its group.
  void SetChecked(bool c);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  TShortCut ShortCut() const { return shortcut_; }
  bool RadioItem = false;
  int GroupIndex = 0;

  TMenuItem* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
  TMenuItem* Find(const std::string& name);
  TNotifyEvent OnClick;
  // As the user's choice of the item: nothing when it or a menu above it is disabled.
  void Click();
  TMainMenu* Menu() const { return menu_; }

 private:
  void changed();
  std::string name_, caption_;
  TMenuItem* parent_;
  TMainMenu* menu_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
  bool checked_ = false, enabled_ = true, visible_ = true;
  TShortCut shortcut_;
  friend class TMainMenu;
};

// What an item shows beside its caption: a check mark (a radio item's dot) only while it is
// checked, nothing otherwise, as the original platform draws its menus.
enum class MenuMark { none, check, radio };
MenuMark menu_item_mark(const TMenuItem& item);

class TMainMenu : public TObject {
 public:
  TMainMenu();
  ~TMainMenu() override;
  TMenuItem& Root() { return root_; }
  TMenuItem* Find(const std::string& name) { return root_.Find(name); }
  void Changed();
  void Realize(int x, int y, int w, int h);  // inside the current group
  void Unrealize();
  void Rebuild();
  Fl_Widget* Widget() const { return bar_; }
  static constexpr int kHeight = 25;

 private:
  TMenuItem root_;
  Fl_Widget* bar_ = nullptr;
  bool rebuild_pending_ = false;
  std::vector<std::string> labels_;
  struct Items;
  std::unique_ptr<Items> items_;
  friend class TMenuItem;
};
