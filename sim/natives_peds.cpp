// The natives of peds and the player: the player's ped and model (a new one carries nothing, at
// its own full health in its model's defaults), peds made, deleted, dead and handed back, their
// looks, voices, groups, relationship groups and where they stand.
#include "native_handlers.h"

namespace sim {
namespace {

// Each entry gives a native's hash, its name, a signature with one letter per argument slot, and a
// handler that reads its arguments from a, writes any result to r and acts on the World.
const NativeInfo PedNativesTable[] = {
    {0xD80958FC74E988A6, "PLAYER_PED_ID", "",
     [](World& w, const std::uint64_t*, std::uint64_t* r) { SetInt(r, static_cast<std::uint32_t>(w.playerPed)); }},
    {0x4F8644AF03D0E0D6, "PLAYER_ID", "",
     [](World& w, const std::uint64_t*, std::uint64_t* r) { SetInt(r, static_cast<std::uint32_t>(w.playerId)); }},
    {0x00A1CADD00108836, "SET_PLAYER_MODEL", "ih",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // A call for any player other than w.playerId is ignored, with no violation.
         if (I(a[0]) != w.playerId) return;
         Model* m = FindModel(w, H(a[1]));
         // An unknown model and one not loaded yet are reported alike, and the player keeps the
         // old ped.
         if (m == nullptr || !m->loaded) {
             w.Violation("SET_PLAYER_MODEL with a model that has not loaded");
             return;
         }
         // The game has no player ped to make of a vehicle or a prop: it falls over.
         if (!IsPed(*m)) {
             w.Violation("SET_PLAYER_MODEL with " + m->name + ", which is no ped");
             return;
         }
         // The game itself stops a cutscene before it changes the player's model: a change in the
         // middle of one can break it, and the mission it belongs to.
         if (w.CutsceneActive()) w.faults.push_back("the player's model changed during a cutscene: " + m->name);
         // The model is changed by swapping peds. A new ped is made at the old one's place and
         // heading and takes the model's sex and the player's relationship group. The old ped
         // stops existing, and w.playerPed moves to the new handle, so a handle saved before the
         // call names a ped that no longer exists.
         Ped& old = w.Player();
         Ped& fresh = w.CreatePed(m->hash, old.x, old.y, old.z, old.heading);
         fresh.male = m->male;
         fresh.relationshipGroup = PlayerRelationshipGroup();
         old.exists = false;
         w.playerPed = fresh.handle;
     }},
    {0x45EEE61580806D63, "SET_PED_DEFAULT_COMPONENT_VARIATION", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // The model's default components; the props stay.
         if (Ped* p = LivePed(w, I(a[0]))) {
             p->defaultComponents = true;
             // A default Clothes takes the ped's props by swap, so after the assignment the props
             // are kept and everything else is reset.
             Clothes defaults;
             defaults.props.swap(p->clothes.props);
             p->clothes = defaults;
         }
     }},
    {0x9414E18B9434C2FE, "SET_PED_HEAD_BLEND_DATA", "iiiiiiifffb",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         if (p == nullptr) return;
         // Slots 1 to 3 are the three shape ids and slots 4 to 6 the three skin ids. For example,
         // a[2] goes to shape[1] and a[5] to skin[1].
         for (int i = 0; i < 3; ++i) {
             p->headBlend.shape[i] = I(a[1 + i]);
             p->headBlend.skin[i] = I(a[4 + i]);
         }
         p->headBlend.shapeMix = SlotFloat(a[7]);
         p->headBlend.skinMix = SlotFloat(a[8]);
         p->headBlend.thirdMix = SlotFloat(a[9]);
         p->headBlend.isParent = a[10] != 0;
         // Counts every call that reached a live ped, so a repeated blend can be seen.
         ++p->headBlendCalls;
     }},
    {0x7239B21A38F536BA, "DOES_ENTITY_EXIST", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) { SetInt(r, LivePed(w, I(a[0])) != nullptr ? 1 : 0); }},
    {0xAD738C3085FE7E11, "SET_ENTITY_AS_MISSION_ENTITY", "ibb",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // The third argument is not read.
         if (Ped* p = LivePed(w, I(a[0]))) p->missionEntity = a[1] != 0;
     }},
    {0x9614299DCB53E54B, "DELETE_PED", "p",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // The argument is the address of the script's int variable that holds the handle, not the
         // handle itself; the variable is read and then written.
         std::int32_t* variable = reinterpret_cast<std::int32_t*>(static_cast<std::uintptr_t>(a[0]));
         Ped* p = LivePed(w, *variable);
         // The player ped is refused before anything else, and its variable keeps the handle.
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
         // A handle that FindPed does not find gives 0, 0, 0, and the second argument is not read.
         // The three floats go to the result slots r[0] to r[2].
         Ped* p = w.FindPed(I(a[0]));
         SetFloat(r + 0, p ? p->x : 0.0f);
         SetFloat(r + 1, p ? p->y : 0.0f);
         SetFloat(r + 2, p ? p->z : 0.0f);
     }},
    {0xE83D4F9BA2A38914, "GET_ENTITY_HEADING", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // An unfound handle gives a heading of 0.
         Ped* p = w.FindPed(I(a[0]));
         SetFloat(r, p ? p->heading : 0.0f);
     }},
    {0xD49F9B0955C367DE, "CREATE_PED", "ihffffbb",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // Every failure returns handle 0. Only an unknown or unloaded model and a model that is
         // not a ped record a violation.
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
         // With createPedFails set, creation fails silently, with no violation.
         if (w.createPedFails) {
             SetInt(r, 0);
             return;
         }
         Ped& p = w.CreatePed(m->hash, SlotFloat(a[2]), SlotFloat(a[3]), SlotFloat(a[4]), SlotFloat(a[5]));
         p.male = m->male;
         // The relationship group comes from the ped type in the first argument, not from the
         // model.
         p.relationshipGroup = PedTypeRelationshipGroup(I(a[0]));
         SetInt(r, static_cast<std::uint32_t>(p.handle));
     }},
    {0x0D127585F77030AF, "GET_PLAYER_GROUP", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // Any other player id gets -1, which reaches the script as 0xFFFFFFFF.
         SetInt(r, static_cast<std::uint32_t>(I(a[0]) == w.playerId ? w.playerGroup : -1));
     }},
    {0x9F3480FE65DB31B5, "SET_PED_AS_GROUP_MEMBER", "ii",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         const std::int32_t group = I(a[1]);
         // Joining a group the ped already belongs to does nothing and is not counted against the
         // limit.
         if (p == nullptr || w.IsGroupMember(*p, group)) return;
         // The group's table has a slot for its leader and World::GroupSize - 1 for the others.
         if (w.GroupFollowers(group) >= World::GroupSize - 1) {
             // A refused ped keeps its current group and is only flagged, and nothing here clears
             // the flag.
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
    {0xED74007FFB146BC2, "REMOVE_PED_FROM_GROUP", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         Ped* p = LivePed(w, I(a[0]));
         // The player ped cannot be removed this way, and neverLeavesGroup is not checked here.
         if (p != nullptr && p->handle != w.playerPed) p->group = -1;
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
         // A ped whose nullModelRecord is set answers 0, the same as a missing ped.
         SetInt(r, p != nullptr && !p->nullModelRecord ? p->ActiveHash() : 0);
     }},
    {0x6D9F5FAA7488BA46, "IS_PED_MALE", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         // A missing ped answers 0, the same as a female one.
         SetInt(r, p && p->male ? 1 : 0);
     }},
    {0x6C8065A3B780185B, "SET_AMBIENT_VOICE_NAME", "it",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (Ped* p = LivePed(w, I(a[0]))) {
             p->voice = T(a[1]);
             ++p->voiceCalls;
             // unknownVoice is worked out again on each call, so setting a later name that
             // w.voices holds clears it.
             p->unknownVoice = w.voices.count(HashKey(p->voice)) == 0;
         }
     }},
    {0xB980061DA992779D, "IS_PED_HUMAN", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         SetInt(r, p != nullptr && p->human ? 1 : 0);
     }},
    {0x3317DEDB88C95038, "IS_PED_DEAD_OR_DYING", "ib",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         // The second argument is not read, and only the dead flag is consulted.
         SetInt(r, p != nullptr && p->dead ? 1 : 0);
     }},
    {0x2595DD4236549CE3, "SET_PED_AS_NO_LONGER_NEEDED", "p",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         // As in DELETE_PED, the argument is the address of the script's variable, but here it is
         // only read, so the variable keeps its handle.
         const std::int32_t* variable = reinterpret_cast<const std::int32_t*>(static_cast<std::uintptr_t>(a[0]));
         Ped* p = LivePed(w, *variable);
         if (p != nullptr && p->handle == w.playerPed) {
             w.Violation("SET_PED_AS_NO_LONGER_NEEDED on the player ped");
             return;
         }
         // Only a mission entity is the script's to hand back; the game cleans it up later.
         if (p == nullptr || !p->missionEntity) return;
         p->missionEntity = false;
         // The frame of release is recorded, and the handle joins handedBack in call order. A
         // second call finds missionEntity false and adds nothing.
         p->releasedAt = w.frame;
         w.handedBack.push_back(p->handle);
     }},
    {0x7DBDD04862D95F04, "GET_PED_RELATIONSHIP_GROUP_HASH", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         Ped* p = LivePed(w, I(a[0]));
         // A missing ped gives 0.
         SetInt(r, p != nullptr ? p->relationshipGroup : 0);
     }},
    {0xC80A74AC829DDD92, "SET_PED_RELATIONSHIP_GROUP_HASH", "ih",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         if (Ped* p = LivePed(w, I(a[0]))) p->relationshipGroup = H(a[1]);
     }},
    {0x5E9564D8246B909A, "IS_PLAYER_PLAYING", "i",
     [](World& w, const std::uint64_t* a, std::uint64_t* r) {
         // The answer is 1 only for the current player id while its state is Playing.
         SetInt(r, I(a[0]) == w.playerId && w.playerState == PlayerState::Playing ? 1 : 0);
     }},
};

}  // namespace

const NativeGroup PedNatives = TableOf(PedNativesTable);

}  // namespace sim
