/*
 * Starts aplay in the background for a sound file and remembers its process id so that the
 * finished child can be collected later. Each request first reaps earlier players, then checks the
 * file and the device folder, and only then spawns; sounds may overlap.
 */
#include "sound.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "files.h"

extern char** environ;

std::string sound_device_dir = "/dev/snd";

namespace {
std::vector<pid_t> players;

// Players that have finished are collected here rather than by a signal handler.
void reap_players() {
  // waitpid gives 0 for a player still running; its process id or -1 means there is nothing left
  // to wait for, so the entry goes.
  std::erase_if(players, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool has_playback_device() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(sound_device_dir, ec)) {
    const std::string name = entry.path().filename().string();
    // ALSA names a playback node like "pcmC0D0p"; a capture node ends in "c".
    if (name.starts_with("pcm") && name.ends_with("p")) return true;
  }
  return false;
}
}  // namespace

bool play_sound(const std::string& file) {
  reap_players();
  if (!file_exists(file) || !has_playback_device()) return false;
  const std::string path = resolve_path(file);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "aplay", quiet = "-q";
  char* argv[] = {program.data(), quiet.data(), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, "aplay", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return false;
  players.push_back(pid);
  return true;
}
