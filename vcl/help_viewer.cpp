#include "help_viewer.h"

#include <FL/Fl_Help_Dialog.H>
#include <FL/Fl_Shared_Image.H>

#include <filesystem>

#include "files.h"

void show_help_file(const std::string& file) {
  static Fl_Help_Dialog* viewer = nullptr;
  if (!viewer) {
    fl_register_images();  // the pages' pictures
    viewer = new Fl_Help_Dialog();
    viewer->resize(viewer->x(), viewer->y(), 760, 720);
    viewer->textsize(14);
  }
  // An absolute name lets the pages' pictures be found beside the file; a missing file gets the
  // viewer's own page saying it cannot be opened.
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(resolve_path(file), ec);
  viewer->load(path.string().c_str());
  viewer->topline(0);
  viewer->show();
}
