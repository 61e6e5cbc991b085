/*
 * Lists the weapons and ammo types a player can carry as compile-time tables that a script walks,
 * asking the game about each weapon in turn. A Weapon row leads through its ammo field to the
 * parallel arrays AmmoTypeNames and AmmoTypeHashes, which hold the ammo type's name and hash at
 * the same position. Every table is constexpr, and the arrays are inline, so each file that
 * includes the header shares one definition. Nothing here changes at run time, and no order of
 * calls is needed.
 */
#pragma once
// The weapons a player can carry, as the game has them (vehicle weapons and animal attacks left
// out), in the order of the game's own weapon list, from which this table is written, with the
// number of tints of each from the game's list of tints; the unit test WeaponTable holds it to both
// lists. The game tells no script which weapons a ped holds: a script asks about each weapon it
// knows.
#include <cstddef>
#include <cstdint>

#include "game_types.h"

// Bare hands, which every ped holds and no script gives.
constexpr WeaponHash UnarmedHash = 0xA2719263;  // WEAPON_UNARMED

// The weapons of one ammo type share one count of ammo; None: a weapon that takes no ammo.
enum class AmmoType : std::uint8_t {
    // None is value 0, which is also what a zero-initialized AmmoType holds. It pairs with "NULL"
    // and a hash of 0 at index 0 of both arrays below. It marks the rows such as WEAPON_KNIFE and
    // GADGET_PARACHUTE that keep no ammo count.
    None,
    // Each enumerator's value is its position, with None counted as 0, and it lines up with the
    // arrays by that position. For example, Pistol is 1, so its name is AmmoTypeNames[1],
    // "AMMO_PISTOL", and its hash is AmmoTypeHashes[1].
    Pistol, Smg, Rifle, Mg, Shotgun, Stungun, Sniper, Grenadelauncher, GrenadelauncherSmoke, Rpg, Stinger,
    // Inserting or reordering an enumerator shifts every later value. The same position must then
    // change in both AmmoTypeNames and AmmoTypeHashes, or each later type would read its
    // neighbour's name and hash.
    Minigun, Grenade, Stickybomb, Smokegrenade, Bzgas, Molotov, Fireextinguisher, Petrolcan, Ball, Flare,
    Acidpackage, Railgunxm3, Raypistol, Snowball, Proxmine, Hominglauncher, Firework, Railgun, Tranquilizer,
    // Newspaper is 37, the last of 38 values, which matches the 38 names. The uint8_t underlying
    // type leaves room for values up to 255.
    Hazardcan, Flaregun, Pipebomb, Fertilizercan, Emplauncher, Snowlauncher, Newspaper,
};

// Each ammo type's name in the game, by AmmoType.
inline constexpr const char* AmmoTypeNames[] = {
    "NULL", "AMMO_PISTOL", "AMMO_SMG", "AMMO_RIFLE", "AMMO_MG", "AMMO_SHOTGUN", "AMMO_STUNGUN", "AMMO_SNIPER",
    "AMMO_GRENADELAUNCHER", "AMMO_GRENADELAUNCHER_SMOKE", "AMMO_RPG", "AMMO_STINGER", "AMMO_MINIGUN",
    "AMMO_GRENADE", "AMMO_STICKYBOMB", "AMMO_SMOKEGRENADE", "AMMO_BZGAS", "AMMO_MOLOTOV", "AMMO_FIREEXTINGUISHER",
    "AMMO_PETROLCAN", "AMMO_BALL", "AMMO_FLARE", "AMMO_ACIDPACKAGE", "AMMO_RAILGUNXM3", "AMMO_RAYPISTOL",
    "AMMO_SNOWBALL", "AMMO_PROXMINE", "AMMO_HOMINGLAUNCHER", "AMMO_FIREWORK", "AMMO_RAILGUN", "AMMO_TRANQUILIZER",
    "AMMO_HAZARDCAN", "AMMO_FLAREGUN", "AMMO_PIPEBOMB", "AMMO_FERTILIZERCAN", "AMMO_EMPLAUNCHER",
    "AMMO_SNOWLAUNCHER", "AMMO_NEWSPAPER",
};
// The count comes from the names (38), not from the enum, so an enumerator added without a name
// leaves it unchanged. AmmoTypeHashes is sized by this count: a hash list longer than the names
// fails to compile, while a shorter one compiles with the missing hashes set to 0.
constexpr std::size_t AmmoTypeCount = sizeof AmmoTypeNames / sizeof AmmoTypeNames[0];
// Each one's hash (GET_HASH_KEY of the name), as the game names the ammo type a weapon uses; 0 for none.
inline constexpr AmmoHash AmmoTypeHashes[AmmoTypeCount] = {
    0x00000000, 0x743D4F54, 0x6C7D23B8, 0x0D05319F, 0x6AA1343F, 0x90083D3B, 0xB02EADE0, 0x4C98087B, 0x3BCCA5EE,
    0x313FD340, 0x67DD81F2, 0x914C813A, 0x9FC5C882, 0x3BD313B1, 0x5424B617, 0xE60E08A6, 0x9B747EA4, 0x5633F9D5,
    0x5106B43C, 0xCA6318A1, 0xFF956666, 0x6BCCF76F, 0x3BD3B7F2, 0x4ED9AF7F, 0xA50ABB74, 0x8218416D, 0xAF2208A7,
    0x99150E2D, 0xAF23EE0F, 0x794446FD, 0x751054C9, 0x6078C83F, 0x45F0E965, 0x155663F8, 0x750F3BDA, 0xF1DF48BD,
    0x324C5D79, 0x52864B64,
};

// One row per weapon a player can carry, with all four fields set in the table below. As a plain
// aggregate it can be built at compile time.
struct Weapon {
    // The game's own name for the weapon, a string literal, so the pointer stays valid for the
    // whole run. It is the text the hash is taken from.
    const char* name;
    WeaponHash hash;  // GET_HASH_KEY of the name
    // Leads to the game's ammo name and hash through AmmoTypeNames and AmmoTypeHashes once cast to
    // its integer value. An ammo type is not unique to one weapon: WEAPON_RAYCARBINE uses Mg, just
    // as WEAPON_MG does.
    AmmoType ammo;
    // The valid tint indexes run from 0 to tints - 1. A value of 8 allows 0 to 7, the 33 of the
    // _MK2 rows allows 0 to 32, and the 1 of WEAPON_DOUBLEACTION allows only 0.
    std::uint8_t tints;  // the tints it takes, 0 the one it comes with; 1: no other
};

// Unarmed is not a row here; it stands apart as UnarmedHash, so a walk over this table never asks
// about it. Rows keep the game's list order, so a new weapon goes where the game's list has it,
// not at the end or grouped by kind. This order is also the order in which a walk asks about each
// weapon.
inline constexpr Weapon Weapons[] = {
    {"WEAPON_KNIFE", 0x99B507EA, AmmoType::None, 8},
    {"WEAPON_NIGHTSTICK", 0x678B81B1, AmmoType::None, 8},
    {"WEAPON_HAMMER", 0x4E875F73, AmmoType::None, 8},
    {"WEAPON_BAT", 0x958A4A8F, AmmoType::None, 8},
    {"WEAPON_GOLFCLUB", 0x440E4788, AmmoType::None, 8},
    {"WEAPON_CROWBAR", 0x84BD7BFD, AmmoType::None, 8},
    {"WEAPON_PISTOL", 0x1B06D571, AmmoType::Pistol, 8},
    {"WEAPON_COMBATPISTOL", 0x5EF9FEC4, AmmoType::Pistol, 8},
    {"WEAPON_APPISTOL", 0x22D8FE39, AmmoType::Pistol, 8},
    {"WEAPON_PISTOL50", 0x99AEEB3B, AmmoType::Pistol, 8},
    {"WEAPON_MICROSMG", 0x13532244, AmmoType::Smg, 8},
    {"WEAPON_SMG", 0x2BE6766B, AmmoType::Smg, 8},
    {"WEAPON_ASSAULTSMG", 0xEFE7E2DF, AmmoType::Smg, 8},
    {"WEAPON_ASSAULTRIFLE", 0xBFEFFF6D, AmmoType::Rifle, 8},
    {"WEAPON_CARBINERIFLE", 0x83BF0278, AmmoType::Rifle, 8},
    {"WEAPON_ADVANCEDRIFLE", 0xAF113F99, AmmoType::Rifle, 8},
    {"WEAPON_MG", 0x9D07F764, AmmoType::Mg, 8},
    {"WEAPON_COMBATMG", 0x7FD62962, AmmoType::Mg, 8},
    {"WEAPON_PUMPSHOTGUN", 0x1D073A89, AmmoType::Shotgun, 8},
    {"WEAPON_SAWNOFFSHOTGUN", 0x7846A318, AmmoType::Shotgun, 8},
    {"WEAPON_ASSAULTSHOTGUN", 0xE284C527, AmmoType::Shotgun, 8},
    {"WEAPON_BULLPUPSHOTGUN", 0x9D61E50F, AmmoType::Shotgun, 8},
    {"WEAPON_STUNGUN", 0x3656C8C1, AmmoType::Stungun, 8},
    {"WEAPON_SNIPERRIFLE", 0x05FC3C11, AmmoType::Sniper, 8},
    {"WEAPON_HEAVYSNIPER", 0x0C472FE2, AmmoType::Sniper, 8},
    {"WEAPON_GRENADELAUNCHER", 0xA284510B, AmmoType::Grenadelauncher, 8},
    {"WEAPON_GRENADELAUNCHER_SMOKE", 0x4DD2DC56, AmmoType::GrenadelauncherSmoke, 8},
    {"WEAPON_RPG", 0xB1CA77B1, AmmoType::Rpg, 8},
    {"WEAPON_STINGER", 0x687652CE, AmmoType::Stinger, 8},
    {"WEAPON_MINIGUN", 0x42BF8A85, AmmoType::Minigun, 8},
    {"WEAPON_GRENADE", 0x93E220BD, AmmoType::Grenade, 8},
    {"WEAPON_STICKYBOMB", 0x2C3731D9, AmmoType::Stickybomb, 8},
    {"WEAPON_SMOKEGRENADE", 0xFDBC8A50, AmmoType::Smokegrenade, 8},
    {"WEAPON_BZGAS", 0xA0973D5E, AmmoType::Bzgas, 8},
    {"WEAPON_MOLOTOV", 0x24B17070, AmmoType::Molotov, 8},
    {"WEAPON_FIREEXTINGUISHER", 0x060EC506, AmmoType::Fireextinguisher, 8},
    {"WEAPON_PETROLCAN", 0x34A67B97, AmmoType::Petrolcan, 8},
    {"WEAPON_DIGISCANNER", 0xFDBADCED, AmmoType::None, 8},
    {"GADGET_PARACHUTE", 0xFBAB5776, AmmoType::None, 8},
    {"WEAPON_BALL", 0x23C9F95C, AmmoType::Ball, 8},
    {"WEAPON_FLARE", 0x497FACC3, AmmoType::Flare, 8},
    {"WEAPON_BOTTLE", 0xF9E6AA4B, AmmoType::None, 8},
    {"WEAPON_SNSPISTOL", 0xBFD21232, AmmoType::Pistol, 8},
    {"WEAPON_HEAVYPISTOL", 0xD205520E, AmmoType::Pistol, 8},
    {"WEAPON_BULLPUPRIFLE", 0x7F229F94, AmmoType::Rifle, 8},
    {"WEAPON_SPECIALCARBINE", 0xC0A3098D, AmmoType::Rifle, 8},
    {"WEAPON_SNSPISTOL_MK2", 0x88374054, AmmoType::Pistol, 33},
    {"WEAPON_MARKSMANRIFLE_MK2", 0x6A6C02E0, AmmoType::Sniper, 33},
    {"WEAPON_PUMPSHOTGUN_MK2", 0x555AF99A, AmmoType::Shotgun, 33},
    {"WEAPON_BULLPUPRIFLE_MK2", 0x84D6FAFD, AmmoType::Rifle, 33},
    {"WEAPON_SPECIALCARBINE_MK2", 0x969C3D67, AmmoType::Rifle, 33},
    {"WEAPON_ACIDPACKAGE", 0xF7F1E25E, AmmoType::Acidpackage, 8},
    {"WEAPON_CANDYCANE", 0x6589186A, AmmoType::None, 8},
    {"WEAPON_RAILGUNXM3", 0xFEA23564, AmmoType::Railgunxm3, 8},
    {"WEAPON_PISTOLXM3", 0x1BC4FDB9, AmmoType::Pistol, 8},
    {"WEAPON_RAYPISTOL", 0xAF3696A1, AmmoType::Raypistol, 7},
    {"WEAPON_RAYCARBINE", 0x476BF155, AmmoType::Mg, 7},
    {"WEAPON_RAYMINIGUN", 0xB62D1F67, AmmoType::Minigun, 7},
    {"WEAPON_DOUBLEACTION", 0x97EA20B8, AmmoType::Pistol, 1},
    {"WEAPON_SNOWBALL", 0x0787F0BB, AmmoType::Snowball, 8},
    {"WEAPON_PROXMINE", 0xAB564B93, AmmoType::Proxmine, 8},
    {"WEAPON_HOMINGLAUNCHER", 0x63AB0442, AmmoType::Hominglauncher, 8},
    {"WEAPON_REVOLVER_MK2", 0xCB96392F, AmmoType::Pistol, 33},
    {"WEAPON_GUSENBERG", 0x61012683, AmmoType::Mg, 8},
    {"WEAPON_DAGGER", 0x92A27487, AmmoType::None, 8},
    {"WEAPON_VINTAGEPISTOL", 0x083839C4, AmmoType::Pistol, 8},
    {"WEAPON_MUSKET", 0xA89CB99E, AmmoType::Shotgun, 8},
    {"WEAPON_FIREWORK", 0x7F7497E5, AmmoType::Firework, 8},
    {"WEAPON_HATCHET", 0xF9DCBF2D, AmmoType::None, 8},
    {"WEAPON_RAILGUN", 0x6D544C99, AmmoType::Railgun, 8},
    {"WEAPON_HEAVYSHOTGUN", 0x3AABBBAA, AmmoType::Shotgun, 8},
    {"WEAPON_MARKSMANRIFLE", 0xC734385A, AmmoType::Sniper, 8},
    {"WEAPON_CERAMICPISTOL", 0x2B5EF5EC, AmmoType::Pistol, 8},
    {"WEAPON_MILITARYRIFLE", 0x9D1F17E6, AmmoType::Rifle, 8},
    {"WEAPON_COMBATSHOTGUN", 0x05A96BA4, AmmoType::Shotgun, 8},
    {"WEAPON_TRANQUILIZER", 0x32A888BD, AmmoType::Tranquilizer, 8},
    {"WEAPON_HAZARDCAN", 0xBA536372, AmmoType::Hazardcan, 8},
    {"WEAPON_FLAREGUN", 0x47757124, AmmoType::Flaregun, 8},
    {"WEAPON_GADGETPISTOL", 0x57A4368C, AmmoType::Pistol, 8},
    {"WEAPON_NAVYREVOLVER", 0x917F6C8C, AmmoType::Pistol, 1},
    {"WEAPON_KNUCKLE", 0xD8DF3C3C, AmmoType::None, 8},
    {"WEAPON_COMBATPDW", 0x0A3D4D34, AmmoType::Smg, 8},
    {"WEAPON_MARKSMANPISTOL", 0xDC4DB296, AmmoType::Pistol, 8},
    {"WEAPON_DBSHOTGUN", 0xEF951FBB, AmmoType::Shotgun, 8},
    {"WEAPON_MACHETE", 0xDD5DF8D9, AmmoType::None, 8},
    {"WEAPON_MACHINEPISTOL", 0xDB1AA450, AmmoType::Smg, 8},
    {"WEAPON_COMPACTRIFLE", 0x624FE830, AmmoType::Rifle, 8},
    {"WEAPON_FLASHLIGHT", 0x8BB05FD7, AmmoType::None, 8},
    {"WEAPON_SWITCHBLADE", 0xDFE37640, AmmoType::None, 8},
    {"WEAPON_REVOLVER", 0xC1B3C3D1, AmmoType::Pistol, 8},
    {"WEAPON_COMPACTLAUNCHER", 0x0781FE4A, AmmoType::Grenadelauncher, 8},
    {"WEAPON_MINISMG", 0xBD248B55, AmmoType::Smg, 8},
    {"WEAPON_WRENCH", 0x19044EE0, AmmoType::None, 8},
    {"WEAPON_AUTOSHOTGUN", 0x12E82D3D, AmmoType::Shotgun, 8},
    {"WEAPON_POOLCUE", 0x94117305, AmmoType::None, 8},
    {"WEAPON_BATTLEAXE", 0xCD274149, AmmoType::None, 8},
    {"WEAPON_PIPEBOMB", 0xBA45E8B8, AmmoType::Pipebomb, 8},
    {"WEAPON_CARBINERIFLE_MK2", 0xFAD1F1C9, AmmoType::Rifle, 33},
    {"WEAPON_COMBATMG_MK2", 0xDBBD7280, AmmoType::Mg, 33},
    {"WEAPON_SMG_MK2", 0x78A97CD0, AmmoType::Smg, 33},
    {"WEAPON_ASSAULTRIFLE_MK2", 0x394F415C, AmmoType::Rifle, 33},
    {"WEAPON_HEAVYSNIPER_MK2", 0x0A914799, AmmoType::Sniper, 33},
    {"WEAPON_PISTOL_MK2", 0xBFE256D4, AmmoType::Pistol, 33},
    {"WEAPON_STONE_HATCHET", 0x3813FC08, AmmoType::None, 8},
    {"WEAPON_TACTICALRIFLE", 0xD1D5F52B, AmmoType::Rifle, 8},
    {"WEAPON_METALDETECTOR", 0xDBA2E809, AmmoType::None, 8},
    {"WEAPON_PRECISIONRIFLE", 0x6E7DDDEC, AmmoType::Sniper, 8},
    {"WEAPON_HEAVYRIFLE", 0xC78D71B4, AmmoType::Rifle, 8},
    {"WEAPON_FERTILIZERCAN", 0x184140A1, AmmoType::Fertilizercan, 8},
    {"WEAPON_EMPLAUNCHER", 0xDB26713A, AmmoType::Emplauncher, 8},
    {"WEAPON_STUNGUN_MP", 0x45CD9CF3, AmmoType::Stungun, 8},
    {"WEAPON_TECPISTOL", 0x14E5AFD5, AmmoType::Smg, 8},
    {"WEAPON_SNOWLAUNCHER", 0x03BF5575, AmmoType::Snowlauncher, 8},
    {"WEAPON_BATTLERIFLE", 0x72B66B11, AmmoType::Rifle, 8},
    {"WEAPON_HACKINGDEVICE", 0x1CF5FA48, AmmoType::None, 8},
    {"WEAPON_STUNROD", 0xDAC00025, AmmoType::None, 8},
    {"WEAPON_STRICKLER", 0x8DBEA147, AmmoType::Rifle, 1},
    {"WEAPON_NEWSPAPER", 0x9EBB7C93, AmmoType::Newspaper, 8},
};
// Derived from the initializer, so adding or removing a row updates it with no other edit. Loops
// over Weapons can bound on it rather than on a written number.
constexpr std::size_t WeaponCount = sizeof Weapons / sizeof Weapons[0];
