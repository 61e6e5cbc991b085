/*
 * Decides, step by step, which names become menu rows and what becomes of the cache file,
 * recording each decision as a Candidate in plan.candidates. The built-in rows come first, then
 * the list's records, then the cache is settled and, when few rows stand, its names are offered.
 * Every step appends to the same rows vector and plan, so the order of calls fixes both row
 * indices and candidate numbers. PlanCatalogue runs the steps in the plugin's order over what the
 * add-on check gathered.
 */
#include "catalogue_plan.h"

#include "cache_lines.h"

namespace {

// The next number in the source of the candidates last added: each source's come together.
std::uint32_t NextNumber(const CataloguePlan& plan, CandidateSource source) {
    // Numbers restart whenever the source changes: after eight BuiltIn candidates, the first List
    // one gets 1, the next 2. A source added in two separate runs would be numbered from 1 twice.
    return !plan.candidates.empty() && plan.candidates.back().source == source ? plan.candidates.back().number + 1 : 1;
}

void Add(CataloguePlan& plan, CandidateSource source, Verdict verdict, bool cached, std::uint32_t row) {
    plan.candidates.push_back(Candidate{source, verdict, cached, NextNumber(plan, source), row});
}

}  // namespace

Verdict OfferModelRow(std::vector<SkinEntry>& rows, const std::string& name, const std::string& model, ModelHash hash,
                      const ModelOracle& game, std::uint32_t& row) {
    // The game is asked first: a refused model never reaches the repeat check.
    const Verdict answer = game.answer(game.context, model, hash);
    if (answer != Verdict::Row) return answer;
    // A linear scan: a start checks a few hundred rows once, and the patch rows share their
    // hashes with the story models on purpose.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Patch rows are skipped, so "Michael" after the Michael patch row, with the same hash,
        // becomes a Row, not a Repeat.
        if (!rows[i].isPatch && rows[i].modelHash == hash) {
            row = static_cast<std::uint32_t>(i);
            return Verdict::Repeat;
        }
    }
    // The index the new entry is about to take.
    row = static_cast<std::uint32_t>(rows.size());
    rows.push_back(SkinEntry{name, hash, false});
    return Verdict::Row;
}

void PlanBuiltInRows(CataloguePlan& plan, std::vector<SkinEntry>& rows, const ModelOracle& game) {
    for (const BuiltInRow& builtIn : BuiltInRows) {
        const ModelHash hash = game.hashOf(game.context, builtIn.modelName);
        // Set before any push: for a patch row this is the index the row lands at.
        std::uint32_t row = static_cast<std::uint32_t>(rows.size());
        // Kept only for patch rows; a model row takes OfferModelRow's verdict.
        Verdict verdict = Verdict::Patch;
        if (builtIn.isPatch) {
            rows.push_back(SkinEntry{builtIn.displayName, hash, true});
        } else {
            verdict = OfferModelRow(rows, builtIn.displayName, builtIn.modelName, hash, game, row);
        }
        Add(plan, CandidateSource::BuiltIn, verdict, false, row);
    }
}

void PlanListRecord(CataloguePlan& plan, std::vector<SkinEntry>& rows, Verdict kind, const std::string& name,
                    const ModelOracle& game) {
    if (kind != Verdict::Named) {
        // The scan's verdict stands as is; row 0 means nothing here.
        Add(plan, CandidateSource::List, kind, false, 0);
        return;
    }
    const ModelHash hash = game.hashOf(game.context, name);
    const Verdict answer = game.answer(game.context, name, hash);
    // A refused name never reaches cacheText, so the cache only holds names the game accepted.
    if (answer != Verdict::Row) {
        Add(plan, CandidateSource::List, answer, false, 0);
        return;
    }
    // Cached even when the menu has the model already: the cache mirrors the list. A name holding
    // a line feed would come back from it as other names.
    const bool cached = name.find('\n') == std::string::npos;
    if (cached) {
        plan.cacheText += name;
        plan.cacheText += '\n';
    }
    // The row's own check asks the game again, as every model row's does.
    std::uint32_t row = 0;
    const Verdict verdict = OfferModelRow(rows, name, name, hash, game, row);
    Add(plan, CandidateSource::List, verdict, cached, row);
}

void SettleCache(CataloguePlan& plan, const std::vector<SkinEntry>& rows, const CacheAccess& access) {
    // Reset, so that only the NoPath and blocked cases carry a reason.
    plan.cacheBlock = CacheBlock::Unknown;
    // Checked first: with no path nothing else about the file matters.
    if (!access.pathFits) {
        plan.cacheFate = CacheFate::NoneKept;
        plan.cacheBlock = CacheBlock::NoPath;
    } else if (!plan.listOpened || access.holdsNames) {
        // A start that finds the list's names there already writes nothing: no flush, no replace.
        plan.cacheFate = CacheFate::LeftAlone;
    } else if (access.replaceable) {
        // Emptied when no list name was accepted, so cacheText stayed empty.
        plan.cacheFate = plan.cacheText.empty() ? CacheFate::Emptied : CacheFate::Written;
    } else {
        plan.cacheFate = access.readable ? CacheFate::Stale : CacheFate::NoneKept;
        plan.cacheBlock = access.block;
    }
    // Judged on the rows standing now: with all eight built-in rows accepted and none from the
    // list, 8 <= 8 reads the cache; one list row makes it 9 and skips it.
    plan.cacheRead = static_cast<std::int32_t>(rows.size()) <= CacheReadThreshold;
}

void PlanCacheRows(CataloguePlan& plan, std::vector<SkinEntry>& rows, const std::vector<std::string>& names,
                   const ModelOracle& game) {
    for (const std::string& name : names) {
        std::uint32_t row = 0;
        const Verdict verdict = OfferModelRow(rows, name, name, game.hashOf(game.context, name), game, row);
        Add(plan, CandidateSource::Cache, verdict, false, row);
    }
}

std::vector<std::string> CacheNamesAfter(const CataloguePlan& plan, const std::vector<std::string>& before) {
    switch (plan.cacheFate) {
        case CacheFate::Written:
        case CacheFate::Emptied:
            // The file now holds cacheText, read back as the plugin parses it.
            return ParseCacheLines(plan.cacheText);
        case CacheFate::LeftAlone:
        case CacheFate::Stale:
            // The file on disk is unchanged, so its earlier names stand.
            return before;
        case CacheFate::NoneKept:
            break;
    }
    return std::vector<std::string>();
}

CataloguePlan PlanCatalogue(const CatalogueSources& sources, const ModelOracle& game, std::vector<SkinEntry>& rows) {
    CataloguePlan plan;
    PlanBuiltInRows(plan, rows, game);
    // Records are planned only when the list opened; otherwise listOpened stays false and
    // SettleCache leaves the cache alone.
    plan.listOpened = sources.listOpened;
    if (sources.listOpened) {
        for (const AddonRecord& record : sources.records) PlanListRecord(plan, rows, record.kind, record.name, game);
    }
    CacheAccess access = sources.cache;
    // Compared with the bytes writing cacheText would make, since that is what the plugin finds on
    // disk and skips rewriting.
    access.holdsNames = access.readable && sources.cacheBytes == CacheFileBytes(plan.cacheText);
    SettleCache(plan, rows, access);
    if (plan.cacheRead) PlanCacheRows(plan, rows, CacheNamesAfter(plan, sources.cacheNames), game);
    return plan;
}

std::uint32_t RowsFrom(const CataloguePlan& plan, CandidateSource source) {
    std::uint32_t rows = 0;
    for (const Candidate& candidate : plan.candidates) {
        // Only new rows count: repeats, patches and refusals add nothing.
        if (candidate.source == source && candidate.verdict == Verdict::Row) ++rows;
    }
    return rows;
}
