// WAV playback: a player started in the background, or nothing without a sound device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "sound.h"

namespace fs = std::filesystem;

namespace {
// Gives each test a private directory with a fake device folder and a fake player, and puts back
// the process-wide state (PATH, working directory, device folder) afterwards.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sound_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "snd");
    fs::create_directories(dir / "bin");
    old_dir = fs::current_path();
    // Tests name sounds by bare file name, so these must resolve inside the private directory.
    fs::current_path(dir);
    std::ofstream("gagne.wav") << "RIFF";
    // A stand-in player: waits until the test lets it go, then tells what it was given.
    std::ofstream(dir / "bin" / "aplay") << "#!/bin/sh\nwhile [ ! -e " << (dir / "go").string()
                                          << " ]; do sleep 0.01; done\nprintf '[%s]' \"$@\" > " << (dir / "played").string()
                                          << "\n";
    fs::permissions(dir / "bin" / "aplay", fs::perms::owner_all);
    old_path = std::getenv("PATH");
    setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);
    old_devices = sound_device_dir;
    sound_device_dir = (dir / "snd").string();
  }
  void TearDown() override {
    setenv("PATH", old_path.c_str(), 1);
    sound_device_dir = old_devices;
    // Leave the directory before it is deleted.
    fs::current_path(old_dir);
    fs::remove_all(dir);
  }
  // Waits up to 500 * 10 ms, five seconds, for the player's record; without one the line comes
  // back empty.
  std::string played() {
    for (int i = 0; i < 500 && !fs::exists(dir / "played"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "played");
    std::string line;
    std::getline(in, line);
    return line;
  }
  fs::path dir, old_dir;
  std::string old_path, old_devices;
};
}  // namespace

TEST_F(SoundTest, WithoutAPlaybackDeviceNothingPlays) {
  std::ofstream(dir / "snd" / "controlC0");
  std::ofstream(dir / "snd" / "pcmC0D0c");  // capture only
  EXPECT_FALSE(play_sound("gagne.wav"));
  // Releases any player that was wrongly started, and the pause gives it time to leave its record.
  std::ofstream(dir / "go");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(dir / "played"));
}

TEST_F(SoundTest, PlaysInTheBackgroundWithTheFileAsOneArgument) {
  std::ofstream(dir / "snd" / "pcmC0D0p");
  std::ofstream("it's a \"win\" $(x).wav") << "RIFF";
  ASSERT_TRUE(play_sound("it's a \"win\" $(x).wav"));  // returns while the player still waits
  std::ofstream(dir / "go");
  // The script brackets each argument, so a name split at its blanks or expanded by a shell would
  // read differently.
  EXPECT_EQ(played(), "[-q][it's a \"win\" $(x).wav]");
}

TEST_F(SoundTest, AMissingFileOrPlayerIsSilent) {
  // With a device present, the two failures below come from the missing file and the missing
  // player.
  std::ofstream(dir / "snd" / "pcmC0D0p");
  EXPECT_FALSE(play_sound("Perdu.wav"));
  setenv("PATH", "/nonexistent", 1);
  EXPECT_FALSE(play_sound("gagne.wav"));
}
