// The repository's copies of the game's tables and the public fixtures against the team's shared
// originals, where those stand beside the repository: a fact added or changed there fails here
// until the copy is replaced, instead of drifting apart unseen.
#include <dirent.h>

#include <set>
#include <string>

#include "test_support.h"

namespace {

std::set<std::string> FilesIn(const std::string& folder, const std::string& ending) {
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            names.insert(name);
        }
    }
    closedir(dir);
    return names;
}

struct CopiedFolder {
    const char* folder;  // below data/ and below the shared folder alike
    const char* ending;  // the files of it that the project reads
};

const CopiedFolder CopiedFolders[] = {{"game", ".tsv"}, {"fixtures", ".xml"}};

}  // namespace

TEST(DataCopies, EqualTheSharedOriginals) {
    if (!PathExists(SHARED_DIR)) GTEST_SKIP() << "no " SHARED_DIR " beside the repository: the copies stand alone";
    for (const CopiedFolder& c : CopiedFolders) {
        const std::string ours = std::string(DATA_DIR) + "/" + c.folder;
        const std::string theirs = std::string(SHARED_DIR) + "/" + c.folder;
        const std::set<std::string> original = FilesIn(theirs, c.ending);
        EXPECT_FALSE(original.empty()) << "nothing read from " << theirs;
        EXPECT_EQ(FilesIn(ours, c.ending), original) << "copy every file of " << theirs << " to " << ours;
        for (const std::string& name : original) {
            if (!PathExists(ours + "/" + name)) continue;
            EXPECT_TRUE(ReadFile(ours + "/" + name) == ReadFile(theirs + "/" + name))
                << ours << "/" << name << " differs from " << theirs << "/" << name << ": copy it again";
        }
    }
}
