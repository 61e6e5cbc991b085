/*
 * Opens the add-on list through the place search and hands each record read to PlanListRecord,
 * passing plan, rows and the oracle to the callback through a context pointer.
 */
#include "addon_list.h"

#include "addon_places.h"

namespace {

struct Import {
    CataloguePlan& plan;
    std::vector<SkinEntry>& rows;
    const ModelOracle& game;
    std::string name;  // the record's, NUL-terminated for the game
};

void PlanRecord(void* context, Verdict kind, std::size_t, const char* name, std::size_t length) {
    Import& import = *static_cast<Import*>(context);
    import.name.assign(name, length);
    PlanListRecord(import.plan, import.rows, kind, import.name, import.game);
}

}  // namespace

bool ImportAddonList(CataloguePlan& plan, std::vector<SkinEntry>& rows, const ModelOracle& game) {
    std::vector<AddonPlace> places;
    std::FILE* file = OpenAddonList(ProcessEdition(), places);
    if (file == nullptr) return false;
    // Set as soon as the file opens, so a list with no records still counts as opened.
    plan.listOpened = true;
    Import import{plan, rows, game, std::string()};
    ReadAddonRecords(file, PlanRecord, &import);
    std::fclose(file);
    return true;
}
