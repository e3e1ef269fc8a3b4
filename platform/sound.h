// WAV playback: started in the background, never waited for; silent without a sound device.
#pragma once
#include <string>

// Plays a WAV file of the current folder (names resolved as the file layer does). Returns
// false, doing nothing, when the file or the machine's sound device is missing.
bool play_sound(const std::string& file);

// Where the machine's sound devices are looked for; tests point it at a folder of their own.
extern std::string sound_device_dir;
