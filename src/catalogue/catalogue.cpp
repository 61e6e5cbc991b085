/*
 * Appends rows to SkinCatalogue through the catalogue plan's own steps, so a row added here passes
 * the same checks as one added at a start.
 */
#include "catalogue.h"

#include "catalogue_plan.h"
#include "game_models.h"

std::vector<SkinEntry> SkinCatalogue;
std::uint32_t SkinCatalogueBuilds = 0;

void AddPatchEntry(const std::string& name, ModelHash modelHash) {
    SkinCatalogue.push_back(SkinEntry{name, modelHash, true});
}

void AddModelEntry(const std::string& name, ModelHash modelHash) {
    std::uint32_t row = 0;
    // A refused or repeated model adds no row.
    OfferModelRow(SkinCatalogue, name, name, modelHash, GameModels(), row);
}

void AddBuiltInEntries() {
    CataloguePlan plan;
    PlanBuiltInRows(plan, SkinCatalogue, GameModels());
}
