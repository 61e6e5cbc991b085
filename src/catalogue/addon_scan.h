#pragma once
// The scan of the add-on ped list: fixed byte sequences, no XML parser. Pure: no game call, no
// file of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "addon_read.h"
#include "verdict.h"

// Blocks in which the list is read: big enough that the C runtime's calls cost nothing, small
// enough that a list of tens of megabytes never sits in memory whole.
constexpr std::size_t AddonBlockSize = std::size_t(1) << 20;

// The tags the scan looks for, byte for byte: a record is "<Name>", the name, "</Name>", and
// "<PropsName>" at once after it.
inline constexpr char AddonNameOpen[] = "<Name>";
inline constexpr char AddonNameClose[] = "</Name>";
inline constexpr char AddonPropsOpen[] = "<PropsName>";

// Told of each "<Name>" as the scan decides it: what it is (Named, the one kind that gives a name to
// the game; or Gap, OtherTag, CutOff, EmptyName, Unclosed), where it begins in the text scanned,
// and its name, trimmed (empty for an Unclosed record).
typedef void (*AddonRecordSink)(void* context, Verdict kind, std::size_t tagOffset, const char* name,
                                std::size_t length);

// One step of the scan over text[0, size): tells the sink of the records it can decide, in order,
// and returns the offset from which the text must be kept for the next step, joined to the bytes
// that follow it (the last unfinished "<Name>" on, or the few bytes that may begin one). With
// atEnd nothing follows: the scan is complete and the result is size.
std::size_t ScanAddonRecords(const char* text, std::size_t size, bool atEnd, AddonRecordSink sink, void* context);

// The same step, appending the Named records' names.
std::size_t ScanAddonText(const char* text, std::size_t size, bool atEnd, std::vector<std::string>& names);

struct AddonRecord {
    Verdict kind;
    std::size_t tagOffset;
    std::string name;
};

// Every record of a whole text, for a player's report of what the plugin takes and leaves.
std::vector<AddonRecord> ScanAddonRecords(const std::string& content);

// The record names in scan order, trimmed, empty ones left out; no game call is made.
std::vector<std::string> ScanAddonNames(const std::string& content);

// The records of ScanAddonRecords over everything the source gives, each told to the sink as it is
// decided, by its offset in the whole text; read in reads of at most blockSize bytes (1 or more;
// the first reads smaller) into one buffer of that size, which keeps only what a record in
// progress needs and grows only for a record that fills half of it.
void StreamAddonRecords(AddonSource read, void* source, std::size_t blockSize, AddonRecordSink sink, void* context);

// The names of ScanAddonNames, streamed so.
std::vector<std::string> StreamAddonNames(AddonSource read, void* source, std::size_t blockSize);

// StreamAddonNames over a file opened in binary mode, to its end, in blocks of AddonBlockSize,
// with the C runtime's text-mode rules applied (TextModeReader): the names a text-mode read
// would give. The file stays open: whoever opened it closes it.
std::vector<std::string> ReadAddonNames(std::FILE* file, AddonReadEnd* end = nullptr);
// The records so, each told to the sink as it is decided.
void ReadAddonRecords(std::FILE* file, AddonRecordSink sink, void* context, AddonReadEnd* end = nullptr);
