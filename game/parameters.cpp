// The evaluation parameters: the parameter window and the parameter files in "Parametres".
#include <cstdio>
#include <string>

#include "eval_params.h"
#include "files.h"
#include "main_window.h"
#include "parameter_fields.h"
#include "parameter_windows.h"

namespace {

void prepare_parameter_dialog(TFileDialog& dialog) {
  dialog.Filter = "parameters (*.par)|*.PAR| ";
  dialog.DefaultExt = "par";
  dialog.FileName = "*.par";
  dialog.InitialDir.clear();  // the current folder
}

// Runs dialog in the program folder's "Parametres" and hands the chosen name to file_command;
// the program folder is current again afterwards in every case.
void in_parameter_folder(TFileDialog& dialog, void (*file_command)(const char*)) {
  get_current_dir(program_dir);
  const std::string folder = std::string(program_dir) + "\\Parametres";
  std::snprintf(path_buffer, sizeof path_buffer, "%s", folder.c_str());
  change_dir(folder);
  prepare_parameter_dialog(dialog);
  if (dialog.Execute()) file_command(dialog.FileName.c_str());
  change_dir(program_dir);
}

}  // namespace

void Parameters::build_parameters() {
  Changerlesparamtres1->OnClick = on(&TForm1::Changer1Click);
  Sauverlesparamtres1->OnClick = on(&TForm1::Sauverlesparamtres1Click);
  Chargerdesparamtres1->OnClick = on(&TForm1::Chargerdesparamtres1Click);
}

void Parameters::Changer1Click(TObject*) {
  TForm1* window = &form();
  Form5->OnParametersOK = [window] { window->parametreOKClick(window); };
  Form5->Show();
  fill_parameter_form(*Form5);
}

void Parameters::parametreOKClick(TObject*) {
  Form5->Hide();
  read_parameter_form(*Form5);
}

void Parameters::Sauverlesparamtres1Click(TObject*) { in_parameter_folder(form().SaveDialog1, save_eval_parameters); }

void Parameters::Chargerdesparamtres1Click(TObject*) { in_parameter_folder(form().OpenDialog1, load_eval_parameters); }
