#include "dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

#include <cctype>

#include "files.h"
#include "forms.h"

std::function<bool(TCommonDialog&)> TCommonDialog::Hook;

std::string fltk_filter(const std::string& filter) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= filter.size()) {
    size_t bar = filter.find('|', pos);
    if (bar == std::string::npos) bar = filter.size();
    parts.push_back(filter.substr(pos, bar - pos));
    pos = bar + 1;
  }
  std::string out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string pattern = parts[i + 1];
    while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
    if (pattern.empty()) continue;
    std::string any_case;
    for (char c : pattern) {
      if (std::isalpha(static_cast<unsigned char>(c)))
        any_case += std::string("[") + char(std::tolower(c)) + char(std::toupper(c)) + "]";
      else
        any_case += c == ';' ? ',' : c;
    }
    std::string name = parts[i];
    if (auto paren = name.find('('); paren != std::string::npos) name.erase(paren);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!out.empty()) out += '\t';
    out += name + " (" + any_case + ")";
  }
  return out;
}

bool TFileDialog::run() {
  bool ok = false;
  if (!Application->HasDisplay()) {
    ok = Hook && Hook(*this);
  } else {
    std::string dir = InitialDir.empty() ? "." : to_linux_path(InitialDir);
    Fl_File_Chooser chooser(dir.c_str(), fltk_filter(Filter).c_str(),
                            saving_ ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE,
                            Title.empty() ? (saving_ ? "Enregistrer sous" : "Ouvrir") : Title.c_str());
    chooser.preview(0);
    chooser.show();
    while (chooser.shown()) Fl::wait();
    if (chooser.value() && *chooser.value()) {
      FileName = chooser.value();
      ok = true;
    }
  }
  if (!ok) return false;
  std::string name = to_linux_path(FileName);
  size_t slash = name.rfind('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (saving_ && !DefaultExt.empty() && base.find('.') == std::string::npos) name += "." + DefaultExt;
  if (slash != std::string::npos) {
    change_dir(slash == 0 ? "/" : name.substr(0, slash));
  }
  FileName = resolve_path(name);
  return true;
}

bool TPrintDialog::Execute() {
  if (!Application->HasDisplay()) return Hook && Hook(*this);
  fl_message_title("Imprimer");
  if (Printer.empty()) return fl_choice("Imprimer sur l'imprimante par défaut ?", "Annuler", "Imprimer", nullptr) == 1;
  return fl_choice("Imprimer sur l'imprimante « %s » ?", "Annuler", "Imprimer", nullptr, Printer.c_str()) == 1;
}

std::function<bool(const std::string&, std::string&)> SelectDirectoryHook;

bool SelectDirectory(const std::string& caption, std::string& folder) {
  if (!Application->HasDisplay()) return SelectDirectoryHook && SelectDirectoryHook(caption, folder);
  std::string start = folder;
  if (!start.empty() && start.back() != '/') start += '/';
  const char* chosen = fl_dir_chooser(caption.c_str(), start.c_str(), 0);
  if (!chosen) return false;
  folder = chosen;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return true;
}
