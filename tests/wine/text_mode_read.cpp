// The plugin's reading of the add-on list against the real C runtime's text mode, under Wine:
// random files of line ends, 0x1A bytes, the list's tags and other bytes, each read both ways. Text
// mode through _wfopen(..., "r") and fread, as the plugin read the list before; ours through
// _wfopen(..., "rb") and the text-mode reader, at many read sizes, one byte included. The C
// runtime's own text mode is read at those sizes too and must agree, but for Wine's one slip: a
// read through its buffer may go on past a 0x1A, after the same text. Fails on the first
// difference, keeping the file.
//   text-mode-read-test.exe FOLDER [FILES] [SEED]
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogue/addon_read.h"
#include "catalogue/addon_scan.h"

namespace {

std::uint32_t NextRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Mostly the list's own pieces; line ends of every kind; 0x1A in some files only, so that most of
// a file is read past its first kilobytes.
std::string RandomFile(std::uint32_t& random, std::size_t size, bool ctrlZ) {
    static const char* const pieces[] = {"\r",         "\n",     "\r\n",     "\r\r\n", "\n\r", "<Name>", "</Name>",
                                         "<PropsName>", "</Name><PropsName>", "addon_a", " ",    "\t",   "<Item>"};
    std::string bytes;
    while (bytes.size() < size) {
        const std::uint32_t draw = NextRandom(random);
        if (ctrlZ && draw % 997 == 0) {
            bytes += '\x1A';
        } else if (draw % 7 == 0) {
            bytes += static_cast<char>(NextRandom(random) & 0xFF);
        } else {
            bytes += pieces[draw / 7 % (sizeof pieces / sizeof pieces[0])];
        }
    }
    bytes.resize(size);
    // A CR on the C runtime's own buffer boundaries and on the reads' at times, its LF behind.
    for (std::size_t boundary : {std::size_t(512), std::size_t(4096), std::size_t(65536)}) {
        for (std::size_t at = boundary - 1; at < bytes.size(); at += boundary) {
            if (NextRandom(random) % 2 == 0) bytes[at] = '\r';
        }
    }
    return bytes;
}

std::wstring Wide(const std::string& path) {
    std::wstring wide;
    for (char c : path) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

bool Write(const std::string& path, const std::string& bytes) {
    std::FILE* file = _wfopen(Wide(path).c_str(), L"wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// The C runtime's own text mode, read in reads of `size` bytes.
bool TextModeRead(const std::string& path, std::size_t size, std::string& text) {
    std::FILE* file = _wfopen(Wide(path).c_str(), L"r");
    if (file == nullptr) return false;
    std::vector<char> block(size);
    text.clear();
    while (std::size_t got = std::fread(block.data(), 1, size, file)) text.append(block.data(), got);
    std::fclose(file);
    return true;
}

struct Ours {
    std::string text;  // through ReadTextMode in reads of the size
    AddonReadEnd end;
    std::vector<std::string> streamed;  // through StreamAddonNames in blocks of the size
};

bool BinaryRead(const std::string& path, std::size_t size, Ours& ours) {
    std::FILE* file = _wfopen(Wide(path).c_str(), L"rb");
    if (file == nullptr) return false;
    TextModeReader reader{ReadFromFile, file, {}};
    std::vector<char> block(size);
    while (std::size_t got = ReadTextMode(&reader, block.data(), size)) ours.text.append(block.data(), got);
    ours.end = reader.end;
    std::rewind(file);
    TextModeReader streaming{ReadFromFile, file, {}};
    ours.streamed = StreamAddonNames(ReadTextMode, &streaming, size);
    std::fclose(file);
    return true;
}

// What the plugin itself reads: the whole text, and the names.
bool PluginRead(const std::string& path, std::string& text, AddonReadEnd& end, std::vector<std::string>& names) {
    std::FILE* file = _wfopen(Wide(path).c_str(), L"rb");
    if (file == nullptr) return false;
    text = ReadAddonText(file, &end);
    std::rewind(file);
    names = ReadAddonNames(file);
    std::fclose(file);
    return true;
}

std::size_t FirstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: text-mode-read-test FOLDER [FILES] [SEED]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int files = argc > 2 ? std::atoi(argv[2]) : 400;
    std::uint32_t random = argc > 3 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 20261217u;
    random |= 1;
    CreateDirectoryW(Wide(folder).c_str(), nullptr);
    const std::size_t readSizes[] = {1, 2, 3, 5, 8, 13, 511, 512, 4095, 4096, 4097, 65536, 1 << 20};
    // The reads the plugin made when it read the list in text mode: of 64 KB and more, which the C
    // runtime hands to the file directly instead of through its 4 KB buffer.
    const std::size_t directRead = 65536;

    int withCtrlZ = 0;
    int readOn = 0;
    std::size_t readOnBelow = 0;
    for (int n = 0; n < files; ++n) {
        // Sizes from nothing to a few blocks of the C runtime's buffer, now and then beyond 64 KB.
        const std::uint32_t draw = NextRandom(random);
        const std::size_t size = draw % 10 == 0 ? 65536 + draw / 10 % 70000 : draw / 10 % 13000;
        const std::string bytes = RandomFile(random, size, n % 3 != 0);
        const std::string path = folder + "\\file-" + std::to_string(n) + ".bin";
        if (!Write(path, bytes)) {
            std::fprintf(stderr, "text-mode-read-test: cannot write %s\n", path.c_str());
            return 2;
        }
        const std::size_t ctrlZ = bytes.find('\x1A');
        withCtrlZ += ctrlZ != std::string::npos;
        std::string reference;
        std::string whole;
        AddonReadEnd end;
        std::vector<std::string> names;
        if (!TextModeRead(path, directRead, reference) || !PluginRead(path, whole, end, names)) {
            std::fprintf(stderr, "text-mode-read-test: cannot read %s\n", path.c_str());
            return 2;
        }
        const char* wrong = nullptr;
        std::size_t readSize = directRead;
        std::size_t at = 0;
        std::size_t theirs = reference.size();
        std::size_t ours = whole.size();
        if (whole != reference) {
            wrong = "ReadAddonText's text differs";
            at = FirstDifference(whole, reference);
        } else if (end.textBytes != reference.size()) {
            wrong = "ReadAddonText tells the text's length wrong";
        } else if (end.stoppedAtCtrlZ != (ctrlZ != std::string::npos) ||
                   (ctrlZ != std::string::npos && end.ctrlZOffset != ctrlZ)) {
            wrong = "ReadAddonText tells the 0x1A that ends the text wrong";
        } else if (names != ScanAddonNames(reference)) {
            wrong = "ReadAddonNames gives other names";
        }
        for (std::size_t i = 0; wrong == nullptr && i < sizeof readSizes / sizeof readSizes[0]; ++i) {
            readSize = readSizes[i];
            Ours mine;
            std::string text;
            if (!BinaryRead(path, readSize, mine) || !TextModeRead(path, readSize, text)) {
                std::fprintf(stderr, "text-mode-read-test: cannot read %s\n", path.c_str());
                return 2;
            }
            theirs = reference.size();
            ours = mine.text.size();
            if (mine.text != reference) {
                wrong = "our text differs";
                at = FirstDifference(mine.text, reference);
            } else if (mine.end.textBytes != end.textBytes || mine.end.stoppedAtCtrlZ != end.stoppedAtCtrlZ ||
                       mine.end.ctrlZOffset != end.ctrlZOffset) {
                wrong = "our reader tells another end";
            } else if (mine.streamed != names) {
                wrong = "our streamed names differ";
            } else if (text != reference) {
                // Wine's msvcrt forgets a 0x1A at the end of a fill of its 4 KB buffer and reads on from the
                // next 4 KB of the file; the text up to the 0x1A is still the same.
                theirs = text.size();
                at = FirstDifference(text, reference);
                if (ctrlZ != std::string::npos && at == reference.size()) {
                    ++readOn;
                    if (readSize > readOnBelow) readOnBelow = readSize;
                } else {
                    wrong = "the C runtime's own text mode differs at this read size";
                }
            }
        }
        if (wrong != nullptr) {
            std::printf("text-mode-read-test: %s (%zu bytes) read %zu bytes at a time: %s from text byte %zu (the "
                        "C runtime's text mode in reads of %zu bytes gave %zu bytes, ours %zu); the file is kept\n",
                        path.c_str(), bytes.size(), readSize, wrong, at, directRead, theirs, ours);
            return 1;
        }
        DeleteFileW(Wide(path).c_str());
    }
    std::printf("text-mode-read-test: %d random files (%d holding a 0x1A), each read by our reader at %zu read sizes "
                "from 1 byte to 1 MB: the same text, names and end as the C runtime's text mode\n",
                files, withCtrlZ, sizeof readSizes / sizeof readSizes[0]);
    std::printf("text-mode-read-test: the C runtime's own text mode at those read sizes: the same, but for %d reads of "
                "at most %zu bytes that went on past a 0x1A\n",
                readOn, readOnBelow);
    return 0;
}
