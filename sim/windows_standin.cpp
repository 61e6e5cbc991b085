// The Windows functions of the native build, over the simulated game and the real file system.
// Paths arrive in Windows form; backslashes become slashes on the way to the file system.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "../src/runtime/platform.h"
#include "sim/wide.h"
#include "sim/world.h"

namespace sim {

std::string Utf8(const std::basic_string<WCHAR>& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::basic_string<WCHAR> Utf16(const std::string& text) {
    std::basic_string<WCHAR> out;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        std::uint32_t c = more == 0 ? lead : lead & (0x3F >> more);
        ++i;
        for (int k = 0; k < more && i < text.size(); ++k, ++i) c = c << 6 | (static_cast<unsigned char>(text[i]) & 0x3F);
        if (c >= 0x10000) {
            out += static_cast<WCHAR>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<WCHAR>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<WCHAR>(c);
        }
    }
    return out;
}

}  // namespace sim

const KNOWNFOLDERID FOLDERID_Documents = {0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};

namespace {

std::string HostPath(const WCHAR* path) {
    std::string p = sim::Utf8(path);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    return p;
}

void LogFileCall(const std::string& call, const WCHAR* path) {
    sim::TheWorld().fileCalls.push_back(call + " " + sim::Utf8(path));
}

// Copies a UTF-8 text out as UTF-16 like Windows: the length without the NUL when it fits, else
// the size it would need.
DWORD CopyOut(const std::string& value, LPWSTR buffer, DWORD size) {
    std::basic_string<WCHAR> wide = sim::Utf16(value);
    if (wide.size() + 1 > size) return static_cast<DWORD>(wide.size() + 1);
    std::memcpy(buffer, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(wide.size());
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

DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size) {
    sim::SimScope scope;
    const auto& env = sim::TheWorld().environment;
    auto found = env.find(sim::Utf8(name));
    if (found == env.end()) return 0;
    return CopyOut(found->second, buffer, size);
}

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID folder, DWORD, HANDLE, PWSTR* path) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    ++w.knownFolderLookups;
    w.fileCalls.push_back("SHGetKnownFolderPath");
    *path = nullptr;
    if (std::memcmp(&folder, &FOLDERID_Documents, sizeof folder) != 0 || w.documentsPath.empty()) return E_FAIL;
    std::basic_string<WCHAR> wide = sim::Utf16(w.documentsPath);
    *path = static_cast<PWSTR>(std::malloc((wide.size() + 1) * sizeof(WCHAR)));
    std::memcpy(*path, wide.c_str(), (wide.size() + 1) * sizeof(WCHAR));
    ++w.knownFolderPathsLive;
    return S_OK;
}

void CoTaskMemFree(LPVOID block) {
    sim::SimScope scope;
    if (block == nullptr) return;
    --sim::TheWorld().knownFolderPathsLive;
    std::free(block);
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

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    if (w.moduleFileNameFails || size == 0) return 0;
    const std::string* path = module == w.pluginModule ? &w.pluginPath : module == w.exeModule ? &w.exePath : nullptr;
    if (path == nullptr) return 0;
    // Like Windows: a name too long for the buffer is cut off and the size comes back.
    std::basic_string<WCHAR> wide = sim::Utf16(*path);
    std::size_t length = wide.size() < size ? wide.size() : size - 1;
    std::memcpy(fileName, wide.data(), length * sizeof(WCHAR));
    fileName[length] = 0;
    return wide.size() < size ? static_cast<DWORD>(length) : size;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
    sim::SimScope scope;
    LogFileCall("CreateDirectoryW", path);
    if (sim::TheWorld().createDirectoryFails) return FALSE;
    return mkdir(HostPath(path).c_str(), 0755) == 0 ? TRUE : FALSE;
}

BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags) {
    sim::SimScope scope;
    LogFileCall("MoveFileExW", existingName);
    if (sim::TheWorld().moveFileFails) return FALSE;
    std::string to = HostPath(newName);
    if ((flags & MOVEFILE_REPLACE_EXISTING) == 0 && access(to.c_str(), F_OK) == 0) return FALSE;
    return std::rename(HostPath(existingName).c_str(), to.c_str()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileW(LPCWSTR fileName) {
    sim::SimScope scope;
    LogFileCall("DeleteFileW", fileName);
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

// Descriptors of the files behind the write-failing streams, which have none of their own.
std::map<std::FILE*, int>& FailingDescriptors() {
    static std::map<std::FILE*, int> descriptors;
    return descriptors;
}

struct FailingWriter {
    std::FILE* file;
    long budget;
    std::FILE* outer;  // the stream the plugin holds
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
    sim::SimScope scope;
    FailingWriter* writer = static_cast<FailingWriter*>(cookie);
    FailingDescriptors().erase(writer->outer);
    int result = std::fclose(writer->file);
    delete writer;
    return result;
}

}  // namespace

// The C runtime's wide fopen sees Windows paths; faults can be injected here.
std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode) {
    sim::SimScope scope;
    std::string narrowMode = sim::Utf8(mode);
    LogFileCall("_wfopen(" + narrowMode + ")", path);
    std::string hostPath = HostPath(path);
    sim::World& w = sim::TheWorld();
    if (!w.failOpenContaining.empty() && hostPath.find(w.failOpenContaining) != std::string::npos &&
        (w.failOpenMode.empty() || w.failOpenMode == narrowMode)) {
        errno = EACCES;
        return nullptr;
    }
    std::FILE* file = std::fopen(hostPath.c_str(), narrowMode.c_str());
    if (file == nullptr || w.failWriteAfterBytes < 0 || narrowMode[0] == 'r') return file;
    cookie_io_functions_t io = {nullptr, FailingWrite, nullptr, FailingClose};
    FailingWriter* writer = new FailingWriter{file, w.failWriteAfterBytes, nullptr};
    writer->outer = fopencookie(writer, narrowMode.c_str(), io);
    FailingDescriptors()[writer->outer] = fileno(file);
    return writer->outer;
}

int _fileno(std::FILE* file) {
    auto found = FailingDescriptors().find(file);
    return found != FailingDescriptors().end() ? found->second : fileno(file);
}

int _commit(int descriptor) {
    sim::SimScope scope;
    sim::World& w = sim::TheWorld();
    w.fileCalls.push_back("_commit");
    // The simulated disk takes the data at once; only a descriptor that is not open fails.
    if (w.commitFails || fcntl(descriptor, F_GETFD) == -1) {
        errno = w.commitFails ? EIO : EBADF;
        return -1;
    }
    return 0;
}
