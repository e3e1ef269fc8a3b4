// The texts of the window system's dialogs (file choosers, the print question, message boxes) in
// the six interface languages.
#pragma once
#include "dialogs.h"
#include "forms.h"
#include "runtime_texts.h"

namespace lang {

// The dialogs' texts in `language` (0 to kLanguageCount - 1).
const DialogTexts& dialog_texts(int language);
// The buttons of the program's message boxes in `language`.
MessageButtonTexts message_button_texts(int language);

}  // namespace lang
