// What the soak checks after every frame.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "actions/companions.h"
#include "actions/respawn.h"
#include "catalogue/catalogue.h"
#include "menu/menu_input.h"
#include "menu/menu_names.h"
#include "sim/world.h"
#include "counting_heap.h"
#include "soak.h"

namespace soak {

// A new player ped of the plugin's holds what the one it replaced held, every weapon with its
// parts, camos, tint and rounds; an animal holds nothing. A switch of the game's gives the player a
// character of its own, which the watch, still on the model the switch replaced, never changes:
// only the menu does.
void Soak::CheckPlayer() {
    if (W().playerPed == player_) return;
    const sim::Ped& old = *W().FindPed(player_);
    const sim::Ped& ped = W().Player();
    player_ = ped.handle;
    if (ped.handle == W().switchPed) return;
    if (staleWatch_ && !appliedThisFrame_) Fail("the watch changed the model of the character the game switched to");
    if (W().playerState != sim::PlayerState::Playing) ++counts_.changesWhileDown;
    const std::string nothing = "no weapons; nothing in hand; armour 0";
    if (old.Carried() != nothing) ++(ped.human ? counts_.armedChanges : counts_.animalChanges);
    if (ped.human && (old.PartCount() > 0 || old.TintCount() > 0)) ++counts_.partsChanges;
    if (ped.human && old.Carried().find("(rounds ") != std::string::npos) ++counts_.specialRoundsChanges;
    const std::string expected = ped.human ? old.Carried() : nothing;
    if (ped.Carried() != expected) {
        Fail("new player ped " + std::to_string(ped.handle) + (ped.human ? "" : ", an animal,") + " holds " + ped.Carried() +
             ", the old one " + old.Carried());
    }
    CheckHealth(old, ped);
    CheckClothes(old, ped);
}

// The same share of the health above 100 as the old ped had, as near as whole points go without
// healing, and never 100 or less; a dead ped's, or any to an animal, none: the new ped's own full.
void Soak::CheckHealth(const sim::Ped& old, const sim::Ped& ped) {
    const long above = old.health - 100, of = old.maxHealth - 100, newAbove = ped.health - 100, newOf = ped.maxHealth - 100;
    if (above <= 0 || !ped.human) {
        if (ped.health != ped.maxHealth) Fail("new player ped at " + std::to_string(ped.health) + " of its full " + std::to_string(ped.maxHealth));
        return;
    }
    if (old.health < old.maxHealth) ++counts_.hurtChanges;
    const bool share = newAbove * of <= above * newOf && above * newOf < (newAbove + 1) * of;
    if (newAbove < 1 || (!share && !(newAbove == 1 && above * newOf < of))) {
        Fail("new player ped at " + std::to_string(ped.health) + "/" + std::to_string(ped.maxHealth) + ", the old one at " +
             std::to_string(old.health) + "/" + std::to_string(old.maxHealth));
    }
}

// A story character the plugin makes the player again wears their model's defaults or clothes they
// wore when the plugin took the player from them: the latest, but where the plugin could not tell
// that the ped left was theirs (a patch had made it report another) an earlier outfit or the
// defaults (the plugin's rule; here also a ped the soak left without a game object, which no
// player's ped lacks in the game); never clothes the character never wore. Any other model wears
// its defaults.
void Soak::CheckClothes(const sim::Ped& old, const sim::Ped& ped) {
    if (sim::IsStoryModel(old.model)) outfits_[old.model].push_back(old.clothes);
    const sim::Clothes defaults;
    if (!sim::IsStoryModel(ped.model)) {
        if (ped.clothes != defaults) Fail("new player ped " + std::to_string(ped.handle) + " wears " + ped.clothes.Describe());
        return;
    }
    const std::vector<sim::Clothes>& worn = outfits_[ped.model];
    if (ped.clothes == (worn.empty() ? defaults : worn.back())) {
        if (ped.clothes != defaults) ++counts_.outfitsWorn;
        return;
    }
    if (ped.clothes != defaults && std::find(worn.begin(), worn.end(), ped.clothes) == worn.end()) {
        Fail("new player ped " + std::to_string(ped.handle) + " wears " + ped.clothes.Describe() + ", which the character never wore");
    }
    ++counts_.outfitsUntold;
}

// No respawn hangs the game. While the plugin watches a model the menu set, the player is that
// model, or a story character for the respawn (as a patch may report it, not always the one the
// plugin remembers).
void Soak::CheckRespawn() {
    if (!W().faults.empty()) Fail(W().faults.front());
    if (Respawn.chosen.modelHash == 0) return;
    // The game switched the player to another character: the watch learns it as it is about to act.
    if (W().playerPed == W().switchPed) return;
    const std::uint32_t model = W().PlayerModel();
    if (Respawn.asStory ? !sim::IsStoryModel(model) : model != Respawn.chosen.modelHash) {
        char text[96];
        if (Respawn.asStory) {
            std::snprintf(text, sizeof text, "the player is 0x%08X, the plugin takes them for a story character", model);
        } else {
            std::snprintf(text, sizeof text, "the player is 0x%08X, the plugin takes them for 0x%08X", model, Respawn.chosen.modelHash);
        }
        Fail(text);
    }
}

// In a frame of one of the game's moments the menu is closed by its end, draws nothing and holds
// none of the game's controls.
void Soak::CheckMoment(bool moment) {
    if (!moment) return;
    ++counts_.framesInMoments;
    if (Menu.menuOpen) Fail("the menu open in a moment of the game's");
    if (!W().drawsLastFrame.empty()) Fail("the menu drawn in a moment of the game's");
    if (W().controlsHeldLastFrame != 0) Fail("game controls held back in a moment of the game's");
}

long Soak::RequestBalance() {
    long balance = 0;
    for (const auto& entry : W().models) balance += entry.second.requests - entry.second.releases;
    return balance;
}

void Soak::CountFeed() {
    for (; feedSeen_ < W().feed.size(); ++feedSeen_) {
        const std::string& text = W().feed[feedSeen_].text;
        const sim::TextComponents& kept = W().feed[feedSeen_].kept;
        if (kept.cut != 0 || kept.unused != 0) Fail("notification \"" + text + "\" cut by the game");
        auto starts = [&](const char* prefix) { return text.compare(0, std::strlen(prefix), prefix) == 0; };
        // How every companion toggle ends, but for a model that never loads.
        if (starts("~r~Failed to create ped") || starts("~g~Spawned: ~s~") || starts("~r~Removed: ~s~") ||
            starts("~r~Group full: ~s~")) {
            companionNotice_ = true;
        }
        if (starts("Skin: ~y~")) ++counts_.modelChanges;
        else if (starts("Skin after the respawn: ~y~")) ++counts_.heldForRespawn;
        else if (starts("~r~Failed to create ped")) ++counts_.failedSpawns;
        else if (starts("~r~Failed: ")) ++counts_.failedLoads;
        else if (starts("~r~Cancelled: ~s~")) ++counts_.cancelled;
        else if (starts("~y~Story on hold:~s~ ")) {
            if (noticeSinceStart_) Fail("told twice since the script's start what the story lacks");
            if (sim::IsStoryModel(W().PlayerModel())) Fail("told what the story lacks as a story character");
            noticeSinceStart_ = true;
            ++counts_.storyNotices;
        }
        else if (starts("~g~Spoofed active hash to: ~s~")) ++counts_.patches;
        else if (starts("~r~Patch failed: ~s~")) ++counts_.failedPatches;
        else if (starts("~g~Spawned: ~s~")) ++counts_.spawns;
        else if (starts("~r~Removed: ~s~")) ++counts_.removals;
        else if (starts("~r~Group full: ~s~")) {
            ++counts_.refusals;
            const int followers = W().GroupFollowers(W().playerGroup);
            if (followers != sim::World::GroupSize - 1) {
                Fail("\"" + text + "\" with " + std::to_string(followers) + " in the player's group besides the player");
            }
        }
        else if (starts("Skin menu: ~g~")) {
            if (text != "Skin menu: ~g~" + std::to_string(expectedCount_) + " ~s~skins/patches") {
                Fail("count notification \"" + text + "\", expected " + std::to_string(expectedCount_));
            }
        } else {
            Fail("unexpected notification \"" + text + "\"");
        }
    }
}

// The selection lies in the catalogue, on the page shown. Only a rebuild that shortened the
// catalogue may leave it past the end, and then only until a key or the next opening brings it
// back; meanwhile Up and Page Up may step it back towards the end, never further out.
void Soak::CheckMenu() {
    const std::int32_t count = SkinCount();
    if (count != expectedCount_) Fail("catalogue holds " + std::to_string(count) + " entries");
    if (Menu.selectedIndex < 0 || Menu.pageIndex != Menu.selectedIndex / PageSize) {
        Fail("selection " + std::to_string(Menu.selectedIndex) + " shown on page " + std::to_string(Menu.pageIndex));
    }
    if (Menu.selectedIndex < count) {
        staleSelection_ = false;
    } else if (!staleSelection_ || Menu.selectedIndex > lastSelected_) {
        Fail("selection " + std::to_string(Menu.selectedIndex) + " past the end of " + std::to_string(count));
    }
    lastSelected_ = Menu.selectedIndex;
}

void Soak::CheckDraws() {
    const std::vector<sim::DrawCall>& draws = W().drawsLastFrame;
    const std::int32_t count = SkinCount();
    if (draws.empty()) {
        // An open menu goes undrawn only while an apply waits for its model.
        if (Menu.menuOpen && RequestBalance() != requestBaseline_ + 1) Fail("open menu not drawn");
        return;
    }
    if (!Menu.menuOpen) Fail("closed menu drawn");
    const std::int32_t first = Menu.pageIndex * PageSize;
    const std::int32_t rows = std::max(0, std::min(count, first + PageSize) - first);
    const int highlight = Menu.selectedIndex >= first && Menu.selectedIndex < first + rows ? 1 : 0;
    // Measured for the screen the menu opened on; on one changed under it the layout is off anyway.
    const bool onItsScreen = W().AspectRatio() == Menu.aspectRatio;
    int rects = 0, texts = 0, highlights = 0, names = 0;
    bool selectedShortened = false, wholeBeneath = false;
    const sim::DrawCall* bar = nullptr;
    for (const sim::DrawCall& d : draws) {
        if (d.stereo != 0) Fail("drawn with the stereo flag on");
        if (d.kind == sim::DrawCall::Rect) {
            ++rects;
            if (d.a == HighlightAlpha) ++highlights;
            if (d.x - d.width / 2 < 0.0f || d.x + d.width / 2 > 1.0f) Fail("a bar off the screen's side");
            bar = &d;
            continue;
        }
        ++texts;
        if (d.kept.cut != 0 || d.kept.unused != 0) Fail("text \"" + d.text + "\" cut by the game");
        if (d.style.centred) continue;
        if (names >= rows) {
            // The selected name whole beneath the page line, or as much of it as ten pieces hold:
            // each piece gives up at most 3 bytes to a character or a code that it would cut.
            const std::string& name = SkinAt(Menu.selectedIndex).name;
            if (name.compare(0, d.text.size(), d.text) != 0 || (name.size() <= 960 && d.text != name)) {
                Fail("selected name shown as \"" + d.text + "\" for \"" + name + "\"");
            }
            wholeBeneath = true;
            continue;
        }
        // A name is drawn whole or shortened with "...", on a character, and stays on its bar.
        const std::int32_t row = first + names++;
        const std::string& name = SkinAt(row).name;
        const std::size_t kept = d.text.size() >= 3 ? d.text.size() - 3 : 0;
        const bool shortened = d.text != name && d.text.compare(kept, 3, "...") == 0 && kept < name.size() &&
                               name.compare(0, kept, d.text, 0, kept) == 0 && (kept == 0 || (name[kept] & 0xC0) != 0x80);
        // Whole, as much of it as ten pieces hold (above), on a screen changed under the open menu.
        const bool whole = name.compare(0, d.text.size(), d.text) == 0 && (name.size() > 960 || d.text == name);
        if (!whole && !shortened) Fail("row drawn as \"" + d.text + "\" for \"" + name + "\"");
        if (row == Menu.selectedIndex) selectedShortened = shortened;
        const float left = bar->x - bar->width / 2, right = bar->x + bar->width / 2;
        if (onItsScreen && (d.wrapped || d.x + d.textWidth > right - (d.x - left) + 1e-6f)) {
            Fail("row \"" + d.text + "\" leaves its bar");
        }
    }
    if (wholeBeneath != selectedShortened) {
        Fail(selectedShortened ? "the selected name shortened and not shown whole" : "a name beneath the page line");
    }
    if (rects > 16 || texts > 18 || highlights > 1) Fail("too much drawn");
    if (rects != 1 + rows + highlight || texts != 3 + rows + (wholeBeneath ? 1 : 0) || highlights != highlight) {
        Fail("drew " + std::to_string(rects) + " rectangles, " + std::to_string(texts) + " texts, " +
             std::to_string(highlights) + " highlights for " + std::to_string(rows) + " rows");
    }
}

// The plugin's live blocks are exactly the catalogue's, the registry's and the watched model's
// name: nothing else survives a frame, and nothing piles up over a million of them.
void Soak::CheckHeap() {
    std::size_t expected = SkinCatalogue.capacity() > 0 ? 1 : 0;
    for (const SkinEntry& entry : SkinCatalogue) {
        // The C++ library keeps up to 15 bytes inside the string itself.
        if (entry.name.capacity() > 15) ++expected;
    }
    expected += CompanionRegistry.size();
    if (Respawn.chosen.name.capacity() > 15) ++expected;
    if (MenuNames.shown.capacity() > 0) ++expected;
    if (CompanionRegistry.bucket_count() > 1) ++expected;
    if (heap::pluginBlocks != expected) {
        Fail("plugin holds " + std::to_string(heap::pluginBlocks) + " heap blocks, its data needs " +
             std::to_string(expected));
    }
    counts_.pluginBlocksPeak = std::max(counts_.pluginBlocksPeak, static_cast<long>(heap::pluginBlocks));
}

// A ped made in this frame that is still there is the player or a companion the plugin keeps,
// following the player (so a refused companion leaves no ped behind), and no freemode ped among
// them wears a face not of its sex. Older peds need no second look: only the plugin makes peds,
// a companion leaves the group only by being deleted or by dying (CheckBodies), and a face never
// changes.
void Soak::CheckPeds() {
    for (; pedsSeen_ < W().peds.size(); ++pedsSeen_) {
        const sim::Ped& ped = W().peds[pedsSeen_];
        if (!ped.exists) continue;
        if (ped.model == sim::FreemodeMale || ped.model == sim::FreemodeFemale) ++counts_.freemodePeds;
        if (ped.WrongFace()) Fail("ped " + std::to_string(ped.handle) + " drawn with a face not of its sex (" + ped.Face() + ")");
        if (ped.unknownVoice) Fail("ped " + std::to_string(ped.handle) + " given the voice " + ped.voice + ", which the game does not have");
        if (ped.handle == W().playerPed) continue;
        if (!ped.weapons.empty() || ped.armour != 0) Fail("companion " + std::to_string(ped.handle) + " holds " + ped.Carried());
        auto kept = CompanionRegistry.find(ped.model);
        if (kept == CompanionRegistry.end() || kept->second != ped.handle) {
            Fail("ped " + std::to_string(ped.handle) + " left in the world, not a companion");
        }
        if (!W().IsGroupMember(ped, W().playerGroup)) Fail("companion " + std::to_string(ped.handle) + " is not in the player's group");
    }
}

}  // namespace soak

namespace soak {

// A body is let go, not deleted: out of the group and handed back to the game, which cleans it up.
// The registry holds it no longer than the toggle that began after the death, nor than as many of
// the loop's frames as the group has followers (the watch looks at one companion a frame).
void Soak::CheckBodies() {
    for (auto at = bodies_.begin(); at != bodies_.end();) {
        Body& body = *at;
        const sim::Ped& ped = *W().FindPed(body.handle);
        if (!ped.exists) {
            if (ped.releasedAt < 0) Fail("the body of ped " + std::to_string(body.handle) + " deleted, not handed back");
            ++counts_.bodiesCleanedUp;
            at = bodies_.erase(at);
            continue;
        }
        ++at;
        if (loopRan_) ++body.loopFrames;
        auto kept = CompanionRegistry.find(ped.model);
        if (kept != CompanionRegistry.end() && kept->second == body.handle) {
            if (companionNotice_ && body.diedBefore <= lastLoopFrame_) {
                Fail("a companion toggle left the body of ped " + std::to_string(body.handle) + " in the registry");
            }
            if (body.loopFrames >= sim::World::GroupSize - 1) {
                Fail("the registry holds the body of ped " + std::to_string(body.handle) + " " +
                     std::to_string(body.loopFrames) + " frames of the loop after its death");
            }
            continue;
        }
        if (ped.missionEntity || W().IsGroupMember(ped, W().playerGroup)) {
            Fail("the body of ped " + std::to_string(body.handle) + " left the registry but not the group or the plugin");
        }
        if (!body.letGo) ++counts_.bodiesLetGo;
        body.letGo = true;
    }
}

}  // namespace soak
