// The seven sets of square pictures and the eight board backgrounds.
#include <array>
#include <memory>
#include <string>

#include "board3d.h"
#include "files.h"

namespace {

constexpr const char* prefixes[5] = {"pv", "pb", "db", "pn", "dn"};

// The picture is named as the user finds it: its file's name and the folder it lies in.
void tell_unreadable(const std::string& folder, const std::string& file, const std::string& why) {
  const std::string where = folder.empty() ? "" : " du dossier " + folder;
  Application->MessageBox("Impossible de lire l'image « " + file + " »" + where + " : " + why +
                              ".\nLe damier reste tel qu'il est.",
                          "Ardenix", MB_OK | MB_ICONERROR);
}

}  // namespace

bool load_picture_set(SquareSprites& into, const std::string& program_folder, int set, bool tell) {
  const std::string folder = "Images" + std::to_string(set);
  if (!change_dir(program_folder + "\\" + folder)) {
    if (tell)
      Application->MessageBox("Le dossier d'images « " + folder + " » est introuvable.\nLe damier reste tel qu'il est.",
                              "Ardenix", MB_OK | MB_ICONERROR);
    return false;
  }
  SquareSprites loaded;
  bool ok = true;
  for (int p = 1; p <= 32 && ok; ++p)
    for (int row = 0; row <= 4 && ok; ++row) {
      const std::string name = prefixes[row] + std::to_string(set) + "_" + std::to_string(p) + ".bmp";
      auto bitmap = std::make_unique<TBitmap>();
      std::string why;
      if (!bitmap->LoadFromFile(name, &why)) {
        if (tell) tell_unreadable(folder, name, why);
        ok = false;
      }
      loaded[row][p] = std::move(bitmap);
    }
  change_dir(program_folder);
  if (ok) into = std::move(loaded);  // the pictures replaced go with `loaded`
  return ok;
}

bool read_3d_board_picture(int n, TBitmap& into) {
  const std::string name = "damier" + std::to_string(n) + ".bmp";
  std::string why;
  if (into.LoadFromFile(name, &why)) return true;
  tell_unreadable("", name, why);
  return false;
}
