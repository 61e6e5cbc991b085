#pragma once
// A small simulated game behind the script hook: models, peds, the player, groups, the feed,
// frontend sounds and a draw list per frame, the game's own controls on the keys, plus the Windows
// bits the plugin reads (keys, tick counter, the window in front, environment, module names).
// Tests and hosts set it up and read it back.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <windows.h>

namespace sim {

// Jenkins one-at-a-time over the lower-cased name, as the game computes GET_HASH_KEY.
std::uint32_t HashKey(const std::string& name);

// What a model is in the game: only humans and animals are peds.
enum class ModelKind { Human, Animal, Vehicle, Prop };

struct Model {
    std::string name;
    std::uint32_t hash = 0;
    bool valid = true;
    bool inCdImage = true;
    int framesToLoad = 2;  // frames after REQUEST_MODEL until loaded; -1 never loads
    bool male = true;
    ModelKind kind = ModelKind::Human;
    std::int32_t maxHealth = 200;  // a new ped's health; 100 or less is dead
    // Streaming state
    bool requested = false;
    bool loaded = false;
    int framesLeft = 0;
    int requests = 0;
    int releases = 0;
};

// Face shapes and skins of three parents and how they mix, as SET_PED_HEAD_BLEND_DATA sets them.
struct HeadBlend {
    std::int32_t shape[3] = {};
    std::int32_t skin[3] = {};
    float shapeMix = 0, skinMix = 0, thirdMix = 0;
    bool isParent = false;
};

// The two online freemode models, whose face comes from a head blend.
constexpr std::uint32_t FreemodeMale = 0x705E61F2;
constexpr std::uint32_t FreemodeFemale = 0x9C9EFFD8;

// Bare hands, which every ped holds.
constexpr std::uint32_t Unarmed = 0xA2719263;  // WEAPON_UNARMED

// The game's weapons a player can carry (the plugin's own table of them, which a unit test holds to
// the game's list), by hash: each one's ammo type, 0 for a weapon that takes no ammo, -1 for a
// hash that is no such weapon; its short name, "pistol" for WEAPON_PISTOL ("" for none); and the
// weapon of a short name (0 for none).
int AmmoTypeOf(std::uint32_t weapon);
std::string WeaponWord(std::uint32_t weapon);
std::uint32_t WeaponOfWord(const std::string& word);
// The hash of a weapon's own ammo type, the ordinary rounds it uses without a part that loads it
// with special ones; 0 for a weapon that takes no ammo.
std::uint32_t OrdinaryRoundsOf(std::uint32_t weapon);
// How a component goes with a weapon, as the game's list of components has it (the plugin's table
// of them, which a unit test holds to the list): not at all, a part it takes, one it comes with,
// or a camo (a livery, which takes a colour).
enum class Fit { No, Part, Default, Camo };
Fit FitOf(std::uint32_t weapon, std::uint32_t component);
// The tints a weapon takes (0 the one it comes with); 0 for a hash that is no weapon.
int TintsOf(std::uint32_t weapon);
// The ammo type of the special rounds that a part loads the weapon with, as the game names them
// after the clip (COMPONENT_PISTOL_MK2_CLIP_TRACER: AMMO_PISTOL_TRACER); 0 for any other part.
std::uint32_t SpecialRoundsOf(std::uint32_t component);
// Every ammo type a ped can hold a count of: each weapon's own, and each of special rounds.
bool IsAmmoType(std::uint32_t type);

// What a ped wears: 12 components (drawable, texture, palette) and props at the anchors 0 (hats),
// 1 (glasses), 2 (ears), 6 (watches) and 7 (bracelets). A new ped wears its model's defaults,
// here 0 everywhere, and no props.
constexpr int PedComponents = 12;
struct Prop {
    std::int32_t drawable = -1;  // -1: none
    std::int32_t texture = 0;
};
struct Clothes {
    std::int32_t drawable[PedComponents] = {}, texture[PedComponents] = {}, palette[PedComponents] = {};
    std::map<std::int32_t, Prop> props;  // by anchor, those worn
    static bool IsAnchor(std::int32_t anchor);
    bool operator==(const Clothes& other) const;
    bool operator!=(const Clothes& other) const { return !(*this == other); }
    // "the defaults", or the components that are not and the props: "3=5/1/0, 4=2/0/0, hat 3/0".
    std::string Describe() const;
};

struct Ped {
    std::int32_t handle = 0;
    std::uint32_t model = 0;
    bool exists = true;
    bool male = true;
    bool human = true;  // IS_PED_HUMAN: false for a ped of an animal's model
    // What it carries: weapons besides bare hands, with the components, tint and camos' colours of
    // each; one count of ammo for all weapons of an ammo type; the weapon in hand and armour
    // (0-100). A new ped carries nothing.
    std::set<std::uint32_t> weapons;
    std::map<std::uint32_t, std::set<std::uint32_t>> components;  // by weapon held, those it came with included
    std::map<std::uint32_t, std::int32_t> tints;                    // by weapon held; 0 unless set
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::int32_t> camoColours;  // by weapon and camo carried
    std::map<std::uint32_t, std::int32_t> ammo;                     // by ammo type's hash
    std::uint32_t weaponInHand = Unarmed;
    std::int32_t armour = 0;
    std::int32_t health = 200, maxHealth = 200;  // a new ped's are its model's
    Clothes clothes;
    float x = 0, y = 0, z = 0, heading = 0;
    bool missionEntity = false;
    // A ped who died stays a body, in the world and its group, until whoever made it a mission
    // entity hands it back to the game (SET_PED_AS_NO_LONGER_NEEDED), which then cleans it up.
    bool dead = false;
    int releasedAt = -1;  // the frame it was handed back in; -1: never
    std::int32_t group = -1;
    bool neverLeavesGroup = false;
    std::uint32_t relationshipGroup = 0;  // the hash of its relationship group's name
    bool defaultComponents = false;
    std::string voice;
    int voiceCalls = 0;
    bool unknownVoice = false;     // the last SET_AMBIENT_VOICE_NAME named a voice the game does not have
    int headBlendCalls = 0;
    HeadBlend headBlend;           // the last one set
    bool refusedByGroup = false;   // SET_PED_AS_GROUP_MEMBER found the group full
    bool hasObject = true;          // getScriptHandleBaseAddress gives null when false
    bool nullModelRecord = false;   // the object's model-record pointer at 0x20 is null
    alignas(8) std::uint8_t object[0x40] = {};
    std::uint8_t* modelRecord = nullptr;  // its model's record, shared with every ped of that model
    std::uint32_t ActiveHash() const;  // the hash at 0x18 of the model record
    // The face the game draws from the head blend: "male" or "female" when every parent that
    // counts (one whose mix is above 0) is of that sex, "mixed" otherwise; "none" without a head
    // blend, when a freemode ped shows the game's default male face.
    std::string Face() const;
    // A freemode ped whose face is not of its own sex; without a head blend it never is.
    bool WrongFace() const;
    // The ammo type a weapon held uses now: special rounds while a part loads it with them, its own
    // otherwise; 0 for a weapon it does not hold or that takes none.
    std::uint32_t RoundsInUse(std::uint32_t weapon) const;
    // The rounds of the ammo type a weapon uses; 0 for a weapon it does not hold or that takes none.
    std::int32_t AmmoOf(std::uint32_t weapon) const;
    // As the game's pickups and shops do (a test's set-up, not a native): gives it a weapon, with
    // the parts it comes with, and sets the count of the ammo type it uses (rounds -1: as it is);
    // fits a part or camo to a weapon it holds, when the weapon takes it; takes everything away.
    void Arm(std::uint32_t weapon, std::int32_t rounds);
    bool FitPart(std::uint32_t weapon, std::uint32_t component);
    void Disarm();
    // What it carries, in the order of the game's weapon list, with each weapon's tint, its parts
    // and camos beyond those it comes with (a camo's colour after it) and special rounds, then the
    // counts of ammo types no weapon held uses:
    // "knife, pistol 120, pistol_mk2 40 (tracer 0x..., tint 3, 0x25CAAEAF, 0x..=5); pistol in hand;
    // armour 50", or "no weapons; ...".
    std::string Carried() const;
    // How many parts and camos its weapons carry beyond those they come with, and of its weapons
    // how many have a tint other than 0.
    int PartCount() const;
    int TintCount() const;
};

// The game's model info, one per model: a patch through any ped of the model changes it for all.
// Made with a known byte in every place (FillOf) but the model's hash at 0x18 (its place taken on
// trust: docs/trust.md), so a write that strays beyond those 4 bytes shows.
struct ModelRecord {
    static constexpr std::size_t HashAt = 0x18;
    static std::uint8_t FillOf(std::size_t offset) { return static_cast<std::uint8_t>(0x80 + offset); }
    alignas(8) std::uint8_t bytes[0x40] = {};
};
// The bytes of a model record outside its hash that no longer hold their fill, e.g.
// "0x1C: 0x00 (made 0x9C), 0x1D: 0x00 (made 0x9D)"; empty when there are none.
std::string ModelRecordStrayWrites(const std::uint8_t* record);

struct TextStyle {
    std::int32_t font = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    std::int32_t r = 255, g = 255, b = 255, a = 255;
    bool centred = false;
    bool dropShadow = false;
    float wrapStart = 0.0f, wrapEnd = 1.0f;  // SET_TEXT_WRAP's, in screen widths: the whole screen unless set
};

// How wide the game draws a text, in screen widths, at this scale on a screen of this ratio (its
// width over its height): each character as wide as its glyph, a ~ code nothing. The glyphs are
// those of the screenshots' stand-in for the game's font (tools/render: DejaVu Sans, an em of a
// fifteenth of the screen's height at scale 1), so that what the game measures as fitting is seen to
// fit; a character outside ASCII is as wide as the box a missing glyph shows. All fonts alike.
float TextWidth(const std::string& text, float scale, float aspectRatio);

// The components of a text command as the game keeps them (docs/trust.md): each cut to the bytes
// one holds, and only as many as its label has places for ("STRING" one, "CELL_EMAIL_BCON" ten; a
// label the simulated game does not know keeps them all).
constexpr std::size_t ComponentBytes = 99;
struct TextComponents {
    std::vector<std::string> texts;
    int cut = 0;     // longer than a component holds
    int unused = 0;  // beyond the label's places, not shown
};
struct DrawCall {
    enum Kind { Rect, Text } kind = Rect;
    float x = 0, y = 0, width = 0, height = 0;
    std::int32_t r = 0, g = 0, b = 0, a = 0;
    std::string text;         // what the game shows: the components it kept, one after the other
    std::string label;
    int components = 0;       // ADD_TEXT_COMPONENT_SUBSTRING_PLAYER_NAME calls
    TextComponents kept;
    TextStyle style;
    std::int32_t stereo = 0;  // the last argument of DRAW_RECT or END_TEXT_COMMAND_DISPLAY_TEXT
    float textWidth = 0;      // as the game measures the text, in screen widths (TextWidth)
    // The text reached its wrap's end (SET_TEXT_WRAP's, the screen's right edge unless set), and the
    // game broke it onto further lines below: over the rows beneath a name, say.
    bool wrapped = false;
};

struct FeedPost {
    std::string text;
    std::string label;
    int components = 0;
    TextComponents kept;
    bool blink = false;
    bool showInBrief = false;
    int frame = 0;
};

struct SoundPlay {
    std::int32_t id = 0;
    std::string name;
    std::string soundSet;
    bool flag = false;
    int frame = 0;
};

struct NativeCall {
    std::uint64_t hash = 0;
    const char* name = "";
    std::vector<std::uint64_t> args;
    std::vector<std::string> texts;  // decoded text arguments, in order
    int frame = 0;
};

// Human-readable form of a call, e.g. "SET_TEXT_FONT(1)" or "ADD_TEXT_COMPONENT_...(\"Michael\")".
std::string Describe(const NativeCall& call);
std::uint64_t NativeHashByName(const std::string& name);  // 0 when unknown
const char* NativeName(std::uint64_t hash);               // "" when unknown
float SlotFloat(std::uint64_t slot);

// A native as the simulated game knows it. Argument kinds, one letter a slot: f float, i int32
// (any handle), h hash, b BOOL (0/1), t text, p address of a ped variable.
struct NativeSignature {
    std::uint64_t hash;
    const char* name;
    const char* kinds;
};
std::vector<NativeSignature> NativeTable();

// The story characters' models: in story mode the only ones the game respawns the player as.
bool IsStoryModel(std::uint32_t model);

// The relationship groups the game puts a ped in: the player's ped in PLAYER, a ped that CREATE_PED
// makes in its ped type's (4 CIVMALE, 5 CIVFEMALE: the civilians, the only types simulated).
std::uint32_t PlayerRelationshipGroup();
std::uint32_t PedTypeRelationshipGroup(std::int32_t pedType);

// The player's life as the game runs it. A player who dies ("wasted") or is arrested ("busted")
// is not playing while the game shows its screen for some frames; then it respawns them, properly
// only as a story character: as any other model it hangs on its loading screen for good.
enum class PlayerState { Playing, Wasted, Busted, StuckLoading };

// The game draws no more rectangles than this in one frame.
constexpr std::size_t MaxRectsPerFrame = 399;

// A control of the game's own, on one of the keys the plugin polls (controls.cpp): its index and
// name as the game has them, the key of its default keyboard binding, and whether the game acts on
// it in every frame its key is down (a flight axis) or once, in the frame the key goes down.
struct GameControl {
    std::int32_t index;
    const char* name;
    int key;
    bool held;
};
std::vector<GameControl> GameControlTable();
constexpr std::int32_t ControlCount = 361;  // the game's controls are numbered 0 to 360

// What the game did on its own controls, in the transcript's words ("phone opened").
struct GameEvent {
    std::string what;
    int frame = 0;
};

// The window in front of the desktop: the game's, another program's, or none (as while the focus
// passes from one window to another).
enum class Foreground { Game, OtherProgram, Nothing };

// A GetAsyncKeyState call, logged with the native calls: how many natives came before it.
struct KeyPoll {
    int key = 0;
    std::size_t nativesBefore = 0;
};

struct World {
    // Game
    std::map<std::uint32_t, Model> models;
    std::deque<Ped> peds;  // stable addresses: game objects are handed out by pointer
    std::map<std::uint32_t, ModelRecord> modelRecords;  // by model hash, made with the first ped
    std::int32_t nextPedHandle = 256;
    std::int32_t playerId = 0;
    std::int32_t playerPed = 0;
    std::int32_t playerGroup = 7;
    std::map<std::int32_t, float> groupSeparation;
    // The ambient voices the game has, by the hash of the name (GET_HASH_KEY's), as it looks them up.
    std::set<std::uint32_t> voices;
    // A group holds this many peds, its leader included; the player's ped leads the player's group.
    static constexpr int GroupSize = 8;
    // The game cleans up a ped handed back to it this many frames later.
    static constexpr int CleanupFrames = 60;
    std::vector<std::int32_t> handedBack;  // peds handed back and not yet cleaned up
    bool createPedFails = false;  // CREATE_PED hands back a handle that does not exist
    PlayerState playerState = PlayerState::Playing;
    int respawnIn = 0;  // frames of the wasted or busted screen left
    int respawns = 0;
    // What broke the game: "stuck on the loading screen: respawned as a_m_y_addon_01", "the player's
    // model changed during a cutscene: a_m_y_addon_01".
    std::vector<std::string> faults;
    // The game's own moments, each for the frames it has left: a cutscene (Enter skips it), a
    // loading screen, and a character switch, which gives the player a new ped of `switchModel`
    // (CHANGE_PLAYER_PED) as `switchPedIn` runs out, half-way through.
    int cutsceneFrames = 0;
    int loadingFrames = 0;
    int switchFrames = 0;
    int switchPedIn = 0;
    std::uint32_t switchModel = 0;
    std::int32_t switchPed = 0;  // the ped the last switch gave the player

    // Output
    std::vector<FeedPost> feed;
    std::vector<SoundPlay> sounds;
    std::vector<DrawCall> drawsThisFrame;
    std::vector<DrawCall> drawsLastFrame;
    // The screen in pixels, 16:9 unless a test or scenario sets it; GET_ASPECT_RATIO answers its
    // width over its height.
    int screenWidth = 1920;
    int screenHeight = 1080;
    float AspectRatio() const { return static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }
    int textMeasures = 0;  // END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT calls, with the call log off too
    std::vector<NativeCall> calls;
    std::vector<KeyPoll> keyPollLog;  // with the native log on
    bool logCalls = true;
    int frame = 0;
    int waits = 0;
    int nonZeroWaits = 0;  // scriptWait calls asking for more than the next frame

    // Native protocol. As in the script hook, nativeInit resets only the count of arguments: the
    // slots keep what earlier calls left in them, and results are written over the arguments.
    bool nativeOpen = false;
    std::uint64_t openHash = 0;
    static constexpr std::size_t NativeSlots = 32;
    std::uint64_t nativeSlots[NativeSlots] = {};
    std::size_t pushedCount = 0;
    std::vector<std::string> violations;
    std::function<void(const std::string&)> onViolation;  // default: print and abort

    // Text commands in progress
    TextStyle pendingStyle;
    bool displayTextOpen = false;
    bool feedPostOpen = false;
    bool widthTextOpen = false;  // a text being measured
    std::string pendingLabel;
    std::string pendingText;
    int pendingComponents = 0;
    TextComponents pendingKept;

    // Script hook
    HINSTANCE__* registeredModule = nullptr;
    void (*registeredScript)() = nullptr;
    std::vector<HINSTANCE__*> registerCalls;
    std::vector<HINSTANCE__*> unregisterCalls;

    // The game's own controls. DISABLE_CONTROL_ACTION holds one back for the frame it is called
    // in; at the frame's end the game acts on the others whose keys it saw (controls.cpp).
    bool controlsHeldBack[ControlCount] = {};
    bool gameKeysDown[256] = {};              // the keys as the game saw them at the last frame's end
    bool controlsActing[ControlCount] = {};   // the held controls acting at the last frame's end
    std::vector<std::int32_t> controlsActed;  // every control that acted at the last frame's end
    int controlsHeldLastFrame = 0;            // how many were held back in the last frame
    bool phoneOut = false;
    std::vector<GameEvent> gameEvents;

    // Windows
    bool keys[256] = {};
    int keyPolls[256] = {};
    std::uint32_t tick = 100000;
    std::uint32_t msPerFrame = 16;
    // The game sees keys only while its window is in front; GetAsyncKeyState sees them anyway.
    Foreground foreground = Foreground::Game;
    DWORD gameProcessId = 0x1F34;  // what GetCurrentProcessId answers; the host puts its own there
    // GetForegroundWindow and GetWindowThreadProcessId calls, and the native stand-in's
    // GetCurrentProcessId (under Wine that one is the real one).
    int focusQueries = 0;
    std::map<std::string, std::string> environment;
    HINSTANCE__* pluginModule = reinterpret_cast<HINSTANCE__*>(0x180000000ull);
    HINSTANCE__* exeModule = reinterpret_cast<HINSTANCE__*>(0x140000000ull);
    std::string pluginPath;
    std::string exePath;
    bool moduleHandleExFails = false;
    DWORD moduleHandleExFlags = 0;  // what the last GetModuleHandleExA was asked
    const void* moduleHandleExAddress = nullptr;
    bool moduleFileNameFails = false;
    bool createDirectoryFails = false;
    bool moveFileFails = false;
    std::string failOpenContaining;   // _wfopen of a path holding this text fails
    DWORD failOpenError = 5;          // ... with this Windows error (ERROR_ACCESS_DENIED; 32: in use)
    DWORD lastError = 0;              // what GetLastError answers
    std::string failOpenMode;         // ... only in this mode ("rb", say) when set
    long failWriteAfterBytes = -1;    // files opened for writing fail after this many bytes
    bool commitFails = false;         // _commit cannot bring a file's data to the disk
    // Where this user's access rights allow reading only, as Windows enforces them and a test run
    // as root would not see: host paths (slashes, no end slash). Such a folder takes no new file
    // or folder and lets none go; such a file is not written, and goes (deleted, or replaced by a
    // move) only from a folder that lets it. A file's read-only attribute is its host file lacking
    // the owner's write permission: it is neither written nor removed.
    std::set<std::string> readOnlyForUser;
    // Files the game holds open for the session, reading and sharing only reading, as Enhanced
    // holds every file of its folder from its start-up (host paths): others read them, but none
    // writes, deletes, renames or replaces them; a file made later is free.
    std::set<std::string> heldByGame;
    // What the players' add-on check asks of Windows besides files (windows_check.cpp): the
    // registry's string values, by "HKLM\\KEY\\VALUE" (letter case aside); files' version
    // resources, by host path; and, with underWine, Wine's exports: its version, and the prefix whose
    // dosdevices/c: is C:, a Linux path. The world's time zone is UTC.
    std::map<std::string, std::string> registry;
    std::map<std::string, std::array<std::uint16_t, 4>> fileVersions;
    bool underWine = false;
    std::string wineVersion = "9.0";
    std::string winePrefix;
    // What SHGetKnownFolderPath answers for FOLDERID_Documents, in UTF-8; empty: the lookup fails.
    std::string documentsPath;
    int knownFolderLookups = 0;
    int knownFolderPathsLive = 0;     // answers handed out and not yet given to CoTaskMemFree
    // The file-system calls in order, each with the path as the plugin gave it: "_wfopen(w) PATH",
    // "_commit PATH", "fclose PATH", "MoveFileExW FROM -> TO flags=MOVEFILE_REPLACE_EXISTING|...",
    // "DeleteFileW PATH", "CreateDirectoryW PATH", "SHGetKnownFolderPath".
    std::vector<std::string> fileCalls;
    // By path as the plugin gave it: the file's bytes on the disk at its last _commit.
    std::map<std::string, std::string> committed;

    // Setup helpers
    Model& AddModel(const std::string& name, int framesToLoad = 2, bool male = true);
    Ped& CreatePed(std::uint32_t model, float x, float y, float z, float heading);
    Ped* FindPed(std::int32_t handle);
    Ped& Player();
    std::uint32_t PlayerModel();
    // Peds in the group besides its leader, bodies included; a deleted ped has left it.
    int GroupFollowers(std::int32_t group) const;
    bool IsGroupMember(const Ped& ped, std::int32_t group) const;
    void AddVoice(const std::string& name);
    // Living freemode peds, the player's included, drawn with a face not of their sex.
    std::vector<const Ped*> PedsWithWrongFace() const;
    void Violation(const std::string& what);
    // The player dies (health 0) or is arrested (Wasted or Busted): the game's screen for that many
    // frames, then the respawn, at full health.
    void DownPlayer(PlayerState how, int screenFrames = RespawnScreenFrames);
    // About five seconds, longer than any wait of the plugin's for a model.
    static constexpr int RespawnScreenFrames = 300;
    // The game's moments, for that many frames from the next.
    void StartCutscene(int frames);
    void StartLoadingScreen(int frames);
    void StartSwitch(std::uint32_t model, int frames);
    // Whether one of them runs (the stuck respawn's endless loading screen among them).
    bool CutsceneActive() const { return cutsceneFrames > 0; }
    bool SwitchInProgress() const { return switchFrames > 0; }
    bool LoadingScreenActive() const { return loadingFrames > 0 || playerState == PlayerState::StuckLoading; }
    bool MomentRuns() const { return CutsceneActive() || SwitchInProgress() || LoadingScreenActive(); }
    // CHANGE_PLAYER_PED, as the game's own scripts call it: the player takes over the ped, and the
    // one they leave stays in the world, the game's.
    void ChangePlayerPed(std::int32_t ped);

    // Time
    void EndFrame();  // the game's side of a frame boundary: controls, draw list, tick, streaming, respawn
};

World& TheWorld();
// A fresh world: the five built-in models known and streaming in 2 frames, Michael as the player,
// and three of the game's voices.
void ResetWorld();

// Running the registered script, one slice per frame.
// The game sets the script fibre's stack, and no more than this is counted on (docs/trust.md): a
// plugin whose deepest path needs more overflows here, in the tests, rather than in a player's game.
const unsigned long ScriptFibreStackBytes = 256 * 1024;
void StartScript();        // begins ScriptMain on a fresh fibre (after scriptRegister)
bool ScriptRunning();
void RunFrames(int count);  // resumes the script once per frame, then ends the frame
void StopScript();         // abandons the script fibre, as the script hook does on unload
bool OnScriptFibre();
void YieldToGame();        // scriptWait's half: back to whoever resumed the script

// Allocations made while this is nonzero belong to the simulated game, not to the plugin.
extern thread_local int SimDepth;
struct SimScope {
    SimScope() { ++SimDepth; }
    ~SimScope() { --SimDepth; }
    SimScope(const SimScope&) = delete;
    SimScope& operator=(const SimScope&) = delete;
};

// Natives by hash; used by the script hook stand-in.
void BeginNative(std::uint64_t hash);
void PushNativeArg(std::uint64_t value);
std::uint64_t* CallNative();

// The keyboard and tick counter the plugin sees.
std::int16_t KeyState(int virtualKey);
std::uint32_t TickCount();
// The window in front, and the process of a window (0 for a handle that is no window), as the
// plugin's GetForegroundWindow and GetWindowThreadProcessId find them.
HWND ForegroundWindow();
DWORD WindowThreadProcessId(HWND window, DWORD* processId);

// The game's side of its controls at a frame's end: it acts on those whose keys it saw and that
// were not held back in the frame, then forgets the holds.
void ActOnGameControls(World& w);

}  // namespace sim
