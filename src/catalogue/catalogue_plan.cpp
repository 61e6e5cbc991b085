#include "catalogue_plan.h"

#include "cache_lines.h"

namespace {

// The next number in the source of the candidates last added: each source's come together.
std::uint32_t NextNumber(const CataloguePlan& plan, CandidateSource source) {
    return !plan.candidates.empty() && plan.candidates.back().source == source ? plan.candidates.back().number + 1 : 1;
}

void Add(CataloguePlan& plan, CandidateSource source, CandidateVerdict verdict, bool cached, AddonRecordKind kind,
         std::uint32_t row) {
    plan.candidates.push_back(Candidate{source, verdict, cached, kind, NextNumber(plan, source), row});
}

}  // namespace

CandidateVerdict OfferModelRow(std::vector<SkinEntry>& rows, const std::string& name, const std::string& model,
                               ModelHash hash, const ModelOracle& game, std::uint32_t& row) {
    if (!game.accepts(game.context, model, hash)) return CandidateVerdict::Refused;
    // A linear scan: a start checks a few hundred rows once, and the patch rows share their
    // hashes with the story models on purpose.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].isPatch && rows[i].modelHash == hash) {
            row = static_cast<std::uint32_t>(i);
            return CandidateVerdict::Repeat;
        }
    }
    row = static_cast<std::uint32_t>(rows.size());
    rows.push_back(SkinEntry{name, hash, false});
    return CandidateVerdict::Row;
}

void PlanBuiltInRows(CataloguePlan& plan, std::vector<SkinEntry>& rows, const ModelOracle& game) {
    for (const BuiltInRow& builtIn : BuiltInRows) {
        const ModelHash hash = game.hashOf(game.context, builtIn.modelName);
        std::uint32_t row = static_cast<std::uint32_t>(rows.size());
        CandidateVerdict verdict = CandidateVerdict::Patch;
        if (builtIn.isPatch) {
            rows.push_back(SkinEntry{builtIn.displayName, hash, true});
        } else {
            verdict = OfferModelRow(rows, builtIn.displayName, builtIn.modelName, hash, game, row);
        }
        Add(plan, CandidateSource::BuiltIn, verdict, false, AddonRecordKind::Named, row);
    }
}

void PlanListRecord(CataloguePlan& plan, std::vector<SkinEntry>& rows, AddonRecordKind kind, const std::string& name,
                    const ModelOracle& game) {
    if (kind != AddonRecordKind::Named) {
        Add(plan, CandidateSource::List, CandidateVerdict::NotARecord, false, kind, 0);
        return;
    }
    const ModelHash hash = game.hashOf(game.context, name);
    if (!game.accepts(game.context, name, hash)) {
        Add(plan, CandidateSource::List, CandidateVerdict::Refused, false, kind, 0);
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
    const CandidateVerdict verdict = OfferModelRow(rows, name, name, hash, game, row);
    Add(plan, CandidateSource::List, verdict, cached, kind, row);
}

void SettleCache(CataloguePlan& plan, const std::vector<SkinEntry>& rows, const CacheAccess& access) {
    plan.cacheBlock = CacheBlock::Unknown;
    if (!access.pathFits) {
        plan.cacheFate = CacheFate::NoneKept;
        plan.cacheBlock = CacheBlock::NoPath;
    } else if (!plan.listOpened || access.holdsNames) {
        // A start that finds the list's names there already writes nothing: no flush, no replace.
        plan.cacheFate = CacheFate::LeftAlone;
    } else if (access.replaceable) {
        plan.cacheFate = plan.cacheText.empty() ? CacheFate::Emptied : CacheFate::Written;
    } else {
        plan.cacheFate = access.readable ? CacheFate::Stale : CacheFate::NoneKept;
        plan.cacheBlock = access.block;
    }
    plan.cacheRead = static_cast<std::int32_t>(rows.size()) <= CacheReadThreshold;
}

void PlanCacheRows(CataloguePlan& plan, std::vector<SkinEntry>& rows, const std::vector<std::string>& names,
                   const ModelOracle& game) {
    for (const std::string& name : names) {
        std::uint32_t row = 0;
        const CandidateVerdict verdict = OfferModelRow(rows, name, name, game.hashOf(game.context, name), game, row);
        Add(plan, CandidateSource::Cache, verdict, false, AddonRecordKind::Named, row);
    }
}

std::vector<std::string> CacheNamesAfter(const CataloguePlan& plan, const std::vector<std::string>& before) {
    switch (plan.cacheFate) {
        case CacheFate::Written:
        case CacheFate::Emptied:
            return ParseCacheLines(plan.cacheText);
        case CacheFate::LeftAlone:
        case CacheFate::Stale:
            return before;
        case CacheFate::NoneKept:
            break;
    }
    return std::vector<std::string>();
}

CataloguePlan PlanCatalogue(const CatalogueSources& sources, const ModelOracle& game, std::vector<SkinEntry>& rows) {
    CataloguePlan plan;
    PlanBuiltInRows(plan, rows, game);
    plan.listOpened = sources.listOpened;
    if (sources.listOpened) {
        for (const AddonRecord& record : sources.records) PlanListRecord(plan, rows, record.kind, record.name, game);
    }
    CacheAccess access = sources.cache;
    access.holdsNames = access.readable && sources.cacheBytes == CacheFileBytes(plan.cacheText);
    SettleCache(plan, rows, access);
    if (plan.cacheRead) PlanCacheRows(plan, rows, CacheNamesAfter(plan, sources.cacheNames), game);
    return plan;
}

std::uint32_t RowsFrom(const CataloguePlan& plan, CandidateSource source) {
    std::uint32_t rows = 0;
    for (const Candidate& candidate : plan.candidates) {
        if (candidate.source == source && candidate.verdict == CandidateVerdict::Row) ++rows;
    }
    return rows;
}
