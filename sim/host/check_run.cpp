/*
 * Runs a check tool as a child process after pointing the current user's Documents folder setting
 * in the registry at a chosen folder, then gathers everything the tool wrote to standard output
 * and error together with its exit code. The first change saves the earlier setting, or that there
 * was none, and RestoreDocumentsSetting puts it back; RunCheckTool never restores it itself. The
 * command line is the quoted tool path followed by each argument, written according to its form.
 */
#include "check_run.h"

#include <windows.h>

#include "files.h"
#include "sim/wide.h"

namespace host {

namespace {

const wchar_t ShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
const wchar_t DocumentsValue[] = L"Personal";

bool savedSetting = false;
bool hadSetting = false;
DWORD savedType = REG_EXPAND_SZ;
std::wstring savedValue;

bool SetDocumentsSetting(const std::string& folder) {
    HKEY key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, ShellFolders, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // Saved only on the first change after a restore, so later runs cannot replace the user's own
    // setting with a value set here.
    if (!savedSetting) {
        wchar_t value[1024];
        DWORD size = sizeof value - sizeof value[0];
        hadSetting = RegQueryValueExW(key, DocumentsValue, nullptr, &savedType, reinterpret_cast<BYTE*>(value), &size) ==
                     ERROR_SUCCESS;
        if (hadSetting) savedValue.assign(value, size / sizeof value[0]);
        savedSetting = true;
    }
    const std::wstring wide = sim::Utf16(folder);
    // Written as REG_SZ, and the byte length counts the terminating NUL.
    const bool set = RegSetValueExW(key, DocumentsValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                                    static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    RegCloseKey(key);
    return set;
}

std::wstring Quoted(const std::string& part) {
    // The scenarios' paths hold no quotes; a trailing backslash would escape the closing one.
    std::wstring wide = sim::Utf16(part);
    // "C:\x\" becomes "C:\x\\" so the closing quote stays a quote.
    if (!wide.empty() && wide.back() == L'\\') wide += L'\\';
    return L'"' + wide + L'"';
}

std::wstring CommandLine(const CheckRun& run) {
    std::wstring line = Quoted(run.tool);
    for (const CheckArgument& argument : run.arguments) {
        line += L' ';
        switch (argument.form) {
            case CheckArgument::Path:
                line += Quoted(argument.text);
                break;
            case CheckArgument::TypedFolder: {
                std::wstring folder = sim::Utf16(argument.text);
                // Always ends in exactly one added backslash inside the quotes, and unlike a Path
                // it is not doubled.
                if (folder.empty() || folder.back() != L'\\') folder += L'\\';
                line += L'"' + folder + L'"';
                break;
            }
            case CheckArgument::Unquoted:
            // Passed as they stand, so any space in them splits the argument.
            case CheckArgument::Bare:
                line += sim::Utf16(argument.text);
                break;
        }
    }
    return line;
}

}  // namespace

// Does nothing when nothing was saved; otherwise writes back the old type and data, or deletes the
// value if there was none. A failed open keeps the saved state so a later call can try again.
void RestoreDocumentsSetting() {
    if (!savedSetting) return;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, ShellFolders, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (hadSetting) {
        RegSetValueExW(key, DocumentsValue, 0, savedType, reinterpret_cast<const BYTE*>(savedValue.c_str()),
                       static_cast<DWORD>((savedValue.size() + 1) * sizeof(wchar_t)));
    } else {
        RegDeleteValueW(key, DocumentsValue);
    }
    RegCloseKey(key);
    savedSetting = false;
}

// Returns false, with message set, only when the tool could not be started; otherwise true,
// whatever exit code the tool gave.
bool RunCheckTool(const CheckRun& run, std::string& output, unsigned long& exitCode, std::string& message) {
    // With no Documents folder given, the setting points at run.missingFolder instead.
    if (!SetDocumentsSetting(run.documents.empty() ? run.missingFolder : run.documents)) {
        message = "cannot set the Documents folder in the registry";
        return false;
    }
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        message = "cannot make a pipe: " + WindowsErrorText(GetLastError());
        return false;
    }
    // Only the write end is inherited; the parent closes its copy right after CreateProcessW, so
    // ReadFile ends once the child and anything inheriting the pipe have closed it.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    std::wstring line = CommandLine(run);
    const bool started = CreateProcessW(sim::Utf16(run.tool).c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                                        sim::Utf16(run.folder).c_str(), &startup, &process) != 0;
    CloseHandle(writeEnd);
    if (!started) {
        message = "cannot start " + run.tool + ": " + WindowsErrorText(GetLastError());
        CloseHandle(readEnd);
        return false;
    }
    output.clear();
    char chunk[4096];
    DWORD got;
    while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) output.append(chunk, got);
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    // Stays 1 if the exit code cannot be read.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    exitCode = code;
    return true;
}

}  // namespace host
