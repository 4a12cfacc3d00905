// The few things only the handheld's own system does, behind one set of
// replaceable calls: each build installs its real implementation, and tests
// swap in fakes to see what would have been done.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The sound-mixer request that writes the PCM volume (SOUND_MIXER_WRITE_PCM).
inline constexpr unsigned long kMixerWritePcm = 0xc0044d04UL;
// The handheld's launcher, started when the player ends without another program.
inline constexpr const char* kLauncherPath = "/usr/gp2x/gp2xmenu";
// The working directory the launcher expects.
inline constexpr const char* kLauncherDirectory = "/usr/gp2x/";

// The system calls behind the platform layer.
struct Platform {
    // Reads the active display size from the display controller; false when it can't.
    std::function<bool(int& width, int& height)> readDisplaySize;
    // Sends `value` to the sound-mixer device with `request`; false when the device can't be opened.
    std::function<bool(unsigned long request, int value)> mixerControl;
    // Changes the working directory; false on failure.
    std::function<bool(const std::string& directory)> changeDirectory;
    // Replaces the process with the program at `path` (not searched); returns only on failure.
    std::function<void(const std::string& path, const std::vector<std::string>& args)> replaceProcess;
};

// The real calls of this build.
Platform systemPlatform();

// The calls in use; tests overwrite its members.
Platform& platform();
