/*
 * Each wrapper passes its hash and its arguments, in parameter order, to InvokeNative, so a
 * parameter's declared type decides how it is pushed: an int32_t is zero-extended through
 * uint32_t, a float goes as its bit pattern, a bool as 1 or 0, and a string or handle pointer as
 * its address. The declared return type likewise picks how the first result slot is read back. The
 * text natives work as groups that screen.cpp calls in a fixed order: style setters, a BEGIN with
 * a label, one ADD per piece, then an END that draws, measures or posts. Wrappers taking
 * PedHandle* push the address of the caller's variable, not the handle.
 */
#pragma once
// The game natives this plugin calls, by hash, with the argument types they take.
#include "invoke_native.h"

// A float argument becomes its bits in the low half of its slot, not a converted number: 0.5f goes
// as 0x3F000000.
inline void DRAW_RECT(float x, float y, float width, float height, std::int32_t r, std::int32_t g, std::int32_t b,
                      std::int32_t a, bool stereo) {
    InvokeNative<void>(0x3A618A217E5154F0, x, y, width, height, r, g, b, a, stereo);
}
// Like the other style setters here, it is called before the BEGIN_TEXT_COMMAND_ call of the text
// it styles, as DrawScreenText and MeasureScreenText order them.
inline void SET_TEXT_FONT(std::int32_t font) { InvokeNative<void>(0x66E0276CC5F6B9DA, font); }
inline void SET_TEXT_SCALE(float scaleX, float scaleY) { InvokeNative<void>(0x07C837F9A01C34C9, scaleX, scaleY); }
// Each channel is pushed as its caller gives it; nothing here clamps or checks the range.
inline void SET_TEXT_COLOUR(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a) {
    InvokeNative<void>(0xBE6B23FFA53FB442, r, g, b, a);
}
inline void SET_TEXT_CENTRE(bool centred) { InvokeNative<void>(0xC02F4DBFB51D988B, centred); }
// With no arguments the call is just nativeInit then nativeCall, with nothing pushed between them.
inline void SET_TEXT_DROP_SHADOW() { InvokeNative<void>(0x1CA3E9EAC9D93E5E); }
// Where a drawn text breaks onto the next line, in screen widths: the screen's right edge unless set.
inline void SET_TEXT_WRAP(float start, float end) { InvokeNative<void>(0x63145D9C883A1A70, start, end); }
// The label is the one CutIntoComponents chose for the text's length; the text itself follows as
// pieces through the call below before END draws it.
inline void BEGIN_TEXT_COMMAND_DISPLAY_TEXT(const char* label) { InvokeNative<void>(0x25FBB336DF1804CB, label); }
// Only the piece's address is pushed; the bytes live in the caller's TextComponents, which each
// screen.cpp function keeps in scope until its END call.
inline void ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME(const char* text) {
    InvokeNative<void>(0x6C188BE134E074AA, text);
}
// Unlike DRAW_RECT's, the stereo parameter here is an int32_t; DrawScreenText passes 0.
inline void END_TEXT_COMMAND_DISPLAY_TEXT(float x, float y, std::int32_t stereo) {
    InvokeNative<void>(0xCD015E5BB0D96A57, x, y, stereo);
}
// A text measured as it would be drawn in the style set before: a label and its components, then
// the width in screen widths.
inline void BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(const char* label) {
    InvokeNative<void>(0x54CE8AC98E120CAB, label);
}
// The width is read as a float from the first four bytes of the result slot; Fits in
// menu_names.cpp counts a width that is not finite as fitting.
inline float END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(bool p0) {
    return InvokeNative<float>(0x85F061DA64ED2F67, p0);
}
// The screen's width over its height; false: as the game's aspect ratio setting has it.
inline float GET_ASPECT_RATIO(bool physical) { return InvokeNative<float>(0xF1307EF624A80D87, physical); }
// ShowNotification gives this the label from CutIntoComponents, adds the pieces, then posts with
// the ticker call below, blink false and showInBrief true.
inline void BEGIN_TEXT_COMMAND_THEFEED_POST(const char* label) { InvokeNative<void>(0x202709F4C58A0424, label); }
inline void END_TEXT_COMMAND_THEFEED_POST_TICKER(bool blink, bool showInBrief) {
    InvokeNative<void>(0x2ED7843F8F801023, blink, showInBrief);
}
// PlayFrontendSound passes soundId -1, which reaches its slot as 0x00000000FFFFFFFF; the two names
// go as the addresses of their text.
inline void PLAY_SOUND_FRONTEND(std::int32_t soundId, const char* soundName, const char* soundSet, bool flag) {
    InvokeNative<void>(0x67C540AA08E4A6F5, soundId, soundName, soundSet, flag);
}
// The name is pushed as an address; the hash comes back from the first four bytes of the result
// slot as an unsigned ModelHash.
inline ModelHash GET_HASH_KEY(const char* name) { return InvokeNative<ModelHash>(0xD24D37CC275948CC, name); }
inline bool IS_MODEL_VALID(ModelHash model) { return InvokeNative<bool>(0xC0296A2EDF545E92, model); }
inline bool IS_MODEL_IN_CDIMAGE(ModelHash model) { return InvokeNative<bool>(0x35B9E0803292B641, model); }
inline bool IS_MODEL_A_PED(ModelHash model) { return InvokeNative<bool>(0x75816577FEA6DAD5, model); }
// Returns nothing; whether the model is in yet is asked separately through HAS_MODEL_LOADED below.
inline void REQUEST_MODEL(ModelHash model) { InvokeNative<void>(0x963D27A58DF860AC, model); }
inline bool HAS_MODEL_LOADED(ModelHash model) { return InvokeNative<bool>(0x98A4EB5D89A0C952, model); }
inline void SET_MODEL_AS_NO_LONGER_NEEDED(ModelHash model) { InvokeNative<void>(0xE532F5D78798DAAB, model); }
// PedHandle and PlayerId are both std::int32_t, so the compiler lets one pass where the other is
// meant: SET_PLAYER_MODEL wants PLAYER_ID's value, the ped natives PLAYER_PED_ID's.
inline PedHandle PLAYER_PED_ID() { return InvokeNative<PedHandle>(0xD80958FC74E988A6); }
inline PlayerId PLAYER_ID() { return InvokeNative<PlayerId>(0x4F8644AF03D0E0D6); }
inline void SET_PLAYER_MODEL(PlayerId player, ModelHash model) { InvokeNative<void>(0x00A1CADD00108836, player, model); }
inline void SET_PED_DEFAULT_COMPONENT_VARIATION(PedHandle ped) { InvokeNative<void>(0x45EEE61580806D63, ped); }
// Eleven slots in parameter order: six int ids, three float mixes, then the bool; moving a
// parameter here shifts every slot after it.
inline void SET_PED_HEAD_BLEND_DATA(PedHandle ped, std::int32_t shapeFirstId, std::int32_t shapeSecondId,
                                    std::int32_t shapeThirdId, std::int32_t skinFirstId, std::int32_t skinSecondId,
                                    std::int32_t skinThirdId, float shapeMix, float skinMix, float thirdMix,
                                    bool isParent) {
    InvokeNative<void>(0x9414E18B9434C2FE, ped, shapeFirstId, shapeSecondId, shapeThirdId, skinFirstId, skinSecondId,
                       skinThirdId, shapeMix, skinMix, thirdMix, isParent);
}
inline bool DOES_ENTITY_EXIST(PedHandle entity) { return InvokeNative<bool>(0x7239B21A38F536BA, entity); }
inline void SET_ENTITY_AS_MISSION_ENTITY(PedHandle entity, bool value, bool byThisScript) {
    InvokeNative<void>(0xAD738C3085FE7E11, entity, value, byThisScript);
}
// Takes the address of the caller's handle and pushes it through the PedHandle* overload; a bare
// handle does not compile here.
inline void DELETE_PED(PedHandle* ped) { InvokeNative<void>(0x9614299DCB53E54B, ped); }
// The Vector3 is read from three slots, each float from the first four bytes of its own slot, not
// from three floats packed in one.
inline Vector3 GET_ENTITY_COORDS(PedHandle entity, bool alive) {
    return InvokeNative<Vector3>(0x3FEF770D40960D5A, entity, alive);
}
inline float GET_ENTITY_HEADING(PedHandle entity) { return InvokeNative<float>(0xE83D4F9BA2A38914, entity); }
// Eight slots: pedType and the model as 32-bit ints, the position and heading as float bits, the
// two flags as 1 or 0.
inline PedHandle CREATE_PED(std::int32_t pedType, ModelHash model, float x, float y, float z, float heading,
                            bool isNetwork, bool bScriptHostPed) {
    return InvokeNative<PedHandle>(0xD49F9B0955C367DE, pedType, model, x, y, z, heading, isNetwork, bScriptHostPed);
}
// The group is a plain int32_t, handed back unchanged to the group natives below.
inline std::int32_t GET_PLAYER_GROUP(PlayerId player) { return InvokeNative<std::int32_t>(0x0D127585F77030AF, player); }
inline void SET_PED_AS_GROUP_MEMBER(PedHandle ped, std::int32_t group) {
    InvokeNative<void>(0x9F3480FE65DB31B5, ped, group);
}
inline bool IS_PED_GROUP_MEMBER(PedHandle ped, std::int32_t group) {
    return InvokeNative<bool>(0x9BB01E3834671191, ped, group);
}
inline void REMOVE_PED_FROM_GROUP(PedHandle ped) { InvokeNative<void>(0xED74007FFB146BC2, ped); }
inline void SET_PED_NEVER_LEAVES_GROUP(PedHandle ped, bool toggle) { InvokeNative<void>(0x3DBFC55D5C9BB447, ped, toggle); }
inline void SET_GROUP_SEPARATION_RANGE(std::int32_t group, float range) {
    InvokeNative<void>(0x4102C7858CFEE4E4, group, range);
}
inline ModelHash GET_ENTITY_MODEL(PedHandle entity) { return InvokeNative<ModelHash>(0x9F47B058362C84B5, entity); }
inline bool IS_PED_MALE(PedHandle ped) { return InvokeNative<bool>(0x6D9F5FAA7488BA46, ped); }
inline void SET_AMBIENT_VOICE_NAME(PedHandle ped, const char* voiceName) {
    InvokeNative<void>(0x6C8065A3B780185B, ped, voiceName);
}
inline bool IS_PED_HUMAN(PedHandle ped) { return InvokeNative<bool>(0xB980061DA992779D, ped); }
inline bool HAS_PED_GOT_WEAPON(PedHandle ped, WeaponHash weapon, bool p2) {
    return InvokeNative<bool>(0x8DECB02F88F428BC, ped, weapon, p2);
}
inline std::int32_t GET_AMMO_IN_PED_WEAPON(PedHandle ped, WeaponHash weapon) {
    return InvokeNative<std::int32_t>(0x015A522136D7F951, ped, weapon);
}
inline void GIVE_WEAPON_TO_PED(PedHandle ped, WeaponHash weapon, std::int32_t ammoCount, bool isHidden,
                               bool forceInHand) {
    InvokeNative<void>(0xBF0FD6E56C964FCB, ped, weapon, ammoCount, isHidden, forceInHand);
}
inline void SET_PED_AMMO(PedHandle ped, WeaponHash weapon, std::int32_t ammo, bool p3) {
    InvokeNative<void>(0x14E56BC5B5DB6A19, ped, weapon, ammo, p3);
}
inline WeaponHash GET_SELECTED_PED_WEAPON(PedHandle ped) { return InvokeNative<WeaponHash>(0x0A6DB4965674D243, ped); }
inline void SET_CURRENT_PED_WEAPON(PedHandle ped, WeaponHash weapon, bool forceInHand) {
    InvokeNative<void>(0xADF692B254977C0C, ped, weapon, forceInHand);
}
inline std::int32_t GET_PED_ARMOUR(PedHandle ped) { return InvokeNative<std::int32_t>(0x9483AF821605B1D8, ped); }
inline void SET_PED_ARMOUR(PedHandle ped, std::int32_t amount) { InvokeNative<void>(0xCEA04D83135264CC, ped, amount); }
inline void DISABLE_CONTROL_ACTION(std::int32_t pad, std::int32_t control, bool disableRelatedActions) {
    InvokeNative<void>(0xFE99B66D079CF6BC, pad, control, disableRelatedActions);
}
// False while the player is dead, injured or being arrested.
inline bool IS_PLAYER_PLAYING(PlayerId player) { return InvokeNative<bool>(0x5E9564D8246B909A, player); }
// True for a ped that has died or is dying; its body stays while it is a mission entity.
inline bool IS_PED_DEAD_OR_DYING(PedHandle ped, bool p1) { return InvokeNative<bool>(0x3317DEDB88C95038, ped, p1); }
// Hands a mission entity back to the game, which cleans it up when it sees fit.
inline void SET_PED_AS_NO_LONGER_NEEDED(PedHandle* ped) { InvokeNative<void>(0x2595DD4236549CE3, ped); }
inline RelationshipGroupHash GET_PED_RELATIONSHIP_GROUP_HASH(PedHandle ped) {
    return InvokeNative<RelationshipGroupHash>(0x7DBDD04862D95F04, ped);
}
inline void SET_PED_RELATIONSHIP_GROUP_HASH(PedHandle ped, RelationshipGroupHash group) {
    InvokeNative<void>(0xC80A74AC829DDD92, ped, group);
}
// The first of the three natives GameMomentRuns asks, before the switch and loading-screen ones.
inline bool IS_CUTSCENE_ACTIVE() { return InvokeNative<bool>(0x991251AFC3981F84); }
// True for the whole of a character switch, the character wheel's or a mission's.
inline bool IS_PLAYER_SWITCH_IN_PROGRESS() { return InvokeNative<bool>(0xD9D2CFFF49FAB35F); }
inline bool GET_IS_LOADING_SCREEN_ACTIVE() { return InvokeNative<bool>(0x10D0A8F259E93EC9); }
inline bool HAS_PED_GOT_WEAPON_COMPONENT(PedHandle ped, WeaponHash weapon, ComponentHash component) {
    return InvokeNative<bool>(0xC593212475FAE340, ped, weapon, component);
}
inline void GIVE_WEAPON_COMPONENT_TO_PED(PedHandle ped, WeaponHash weapon, ComponentHash component) {
    InvokeNative<void>(0xD966D51AA5B28BB9, ped, weapon, component);
}
// The tint comes back as a signed int32_t, so a negative answer keeps its sign; the setter below
// takes the same type.
inline std::int32_t GET_PED_WEAPON_TINT_INDEX(PedHandle ped, WeaponHash weapon) {
    return InvokeNative<std::int32_t>(0x2B9EEDC07BD06B9F, ped, weapon);
}
inline void SET_PED_WEAPON_TINT_INDEX(PedHandle ped, WeaponHash weapon, std::int32_t tint) {
    InvokeNative<void>(0x50969B9B89ED5738, ped, weapon, tint);
}
// The colour of a camo the weapon carries.
inline std::int32_t GET_PED_WEAPON_COMPONENT_TINT_INDEX(PedHandle ped, WeaponHash weapon, ComponentHash camo) {
    return InvokeNative<std::int32_t>(0xF0A60040BE558F2D, ped, weapon, camo);
}
inline void SET_PED_WEAPON_COMPONENT_TINT_INDEX(PedHandle ped, WeaponHash weapon, ComponentHash camo,
                                                std::int32_t colour) {
    InvokeNative<void>(0x9FE5633880ECD8ED, ped, weapon, camo, colour);
}
// The ammo type the weapon uses now: another than its own while it is loaded with special rounds.
inline AmmoHash GET_PED_AMMO_TYPE_FROM_WEAPON(PedHandle ped, WeaponHash weapon) {
    return InvokeNative<AmmoHash>(0x7FEAD38B326B9F74, ped, weapon);
}
// Takes the ammo type, not the weapon; GET_PED_AMMO_TYPE_FROM_WEAPON above gives the one the
// weapon is using now.
inline std::int32_t GET_PED_AMMO_BY_TYPE(PedHandle ped, AmmoHash type) {
    return InvokeNative<std::int32_t>(0x39D22031557946C1, ped, type);
}
inline void SET_PED_AMMO_BY_TYPE(PedHandle ped, AmmoHash type, std::int32_t ammo) {
    InvokeNative<void>(0x5FD1E1F011E76D7E, ped, type, ammo);
}
inline std::int32_t GET_ENTITY_HEALTH(PedHandle entity) { return InvokeNative<std::int32_t>(0xEEF059FAD016D209, entity); }
inline std::int32_t GET_PED_MAX_HEALTH(PedHandle ped) { return InvokeNative<std::int32_t>(0x4700A416E8324EF3, ped); }
// instigator 0 and weaponType 0: no one's doing.
inline void SET_ENTITY_HEALTH(PedHandle entity, std::int32_t health, PedHandle instigator, WeaponHash weaponType) {
    InvokeNative<void>(0x6B76DC1F3AE6E6A3, entity, health, instigator, weaponType);
}
// Drawable, texture and palette are each asked per component; SET_PED_COMPONENT_VARIATION below
// takes all three back for one component in that order.
inline std::int32_t GET_PED_DRAWABLE_VARIATION(PedHandle ped, std::int32_t component) {
    return InvokeNative<std::int32_t>(0x67F3780DD425D4FC, ped, component);
}
inline std::int32_t GET_PED_TEXTURE_VARIATION(PedHandle ped, std::int32_t component) {
    return InvokeNative<std::int32_t>(0x04A355E041E004E6, ped, component);
}
inline std::int32_t GET_PED_PALETTE_VARIATION(PedHandle ped, std::int32_t component) {
    return InvokeNative<std::int32_t>(0xE3DD5F2A84B42281, ped, component);
}
inline void SET_PED_COMPONENT_VARIATION(PedHandle ped, std::int32_t component, std::int32_t drawable,
                                        std::int32_t texture, std::int32_t palette) {
    InvokeNative<void>(0x262B14F48D29DE80, ped, component, drawable, texture, palette);
}
// -1: nothing at that anchor. p2, whose use is not known, goes as 0.
inline std::int32_t GET_PED_PROP_INDEX(PedHandle ped, std::int32_t anchor, std::int32_t p2) {
    return InvokeNative<std::int32_t>(0x898CC20EA75BACD8, ped, anchor, p2);
}
inline std::int32_t GET_PED_PROP_TEXTURE_INDEX(PedHandle ped, std::int32_t anchor) {
    return InvokeNative<std::int32_t>(0xE131A28626F81AB2, ped, anchor);
}
// p5, whose use is not known, goes as 0.
inline void SET_PED_PROP_INDEX(PedHandle ped, std::int32_t anchor, std::int32_t drawable, std::int32_t texture,
                               bool attach, std::int32_t p5) {
    // drawable and texture take the values the two getters above give; attach goes as 1 or 0.
    InvokeNative<void>(0x93376B65A266EB5F, ped, anchor, drawable, texture, attach, p5);
}
