#pragma once
// Small file helpers of the host, on Windows paths held in UTF-8 and handed to the wide
// functions (through sim/wide.h), so that folder names outside the code page reach Wine whole.
#include <string>
#include <vector>

namespace host {

bool ReadBytes(const std::string& path, std::string& content);
// Which file is at the path and when it was last written: another after a replace, or after a write.
struct FileStamp {
    unsigned long long identity = 0;
    unsigned long long writeTime = 0;
};
bool StampOf(const std::string& path, FileStamp& stamp);
bool WriteBytes(const std::string& path, const std::string& content);
bool IsDirectory(const std::string& path);
bool Exists(const std::string& path);
// Creates every missing folder of the path.
bool MakeDirectories(const std::string& path);
// Removes a file or a whole folder tree; true when nothing is left.
bool RemoveTree(const std::string& path);
// The file at the path, or every file in the folder there and below it.
std::vector<std::string> FilesAt(const std::string& path);
// A path as the command line gave it, in Windows form: an absolute Unix path goes through Wine's Z: drive.
std::string ToWindowsPath(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& relative);
std::string ParentFolder(const std::string& path);
// The same file, as Windows names it: slashes, "." and ".." and letter case aside.
bool SamePath(const std::string& a, const std::string& b);
std::string WindowsErrorText(unsigned long code);

}  // namespace host
