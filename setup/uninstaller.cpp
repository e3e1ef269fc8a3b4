// The uninstaller "uninstal.exe" that the archive carries: it reads "uninstal.dat" beside it,
// asks (in a window when there is a display, else on the terminal; "--yes" asks nothing),
// removes what the log lists and says what it did, or what it could not remove.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "forms.h"
#include "uninstall_log.h"

namespace {

// readlink writes no closing NUL, so the path is built from the count n. A link to
// "/opt/x/uninstal.exe" gives "/opt/x" and one to "/uninstal.exe" gives "/"; when the link can't
// be read, the path "." has no slash and the current directory is used.
std::string own_folder() {
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  const std::string path = n > 0 ? std::string(exe, size_t(n)) : ".";
  const size_t cut = path.rfind('/');
  return cut == std::string::npos ? "." : cut == 0 ? "/" : path.substr(0, cut);
}

struct Voice {
  bool window = false;
  void say(const std::string& text, const std::string& caption, bool failed) const {
    if (window) Application->MessageBox(text, caption, MB_OK | (failed ? MB_ICONWARNING : MB_ICONINFORMATION));
    else std::fprintf(failed ? stderr : stdout, "%s\n", text.c_str());
  }
  // On the terminal only a lone o or y, in either case, agrees. An empty line, the end of input
  // and even "oui" count as no.
  bool ask(const std::string& text, const std::string& caption) const {
    if (window) return Application->MessageBox(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
    std::printf("%s [o/N] ", text.c_str());
    // The question ends without a newline, so it could stay in the buffer while getline waits.
    std::fflush(stdout);
    std::string answer;
    if (!std::getline(std::cin, answer)) return false;
    return answer == "o" || answer == "O" || answer == "y" || answer == "Y";
  }
};

// Names at most 12 failures; a 13th only adds the line "...".
std::string failure_text(const TInsFile& log, const UninstallReport& report) {
  std::string text = log.read_string("Messages", "Failed", "La désinstallation n'a pas pu tout supprimer. Restent :");
  for (size_t i = 0; i < report.failures.size() && i < 12; ++i) text += "\n" + report.failures[i];
  if (report.failures.size() > 12) text += "\n...";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const bool yes = argc > 1 && std::string(argv[1]) == "--yes";
  const char* display = std::getenv("DISPLAY");
  Voice voice;
  // An empty DISPLAY counts as none. With "--yes" no window is opened even on a desktop, so
  // messages go to stdout or stderr.
  if (!yes && display && *display) {
    Application->Initialize(true);
    voice.window = true;
  }
  const std::string folder = own_folder();
  const std::string log_path = folder + "/uninstal.dat";
  if (access(log_path.c_str(), R_OK) != 0) {
    // The log's own texts can't be had yet, hence the fixed caption.
    voice.say("uninstal.dat introuvable dans " + folder + " : rien n'a été supprimé.", "Désinstallation", true);
    return 1;
  }
  const TInsFile log(log_path);
  const UninstallPlan plan = read_uninstall_log(log);
  const std::string title = log.read_string("Titles", "Uninstall", "Désinstallation");
  if (!yes) {
    // Without a terminal on standard input, a piped line could pass for consent.
    if (!voice.window && !isatty(0)) {
      voice.say("Rien n'a été supprimé : pas de fenêtre ni de terminal pour confirmer (uninstal.exe --yes supprime sans "
                "demander).",
                title, true);
      return 1;
    }
    const std::string question = log.read_string("Messages", "Confirm", "Supprimer " + plan.name + " ?");
    // Declining exits with 0; leftovers exit with 1.
    if (!voice.ask(question, log.read_string("Titles", "Confirmation", "Confirmation"))) return 0;
  }
  const UninstallReport report = carry_out(plan, folder);
  if (!report.failures.empty()) {
    voice.say(failure_text(log, report), title, true);
    return 1;
  }
  voice.say(log.read_string("Messages", "Done", plan.name + " a été désinstallé."), title, false);
  return 0;
}
