/*
 * Gives the plugin's Windows calls a header for the native build: typedefs sized as on Windows,
 * the constants the plugin compares against, the structs those calls fill, and prototypes whose
 * bodies the simulated game supplies. HINSTANCE, HWND and HKEY each point to their own one-member
 * struct, so passing one kind of handle where another is expected fails to compile. No state lives
 * here, and each call links against the simulation's definition. WINAPI expands to nothing, so
 * declarations written with it compile unchanged.
 */
#pragma once
// Stand-in for the few parts of <windows.h> that the plugin uses, for the native build. The
// simulated game implements the functions. Sizes follow Windows (LLP64): DWORD is 32-bit, and a
// WCHAR is a 16-bit UTF-16 unit as on Windows, not Linux's 32-bit wchar_t.
#include <cstddef>
#include <cstdint>
#include <cstdio>

// BOOL is int, not bool, so any nonzero value counts as true, and a test against TRUE alone can
// miss one.
typedef int BOOL;
typedef std::uint8_t BYTE;
typedef std::int16_t SHORT;
// DWORD is fixed at 32 bits through uint32_t because Linux's unsigned long is 64 bits.
typedef std::uint32_t DWORD;
typedef std::uint32_t UINT;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
// char16_t takes u"" literals as LPCWSTR. L"" literals are 32-bit wchar_t on Linux and will not
// convert.
typedef char16_t WCHAR;
typedef std::uint16_t WORD;
typedef long LONG;
typedef const WCHAR* LPCWSTR;
typedef WCHAR* LPWSTR;
typedef WCHAR* PWSTR;
// HRESULT is signed so that codes with the top bit set are negative, which SUCCEEDED relies on.
typedef std::int32_t HRESULT;
typedef void* HANDLE;
typedef void* LPVOID;
typedef std::intptr_t INT_PTR;
struct HINSTANCE__ { int unused; };
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HWND__ { int unused; };
typedef HWND__* HWND;
typedef DWORD* LPDWORD;
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define WINAPI
#define TRUE 1
#define FALSE 0
#define MAX_PATH 260

#define S_OK ((HRESULT)0)
// As an int32, 0x80004005 is -2147467259, so SUCCEEDED(E_FAIL) is false. SUCCEEDED(S_OK) is true,
// as is any positive code.
#define E_FAIL ((HRESULT)0x80004005)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// FROM_ADDRESS makes the name argument an address inside the module. UNCHANGED_REFCOUNT takes no
// reference, so nothing must be freed afterwards.
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

// All bits set, through INT_PTR, makes this differ from nullptr. FindFirstFileW reports failure
// with this value, not with null.
#define INVALID_HANDLE_VALUE ((HANDLE)(INT_PTR)-1)
// 0xFFFFFFFF has every attribute bit set. Test for it before FILE_ATTRIBUTE_DIRECTORY, or a
// missing path reads as a directory.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080

#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_NO_MORE_FILES 18L

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_WRITE_THROUGH 0x00000008

#define VK_BACK 0x08
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_UP 0x26
#define VK_DOWN 0x28
#define VK_NUMPAD2 0x62
#define VK_NUMPAD5 0x65
#define VK_NUMPAD8 0x68

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD dwVolumeSerialNumber;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD nNumberOfLinks;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};

// Access rights and a token, as the players' add-on check asks Windows about them.
typedef DWORD SECURITY_INFORMATION;
typedef void* PSECURITY_DESCRIPTOR;
#define OWNER_SECURITY_INFORMATION 0x00000001
#define GROUP_SECURITY_INFORMATION 0x00000002
#define DACL_SECURITY_INFORMATION 0x00000004
#define DELETE 0x00010000
// The same bit means write data on a file and add a file on a directory. FILE_APPEND_DATA and
// FILE_ADD_SUBDIRECTORY pair the same way.
#define FILE_WRITE_DATA 0x0002
#define FILE_ADD_FILE 0x0002
#define FILE_APPEND_DATA 0x0004
#define FILE_ADD_SUBDIRECTORY 0x0004
#define FILE_DELETE_CHILD 0x0040
#define FILE_GENERIC_READ 0x00120089
#define FILE_GENERIC_WRITE 0x00120116
#define FILE_GENERIC_EXECUTE 0x001200A0
#define FILE_ALL_ACCESS 0x001F01FF
#define TOKEN_DUPLICATE 0x0002
#define TOKEN_QUERY 0x0008
enum SECURITY_IMPERSONATION_LEVEL { SecurityAnonymous, SecurityIdentification, SecurityImpersonation, SecurityDelegation };
// AccessCheck maps the generic bits of the desired mask through this struct. It is filled with the
// FILE_GENERIC_* masks for files.
struct GENERIC_MAPPING {
    DWORD GenericRead;
    DWORD GenericWrite;
    DWORD GenericExecute;
    DWORD GenericAll;
};
// The LUID is flattened into LowPart and HighPart, all three fields 4 bytes, for 12 bytes in
// total.
struct LUID_AND_ATTRIBUTES {
    DWORD LowPart;
    std::int32_t HighPart;
    DWORD Attributes;
};
struct PRIVILEGE_SET {
    DWORD PrivilegeCount;
    DWORD Control;
    // PRIVILEGE_SET has a variable length: Privilege[1] is only its first entry, and AccessCheck
    // is given the byte size separately.
    LUID_AND_ATTRIBUTES Privilege[1];
};

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    // Up to 259 UTF-16 units plus the terminating zero.
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};

// The registry, version resources, a file's times and Wine's own exports, as the players' add-on
// check asks them (sim/windows_check.cpp).
struct HKEY__ { int unused; };
typedef HKEY__* HKEY;
typedef DWORD REGSAM;
// A fixed pseudo-handle value, not an object's address. It is passed and compared, never
// dereferenced.
#define HKEY_LOCAL_MACHINE ((HKEY)(std::uintptr_t)0x80000002)
#define ERROR_SUCCESS 0L
// RegQueryValueExW returns this when the buffer is too small and writes the needed byte count to
// *size.
#define ERROR_MORE_DATA 234L
#define KEY_QUERY_VALUE 0x0001
#define KEY_WOW64_64KEY 0x0100
// Both hold UTF-16 text. REG_EXPAND_SZ may also hold %NAME% environment references.
#define REG_SZ 1
#define REG_EXPAND_SZ 2
// The registry calls return their error code directly, as ERROR_SUCCESS or another value, rather
// than a BOOL plus GetLastError.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* opened);
LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, BYTE* data, LPDWORD size);
LONG RegCloseKey(HKEY key);

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
// Ask for the size, fill a buffer that large, then have VerQueryValueW point into that buffer. The
// buffer must outlive the pointer.
DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, LPDWORD handle);
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD size, LPVOID data);
BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard };
struct WIN32_FILE_ATTRIBUTE_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
};
BOOL GetFileAttributesExW(LPCWSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID information);
// Converts the UTC file time to local time before FileTimeToSystemTime splits it into fields.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);

// FARPROC must be cast to the export's real signature before it is called.
typedef INT_PTR (*FARPROC)();
HMODULE GetModuleHandleW(LPCWSTR moduleName);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
HANDLE GetProcessHeap();
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);

// A negative result (high bit set) means the key is down now.
SHORT GetAsyncKeyState(int virtualKey);
DWORD GetTickCount();
HWND GetForegroundWindow();
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);
DWORD GetCurrentProcessId();
DWORD GetEnvironmentVariableW(LPCWSTR name, LPWSTR buffer, DWORD size);
BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleNameOrAddress, HMODULE* module);
HMODULE GetModuleHandleA(LPCSTR moduleName);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes);
BOOL MoveFileExW(LPCWSTR existingName, LPCWSTR newName, DWORD flags);
BOOL DeleteFileW(LPCWSTR fileName);
// Read it right after the failing call, before another call can overwrite it.
DWORD GetLastError();
// Read only: what the players' add-on check asks of the disk.
DWORD GetFileAttributesW(LPCWSTR fileName);
BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information);
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* found);
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* found);
BOOL FindClose(HANDLE search);
// Called first with size 0 to learn *needed, then again with a buffer of that size.
BOOL GetFileSecurityW(LPCWSTR fileName, SECURITY_INFORMATION requested, PSECURITY_DESCRIPTOR descriptor, DWORD size,
                      DWORD* needed);
HANDLE GetCurrentProcess();
BOOL OpenProcessToken(HANDLE process, DWORD access, HANDLE* token);
BOOL DuplicateToken(HANDLE token, SECURITY_IMPERSONATION_LEVEL level, HANDLE* duplicate);
// A TRUE return only means the check ran. *status says whether access is granted.
BOOL AccessCheck(PSECURITY_DESCRIPTOR descriptor, HANDLE token, DWORD desired, GENERIC_MAPPING* mapping,
                 PRIVILEGE_SET* privileges, DWORD* privilegesSize, DWORD* granted, BOOL* status);
BOOL CloseHandle(HANDLE handle);
void CoTaskMemFree(LPVOID block);

// From MSVC's C runtime; glibc has none of them.
int sprintf_s(char* buffer, std::size_t size, const char* format, ...);
// Path and mode are both UTF-16, for example u"rb".
std::FILE* _wfopen(const WCHAR* path, const WCHAR* mode);
int _fileno(std::FILE* file);
