// The handheld build: the display controller's registers through "/dev/mem"
// and the PCM volume through "/dev/mixer".
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform.h"
#include "process_calls.h"

namespace {

constexpr off_t kRegisterBase = 0xC0000000;
constexpr size_t kRegisterSpan = 0x10000;
constexpr size_t kDisplayWidthRegister = 0x2816;
constexpr size_t kDisplayHeightRegister = 0x2818;

// Maps the display controller once; the mapping stays for the whole run.
volatile const uint16_t* mapRegisters() {
    static void* mapping = MAP_FAILED;
    if (mapping != MAP_FAILED) return static_cast<volatile const uint16_t*>(mapping);
    const int fd = open("/dev/mem", O_RDWR);
    if (fd < 0) return nullptr;
    mapping = mmap(nullptr, kRegisterSpan, PROT_READ | PROT_WRITE, MAP_SHARED, fd, kRegisterBase);
    close(fd);
    if (mapping == MAP_FAILED) return nullptr;
    return static_cast<volatile const uint16_t*>(mapping);
}

// Reads the two 16-bit registers that hold the active display size minus one.
bool readDisplayRegisters(int& width, int& height) {
    volatile const uint16_t* registers = mapRegisters();
    if (!registers) return false;
    width = registers[kDisplayWidthRegister / 2] + 1;
    height = registers[kDisplayHeightRegister / 2] + 1;
    return true;
}

// Opens "/dev/mixer", sends one request with its 32-bit argument and closes it.
bool writeMixer(unsigned long request, int value) {
    const int fd = open("/dev/mixer", O_RDWR);
    if (fd < 0) return false;
    int argument = value;
    ioctl(fd, request, &argument);
    close(fd);
    return true;
}

}  // namespace

Platform systemPlatform() {
    Platform p;
    p.readDisplaySize = readDisplayRegisters;
    p.mixerControl = writeMixer;
    p.changeDirectory = systemChangeDirectory;
    p.replaceProcess = systemReplaceProcess;
    return p;
}
