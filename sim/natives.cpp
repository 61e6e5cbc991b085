// The natives that the plugin calls, each over the simulated world, and the script hook's
// protocol for calling one: nativeInit, nativePush64 for each argument, nativeCall.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "sim/world.h"

namespace sim {
namespace {

typedef void (*NativeHandler)(World& w, const std::uint64_t* args, std::uint64_t* results);

// Argument kinds as in NativeSignature.
struct NativeInfo {
    std::uint64_t hash;
    const char* name;
    const char* kinds;
    NativeHandler handler;
};

std::int32_t I(std::uint64_t slot) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(slot)); }
std::uint32_t H(std::uint64_t slot) { return static_cast<std::uint32_t>(slot); }
const char* T(std::uint64_t slot) { return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(slot)); }
// A 32-bit result fills the low half of its slot only; the upper half keeps what was there.
void SetInt(std::uint64_t* results, std::uint32_t value) { std::memcpy(results, &value, sizeof value); }
void SetFloat(std::uint64_t* slot, float value) { std::memcpy(slot, &value, sizeof value); }

Model* FindModel(World& w, std::uint32_t hash) {
    auto it = w.models.find(hash);
    return it == w.models.end() ? nullptr : &it->second;
}

bool IsPed(const Model& m) { return m.kind == ModelKind::Human || m.kind == ModelKind::Animal; }

Ped* LivePed(World& w, std::int32_t handle) {
    Ped* p = w.FindPed(handle);
    return p != nullptr && p->exists ? p : nullptr;
}

// The places for components in the text labels the plugin uses; 0: a label not known here.
std::size_t LabelPlaces(const std::string& label) {
    if (label == "STRING") return 1;
    if (label == "CELL_EMAIL_BCON") return 10;
    return 0;
}

void BeginTextCommand(World& w, const char* label) {
    w.pendingLabel = label;
    w.pendingText.clear();
    w.pendingComponents = 0;
    w.pendingKept = TextComponents();
}

void TextCommandComponent(World& w, const std::uint64_t* a, std::uint64_t*) {
    if (!w.displayTextOpen && !w.feedPostOpen) {
        w.Violation("ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME outside a text command");
        return;
    }
    ++w.pendingComponents;
    TextComponents& kept = w.pendingKept;
    const std::size_t places = LabelPlaces(w.pendingLabel);
    if (places != 0 && kept.texts.size() == places) {
        ++kept.unused;
        return;
    }
    // The game copies at most this many bytes, wherever that falls in a character or a ~ code.
    std::string text = T(a[0]);
    if (text.size() > ComponentBytes) {
        text.resize(ComponentBytes);
        ++kept.cut;
    }
    w.pendingText += text;
    kept.texts.push_back(text);
}

void PlaySoundFrontend(World& w, const std::uint64_t* a, std::uint64_t*) {
    SoundPlay s;
    s.id = I(a[0]);
    s.name = T(a[1]);
    s.soundSet = T(a[2]);
    s.flag = a[3] != 0;
    s.frame = w.frame;
    w.sounds.push_back(s);
}

const NativeInfo Natives[] = {
    {0x3A618A217E5154F0, "DRAW_RECT", "ffffiiiib",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         std::size_t rects = 0;
         for (const DrawCall& drawn : w.drawsThisFrame) rects += drawn.kind == DrawCall::Rect ? 1 : 0;
         if (rects >= MaxRectsPerFrame) return;
         DrawCall d;
         d.kind = DrawCall::Rect;
         d.x = SlotFloat(a[0]);
         d.y = SlotFloat(a[1]);
         d.width = SlotFloat(a[2]);
         d.height = SlotFloat(a[3]);
         d.r = I(a[4]);
         d.g = I(a[5]);
         d.b = I(a[6]);
         d.a = I(a[7]);
         d.stereo = I(a[8]);
         w.drawsThisFrame.push_back(d);
     }},
    {0x66E0276CC5F6B9DA, "SET_TEXT_FONT", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t*) { w.pendingStyle.font = I(a[0]); }},
    {0x07C837F9A01C34C9, "SET_TEXT_SCALE", "ff",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         w.pendingStyle.scaleX = SlotFloat(a[0]);
         w.pendingStyle.scaleY = SlotFloat(a[1]);
     }},
    {0xBE6B23FFA53FB442, "SET_TEXT_COLOUR", "iiii",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         w.pendingStyle.r = I(a[0]);
         w.pendingStyle.g = I(a[1]);
         w.pendingStyle.b = I(a[2]);
         w.pendingStyle.a = I(a[3]);
     }},
    {0xC02F4DBFB51D988B, "SET_TEXT_CENTRE", "b",
     [](World& w, const std::uint64_t* a, std::uint64_t*) { w.pendingStyle.centred = a[0] != 0; }},
    {0x1CA3E9EAC9D93E5E, "SET_TEXT_DROP_SHADOW", "",
     [](World& w, const std::uint64_t*, std::uint64_t*) { w.pendingStyle.dropShadow = true; }},
    {0x25FBB336DF1804CB, "BEGIN_TEXT_COMMAND_DISPLAY_TEXT", "t",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (w.displayTextOpen || w.feedPostOpen) w.Violation("BEGIN_TEXT_COMMAND_DISPLAY_TEXT inside another text command");
         w.displayTextOpen = true;
         BeginTextCommand(w, T(a[0]));
     }},
    {0x6C188BE134E074AA, "ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME", "t", TextCommandComponent},
    {0xCD015E5BB0D96A57, "END_TEXT_COMMAND_DISPLAY_TEXT", "ffi",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (!w.displayTextOpen) {
             w.Violation("END_TEXT_COMMAND_DISPLAY_TEXT without BEGIN_TEXT_COMMAND_DISPLAY_TEXT");
             return;
         }
         DrawCall d;
         d.kind = DrawCall::Text;
         d.x = SlotFloat(a[0]);
         d.y = SlotFloat(a[1]);
         d.text = w.pendingText;
         d.label = w.pendingLabel;
         d.components = w.pendingComponents;
         d.kept = w.pendingKept;
         d.style = w.pendingStyle;
         d.stereo = I(a[2]);
         w.drawsThisFrame.push_back(d);
         w.displayTextOpen = false;
         w.pendingStyle = TextStyle();  // the game forgets the style after every text
     }},
    {0xF1307EF624A80D87, "GET_ASPECT_RATIO", "b",
     [](World& w, const std::uint64_t*, std::uint64_t* r) {
         SetFloat(r, static_cast<float>(w.screenWidth) / static_cast<float>(w.screenHeight));
     }},
    {0x202709F4C58A0424, "BEGIN_TEXT_COMMAND_THEFEED_POST", "t",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (w.displayTextOpen || w.feedPostOpen) w.Violation("BEGIN_TEXT_COMMAND_THEFEED_POST inside another text command");
         w.feedPostOpen = true;
         BeginTextCommand(w, T(a[0]));
     }},
    {0x2ED7843F8F801023, "END_TEXT_COMMAND_THEFEED_POST_TICKER", "bb",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         if (!w.feedPostOpen) {
             w.Violation("END_TEXT_COMMAND_THEFEED_POST_TICKER without BEGIN_TEXT_COMMAND_THEFEED_POST");
             return;
         }
         FeedPost post;
         post.text = w.pendingText;
         post.label = w.pendingLabel;
         post.components = w.pendingComponents;
         post.kept = w.pendingKept;
         post.blink = a[0] != 0;
         post.showInBrief = a[1] != 0;
         post.frame = w.frame;
         w.feed.push_back(post);
         w.feedPostOpen = false;
         SetInt(r, static_cast<std::uint32_t>(w.feed.size()));
     }},
    {0x67C540AA08E4A6F5, "PLAY_SOUND_FRONTEND", "ittb", PlaySoundFrontend},
    {0xD24D37CC275948CC, "GET_HASH_KEY", "t",
     [](World&, const std::uint64_t* a, std::uint64_t* r) { SetInt(r, HashKey(T(a[0]))); }},
    {0xC0296A2EDF545E92, "IS_MODEL_VALID", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Model* m = FindModel(w, H(a[0]));
         SetInt(r, m != nullptr && m->valid ? 1 : 0);
     }},
    {0x35B9E0803292B641, "IS_MODEL_IN_CDIMAGE", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Model* m = FindModel(w, H(a[0]));
         SetInt(r, m != nullptr && m->inCdImage ? 1 : 0);
     }},
    {0x75816577FEA6DAD5, "IS_MODEL_A_PED", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Model* m = FindModel(w, H(a[0]));
         SetInt(r, m != nullptr && IsPed(*m) ? 1 : 0);
     }},
    {0x963D27A58DF860AC, "REQUEST_MODEL", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Model* m = FindModel(w, H(a[0]));
         if (m == nullptr || !m->valid || !m->inCdImage) return;
         ++m->requests;
         if (m->requested) return;
         m->requested = true;
         m->framesLeft = m->framesToLoad;
         if (m->framesToLoad == 0) m->loaded = true;
     }},
    {0x98A4EB5D89A0C952, "HAS_MODEL_LOADED", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Model* m = FindModel(w, H(a[0]));
         SetInt(r, m != nullptr && m->loaded ? 1 : 0);
     }},
    {0xE532F5D78798DAAB, "SET_MODEL_AS_NO_LONGER_NEEDED", "h",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Model* m = FindModel(w, H(a[0]));
         if (m == nullptr) return;
         ++m->releases;
         m->requested = false;
         m->loaded = false;
     }},
    {0xD80958FC74E988A6, "PLAYER_PED_ID", "",
     [](World& w, const std::uint64_t*, std::uint64_t* r) { SetInt(r, static_cast<std::uint32_t>(w.playerPed)); }},
    {0x4F8644AF03D0E0D6, "PLAYER_ID", "",
     [](World& w, const std::uint64_t*, std::uint64_t* r) { SetInt(r, static_cast<std::uint32_t>(w.playerId)); }},
    {0x00A1CADD00108836, "SET_PLAYER_MODEL", "ih",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (I(a[0]) != w.playerId) return;
         Model* m = FindModel(w, H(a[1]));
         if (m == nullptr || !m->loaded) {
             w.Violation("SET_PLAYER_MODEL with a model that has not loaded");
             return;
         }
         // The game has no player ped to make of a vehicle or a prop: it falls over.
         if (!IsPed(*m)) {
             w.Violation("SET_PLAYER_MODEL with " + m->name + ", which is no ped");
             return;
         }
         Ped& old = w.Player();
         Ped& fresh = w.CreatePed(m->hash, old.x, old.y, old.z, old.heading);
         fresh.male = m->male;
         old.exists = false;
         w.playerPed = fresh.handle;
     }},
    {0x45EEE61580806D63, "SET_PED_DEFAULT_COMPONENT_VARIATION", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (Ped* p = LivePed(w, I(a[0]))) p->defaultComponents = true;
     }},
    {0x9414E18B9434C2FE, "SET_PED_HEAD_BLEND_DATA", "iiiiiiifffb",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         if (p == nullptr) return;
         for (int i = 0; i < 3; ++i) {
             p->headBlend.shape[i] = I(a[1 + i]);
             p->headBlend.skin[i] = I(a[4 + i]);
         }
         p->headBlend.shapeMix = SlotFloat(a[7]);
         p->headBlend.skinMix = SlotFloat(a[8]);
         p->headBlend.thirdMix = SlotFloat(a[9]);
         p->headBlend.isParent = a[10] != 0;
         ++p->headBlendCalls;
     }},
    {0x7239B21A38F536BA, "DOES_ENTITY_EXIST", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) { SetInt(r, LivePed(w, I(a[0])) != nullptr ? 1 : 0); }},
    {0xAD738C3085FE7E11, "SET_ENTITY_AS_MISSION_ENTITY", "ibb",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (Ped* p = LivePed(w, I(a[0]))) p->missionEntity = a[1] != 0;
     }},
    {0x9614299DCB53E54B, "DELETE_PED", "p",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         std::int32_t* variable = reinterpret_cast<std::int32_t*>(static_cast<std::uintptr_t>(a[0]));
         Ped* p = LivePed(w, *variable);
         if (p != nullptr && p->handle == w.playerPed) {
             w.Violation("DELETE_PED on the player ped");
             return;
         }
         // Like the game: only a mission entity is deleted, and the caller's variable is cleared either way.
         if (p != nullptr && p->missionEntity) p->exists = false;
         *variable = 0;
     }},
    {0x3FEF770D40960D5A, "GET_ENTITY_COORDS", "ib",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = w.FindPed(I(a[0]));
         SetFloat(r + 0, p ? p->x : 0.0f);
         SetFloat(r + 1, p ? p->y : 0.0f);
         SetFloat(r + 2, p ? p->z : 0.0f);
     }},
    {0xE83D4F9BA2A38914, "GET_ENTITY_HEADING", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = w.FindPed(I(a[0]));
         SetFloat(r, p ? p->heading : 0.0f);
     }},
    {0xD49F9B0955C367DE, "CREATE_PED", "ihffffbb",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Model* m = FindModel(w, H(a[1]));
         if (m == nullptr || !m->loaded) {
             w.Violation("CREATE_PED with a model that has not loaded");
             SetInt(r, 0);
             return;
         }
         if (!IsPed(*m)) {
             w.Violation("CREATE_PED with " + m->name + ", which is no ped");
             SetInt(r, 0);
             return;
         }
         if (w.createPedFails) {
             SetInt(r, 0);
             return;
         }
         Ped& p = w.CreatePed(m->hash, SlotFloat(a[2]), SlotFloat(a[3]), SlotFloat(a[4]), SlotFloat(a[5]));
         p.male = m->male;
         SetInt(r, static_cast<std::uint32_t>(p.handle));
     }},
    {0x0D127585F77030AF, "GET_PLAYER_GROUP", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         SetInt(r, static_cast<std::uint32_t>(I(a[0]) == w.playerId ? w.playerGroup : -1));
     }},
    {0x9F3480FE65DB31B5, "SET_PED_AS_GROUP_MEMBER", "ii",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         const std::int32_t group = I(a[1]);
         if (p == nullptr || w.IsGroupMember(*p, group)) return;
         // The group's table has a slot for its leader and World::GroupSize - 1 for the others.
         if (w.GroupFollowers(group) >= World::GroupSize - 1) {
             p->refusedByGroup = true;
             return;
         }
         p->group = group;
     }},
    {0x9BB01E3834671191, "IS_PED_GROUP_MEMBER", "ii",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr && w.IsGroupMember(*p, I(a[1])) ? 1 : 0);
     }},
    {0x3DBFC55D5C9BB447, "SET_PED_NEVER_LEAVES_GROUP", "ib",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (Ped* p = LivePed(w, I(a[0]))) p->neverLeavesGroup = a[1] != 0;
     }},
    {0x4102C7858CFEE4E4, "SET_GROUP_SEPARATION_RANGE", "if",
     [](World& w, const std::uint64_t* a, std::uint64_t*) { w.groupSeparation[I(a[0])] = SlotFloat(a[1]); }},
    {0x9F47B058362C84B5, "GET_ENTITY_MODEL", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // Read through the model record, as the game does: a patch shows in every ped of the model.
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr && !p->nullModelRecord ? p->ActiveHash() : 0);
     }},
    {0x6D9F5FAA7488BA46, "IS_PED_MALE", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p && p->male ? 1 : 0);
     }},
    {0xFE99B66D079CF6BC, "DISABLE_CONTROL_ACTION", "iib",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         const std::int32_t pad = I(a[0]);
         const std::int32_t control = I(a[1]);
         if (pad < 0 || pad > 2) {
             w.Violation("DISABLE_CONTROL_ACTION on pad " + std::to_string(pad) + "; the game's pads are 0 to 2");
             return;
         }
         if (control < 0 || control >= ControlCount) {
             w.Violation("DISABLE_CONTROL_ACTION of control " + std::to_string(control) + ", which the game does not have");
             return;
         }
         // Pads 0 to 2 give the same result: one control, held back for this frame.
         w.controlsHeldBack[control] = true;
     }},
    {0x6C8065A3B780185B, "SET_AMBIENT_VOICE_NAME", "it",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (Ped* p = LivePed(w, I(a[0]))) {
             p->voice = T(a[1]);
             ++p->voiceCalls;
             p->unknownVoice = w.voices.count(HashKey(p->voice)) == 0;
         }
     }},
    {0xB980061DA992779D, "IS_PED_HUMAN", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr && p->human ? 1 : 0);
     }},
    {0x8DECB02F88F428BC, "HAS_PED_GOT_WEAPON", "ihb",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // Scripts ask with p2 FALSE; set, it is answered false here, so that a caller who sets it shows.
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr && a[2] == 0 && (H(a[1]) == Unarmed || p->weapons.count(H(a[1])) != 0) ? 1 : 0);
     }},
    {0x015A522136D7F951, "GET_AMMO_IN_PED_WEAPON", "ih",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, static_cast<std::uint32_t>(p != nullptr ? p->AmmoOf(H(a[1])) : 0));
     }},
    {0xBF0FD6E56C964FCB, "GIVE_WEAPON_TO_PED", "ihibb",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         if (p == nullptr) return;
         const std::uint32_t weapon = H(a[1]);
         const int type = AmmoTypeOf(weapon);
         if (!p->human) {
             w.Violation("GIVE_WEAPON_TO_PED on an animal (ped " + std::to_string(p->handle) +
                         "): an animal that aims a weapon freezes the game");
             return;
         }
         if (type < 0) {
             char text[96];
             std::snprintf(text, sizeof text, "GIVE_WEAPON_TO_PED with 0x%08X, no weapon a player can carry", weapon);
             w.Violation(text);
             return;
         }
         p->weapons.insert(weapon);
         if (type > 0) p->ammo[type] += I(a[2]);
         if (a[4] != 0) p->weaponInHand = weapon;
     }},
    {0x14E56BC5B5DB6A19, "SET_PED_AMMO", "ihib",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // Sets the count of the weapon's ammo type, for a weapon the ped holds.
         Ped* p = LivePed(w, I(a[0]));
         const std::uint32_t weapon = H(a[1]);
         if (p == nullptr || p->weapons.count(weapon) == 0 || AmmoTypeOf(weapon) <= 0) return;
         p->ammo[AmmoTypeOf(weapon)] = std::max(0, I(a[2]));
     }},
    {0x0A6DB4965674D243, "GET_SELECTED_PED_WEAPON", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr ? p->weaponInHand : 0);
     }},
    {0xADF692B254977C0C, "SET_CURRENT_PED_WEAPON", "ihb",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         if (p == nullptr) return;
         if (!p->human) {
             w.Violation("SET_CURRENT_PED_WEAPON on an animal (ped " + std::to_string(p->handle) +
                         "): an animal that aims a weapon freezes the game");
             return;
         }
         const std::uint32_t weapon = H(a[1]);
         if (weapon == Unarmed || p->weapons.count(weapon) != 0) p->weaponInHand = weapon;
     }},
    {0x9483AF821605B1D8, "GET_PED_ARMOUR", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, static_cast<std::uint32_t>(p != nullptr ? p->armour : 0));
     }},
    {0xCEA04D83135264CC, "SET_PED_ARMOUR", "ii",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (Ped* p = LivePed(w, I(a[0]))) p->armour = std::min(100, std::max(0, I(a[1])));
     }},
    {0x5E9564D8246B909A, "IS_PLAYER_PLAYING", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         SetInt(r, I(a[0]) == w.playerId && w.playerState == PlayerState::Playing ? 1 : 0);
     }},
};

const NativeInfo* FindNative(std::uint64_t hash) {
    for (const NativeInfo& n : Natives) {
        if (n.hash == hash) return &n;
    }
    return nullptr;
}

}  // namespace

std::vector<NativeSignature> NativeTable() {
    std::vector<NativeSignature> table;
    for (const NativeInfo& n : Natives) table.push_back({n.hash, n.name, n.kinds});
    return table;
}

const char* NativeName(std::uint64_t hash) {
    const NativeInfo* n = FindNative(hash);
    return n ? n->name : "";
}

std::uint64_t NativeHashByName(const std::string& name) {
    for (const NativeInfo& n : Natives) {
        if (name == n.name) return n.hash;
    }
    return 0;
}

std::string Describe(const NativeCall& call) {
    const NativeInfo* info = FindNative(call.hash);
    std::string out = call.name;
    out += '(';
    std::size_t text = 0;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i) out += ", ";
        char kind = info && i < std::strlen(info->kinds) ? info->kinds[i] : 'i';
        char buffer[64];
        switch (kind) {
        case 'f': std::snprintf(buffer, sizeof buffer, "%.9g", SlotFloat(call.args[i])); out += buffer; break;
        case 'h': std::snprintf(buffer, sizeof buffer, "0x%08X", H(call.args[i])); out += buffer; break;
        case 't': out += '"'; out += text < call.texts.size() ? call.texts[text++] : ""; out += '"'; break;
        case 'p': out += "&ped"; break;
        default: std::snprintf(buffer, sizeof buffer, "%d", I(call.args[i])); out += buffer; break;
        }
    }
    out += ')';
    return out;
}

void BeginNative(std::uint64_t hash) {
    World& w = TheWorld();
    if (w.nativeOpen) {
        w.Violation(std::string("nativeInit(") + NativeName(hash) + ") while " + NativeName(w.openHash) +
                    " is still open");
    }
    w.nativeOpen = true;
    w.openHash = hash;
    w.pushedCount = 0;
}

void PushNativeArg(std::uint64_t value) {
    World& w = TheWorld();
    if (!w.nativeOpen) {
        w.Violation("nativePush64 without nativeInit");
        return;
    }
    if (w.pushedCount == World::NativeSlots) {
        w.Violation("nativePush64 past the " + std::to_string(World::NativeSlots) + " argument slots");
        return;
    }
    w.nativeSlots[w.pushedCount++] = value;
}

std::uint64_t* CallNative() {
    World& w = TheWorld();
    if (!w.nativeOpen) {
        w.Violation("nativeCall without nativeInit");
        return w.nativeSlots;
    }
    w.nativeOpen = false;
    const NativeInfo* info = FindNative(w.openHash);
    if (info == nullptr) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "unknown native hash 0x%016llX",
                      static_cast<unsigned long long>(w.openHash));
        w.Violation(buffer);
        return w.nativeSlots;
    }
    const std::size_t expected = std::strlen(info->kinds);
    const std::size_t pushed = w.pushedCount;
    if (pushed != expected) {
        w.Violation(std::string(info->name) + " called with " + std::to_string(pushed) + " arguments, takes " +
                    std::to_string(expected));
        // The game runs it all the same, on whatever the slots hold; a stale address would crash it.
        for (std::size_t i = pushed; i < expected; ++i) {
            if (info->kinds[i] == 't' || info->kinds[i] == 'p') return w.nativeSlots;
        }
    }
    NativeCall record;
    for (std::size_t i = 0; i < expected && i < pushed; ++i) {
        const std::uint64_t slot = w.nativeSlots[i];
        const char kind = info->kinds[i];
        if ((kind == 't' || kind == 'p') && slot == 0) {
            w.Violation(std::string(info->name) + ": null address in argument " + std::to_string(i + 1));
            return w.nativeSlots;
        }
        if (kind != 't' && kind != 'p' && (slot >> 32) != 0) {
            w.Violation(std::string(info->name) + ": argument " + std::to_string(i + 1) +
                        " has its upper 32 bits set");
        }
        if (kind == 'b' && slot > 1) w.Violation(std::string(info->name) + ": BOOL argument not 0 or 1");
        if (w.logCalls && kind == 't') record.texts.push_back(T(slot));
    }
    if (w.logCalls) {
        record.hash = info->hash;
        record.name = info->name;
        record.args.assign(w.nativeSlots, w.nativeSlots + pushed);
        record.frame = w.frame;
        w.calls.push_back(std::move(record));
    }
    // The native reads its arguments before it writes its result over them.
    std::uint64_t args[World::NativeSlots];
    std::memcpy(args, w.nativeSlots, sizeof args);
    info->handler(w, args, w.nativeSlots);
    return w.nativeSlots;
}

}  // namespace sim
