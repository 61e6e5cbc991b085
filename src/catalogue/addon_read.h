#pragma once
// The add-on list's bytes as the C runtime's text mode hands them to a program, read from a file
// opened in binary mode: under Wine a text-mode read costs ten times a binary one, for the same
// text. Pure: no game call, no file of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Where a reader gets its bytes: up to `capacity` bytes into `into`, their number returned, 0 at
// the end.
typedef std::size_t (*AddonSource)(void* source, char* into, std::size_t capacity);

// How reading the list ended, as the C runtime's text mode would have ended it.
struct AddonReadEnd {
    bool stoppedAtCtrlZ = false;    // a 0x1A byte ended the text before the file's end
    std::uint64_t ctrlZOffset = 0;  // that byte's offset in the file, in the file's own bytes
    std::uint64_t textBytes = 0;    // bytes of text handed to the scan (after CR LF became LF)
};

// The C runtime's text-mode rules over a binary source (docs/trust.md): CR LF becomes LF, any
// other CR stays, a 0x1A byte ends the text, nothing else changes. A CR that ends a read waits for
// the next byte, as the C runtime's own read peeks at it.
struct TextModeReader {
    AddonSource raw;
    void* rawSource;
    AddonReadEnd end;
    std::uint64_t taken = 0;  // bytes taken from the source
    int held = -1;            // a byte taken but not handed on yet: a CR waiting for the next one, or that one
    bool ended = false;
};

// An AddonSource over a TextModeReader.
std::size_t ReadTextMode(void* reader, char* into, std::size_t capacity);

// An AddonSource over a std::FILE*: fread.
std::size_t ReadFromFile(void* file, char* into, std::size_t capacity);

// The whole list, as the plugin's reader hands it to the scan. The file is opened in binary mode
// by whoever calls this, and stays open.
std::string ReadAddonText(std::FILE* file, AddonReadEnd* end = nullptr);
