#include "addon_list.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "../runtime/natives.h"
#include "catalogue.h"
#include "skin_cache.h"
#include "text_bytes.h"

namespace {

const char AddonListSuffix[] = "\\Rockstar Games\\GTA V\\UserMods\\ap_m.xml";
const char NameOpen[] = "<Name>";
const char NameClose[] = "</Name>";
const char PropsOpen[] = "<PropsName>";
const std::size_t FirstReadSize = std::size_t(64) << 10;

// The Documents folder as Windows reports it, wherever OneDrive or the player moved it; empty when
// the lookup fails.
WidePath KnownDocumentsFolder() {
    PWSTR folder = nullptr;
    WidePath path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder))) path = folder;
    // The shell asks for this whether or not the lookup succeeded.
    CoTaskMemFree(folder);
    return path;
}

// %USERPROFILE%\Documents, the folder's usual place; empty without a profile that fits the buffer.
WidePath ProfileDocumentsFolder() {
    WCHAR profile[260];
    const DWORD size = sizeof profile / sizeof profile[0];
    DWORD length = GetEnvironmentVariableW(Widen("USERPROFILE").c_str(), profile, size);
    if (length == 0 || length > size - 1) return WidePath();
    return WidePath(profile, length) + Widen("\\Documents");
}

}  // namespace

std::size_t ScanAddonText(const char* text, std::size_t size, bool atEnd, std::vector<std::string>& names) {
    const std::string_view content(text, size);
    const std::size_t openLength = sizeof NameOpen - 1;
    const std::size_t closeLength = sizeof NameClose - 1;
    const std::size_t propsLength = sizeof PropsOpen - 1;
    std::size_t position = 0;
    for (;;) {
        std::size_t open = content.find(NameOpen, position, openLength);
        if (open == std::string_view::npos) {
            if (atEnd) return size;
            // The next "<Name>" may begin in the last bytes and end in the next block.
            std::size_t tail = size - std::min(size, openLength - 1);
            return std::max(position, tail);
        }
        std::size_t nameStart = open + openLength;
        std::size_t close = content.find(NameClose, nameStart, closeLength);
        if (close == std::string_view::npos) return atEnd ? size : open;
        if (!atEnd && size - (close + closeLength) < propsLength) return open;
        position = close + closeLength;
        if (content.compare(position, propsLength, PropsOpen) != 0) continue;

        std::size_t first = nameStart;
        std::size_t last = close;
        while (first < last && IsSpaceByte(content[first])) ++first;
        if (first == last) continue;
        // content[first] is not whitespace, so this stops at it at the latest.
        while (IsSpaceByte(content[last - 1])) --last;
        names.emplace_back(text + first, last - first);
    }
}

std::vector<std::string> ScanAddonNames(const std::string& content) {
    std::vector<std::string> names;
    ScanAddonText(content.data(), content.size(), true, names);
    return names;
}

std::vector<std::string> StreamAddonNames(AddonSource read, void* source, std::size_t blockSize) {
    std::vector<std::string> names;
    // On the heap and only for this call: the script fibre's stack is small, and a megabyte kept
    // for the game's whole session would serve one build. Not zeroed: a short list touches only
    // the pages it fills.
    std::size_t capacity = blockSize;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::size_t kept = 0;
    // Under Wine a read costs for every fresh page it is offered, filled or not: the reads start
    // small and double up to a block, so a short list never pays for a whole megabyte.
    std::size_t reach = std::min(blockSize, FirstReadSize);
    for (;;) {
        // A record in progress that fills half the buffer doubles it: a name may be of any length.
        if (kept > capacity / 2) {
            capacity *= 2;
            std::unique_ptr<char[]> grown(new char[capacity]);
            std::memcpy(grown.get(), buffer.get(), kept);
            buffer = std::move(grown);
        }
        std::size_t request = std::min(reach, capacity - kept);
        std::size_t got = read(source, buffer.get() + kept, request);
        std::size_t size = kept + got;
        std::size_t done = ScanAddonText(buffer.get(), size, got == 0, names);
        if (got == 0) return names;
        if (got == request) reach = std::min(blockSize, 2 * reach);
        kept = size - done;
        std::memmove(buffer.get(), buffer.get() + done, kept);
    }
}

namespace {

std::size_t ReadFromFile(void* source, char* into, std::size_t capacity) {
    return std::fread(into, 1, capacity, static_cast<std::FILE*>(source));
}

}  // namespace

std::vector<std::string> ReadAddonNames(std::FILE* file) { return StreamAddonNames(ReadFromFile, file, AddonBlockSize); }

void ImportAddonList() {
    const WidePath suffix = Widen(AddonListSuffix);
    const WidePath documents = KnownDocumentsFolder();
    std::FILE* file = documents.empty() ? nullptr : _wfopen((documents + suffix).c_str(), Widen("r").c_str());
    if (file == nullptr) {
        const WidePath usual = ProfileDocumentsFolder();
        if (!usual.empty() && usual != documents) file = _wfopen((usual + suffix).c_str(), Widen("r").c_str());
    }
    if (file == nullptr) return;
    const std::vector<std::string> names = ReadAddonNames(file);
    std::fclose(file);

    std::vector<std::string> accepted;
    for (const std::string& name : names) {
        ModelHash hash = GET_HASH_KEY(name.c_str());
        if (!IS_MODEL_VALID(hash)) continue;
        if (!IS_MODEL_IN_CDIMAGE(hash)) continue;
        AddModelEntry(name, hash);
        // Kept even when the catalogue already had the model: the cache mirrors the list.
        accepted.push_back(name);
    }
    WriteSkinCache(accepted);
}
