// The Windows functions of the native build, over the simulated game and the real file system.
// Paths arrive in Windows form; backslashes become slashes on the way to the file system.
#include <dlfcn.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "../src/runtime/platform.h"
#include "sim/world.h"

namespace {

std::string HostPath(const char* path) {
    std::string p(path);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}

}  // namespace

SHORT GetAsyncKeyState(int virtualKey) {
    sim::SimScope scope;
    return sim::KeyState(virtualKey);
}

DWORD GetTickCount() {
    sim::SimScope scope;
    return sim::TickCount();
}

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
    sim::SimScope scope;
    const auto& env = sim::TheWorld().environment;
    auto found = env.find(name);
    if (found == env.end()) return 0;
    const std::string& value = found->second;
    // Like Windows: the length without the NUL when it fits, else the size it would need.
    if (value.size() + 1 > size) return static_cast<DWORD>(value.size() + 1);
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return static_cast<DWORD>(value.size());
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    w.moduleHandleExFlags = flags;
    w.moduleHandleExAddress = moduleNameOrAddress;
    if (w.moduleHandleExFails || (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0) {
        *module = nullptr;
        return FALSE;
    }
    *module = w.pluginModule;
    return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    sim::SimScope scope;
    return moduleName == nullptr ? sim::TheWorld().exeModule : nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    if (w.moduleFileNameFails || size == 0) return 0;
    const std::string* path = module == w.pluginModule ? &w.pluginPath : module == w.exeModule ? &w.exePath : nullptr;
    if (path == nullptr) return 0;
    // Like Windows: a name too long for the buffer is cut off and the size comes back.
    std::size_t length = path->size() < size ? path->size() : size - 1;
    std::memcpy(fileName, path->data(), length);
    fileName[length] = '\0';
    return path->size() < size ? static_cast<DWORD>(length) : size;
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
    sim::SimScope scope;
    if (sim::TheWorld().createDirectoryFails) return FALSE;
    return mkdir(HostPath(path).c_str(), 0755) == 0 ? TRUE : FALSE;
}

BOOL MoveFileExA(LPCSTR existingName, LPCSTR newName, DWORD flags) {
    sim::SimScope scope;
    if (sim::TheWorld().moveFileFails) return FALSE;
    std::string to = HostPath(newName);
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && access(to.c_str(), F_OK) == 0) return FALSE;
    return std::rename(HostPath(existingName).c_str(), to.c_str()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(LPCSTR fileName) {
    sim::SimScope scope;
    return unlink(HostPath(fileName).c_str()) == 0 ? TRUE : FALSE;
}

int sprintf_s(char* buffer, std::size_t size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    // MSVC's runtime refuses a line that does not fit rather than cutting it.
    if (written < 0 || static_cast<std::size_t>(written) >= size) {
        if (size > 0) buffer[0] = '\0';
        return -1;
    }
    return written;
}

namespace {

struct FailingWriter {
    std::FILE* file;
    long budget;
};

ssize_t FailingWrite(void* cookie, const char* data, std::size_t size) {
    FailingWriter* writer = static_cast<FailingWriter*>(cookie);
    if (static_cast<long>(size) > writer->budget) {
        std::size_t part = writer->budget > 0 ? static_cast<std::size_t>(writer->budget) : 0;
        std::fwrite(data, 1, part, writer->file);
        writer->budget = 0;
        errno = ENOSPC;
        return part > 0 ? static_cast<ssize_t>(part) : -1;
    }
    writer->budget -= static_cast<long>(size);
    return static_cast<ssize_t>(std::fwrite(data, 1, size, writer->file));
}

int FailingClose(void* cookie) {
    FailingWriter* writer = static_cast<FailingWriter*>(cookie);
    int result = std::fclose(writer->file);
    delete writer;
    return result;
}

}  // namespace

// The C runtime's fopen sees Windows paths too; faults can be injected here.
extern "C" FILE* fopen(const char* path, const char* mode) {
    typedef FILE* (*FopenFunction)(const char*, const char*);
    static FopenFunction realFopen = reinterpret_cast<FopenFunction>(dlsym(RTLD_NEXT, "fopen"));
    sim::SimScope scope;
    std::string hostPath = HostPath(path);
    sim::World& w = sim::TheWorld();
    if (!w.failOpenContaining.empty() && hostPath.find(w.failOpenContaining) != std::string::npos) {
        errno = EACCES;
        return nullptr;
    }
    FILE* file = realFopen(hostPath.c_str(), mode);
    if (file == nullptr || w.failWriteAfterBytes < 0 || mode[0] == 'r') return file;
    cookie_io_functions_t io = {nullptr, FailingWrite, nullptr, FailingClose};
    return fopencookie(new FailingWriter{file, w.failWriteAfterBytes}, mode, io);
}
