// The catalogue's plan over a game of our own making: every source and verdict, and every fate
// of the cache, decided without a native or a file.
#include "catalogue/catalogue_plan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/cache_lines.h"
#include "sim/world.h"

namespace {

// A game that has the built-in models and the peds named, knows them by hash as the game does,
// and notes each question.
struct FakeGame {
    // Model names the game turns down. A refused name matches nothing in Answer and falls through
    // to Verdict::Refused.
    std::set<std::string> refused;  // of the built-in models and the peds below
    // The peds the game accepts besides the built-in models. "ped_d\nx" is here to show that a
    // name holding a line feed can be a row yet is never a cache line.
    std::set<std::string> peds = {"ped_a", "ped_b", "ped_c", "old_ped", "ped_d\nx"};
    // Each question in call order, as "hash X" or "accepts X", so a test can check which names the
    // plan asks about and how often.
    std::vector<std::string> asked;

    // Logs the question and hashes as the simulation does, so the plan's hashes and Answer's
    // lookups agree.
    static ModelHash HashOf(void* game, const std::string& name) {
        static_cast<FakeGame*>(game)->asked.push_back("hash " + name);
        return sim::HashKey(name.c_str());
    }
    static Verdict Answer(void* context, const std::string& name, ModelHash hash) {
        FakeGame& game = *static_cast<FakeGame*>(context);
        game.asked.push_back("accepts " + name);
        // Matched by hash, not by text: any spelling that hashes to a known model is accepted. The
        // cases below rest on this when they expect PED_A to be ped_a's repeat.
        auto known = [&](const std::string& model) { return sim::HashKey(model) == hash && game.refused.count(model) == 0; };
        for (const BuiltInRow& row : BuiltInRows) {
            if (known(row.modelName)) return Verdict::Row;
        }
        for (const std::string& ped : game.peds) {
            if (known(ped)) return Verdict::Row;
        }
        // Anything else is refused, a vehicle such as a_car included.
        return Verdict::Refused;
    }
    // Carries this as the context that both callbacks cast back, so the FakeGame must outlive
    // every use of the oracle.
    ModelOracle Oracle() { return ModelOracle{HashOf, Answer, this}; }
};


// "L2 repeat of row 8, cached": the candidates after the built-in rows.
std::vector<std::string> Described(const CataloguePlan& plan) {
    std::vector<std::string> out;
    for (const Candidate& c : plan.candidates) {
        // Built-in rows are left out, so each expectation lists only list (L) and cache (C)
        // candidates by their number.
        if (c.source == CandidateSource::BuiltIn) continue;
        std::string text = (c.source == CandidateSource::List ? "L" : "C") + std::to_string(c.number);
        switch (c.verdict) {
            case Verdict::Patch: text += " patch"; break;
            case Verdict::Row: text += " row " + std::to_string(c.row); break;
            case Verdict::Repeat: text += " repeat of row " + std::to_string(c.row); break;
            case Verdict::Refused: text += " refused"; break;
            case Verdict::Gap: text += " not a record: a gap before <PropsName>"; break;
            case Verdict::OtherTag: text += " not a record: not followed by <PropsName>"; break;
            case Verdict::CutOff: text += " not a record: cut off after </Name>"; break;
            case Verdict::EmptyName: text += " not a record: empty"; break;
            case Verdict::Unclosed: text += " not a record: unclosed"; break;
            default: text += " ?"; break;
        }
        if (c.cached) text += ", cached";
        out.push_back(text);
    }
    return out;
}

// A list record carrying a name, unlike the not-a-record verdicts that the cases build by hand.
AddonRecord Named(const std::string& name) { return AddonRecord{Verdict::Named, 0, name}; }

// Block defaults to Unknown, the value the plan keeps when nothing stands in the cache's way.
CacheAccess Access(bool pathFits, bool replaceable, CacheBlock block = CacheBlock::Unknown) {
    CacheAccess access;
    access.pathFits = pathFits;
    access.replaceable = replaceable;
    access.block = block;
    return access;
}

// One scenario: the sources fed to the plan, then what the plan must produce. The rows field
// counts the built-in rows too, so 8 means nothing was added and 9 means one add-on.
struct PlanCase {
    const char* what;
    std::vector<std::string> refusedBuiltIns;
    bool listOpened;
    std::vector<AddonRecord> records;
    const char* cache;  // the cache's text; nullptr: none there
    CacheAccess access;
    std::vector<std::string> candidates;
    std::string cacheText;
    CacheFate fate;
    CacheBlock block;
    bool cacheRead;
    std::size_t rows;
};

TEST(CataloguePlan, DecidesEveryRowAndTheCachesFate) {
    // One list record of each shape: a new ped, a built-in's model, a vehicle, a record not
    // followed by <PropsName>, an empty one, the same ped twice more (once in capitals), two names
    // joined by a line feed, and an unclosed record.
    const std::vector<AddonRecord> everyKind = {
        Named("ped_a"),
        Named("player_zero"),
        Named("a_car"),
        AddonRecord{Verdict::OtherTag, 0, "ped_b"},
        AddonRecord{Verdict::EmptyName, 0, ""},
        Named("ped_a"),
        Named("PED_A"),
        Named("ped_b\nped_c"),
        AddonRecord{Verdict::Unclosed, 0, ""},
    };
    // In these cases the cache is read exactly when the list leaves eight rows or fewer. cacheText
    // keeps every list name the game accepts, in list order, repeats included, and drops refused
    // names and non-records. A repeat points at the model row, never at a patch row: player_one is
    // row 4, not 1. In the last case, one refused built-in leaves eight rows, so the cache text
    // just planned is read back and gives row 7 again.
    const PlanCase cases[] = {
        {"no list, no cache", {}, false, {}, nullptr, Access(true, true), {}, "", CacheFate::LeftAlone,
         CacheBlock::Unknown, true, 8},
        {"no list: the cache's names, a repeat, a vehicle, a built-in", {}, false, {}, "old_ped\nold_ped\na_car\nplayer_one\n",
         Access(true, true), {"C1 row 8", "C2 repeat of row 8", "C3 refused", "C4 repeat of row 4"}, "",
         CacheFate::LeftAlone, CacheBlock::Unknown, true, 9},
        {"a list of every kind of record", {}, true, everyKind, nullptr, Access(true, true),
         {"L1 row 8, cached", "L2 repeat of row 3, cached", "L3 refused", "L4 not a record: not followed by <PropsName>",
          "L5 not a record: empty", "L6 repeat of row 8, cached", "L7 repeat of row 8, cached", "L8 refused",
          "L9 not a record: unclosed"},
         "ped_a\nplayer_zero\nped_a\nPED_A\n", CacheFate::Written, CacheBlock::Unknown, false, 9},
        {"a name holding a line feed is listed but never cached: it would come back as two", {}, true,
         {Named("ped_d\nx")}, nullptr, Access(true, true), {"L1 row 8"}, "", CacheFate::Emptied, CacheBlock::Unknown,
         false, 9},
        {"a list whose names the cache holds", {}, true, {Named("ped_a")}, "ped_a\n", Access(true, true),
         {"L1 row 8, cached"}, "ped_a\n", CacheFate::LeftAlone, CacheBlock::Unknown, false, 9},
        {"a list of no names over a cache: emptied, and nothing read back", {}, true,
         {AddonRecord{Verdict::OtherTag, 0, "ped_a"}}, "old_ped\n", Access(true, true),
         {"L1 not a record: not followed by <PropsName>"}, "", CacheFate::Emptied, CacheBlock::Unknown, true, 8},
        {"a list of no names, a cache that cannot be replaced: its old rows", {}, true, {}, "old_ped\n",
         Access(true, false, CacheBlock::FolderDenied), {"C1 row 8"}, "", CacheFate::Stale, CacheBlock::FolderDenied,
         true, 9},
        {"a list of names, a cache that cannot be replaced: left stale, unread", {}, true, {Named("ped_a")},
         "old_ped\n", Access(true, false, CacheBlock::FileReadOnly), {"L1 row 8, cached"}, "ped_a\n", CacheFate::Stale,
         CacheBlock::FileReadOnly, false, 9},
        {"none there, and none can be made", {}, true, {Named("ped_a")}, nullptr,
         Access(true, false, CacheBlock::FolderCannotBeMade), {"L1 row 8, cached"}, "ped_a\n", CacheFate::NoneKept,
         CacheBlock::FolderCannotBeMade, false, 9},
        {"no path for a cache: none kept, whatever is there", {}, false, {}, "old_ped\n", Access(false, true),
         {}, "", CacheFate::NoneKept, CacheBlock::NoPath, true, 8},
        {"a refused built-in: the cache is read after a list's row, and gives it again", {"mp_f_freemode_01"}, true,
         {Named("ped_a")}, nullptr, Access(true, true), {"L1 row 7, cached", "C1 repeat of row 7"}, "ped_a\n",
         CacheFate::Written, CacheBlock::Unknown, true, 8},
    };
    // Each case gets a fresh game and sources, so no question or refusal carries over from the
    // last case.
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeGame game;
        // Only the built-in names the case lists are refused; the peds are always accepted.
        game.refused.insert(c.refusedBuiltIns.begin(), c.refusedBuiltIns.end());
        CatalogueSources sources;
        sources.listOpened = c.listOpened;
        sources.records = c.records;
        sources.cache = c.access;
        // A cache is readable exactly when the case gives its text. Its bytes and parsed names
        // both come from that one text, which lets a cache already equal to the planned text be
        // left alone.
        sources.cache.readable = c.cache != nullptr;
        if (c.cache != nullptr) {
            sources.cacheBytes = CacheFileBytes(c.cache);
            sources.cacheNames = ParseCacheLines(c.cache);
        }
        std::vector<SkinEntry> rows;

        // PlanCatalogue fills rows as it decides, and returns the candidates together with the
        // cache's fate.
        const CataloguePlan plan = PlanCatalogue(sources, game.Oracle(), rows);

        EXPECT_EQ(Described(plan), c.candidates);
        EXPECT_EQ(plan.cacheText, c.cacheText);
        // Enums are compared as ints, so a mismatch prints as a number.
        EXPECT_EQ(static_cast<int>(plan.cacheFate), static_cast<int>(c.fate));
        EXPECT_EQ(static_cast<int>(plan.cacheBlock), static_cast<int>(c.block));
        EXPECT_EQ(plan.cacheRead, c.cacheRead);
        EXPECT_EQ(rows.size(), c.rows);
    }
}

TEST(CataloguePlan, AsksTheGameInThePluginsOrder) {
    FakeGame game;
    CatalogueSources sources;
    sources.listOpened = true;
    sources.records = {Named("ped_a"), Named("a_car"), AddonRecord{Verdict::EmptyName, 0, ""}};
    std::vector<SkinEntry> rows;
    // No cache is given, so every question comes from the built-in rows and the three list
    // records.
    PlanCatalogue(sources, game.Oracle(), rows);
    // The patch rows hashed only; a model row hashed, then checked; a record checked by the list,
    // then again by its row; a refused one no further; a record that is none not at all.
    EXPECT_EQ(game.asked, (std::vector<std::string>{
                              "hash player_zero", "hash player_one", "hash player_two",
                              "hash player_zero", "accepts player_zero", "hash player_one", "accepts player_one",
                              "hash player_two", "accepts player_two", "hash mp_m_freemode_01",
                              "accepts mp_m_freemode_01", "hash mp_f_freemode_01", "accepts mp_f_freemode_01",
                              "hash ped_a", "accepts ped_a", "accepts ped_a", "hash a_car", "accepts a_car",
                          }));
    // Only ped_a adds a row: a_car is refused, and the empty record is no record.
    EXPECT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[8].name, "ped_a");
}

TEST(CataloguePlan, TheRowsKeepTheFirstNameOfAModel) {
    FakeGame game;
    std::vector<SkinEntry> rows;
    CataloguePlan plan;
    // The plan's steps are called one by one, in the order the cases show PlanCatalogue using:
    // built-ins, then a list record, then cache names.
    PlanBuiltInRows(plan, rows, game.Oracle());
    // PLAYER_ZERO hashes to Michael's model, so it is a repeat, and row 3 keeps the name it had
    // first.
    PlanListRecord(plan, rows, Verdict::Named, "PLAYER_ZERO", game.Oracle());
    // Ped_A repeats ped_a, so only the first of the two adds a row, the ninth.
    PlanCacheRows(plan, rows, {"ped_a", "Ped_A"}, game.Oracle());
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[3].name, "Michael");
    EXPECT_FALSE(rows[3].isPatch);
    EXPECT_TRUE(rows[0].isPatch);
    EXPECT_EQ(rows[0].modelHash, rows[3].modelHash) << "a patch row is no repeat";
    EXPECT_EQ(rows[8].name, "ped_a");
}

}  // namespace
