/*
 * Runs tasks in forked processes that draw indices from one counter in shared memory and report
 * over a pipe of their own, one line per result: the index, a space, the text. The parent polls
 * the pipes, rebuilds the lines and files each text under its index. Once the pipes have ended it
 * reaps the workers, and only then returns the results or throws the first failure it noted.
 */
#include "workers.h"

#include <poll.h>
#include <signal.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

std::vector<int> allowed_cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  // The fallback to CPU 0 keeps the list non-empty, as run_in_workers takes a remainder by its
  // size.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return {0};
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

namespace {

void pin_to(int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("match: sched_setaffinity");
}

bool write_all(int fd, const std::string& s) {
  size_t done = 0;
  // A write may accept only part of the text, so each round resumes at the first unsent byte.
  while (done < s.size()) {
    const ssize_t w = ::write(fd, s.data() + done, s.size() - done);
    if (w <= 0) return false;
    done += size_t(w);
  }
  return true;
}

// Each worker takes the next task from a counter the workers share, so that one with long
// games does not hold up the end.
[[noreturn]] void work(std::atomic<int>& next, int count, int cpu, int fd, const std::function<std::string(int)>& task) {
  pin_to(cpu);
  int code = 0;
  try {
    for (int i; (i = next.fetch_add(1)) < count;)
      if (!write_all(fd, std::to_string(i) + " " + task(i) + "\n")) throw std::runtime_error("lost the pipe");
  } catch (const std::exception& e) {
    // A result line starts with a digit, so the parent can tell this one by its "! ".
    write_all(fd, "! " + std::string(e.what()) + "\n");
    code = 3;
  }
  // _exit skips the exit handlers and destructors inherited from the parent, and the stdio flush
  // with them, hence the flush by hand.
  std::fflush(nullptr);
  ::_exit(code);
}

struct Worker {
  pid_t pid;
  int fd;
  std::string pending;
};

}  // namespace

std::vector<std::string> run_in_workers(int count, int jobs, const std::function<std::string(int)>& task,
                                        const std::function<void(int)>& done) {
  const std::vector<int> cpus = allowed_cpus();
  std::vector<std::string> results(static_cast<size_t>(count));
  std::vector<bool> have(static_cast<size_t>(count), false);
  std::vector<Worker> workers;
  void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error("mmap failed");
  // In ordinary memory each worker would get its own copy at the fork and run every task.
  std::atomic<int>& next = *new (shared) std::atomic<int>(0);
  static_assert(std::atomic<int>::is_always_lock_free);
  // Text still buffered here would be copied into each child and printed again by its own flush.
  std::fflush(nullptr);
  for (int j = 0; j < jobs && j < count; ++j) {
    int p[2];
    if (::pipe(p) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
      ::close(p[0]);
      for (const Worker& w : workers) ::close(w.fd);
      work(next, count, cpus[size_t(j) % cpus.size()], p[1], task);
    }
    ::close(p[1]);
    workers.push_back({pid, p[0], {}});
  }

  std::string failure;
  int finished = 0;
  std::vector<pollfd> fds;
  for (const Worker& w : workers) fds.push_back({w.fd, POLLIN, 0});
  for (int open = int(workers.size()); open > 0;) {
    if (::poll(fds.data(), fds.size(), -1) < 0) continue;
    for (size_t k = 0; k < fds.size(); ++k) {
      // A closed pipe may report POLLHUP without POLLIN, and must still be read to reach its end.
      if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      const ssize_t r = ::read(fds[k].fd, buf, sizeof buf);
      if (r <= 0) {
        ::close(fds[k].fd);
        // poll skips negative descriptors, so the entry stays and index k keeps matching
        // workers[k].
        fds[k].fd = -1;
        --open;
        continue;
      }
      std::string& pending = workers[k].pending;
      pending.append(buf, size_t(r));
      // Reads can split a line: "4 ab\n5 c" stores result 4 and leaves "5 c" pending.
      for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
        const std::string line = pending.substr(0, nl);
        if (line.rfind("! ", 0) == 0) {
          if (failure.empty()) failure = line.substr(2);
          // No worker is reaped before this loop ends, so these pids cannot have passed to other
          // processes.
          for (const Worker& w : workers) ::kill(w.pid, SIGTERM);  // the match is void: stop at once
          continue;
        }
        const size_t space = line.find(' ');
        const int i = std::atoi(line.c_str());
        if (space == std::string::npos || i < 0 || i >= count) continue;
        results[size_t(i)] = line.substr(space + 1);
        have[size_t(i)] = true;
        ++finished;
        if (done) done(finished);
      }
    }
  }
  for (const Worker& w : workers) {
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    // A worker's own message takes precedence over the SIGTERM deaths it brings about.
    if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      failure = WIFSIGNALED(status) ? "a worker died of signal " + std::to_string(WTERMSIG(status))
                                    : "a worker failed";
  }
  ::munmap(shared, sizeof(std::atomic<int>));
  for (int i = 0; failure.empty() && i < count; ++i)
    if (!have[size_t(i)]) failure = "no result for task " + std::to_string(i);
  if (!failure.empty()) throw std::runtime_error(failure);
  return results;
}
