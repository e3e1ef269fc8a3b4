/*
 * Splits a command line into words and starts it as a detached program. The words become the
 * argument array directly, so no shell interprets them. A forked child spawns the program, sends
 * the spawn result through a pipe and exits; the parent turns that number into a Windows-style
 * return value.
 */
#include "command_line.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "win_path.h"

extern char** environ;

std::vector<std::string> split_command_line(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    bool quoted = false;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '"') {
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          word += '"';
          ++i;
        } else {
          // A quote only switches the state, so it may stand inside a word, a pair on its own
          // gives an empty word, and an unclosed one runs to the end of the line.
          quoted = !quoted;
        }
      } else if (!quoted && (c == ' ' || c == '\t')) {
        break;
      } else {
        word += c;
      }
    }
    words.push_back(word);
  }
  return words;
}

namespace {

// A program named by a path is mapped onto the file system; a bare name is looked up on PATH.
std::string program_path(const std::string& word) {
  if (word.find_first_of("\\/:") == std::string::npos) return word;
  return native_path(word);
}

}  // namespace

int start_command_line(const std::string& line, const std::string& folder, bool quiet) {
  std::vector<std::string> words = split_command_line(line);
  if (words.empty()) return 2;
  words[0] = program_path(words[0]);
  if (words[0].empty()) return 2;
  std::vector<char*> argv;
  // These pointers lead into the strings of words, which must not change from here on.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // A detached grandchild, so that the installer neither waits for the program nor leaves a zombie.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return 5;
  const pid_t child = fork();
  if (child < 0) return 5;
  if (child == 0) {
    setsid();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (quiet)
      for (int fd : {1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    const int code = rc == 0 ? 0 : rc;
    (void)!write(report[1], &code, sizeof code);
    _exit(0);
  }
  // The parent drops its write end before reading; otherwise a child that died without reporting
  // would leave the read waiting forever.
  close(report[1]);
  int code = EIO;
  if (read(report[0], &code, sizeof code) != sizeof code) code = EIO;
  close(report[0]);
  // Reaps the intermediate child, which exits right after its report, not the started program.
  waitpid(child, nullptr, 0);
  if (code == 0) return 33;
  return code == EACCES || code == EPERM ? 5 : 2;
}
