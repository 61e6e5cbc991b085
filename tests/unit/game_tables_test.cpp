// The simulated game against what is known of the real one: the natives as the game defines them
// (natives.tsv and natives-more.tsv), each wrapper of the plugin pushing what the game reads, and
// the game's controls (controls.tsv).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "menu/menu_keys.h"
#include "runtime/natives.h"
#include "test_support.h"

namespace {

struct GameNative {
    std::uint64_t hash = 0;
    std::string name;
    std::size_t parameterCount = 0;
    std::string kinds;  // the parameter types in the simulated game's argument kinds
    bool more = false;  // from natives-more.tsv: needed only once the plugin calls it
};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        fields.push_back(text.substr(start, at - start));
    }
    fields.push_back(text.substr(start));
    return fields;
}

char KindOf(const std::string& type) {
    static const std::map<std::string, char> kinds = {
        {"float", 'f'}, {"int", 'i'},    {"Ped", 'i'},         {"Entity", 'i'}, {"Player", 'i'},
        {"Hash", 'h'},  {"BOOL", 'b'},   {"const char*", 't'}, {"Ped*", 'p'},
        {"Any", 'i'},  // a 32-bit value whose use is not known
    };
    auto found = kinds.find(type);
    return found == kinds.end() ? '?' : found->second;
}

// Both files: hash, namespace, name, result, parameter count, parameters ("type name; ...").
void ReadGameNatives(const std::string& file, bool more, std::vector<GameNative>& natives) {
    // GAME_DATA_DIR is a string literal, so the preprocessor joins it with "/" before the
    // std::string is added. If the file cannot be opened, the failure is recorded without
    // stopping, and the getline loop then reads no rows.
    std::ifstream in(GAME_DATA_DIR "/" + file);
    if (!in) ADD_FAILURE() << "cannot read " GAME_DATA_DIR "/" << file;
    std::string line;
    // The first line is the column header and is discarded.
    std::getline(in, line);
    while (std::getline(in, line)) {
        // Blank lines are skipped, so a trailing newline at the end of the file adds no row.
        if (line.empty()) continue;
        const std::vector<std::string> fields = Split(line, '\t');
        // A row with the wrong number of fields is reported and skipped, and reading goes on, so
        // one bad row does not hide the others.
        if (fields.size() != 6) {
            ADD_FAILURE() << file << ": not six fields: " << line;
            continue;
        }
        GameNative n;
        // The hash column is parsed in base 16, and a leading "0x" is accepted. A field that is
        // not a number throws, which ends the test.
        n.hash = std::stoull(fields[0], nullptr, 16);
        // Field 1 (the namespace) and field 3 (the result) are read past and never compared.
        n.name = fields[2];
        n.parameterCount = std::stoul(fields[4]);
        // Each parameter has leading spaces trimmed, and empty pieces are dropped. So "Ped ped;
        // float x;" yields "ip": the empty piece after the last ';' adds nothing.
        for (std::string parameter : Split(fields[5], ';')) {
            parameter.erase(0, parameter.find_first_not_of(' '));
            if (parameter.empty()) continue;
            // The type is everything before the last space, so "const char* text" gives "const
            // char*", which maps to 't'. A parameter with no space is taken whole as its type.
            n.kinds += KindOf(parameter.substr(0, parameter.rfind(' ')));
        }
        // The count column and the parsed list must agree. Without this check, the count test and
        // the kinds test below could disagree about the same native.
        if (n.kinds.size() != n.parameterCount) ADD_FAILURE() << file << ": count and list differ: " << line;
        n.more = more;
        natives.push_back(n);
    }
}

// The natives.tsv rows come first, then the natives-more.tsv rows marked more. Rows are not
// merged, so a hash found in both files appears twice, and find_if meets the natives.tsv row
// first.
std::vector<GameNative> ReadGameNatives() {
    std::vector<GameNative> natives;
    ReadGameNatives("natives.tsv", false, natives);
    ReadGameNatives("natives-more.tsv", true, natives);
    return natives;
}

// The simulated table is fetched again on every call and searched linearly by hash. This is used
// once per game native in the wrapper test's check for natives that were never called.
bool Simulated(std::uint64_t hash) {
    const std::vector<sim::NativeSignature> table = sim::NativeTable();
    return std::any_of(table.begin(), table.end(), [&](const sim::NativeSignature& n) { return n.hash == hash; });
}

// The result is "0x" followed by sixteen uppercase hex digits, padded with zeros: 0x1B06D571
// prints as "0x000000001B06D571". That is 18 characters plus the NUL, which fits in 24.
std::string Hex(std::uint64_t hash) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(hash));
    return text;
}

// The tables are checked in both directions, matched by hash. Each game native against its
// simulated entry (name, argument count, then kinds), and each simulated entry against the two
// files.
TEST(NativeTable, SimulatedNativesAreTheGamesOwn) {
    const std::vector<GameNative> game = ReadGameNatives();
    ASSERT_FALSE(game.empty()) << "nothing read from " GAME_DATA_DIR;
    const std::vector<sim::NativeSignature> simulated = sim::NativeTable();

    // Mismatches are collected and compared with an empty list at the end, so one run prints every
    // mismatch rather than stopping at the first.
    std::vector<std::string> problems;
    for (const GameNative& g : game) {
        auto s = std::find_if(simulated.begin(), simulated.end(),
                              [&](const sim::NativeSignature& n) { return n.hash == g.hash; });
        // A missing simulation is only a problem for natives.tsv rows. A natives-more.tsv native
        // may go unsimulated until the plugin calls it.
        if (s == simulated.end()) {
            if (!g.more) problems.push_back(Hex(g.hash) + " " + g.name + ": not simulated");
            continue;
        }
        const std::string kinds = s->kinds;
        if (s->name != g.name) problems.push_back(Hex(g.hash) + ": simulated as " + s->name + ", the game's " + g.name);
        // When the counts differ, only the count is reported. Kind strings of different lengths
        // would only restate that mismatch.
        if (kinds.size() != g.parameterCount) {
            problems.push_back(g.name + ": simulated with " + std::to_string(kinds.size()) + " arguments, the game reads " +
                               std::to_string(g.parameterCount));
        } else if (kinds != g.kinds) {
            problems.push_back(g.name + ": simulated argument kinds \"" + kinds + "\", the game's types \"" + g.kinds + "\"");
        }
    }
    // This is the reverse direction: a simulated native whose hash is in neither file.
    for (const sim::NativeSignature& s : simulated) {
        auto g = std::find_if(game.begin(), game.end(), [&](const GameNative& n) { return n.hash == s.hash; });
        if (g == game.end()) problems.push_back(Hex(s.hash) + " " + s.name + ": simulated, in neither file");
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// Each control the simulated game drives is the game's, on the key of its default binding, and on
// each key the menu reads it drives all of the game's (the replay editor's aside).
TEST(GameControlTable, SimulatedControlsAreTheGamesOwn) {
    // Each simulated control is looked up by index among the game's controls, and its name must
    // match.
    const std::vector<ControlFact> game = ReadGameControls();
    const std::vector<sim::GameControl> simulated = sim::GameControlTable();
    for (const sim::GameControl& c : simulated) {
        SCOPED_TRACE(c.name);
        auto fact = std::find_if(game.begin(), game.end(), [&](const ControlFact& f) { return f.index == c.index; });
        // An unknown index stops the whole test, since the dereferences that follow need a match.
        ASSERT_NE(fact, game.end());
        EXPECT_EQ(fact->name, c.name);
        // The control's default key must be among the keys that bind it.
        const std::vector<std::int32_t> onKey = GameControlsOnKey(c.key);
        EXPECT_NE(std::find(onKey.begin(), onKey.end(), c.index), onKey.end()) << "not bound to its key";
    }
    // The keys collected are the toggle key and every row of MenuKeys. For each of them, the
    // simulated controls on that key must be exactly the game's controls on it.
    std::vector<int> menuKeys = {ToggleKey.key};
    for (const MenuKey& row : MenuKeys) menuKeys.push_back(row.key);
    std::size_t onMenuKeys = 0;
    for (int key : menuKeys) {
        std::vector<std::int32_t> drives;
        for (const sim::GameControl& c : simulated) {
            if (c.key == key) drives.push_back(c.index);
        }
        // The indices are sorted before the comparison, so the order of the simulated table does
        // not matter.
        std::sort(drives.begin(), drives.end());
        EXPECT_EQ(drives, GameControlsOnKey(key)) << "virtual key 0x" << std::hex << key;
        onMenuKeys += drives.size();
    }
    // Each simulated control is counted once for every listed key it sits on. With distinct keys,
    // the total reaches the table size only if every simulated control is on a key the menu reads.
    EXPECT_EQ(onMenuKeys, simulated.size()) << "a simulated control on a key the menu does not read";
}

// GameTest supplies world(), whose call log records every native a wrapper pushes.
class NativeWrapperTest : public GameTest {};

// Every wrapper once, in an order the simulated game accepts; each must push exactly the
// parameters the game reads, whatever the simulated game's own table says.
TEST_F(NativeWrapperTest, EachPushesEveryParameterTheGameReads) {
    // The model is registered in the simulated world first, so the model queries and CREATE_PED
    // below have something to act on.
    world().AddModel("a_c_husky", 0);
    const ModelHash husky = GET_HASH_KEY("a_c_husky");
    DRAW_RECT(0.5f, 0.5f, 0.1f, 0.1f, 1, 2, 3, 4, false);
    SET_TEXT_FONT(0);
    SET_TEXT_SCALE(0.3f, 0.3f);
    SET_TEXT_COLOUR(1, 2, 3, 4);
    SET_TEXT_CENTRE(true);
    SET_TEXT_DROP_SHADOW();
    SET_TEXT_WRAP(0.7f, 0.9f);
    BEGIN_TEXT_COMMAND_DISPLAY_TEXT("STRING");
    ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("text");
    END_TEXT_COMMAND_DISPLAY_TEXT(0.5f, 0.5f, 0);
    BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT("STRING");
    ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("text");
    END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT(true);
    GET_ASPECT_RATIO(false);
    BEGIN_TEXT_COMMAND_THEFEED_POST("STRING");
    ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME("post");
    END_TEXT_COMMAND_THEFEED_POST_TICKER(false, true);
    PLAY_SOUND_FRONTEND(-1, "SELECT", "HUD_FRONTEND_DEFAULT_SOUNDSET", false);
    IS_MODEL_VALID(husky);
    IS_MODEL_IN_CDIMAGE(husky);
    IS_MODEL_A_PED(husky);
    REQUEST_MODEL(husky);
    HAS_MODEL_LOADED(husky);
    // The ped is created at the player's position and heading, read through the wrappers
    // themselves, so those wrappers are exercised too.
    const PedHandle player = PLAYER_PED_ID();
    const Vector3 at = GET_ENTITY_COORDS(player, true);
    const float heading = GET_ENTITY_HEADING(player);
    PedHandle ped = CREATE_PED(4, husky, at.x, at.y, at.z, heading, false, true);
    DOES_ENTITY_EXIST(ped);
    SET_ENTITY_AS_MISSION_ENTITY(ped, true, true);
    SET_PED_DEFAULT_COMPONENT_VARIATION(ped);
    SET_PED_HEAD_BLEND_DATA(ped, 21, 21, 0, 21, 21, 0, 0.5f, 0.5f, 0.0f, false);
    const std::int32_t group = GET_PLAYER_GROUP(PLAYER_ID());
    SET_PED_AS_GROUP_MEMBER(ped, group);
    IS_PED_GROUP_MEMBER(ped, group);
    SET_PED_NEVER_LEAVES_GROUP(ped, true);
    SET_GROUP_SEPARATION_RANGE(group, 50.0f);
    SET_PED_RELATIONSHIP_GROUP_HASH(ped, GET_PED_RELATIONSHIP_GROUP_HASH(player));
    IS_PED_DEAD_OR_DYING(ped, true);
    REMOVE_PED_FROM_GROUP(ped);
    // A copy is handed over because the wrapper takes a pointer. ped itself stays usable for the
    // calls that follow, up to DELETE_PED.
    PedHandle handedBack = ped;
    SET_PED_AS_NO_LONGER_NEEDED(&handedBack);
    GET_ENTITY_MODEL(ped);
    IS_PED_MALE(ped);
    SET_AMBIENT_VOICE_NAME(ped, "A_M_M_BUSINESS_01_WHITE_FULL_01");
    IS_PED_HUMAN(ped);
    GIVE_WEAPON_TO_PED(ped, 0x1B06D571, 12, false, false);  // WEAPON_PISTOL
    HAS_PED_GOT_WEAPON(ped, 0x1B06D571, false);
    SET_PED_AMMO(ped, 0x1B06D571, 24, false);
    GET_AMMO_IN_PED_WEAPON(ped, 0x1B06D571);
    GIVE_WEAPON_COMPONENT_TO_PED(ped, 0x1B06D571, 0x359B7AAE);  // COMPONENT_AT_PI_FLSH
    HAS_PED_GOT_WEAPON_COMPONENT(ped, 0x1B06D571, 0x359B7AAE);
    SET_PED_WEAPON_TINT_INDEX(ped, 0x1B06D571, 2);
    GET_PED_WEAPON_TINT_INDEX(ped, 0x1B06D571);
    SET_PED_WEAPON_COMPONENT_TINT_INDEX(ped, 0x1B06D571, 0x359B7AAE, 3);
    GET_PED_WEAPON_COMPONENT_TINT_INDEX(ped, 0x1B06D571, 0x359B7AAE);
    const AmmoHash rounds = GET_PED_AMMO_TYPE_FROM_WEAPON(ped, 0x1B06D571);
    SET_PED_AMMO_BY_TYPE(ped, rounds, 30);
    GET_PED_AMMO_BY_TYPE(ped, rounds);
    SET_ENTITY_HEALTH(ped, 150, 0, 0);
    GET_ENTITY_HEALTH(ped);
    GET_PED_MAX_HEALTH(ped);
    SET_PED_COMPONENT_VARIATION(ped, 3, 1, 2, 0);
    GET_PED_DRAWABLE_VARIATION(ped, 3);
    GET_PED_TEXTURE_VARIATION(ped, 3);
    GET_PED_PALETTE_VARIATION(ped, 3);
    SET_PED_PROP_INDEX(ped, 0, 1, 0, true, 0);
    GET_PED_PROP_INDEX(ped, 0, 0);
    GET_PED_PROP_TEXTURE_INDEX(ped, 0);
    SET_CURRENT_PED_WEAPON(ped, 0x1B06D571, true);
    GET_SELECTED_PED_WEAPON(ped);
    SET_PED_ARMOUR(ped, 50);
    GET_PED_ARMOUR(ped);
    DELETE_PED(&ped);
    SET_PLAYER_MODEL(PLAYER_ID(), husky);
    SET_MODEL_AS_NO_LONGER_NEEDED(husky);
    DISABLE_CONTROL_ACTION(0, 27, true);
    IS_PLAYER_PLAYING(PLAYER_ID());
    IS_CUTSCENE_ACTIVE();
    IS_PLAYER_SWITCH_IN_PROGRESS();
    GET_IS_LOADING_SCREEN_ACTIVE();

    // Only after every wrapper has run is the log compared with the files, by hash.
    const std::vector<GameNative> game = ReadGameNatives();
    ASSERT_FALSE(game.empty()) << "nothing read from " GAME_DATA_DIR;
    std::vector<std::string> problems;
    std::vector<std::string> called;
    // Only argument counts are checked here, not kinds. The kinds belong to the simulated table
    // and are checked against the game in the NativeTable test.
    for (const sim::NativeCall& call : world().calls) {
        auto g = std::find_if(game.begin(), game.end(), [&](const GameNative& n) { return n.hash == call.hash; });
        if (g == game.end()) {
            problems.push_back(Hex(call.hash) + ": not a native of the game");
            continue;
        }
        // The names are collected for the check below on natives that were never called.
        called.push_back(g->name);
        if (call.args.size() != g->parameterCount) {
            problems.push_back(g->name + ": " + std::to_string(call.args.size()) + " pushed, the game reads " +
                               std::to_string(g->parameterCount));
        }
    }
    for (const GameNative& g : game) {
        // Every natives.tsv native must have been called. A natives-more.tsv native must have been
        // called only if the simulation knows it.
        if ((!g.more || Simulated(g.hash)) && std::find(called.begin(), called.end(), g.name) == called.end()) {
            problems.push_back(g.name + ": not called");
        }
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
