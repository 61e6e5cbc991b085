// The simulated world: its models and peds, frames, keys, clock and windows; the natives over it
// are in natives.cpp, the game's own controls in controls.cpp, what peds carry in arms.cpp.
#include "sim/world.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

// Kept per thread, so each thread keeps its own count, which SimScope objects in this file open
// around EndFrame and ResetWorld.
thread_local int SimDepth = 0;

// Each byte is lowercased before it is mixed in, so "PLAYER" and "player" give the same hash. The
// loop adds, shifts and xors each character into h, and the three steps after it spread the last
// characters' bits over the whole word.
std::uint32_t HashKey(const std::string& name) {
    std::uint32_t h = 0;
    for (unsigned char c : name) {
        h += static_cast<std::uint32_t>(std::tolower(c));
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

// Only the low 32 bits of the slot count; they are copied as a float's bit pattern, not converted
// as a number, so a slot of 0x3F800000 gives 1.0f.
float SlotFloat(std::uint64_t slot) {
    std::uint32_t bits = static_cast<std::uint32_t>(slot);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Reads whatever was last written at HashAt in the shared record, which CreatePed seeds with the
// model hash; memcpy, as the offset need not be aligned for a uint32.
std::uint32_t Ped::ActiveHash() const {
    std::uint32_t h;
    std::memcpy(&h, modelRecord + ModelRecord::HashAt, sizeof h);
    return h;
}

// Lists every byte of the record, outside the four hash bytes, that no longer holds the fill
// CreatePed wrote, as "offset: now (made fill)" joined by commas; an empty string when none moved.
// The record must be at least as long as ModelRecord's bytes.
std::string ModelRecordStrayWrites(const std::uint8_t* record) {
    std::string out;
    for (std::size_t i = 0; i < sizeof ModelRecord().bytes; ++i) {
        // The hash bytes are skipped since writing them is what a patch does on purpose.
        if ((i >= ModelRecord::HashAt && i < ModelRecord::HashAt + 4) || record[i] == ModelRecord::FillOf(i)) continue;
        char text[40];
        std::snprintf(text, sizeof text, "%s0x%02X: 0x%02X (made 0x%02X)", out.empty() ? "" : ", ", static_cast<unsigned>(i), record[i],
                      ModelRecord::FillOf(i));
        out += text;
    }
    return out;
}

namespace {

// The game's head blend parents: IDs 0-20 are men, 21-41 women, 42-44 men and 45 a woman.
enum class Sex { Male, Female, Unknown };
// IDs outside both ranges, such as -1 or 46, give Unknown, which Face counts as other and so
// reports as mixed.
Sex ParentSex(std::int32_t id) {
    if ((id >= 0 && id <= 20) || (id >= 42 && id <= 44)) return Sex::Male;
    if ((id >= 21 && id <= 41) || id == 45) return Sex::Female;
    return Sex::Unknown;
}

}  // namespace

// "none" until a head blend was set. Otherwise each parent that weighs anything is tallied by sex,
// once for shape and once for skin. For shape {0,0,0}, skin {21,21,0}, both mixes 0.5 and thirdMix
// 0, shape tallies two men and skin two women, so the face is "mixed".
std::string Ped::Face() const {
    if (headBlendCalls == 0) return "none";
    const HeadBlend& b = headBlend;
    // The first parent weighs 1 - mix, the second mix, the third thirdMix over both.
    const bool counts[3] = {b.shapeMix < 1.0f, b.shapeMix > 0.0f, b.thirdMix > 0.0f};
    const bool skinCounts[3] = {b.skinMix < 1.0f, b.skinMix > 0.0f, b.thirdMix > 0.0f};
    int male = 0, female = 0, other = 0;
    auto tally = [&](std::int32_t id) {
        const Sex sex = ParentSex(id);
        (sex == Sex::Male ? male : sex == Sex::Female ? female : other) += 1;
    };
    for (int i = 0; i < 3; ++i) {
        if (counts[i]) tally(b.shape[i]);
        if (skinCounts[i]) tally(b.skin[i]);
    }
    // Male only when no woman and no unknown parent weighs in; female likewise.
    if (other == 0 && female == 0 && male > 0) return "male";
    if (other == 0 && male == 0 && female > 0) return "female";
    return "mixed";
}

// Only the two freemode models are judged. A ped with no head blend ("none") or a mixed face
// counts as wrong too.
bool Ped::WrongFace() const {
    if (model != FreemodeMale && model != FreemodeFemale) return false;
    return Face() != (male ? "male" : "female");
}

// The prop anchors Describe has names for: hat, glasses, ears, watch and bracelet.
bool Clothes::IsAnchor(std::int32_t anchor) { return anchor == 0 || anchor == 1 || anchor == 2 || anchor == 6 || anchor == 7; }

// Props are keyed by anchor: equal counts plus every anchor of this found in the other means both
// hold the same anchors.
bool Clothes::operator==(const Clothes& other) const {
    for (int c = 0; c < PedComponents; ++c) {
        if (drawable[c] != other.drawable[c] || texture[c] != other.texture[c] || palette[c] != other.palette[c]) return false;
    }
    if (props.size() != other.props.size()) return false;
    for (const auto& prop : props) {
        auto found = other.props.find(prop.first);
        if (found == other.props.end() || found->second.drawable != prop.second.drawable ||
            found->second.texture != prop.second.texture) {
            return false;
        }
    }
    return true;
}

// Components left at 0/0/0 are skipped. Component 4 at 10/2/0 with hat 5/0 gives "4=10/2/0, hat
// 5/0"; nothing set gives "the defaults".
std::string Clothes::Describe() const {
    std::string out;
    char text[48];
    for (int c = 0; c < PedComponents; ++c) {
        if (drawable[c] == 0 && texture[c] == 0 && palette[c] == 0) continue;
        std::snprintf(text, sizeof text, "%s%d=%d/%d/%d", out.empty() ? "" : ", ", c, drawable[c], texture[c], palette[c]);
        out += text;
    }
    for (const auto& prop : props) {
        const char* names[] = {"hat", "glasses", "ears", "", "", "", "watch", "bracelet"};
        std::snprintf(text, sizeof text, "%s%s %d/%d", out.empty() ? "" : ", ", names[prop.first], prop.second.drawable,
                      prop.second.texture);
        out += text;
    }
    return out.empty() ? "the defaults" : out;
}

namespace {

// The one World, built on first use by TheWorld and replaced whole by ResetWorld.
World* world = nullptr;

// Flushed before abort so the message is not lost with the process.
void DefaultViolation(const std::string& what) {
    std::fprintf(stderr, "simulated game: native protocol violation: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace

// Keyed by the name's hash, so adding a name again, in any case, overwrites that entry's name,
// load frames and sex.
Model& World::AddModel(const std::string& name, int framesToLoad, bool male) {
    std::uint32_t hash = HashKey(name);
    Model& m = models[hash];
    m.name = name;
    m.hash = hash;
    m.framesToLoad = framesToLoad;
    m.male = male;
    return m;
}

// A model not registered still makes a human ped, with health left as Ped sets it. All peds of one
// model share one record, filled once with FillOf and the model hash; the ped's pointer to it is
// also written at offset 0x20 of its object bytes.
Ped& World::CreatePed(std::uint32_t model, float x, float y, float z, float heading) {
    peds.emplace_back();
    Ped& p = peds.back();
    p.handle = nextPedHandle++;
    p.model = model;
    p.x = x;
    p.y = y;
    p.z = z;
    p.heading = heading;
    auto kind = models.find(model);
    p.human = kind == models.end() || kind->second.kind != ModelKind::Animal;
    if (kind != models.end()) p.health = p.maxHealth = kind->second.maxHealth;
    auto found = modelRecords.find(model);
    if (found == modelRecords.end()) {
        found = modelRecords.emplace(model, ModelRecord()).first;
        for (std::size_t i = 0; i < sizeof found->second.bytes; ++i) found->second.bytes[i] = ModelRecord::FillOf(i);
        std::memcpy(found->second.bytes + ModelRecord::HashAt, &model, sizeof model);
    }
    p.modelRecord = found->second.bytes;
    std::memcpy(p.object + 0x20, &p.modelRecord, sizeof p.modelRecord);
    return p;
}

Ped* World::FindPed(std::int32_t handle) {
    // Handles are handed out in order and peds stay, so a handle is its place: a long run makes
    // thousands of peds, and a model change asks about the player's some 130 times.
    if (peds.empty() || handle < peds.front().handle) return nullptr;
    // With the first handle 1, handle 5 is peds[4]; a handle past the last ped gives null.
    const std::size_t at = static_cast<std::size_t>(handle - peds.front().handle);
    return at < peds.size() ? &peds[at] : nullptr;
}

// Not checked: playerPed must name a ped, as ResetWorld and ChangePlayerPed make it.
Ped& World::Player() { return *FindPed(playerPed); }
std::uint32_t World::PlayerModel() { return Player().model; }

int World::GroupFollowers(std::int32_t group) const {
    int followers = 0;
    // The player is left out even when its own group field matches.
    for (const Ped& p : peds) followers += p.exists && p.group == group && p.handle != playerPed ? 1 : 0;
    return followers;
}

bool World::IsGroupMember(const Ped& ped, std::int32_t group) const {
    if (!ped.exists) return false;
    // The player is in its own group whatever its group field holds; a ped that no longer exists
    // is in none.
    if (group == playerGroup && ped.handle == playerPed) return true;
    return ped.group == group;
}

// Stored by hash, so voices match without regard to case.
void World::AddVoice(const std::string& name) { voices.insert(HashKey(name)); }

std::vector<const Ped*> World::PedsWithWrongFace() const {
    std::vector<const Ped*> wrong;
    for (const Ped& p : peds) {
        if (p.exists && p.WrongFace()) wrong.push_back(&p);
    }
    return wrong;
}

// Recorded before it is reported; with no handler the process aborts.
void World::Violation(const std::string& what) {
    violations.push_back(what);
    if (onViolation) {
        onViolation(what);
    } else {
        DefaultViolation(what);
    }
}

bool IsStoryModel(std::uint32_t model) {
    return model == HashKey("player_zero") || model == HashKey("player_one") || model == HashKey("player_two");
}

std::uint32_t PlayerRelationshipGroup() { return HashKey("PLAYER"); }

// Ped type 5 gives CIVFEMALE; every other type, CIVMALE.
std::uint32_t PedTypeRelationshipGroup(std::int32_t pedType) { return HashKey(pedType == 5 ? "CIVFEMALE" : "CIVMALE"); }

void World::DownPlayer(PlayerState how, int screenFrames) {
    playerState = how;
    respawnIn = screenFrames;
    // Busted leaves health as it is.
    if (how == PlayerState::Wasted) Player().health = 0;
}

void World::StartCutscene(int frames) { cutsceneFrames = frames; }
void World::StartLoadingScreen(int frames) { loadingFrames = frames; }

void World::StartSwitch(std::uint32_t model, int frames) {
    switchFrames = frames;
    switchModel = model;
    // With 10 frames the new ped arrives at the fifth EndFrame; with 3 or fewer, at the first. A
    // count of 0 never starts the switch.
    switchPedIn = frames > 1 ? frames / 2 : 1;
}

void World::ChangePlayerPed(std::int32_t ped) { playerPed = ped; }

void World::EndFrame() {
    SimScope scope;
    // Controls act on the state of the frame just played, before any counter moves.
    ActOnGameControls(*this);
    if (cutsceneFrames > 0) --cutsceneFrames;
    if (loadingFrames > 0) --loadingFrames;
    if (switchFrames > 0) {
        // Half-way through, the game has the ped of the character switched to take the player's place.
        if (--switchPedIn == 0) {
            const Ped& old = Player();
            Ped& fresh = CreatePed(switchModel, old.x, old.y, old.z, old.heading);
            auto known = models.find(switchModel);
            fresh.male = known == models.end() || known->second.male;
            switchPed = fresh.handle;
            ChangePlayerPed(fresh.handle);
        }
        --switchFrames;
    }
    // Swapping keeps last frame's draws readable while this frame's list starts empty.
    drawsLastFrame.swap(drawsThisFrame);
    drawsThisFrame.clear();
    ++frame;
    tick += msPerFrame;
    for (auto& entry : models) {
        Model& m = entry.second;
        // Only models asked for and given a load time count down; one with framesToLoad 0 never
        // becomes loaded here.
        if (m.requested && !m.loaded && m.framesToLoad > 0 && --m.framesLeft <= 0) m.loaded = true;
    }
    for (auto at = handedBack.begin(); at != handedBack.end();) {
        Ped& p = *FindPed(*at);
        // A released ped stays for CleanupFrames frames after releasedAt; one already gone is
        // dropped at once.
        if (p.exists && frame - p.releasedAt < CleanupFrames) {
            ++at;
            continue;
        }
        p.exists = false;
        at = handedBack.erase(at);
    }
    const bool down = playerState == PlayerState::Wasted || playerState == PlayerState::Busted;
    // Entered only while wasted or busted, so after StuckLoading the fault is not added again.
    if (down && --respawnIn <= 0) {
        // The ped's own model counts, whatever a patch made its record report.
        if (IsStoryModel(Player().model)) {
            playerState = PlayerState::Playing;
            Player().health = Player().maxHealth;
            ++respawns;
        } else {
            playerState = PlayerState::StuckLoading;
            char hash[16];
            // Model 0x1234ABCD prints as "0x1234ABCD", ten characters and the null in sixteen.
            std::snprintf(hash, sizeof hash, "0x%08X", Player().model);
            auto known = models.find(Player().model);
            faults.push_back(std::string("stuck on the loading screen: respawned as ") +
                             (known != models.end() ? known->second.name : hash));
        }
    }
}

World& TheWorld() {
    if (world == nullptr) ResetWorld();
    return *world;
}

// References into the old world dangle once it is deleted. Only mp_f_freemode_01 loads over frames
// (2) and is female.
void ResetWorld() {
    SimScope scope;
    delete world;
    world = new World();
    World& w = *world;
    w.AddModel("player_zero");
    w.AddModel("player_one");
    w.AddModel("player_two");
    w.AddModel("mp_m_freemode_01");
    w.AddModel("mp_f_freemode_01", 2, false);
    // Each named after a ped model of the game, with its ethnicity and set.
    for (const char* voice : {"A_M_M_BUSINESS_01_WHITE_FULL_01", "A_M_Y_BUSINESS_02_WHITE_FULL_01", "S_F_Y_HOOKER_01_WHITE_FULL_01"}) {
        w.AddVoice(voice);
    }
    Ped& player = w.CreatePed(HashKey("player_zero"), 100.0f, -200.0f, 30.0f, 0.0f);
    player.relationshipGroup = PlayerRelationshipGroup();
    w.playerPed = player.handle;
}

// Out-of-range keys return 0 without being counted. A key held down gives the high bit set, as
// Windows reports one.
std::int16_t KeyState(int virtualKey) {
    World& w = TheWorld();
    if (virtualKey < 0 || virtualKey > 255) return 0;
    ++w.keyPolls[virtualKey];
    if (w.logCalls) w.keyPollLog.push_back(KeyPoll{virtualKey, w.calls.size()});
    return w.keys[virtualKey] ? static_cast<std::int16_t>(-32768) : 0;
}

// Moves only at EndFrame, so it holds still through a frame.
std::uint32_t TickCount() { return TheWorld().tick; }

namespace {

// Two top-level windows: the game's, and one of another program beside it.
HWND const GameWindow = reinterpret_cast<HWND>(0x30A12ull);
// Handles are only compared, never dereferenced.
HWND const OtherProgramWindow = reinterpret_cast<HWND>(0x5018Eull);

}  // namespace

HWND ForegroundWindow() {
    World& w = TheWorld();
    ++w.focusQueries;
    switch (w.foreground) {
        case Foreground::Game: return GameWindow;
        case Foreground::OtherProgram: return OtherProgramWindow;
        case Foreground::Nothing: return nullptr;
    }
    return nullptr;
}

// Returns the thread id and, when asked, the process id; the other program's differs from the
// game's. An unknown window returns 0 and leaves processId untouched.
DWORD WindowThreadProcessId(HWND window, DWORD* processId) {
    World& w = TheWorld();
    ++w.focusQueries;
    // Windows gives process and thread ids in multiples of 4.
    if (window == GameWindow) {
        if (processId != nullptr) *processId = w.gameProcessId;
        return 0x2A4C;
    }
    if (window == OtherProgramWindow) {
        if (processId != nullptr) *processId = w.gameProcessId + 0x40C;
        return 0x3B10;
    }
    return 0;
}

}  // namespace sim
