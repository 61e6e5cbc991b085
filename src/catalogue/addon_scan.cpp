#include "addon_scan.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "text_bytes.h"

namespace {

const std::size_t FirstReadSize = std::size_t(64) << 10;

void CollectName(void* names, Verdict kind, std::size_t, const char* name, std::size_t length) {
    if (kind == Verdict::Named) static_cast<std::vector<std::string>*>(names)->emplace_back(name, length);
}

void CollectRecord(void* records, Verdict kind, std::size_t tagOffset, const char* name, std::size_t length) {
    static_cast<std::vector<AddonRecord>*>(records)->push_back(AddonRecord{kind, tagOffset, std::string(name, length)});
}

// A sink told of records by their offset in a block, telling its own by their offset in the text.
struct StreamSink {
    AddonRecordSink sink;
    void* context;
    std::size_t base;  // where the block begins in the text
};

void AtStreamOffset(void* stream, Verdict kind, std::size_t tagOffset, const char* name, std::size_t length) {
    const StreamSink& at = *static_cast<const StreamSink*>(stream);
    at.sink(at.context, kind, at.base + tagOffset, name, length);
}

}  // namespace

std::size_t ScanAddonRecords(const char* text, std::size_t size, bool atEnd, AddonRecordSink sink, void* context) {
    const std::string_view content(text, size);
    const std::size_t openLength = sizeof AddonNameOpen - 1;
    const std::size_t closeLength = sizeof AddonNameClose - 1;
    const std::size_t propsLength = sizeof AddonPropsOpen - 1;
    std::size_t position = 0;
    for (;;) {
        std::size_t open = content.find(AddonNameOpen, position, openLength);
        if (open == std::string_view::npos) {
            if (atEnd) return size;
            // The next "<Name>" may begin in the last bytes and end in the next block.
            std::size_t tail = size - std::min(size, openLength - 1);
            return std::max(position, tail);
        }
        std::size_t nameStart = open + openLength;
        std::size_t close = content.find(AddonNameClose, nameStart, closeLength);
        if (close == std::string_view::npos) {
            if (!atEnd) return open;
            sink(context, Verdict::Unclosed, open, text + size, 0);
            return size;
        }
        if (!atEnd && size - (close + closeLength) < propsLength) return open;
        position = close + closeLength;

        const std::string_view name = TrimSpaces(content.substr(nameStart, close - nameStart));
        Verdict kind = name.empty() ? Verdict::EmptyName : Verdict::Named;
        if (content.compare(position, propsLength, AddonPropsOpen) != 0) {
            // Not a record. What follows tells why: only the plugin's report needs it, and only here.
            std::size_t next = position;
            while (next < size && IsSpaceByte(text[next])) ++next;
            if (!atEnd && size - next < propsLength) return open;
            kind = next == size ? Verdict::CutOff
                   : next > position && content.compare(next, propsLength, AddonPropsOpen) == 0 ? Verdict::Gap
                                                                                              : Verdict::OtherTag;
        }
        sink(context, kind, open, name.data(), name.size());
    }
}

std::size_t ScanAddonText(const char* text, std::size_t size, bool atEnd, std::vector<std::string>& names) {
    return ScanAddonRecords(text, size, atEnd, CollectName, &names);
}

std::vector<AddonRecord> ScanAddonRecords(const std::string& content) {
    std::vector<AddonRecord> records;
    ScanAddonRecords(content.data(), content.size(), true, CollectRecord, &records);
    return records;
}

std::vector<std::string> ScanAddonNames(const std::string& content) {
    std::vector<std::string> names;
    ScanAddonText(content.data(), content.size(), true, names);
    return names;
}

void StreamAddonRecords(AddonSource read, void* source, std::size_t blockSize, AddonRecordSink sink, void* context) {
    // On the heap and only for this call: the script fibre's stack is small, and a megabyte kept
    // for the game's whole session would serve one build. Not zeroed: a short list touches only
    // the pages it fills.
    std::size_t capacity = blockSize;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::size_t kept = 0;
    StreamSink stream{sink, context, 0};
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
        std::size_t done = ScanAddonRecords(buffer.get(), size, got == 0, AtStreamOffset, &stream);
        if (got == 0) return;
        if (got == request) reach = std::min(blockSize, 2 * reach);
        kept = size - done;
        stream.base += done;
        std::memmove(buffer.get(), buffer.get() + done, kept);
    }
}

std::vector<std::string> StreamAddonNames(AddonSource read, void* source, std::size_t blockSize) {
    std::vector<std::string> names;
    StreamAddonRecords(read, source, blockSize, CollectName, &names);
    return names;
}

void ReadAddonRecords(std::FILE* file, AddonRecordSink sink, void* context, AddonReadEnd* end) {
    TextModeReader reader{ReadFromFile, file, {}};
    StreamAddonRecords(ReadTextMode, &reader, AddonBlockSize, sink, context);
    if (end != nullptr) *end = reader.end;
}

std::vector<std::string> ReadAddonNames(std::FILE* file, AddonReadEnd* end) {
    std::vector<std::string> names;
    ReadAddonRecords(file, CollectName, &names, end);
    return names;
}

