/*
 * Runs the spooler's command-line tools as child processes and talks to each over one pipe.
 * default_printer reads lpstat's output to its end and print_text feeds lp's input; both spawn,
 * move the data, close our pipe end and then wait for the exit status. When writing, the close
 * must come before the wait, because lp sees the end of the text only once the last write end is
 * gone.
 */
#include "printing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// A child with its standard input or output on a pipe; the other end stays with us.
struct Child {
  pid_t pid = -1;
  int fd = -1;
};

// The pointers refer into args, so those strings must stay alive and unchanged until the spawn is
// done.
std::vector<char*> argv_of(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// The environment with messages in the C locale, so that lpstat's answer can be read.
std::vector<std::string> c_locale_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "LC_ALL=", 7) != 0 && std::strncmp(*e, "LANG=", 5) != 0) env.emplace_back(*e);
  env.emplace_back("LC_ALL=C");
  return env;
}

Child spawn_with_pipe(std::vector<std::string> args, bool child_reads, std::vector<std::string>* env) {
  int fds[2];
  // Close-on-exec keeps the original pipe ends out of the child, which gets only the copy that
  // dup2 makes. If lp inherited our write end, it would never see end of file.
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  const int child_end = child_reads ? fds[0] : fds[1];
  const int our_end = child_reads ? fds[1] : fds[0];
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, child_end, child_reads ? STDIN_FILENO : STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, child_reads ? STDOUT_FILENO : STDIN_FILENO, "/dev/null",
                                   child_reads ? O_WRONLY : O_RDONLY, 0);
  std::vector<char*> argv = argv_of(args);
  std::vector<char*> envp;
  if (env) envp = argv_of(*env);
  Child child;
  if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), env ? envp.data() : environ) != 0)
    child.pid = -1;
  // child_end is closed after a successful spawn too: while our copy of the write end is open,
  // read_all cannot reach end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(child_end);
  if (child.pid < 0) {
    ::close(our_end);
    return {};
  }
  child.fd = our_end;
  return child;
}

bool exited_cleanly(pid_t pid) {
  int status = 0;
  // The wait is repeated when a signal interrupts it. A child killed by a signal counts as failed,
  // like one with a nonzero exit status.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool write_all(int fd, const std::string& text) {
  // A spooler that stops reading must not end the program with SIGPIPE.
  struct sigaction ignore {}, old {};
  // A write to a closed pipe now returns -1, and the loop ends with done short of the size. The
  // setting is process-wide, so the old one is put back afterwards.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  ::sigaction(SIGPIPE, &old, nullptr);
  return done == text.size();
}

std::string read_all(int fd) {
  std::string out;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, size_t(n));
  }
  return out;
}

}  // namespace

std::string default_printer() {
  std::vector<std::string> env = c_locale_environment();
  const Child child = spawn_with_pipe({"lpstat", "-d"}, false, &env);
  if (child.pid < 0) return "";
  // The output is drained before the wait, since a child blocked on a full pipe would not exit.
  const std::string answer = read_all(child.fd);
  ::close(child.fd);
  if (!exited_cleanly(child.pid)) return "";
  // "system default destination: NAME"
  const size_t colon = answer.find("destination:");
  if (colon == std::string::npos) return "";
  // "destination:" has 12 characters. For "system default destination: Office" and a line feed,
  // start is at the "O", end at the line feed, and the result is "Office".
  size_t start = answer.find_first_not_of(' ', colon + 12);
  size_t end = answer.find_first_of(" \r\n", start);
  return start == std::string::npos ? "" : answer.substr(start, end - start);
}

PrintStatus print_text(const std::string& text, const std::string& printer) {
  std::vector<std::string> args{"lp"};
  if (!printer.empty()) args.insert(args.end(), {"-d", printer});
  const Child child = spawn_with_pipe(args, true, nullptr);
  if (child.pid < 0) return PrintStatus::NoPrintingSystem;
  const bool written = write_all(child.fd, text);
  ::close(child.fd);
  const bool accepted = exited_cleanly(child.pid);
  return written && accepted ? PrintStatus::Printed : PrintStatus::Refused;
}
