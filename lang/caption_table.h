// The caption tables: the fixed texts of the menus and controls in the six languages, and the
// setter that writes one language's column into the windows.
#pragma once
#include <array>
#include <span>

#include "runtime_texts.h"
#include "vcl.h"

enum class CaptionKind {
  menu,    // the caption of a menu item
  text,    // the text of any other control
  toggle,  // one state of a two-state control: rewritten only when it shows another language
  hint,    // the hint a control shows under the mouse
};

struct CaptionRow {
  const char* form;  // "Form1" (main window) to "Form4" (analysis window)
  const char* control;
  CaptionKind kind;
  std::array<const char*, lang::kLanguageCount> text;
};

// Every row, in the order the setters write them.
std::span<const CaptionRow> caption_table();
// The rows of the texts that the table above leaves out (menu items, labels and buttons that
// would stay French in every language), written after it.
std::span<const CaptionRow> further_caption_table();

// The windows the table writes: Form1 (main), Form2 and Form3 (opening editors), Form4 (analysis).
using CaptionForms = std::array<TForm*, 4>;

// Where a row's text goes, or null when the window has no such item or control.
TMenuItem* caption_menu_item(const CaptionForms& forms, const CaptionRow& row);
TControl* caption_control(const CaptionForms& forms, const CaptionRow& row);

// Writes the column of `language` of both tables into the windows, row by row. A toggle keeps its state: its
// text changes only when it is exactly that state's text in one of the other languages.
void apply_caption_column(int language, const CaptionForms& forms);
