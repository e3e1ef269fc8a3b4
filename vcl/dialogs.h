// File and print dialogs.
#pragma once
#include <functional>
#include <string>

#include "controls.h"

// The texts of the dialogs that the window system draws: the file choosers' titles and labels,
// the print question and the buttons of its boxes. The program sets them in its language; every
// text lives as long as the program (the window system keeps the pointers).
struct DialogTexts {
  const char* open_title = "Ouvrir";
  const char* save_title = "Enregistrer sous";
  const char* print_title = "Imprimer";
  const char* print_on_default = "Imprimer sur l'imprimante par défaut ?";
  const char* print_on_named = "Imprimer sur l'imprimante « %s » ?";  // %s: the printer's name
  const char* print = "Imprimer";
  const char* ok = "OK";
  const char* cancel = "Annuler";
  const char* yes = "Oui";
  const char* no = "Non";
  const char* close = "Fermer";
  // The file chooser's own labels.
  const char* show = "Filtre :";
  const char* favorites = "Favoris";
  const char* add_favorites = "Ajouter aux favoris";
  const char* manage_favorites = "Gérer les favoris";
  const char* filesystems = "Systèmes de fichiers";
  const char* file_name = "Fichier :";
  const char* preview = "Aperçu";
  const char* hidden_files = "Fichiers cachés";
  const char* new_folder = "Nouveau dossier ?";
  const char* new_folder_tip = "Créer un nouveau dossier.";
  const char* all_files = "Tous les fichiers (*)";
  const char* custom_filter = "Filtre personnalisé";
  const char* existing_file = "Choisissez un fichier existant !";
  const char* save = "Enregistrer";
};
// Makes `texts` the dialogs' texts, the window system's own labels and buttons included.
void SetDialogTexts(const DialogTexts& texts);
const DialogTexts& CurrentDialogTexts();

class TCommonDialog : public TObject {
 public:
  std::string Title;
  // Without a display, Execute asks this hook (which may set FileName); the default cancels.
  static std::function<bool(TCommonDialog& dialog)> Hook;
  virtual bool Execute() = 0;
};

class TFileDialog : public TCommonDialog {
 public:
  // "Description (*.dam)|*.DAM|..." pairs, as the original platform writes them.
  std::string Filter;
  std::string DefaultExt;
  std::string FileName;
  std::string InitialDir;
  bool Saving() const { return saving_; }

 protected:
  explicit TFileDialog(bool saving) : saving_(saving) {}
  bool run();
  bool saving_;
};

// A confirmed choice makes the chosen file's folder current, as the original platform's
// dialogs do; a name typed without extension gets DefaultExt.
class TOpenDialog : public TFileDialog {
 public:
  TOpenDialog() : TFileDialog(false) {}
  bool Execute() override { return run(); }
};

class TSaveDialog : public TFileDialog {
 public:
  TSaveDialog() : TFileDialog(true) {}
  bool Execute() override { return run(); }
};

class TPrintDialog : public TCommonDialog {
 public:
  std::string Printer;  // the printer named in the question; empty: the default one
  bool Execute() override;
};

// The filter in the window system's form: "Description\t*.{dam,DAM}".
std::string fltk_filter(const std::string& filter);

// The folder chooser: true with the chosen folder in folder (which gives the starting one).
// Without a display it asks the hook; the default cancels.
bool SelectDirectory(const std::string& caption, std::string& folder);
extern std::function<bool(const std::string& caption, std::string& folder)> SelectDirectoryHook;
