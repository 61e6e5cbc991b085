/*
 * Holds, as compile-time constants, the component rows each weapon takes, and derives from them
 * where each weapon's rows stand, plus two counts. WeaponComponents is one flat array of rows:
 * each names its weapon by its row in Weapons, its kind and its hash, and the rows of one weapon
 * must sit together. ComponentRangesOfWeapons walks that array once to give each weapon a first
 * row and a count. ComponentRanges keeps that result by weapon row, and WeaponsWithParts reads
 * those ranges back into the array, while CamoCount scans all rows directly. Everything is
 * evaluated while compiling, so a weapon row outside the ranges array stops the build instead of
 * failing at run time.
 */
#pragma once
// The components each weapon of the weapon table takes, as the game's list of them has them: parts
// (clips, scopes, suppressors, grips, flashlights, finishes), some of which a weapon comes with,
// and camos, the liveries, which take a colour of their own. Written from that list, weapon by
// weapon in the weapon table's order; the unit test WeaponComponentTable holds it to the list.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game_types.h"
#include "weapons.h"

// What a row of WeaponComponents stands for, held in one byte so a row stays small. Kinds are not
// limited per weapon: a weapon can have no Default row at all (WEAPON_KNIFE), one (WEAPON_PISTOL)
// or several (WEAPON_STRICKLER has three Default rows and nothing else).
enum class ComponentKind : std::uint8_t {
    // A part the weapon can take but is not given. Only this kind makes WeaponsWithParts count the
    // weapon.
    Part,
    // Default rows need not come first in a group: WEAPON_MARKSMANRIFLE_MK2 has Default rows among
    // its parts as well as at its head.
    Default,  // a part the weapon comes with
    // A livery. CamoCount adds up these rows over every weapon, and no other kind counts there.
    Camo,
};

// One row of the table: which weapon, what kind, which component. The same hash can sit under
// several weapons, as 0x7BC4CDDC does under WEAPON_PUMPSHOTGUN, WEAPON_ASSAULTRIFLE and many more,
// so a component row is told apart only by weapon and hash together.
struct WeaponComponent {
    // One byte, so only weapon rows up to 255 can be named. The value must also be below
    // WeaponCount, because ComponentRangesOfWeapons indexes its array of ranges with it.
    std::uint8_t weapon;  // its weapon's row in Weapons
    // Decides which of the two counts below a row can add to: Camo rows feed CamoCount, Part rows
    // feed WeaponsWithParts, and Default rows feed neither.
    ComponentKind kind;
    // Kept only as the hash value, so nothing in this table can turn a row back into its name.
    ComponentHash hash;  // GET_HASH_KEY of its name
};

// Rows are grouped by weapon, each group headed by its weapon's name, in rising weapon row order:
// 0, 3, 6 and so on up to 116. A weapon with no group, such as rows 1, 2, 4 and 5, takes no
// components. The grouping is a rule, not a style: ComponentRangesOfWeapons keeps only a weapon's
// first row and its number of rows, so a row added away from its group would stretch that weapon's
// range over other weapons' rows. The rising order is kept here, but nothing below needs it.
inline constexpr WeaponComponent WeaponComponents[] = {
    // WEAPON_KNIFE
    {0, ComponentKind::Part, 0x1615CCD3}, {0, ComponentKind::Part, 0x4227D6AD}, {0, ComponentKind::Part, 0x7A83C764},
    {0, ComponentKind::Part, 0x64C49BE6}, {0, ComponentKind::Part, 0x9EA58FAB}, {0, ComponentKind::Part, 0xA8E3A427},
    {0, ComponentKind::Part, 0x96797F47}, {0, ComponentKind::Part, 0x853ADCCA}, {0, ComponentKind::Part, 0xB3B4B9C1},
    {0, ComponentKind::Part, 0xC8FDE453},
    // WEAPON_BAT
    {3, ComponentKind::Part, 0x2AB07663}, {3, ComponentKind::Part, 0x1A998E71}, {3, ComponentKind::Part, 0x3E52D5E3},
    {3, ComponentKind::Part, 0x4FA5F889}, {3, ComponentKind::Part, 0xE1669C0C}, {3, ComponentKind::Part, 0xE550A3E0},
    {3, ComponentKind::Part, 0xF71B4775}, {3, ComponentKind::Part, 0x09F0ED20}, {3, ComponentKind::Part, 0x7B4E4FBD},
    {3, ComponentKind::Part, 0x68FCAB1A},
    // WEAPON_PISTOL
    {6, ComponentKind::Default, 0xFED0FD71}, {6, ComponentKind::Part, 0xED265A1C},
    {6, ComponentKind::Part, 0x359B7AAE}, {6, ComponentKind::Part, 0x65EA7EBB}, {6, ComponentKind::Part, 0xD7391086},
    {6, ComponentKind::Part, 0x60BD749C},
    // WEAPON_COMBATPISTOL
    {7, ComponentKind::Default, 0x0721B079}, {7, ComponentKind::Part, 0xD67B4F2D},
    {7, ComponentKind::Part, 0x359B7AAE}, {7, ComponentKind::Part, 0xC304849A}, {7, ComponentKind::Part, 0xC6654D72},
    {7, ComponentKind::Part, 0x537CD6DE},
    // WEAPON_APPISTOL
    {8, ComponentKind::Default, 0x31C4B22A}, {8, ComponentKind::Part, 0x249A17D5},
    {8, ComponentKind::Part, 0x359B7AAE}, {8, ComponentKind::Part, 0xC304849A}, {8, ComponentKind::Part, 0x9B76C72C},
    {8, ComponentKind::Part, 0x62CF4F46},
    // WEAPON_PISTOL50
    {9, ComponentKind::Default, 0x2297BE19}, {9, ComponentKind::Part, 0xD9D3AC92},
    {9, ComponentKind::Part, 0x359B7AAE}, {9, ComponentKind::Part, 0xA73D4664}, {9, ComponentKind::Part, 0x77B8AB2F},
    // WEAPON_MICROSMG
    {10, ComponentKind::Default, 0xCB48AEF0}, {10, ComponentKind::Part, 0x10E6BA2B},
    {10, ComponentKind::Part, 0x359B7AAE}, {10, ComponentKind::Part, 0x9D2FBF29},
    {10, ComponentKind::Part, 0xA73D4664}, {10, ComponentKind::Part, 0x487AAE09},
    {10, ComponentKind::Part, 0x77F23831}, {10, ComponentKind::Part, 0xA29CDCD2},
    {10, ComponentKind::Part, 0x64FC7BD6},
    // WEAPON_SMG
    {11, ComponentKind::Default, 0x26574997}, {11, ComponentKind::Part, 0x350966FB},
    {11, ComponentKind::Part, 0x79C77076}, {11, ComponentKind::Part, 0x7BC4CDDC},
    {11, ComponentKind::Part, 0x3CC6BA57}, {11, ComponentKind::Part, 0xC304849A},
    {11, ComponentKind::Part, 0x27872C90}, {11, ComponentKind::Part, 0x60BD749C},
    // WEAPON_ASSAULTSMG
    {12, ComponentKind::Default, 0x8D1307B0}, {12, ComponentKind::Part, 0xBB46E417},
    {12, ComponentKind::Part, 0x7BC4CDDC}, {12, ComponentKind::Part, 0x9D2FBF29},
    {12, ComponentKind::Part, 0xA73D4664}, {12, ComponentKind::Part, 0x278C78AF},
    // WEAPON_ASSAULTRIFLE
    {13, ComponentKind::Default, 0xBE5EEA16}, {13, ComponentKind::Part, 0xB1214F9B},
    {13, ComponentKind::Part, 0xDBF0A53D}, {13, ComponentKind::Part, 0x7BC4CDDC},
    {13, ComponentKind::Part, 0x9D2FBF29}, {13, ComponentKind::Part, 0xA73D4664},
    {13, ComponentKind::Part, 0x0C164F53}, {13, ComponentKind::Part, 0x4EAD7533},
    {13, ComponentKind::Part, 0x60BD749C},
    // WEAPON_CARBINERIFLE
    {14, ComponentKind::Default, 0x9FBE33EC}, {14, ComponentKind::Part, 0x91109691},
    {14, ComponentKind::Part, 0xBA62E935}, {14, ComponentKind::Part, 0x7BC4CDDC},
    {14, ComponentKind::Part, 0x75414F30}, {14, ComponentKind::Part, 0xA0D89C42},
    {14, ComponentKind::Part, 0x837445AA}, {14, ComponentKind::Part, 0x0C164F53},
    {14, ComponentKind::Part, 0xD89B9658}, {14, ComponentKind::Part, 0x5FB24D6A},
    {14, ComponentKind::Part, 0x60BD749C},
    // WEAPON_ADVANCEDRIFLE
    {15, ComponentKind::Default, 0xFA8FA10F}, {15, ComponentKind::Part, 0x8EC1C979},
    {15, ComponentKind::Part, 0x7BC4CDDC}, {15, ComponentKind::Part, 0xAA2C45B4},
    {15, ComponentKind::Part, 0x837445AA}, {15, ComponentKind::Part, 0x377CD377},
    // WEAPON_MG
    {16, ComponentKind::Default, 0xF434EF84}, {16, ComponentKind::Part, 0x82158B47},
    {16, ComponentKind::Part, 0x3C00AFED}, {16, ComponentKind::Part, 0xD6DABABE},
    // WEAPON_COMBATMG
    {17, ComponentKind::Default, 0xE1FFB34A}, {17, ComponentKind::Part, 0xD6C59CD6},
    {17, ComponentKind::Part, 0xA0D89C42}, {17, ComponentKind::Part, 0x0C164F53},
    {17, ComponentKind::Part, 0x92FECCDD}, {17, ComponentKind::Part, 0x60BD749C},
    // WEAPON_PUMPSHOTGUN
    {18, ComponentKind::Default, 0xD16F1438}, {18, ComponentKind::Part, 0x7BC4CDDC},
    {18, ComponentKind::Part, 0xE608B35E}, {18, ComponentKind::Part, 0xA2D79DDB},
    {18, ComponentKind::Part, 0x60BD749C}, {18, ComponentKind::Part, 0xF18E7235},
    {18, ComponentKind::Part, 0x13B9376B},
    // WEAPON_SAWNOFFSHOTGUN
    {19, ComponentKind::Default, 0xC7D62225}, {19, ComponentKind::Part, 0x85A64DF9},
    // WEAPON_ASSAULTSHOTGUN
    {20, ComponentKind::Default, 0x94E81BC7}, {20, ComponentKind::Part, 0x86BD7F72},
    {20, ComponentKind::Part, 0x7BC4CDDC}, {20, ComponentKind::Part, 0x837445AA},
    {20, ComponentKind::Part, 0x0C164F53},
    // WEAPON_BULLPUPSHOTGUN
    {21, ComponentKind::Default, 0xC94E550E}, {21, ComponentKind::Part, 0x7BC4CDDC},
    {21, ComponentKind::Part, 0xA73D4664}, {21, ComponentKind::Part, 0x0C164F53},
    // WEAPON_SNIPERRIFLE
    {23, ComponentKind::Default, 0x9BC64089}, {23, ComponentKind::Part, 0xA73D4664},
    {23, ComponentKind::Default, 0xD2443DDC}, {23, ComponentKind::Part, 0xBC54DA77},
    {23, ComponentKind::Part, 0x4032B5E7},
    // WEAPON_HEAVYSNIPER
    {24, ComponentKind::Default, 0x476F52F4}, {24, ComponentKind::Part, 0xD2443DDC},
    {24, ComponentKind::Default, 0xBC54DA77}, {24, ComponentKind::Part, 0x60BD749C},
    {24, ComponentKind::Part, 0x0D3A08EC},
    // WEAPON_GRENADELAUNCHER
    {25, ComponentKind::Default, 0x11AE5C97}, {25, ComponentKind::Part, 0x7BC4CDDC},
    {25, ComponentKind::Part, 0x0C164F53}, {25, ComponentKind::Part, 0xAA2C45B4},
    // WEAPON_GRENADELAUNCHER_SMOKE
    {26, ComponentKind::Part, 0x7BC4CDDC}, {26, ComponentKind::Part, 0x0C164F53},
    {26, ComponentKind::Part, 0xAA2C45B4},
    // WEAPON_RPG
    {27, ComponentKind::Default, 0x4EA573B3}, {27, ComponentKind::Part, 0xB614EC80},
    // WEAPON_STINGER
    {28, ComponentKind::Default, 0x4EA573B3},
    // WEAPON_MINIGUN
    {29, ComponentKind::Default, 0xC8DE6F06},
    // WEAPON_SNSPISTOL
    {42, ComponentKind::Default, 0xF8802ED9}, {42, ComponentKind::Part, 0x7B0033B3},
    {42, ComponentKind::Part, 0x8033ECAF}, {42, ComponentKind::Part, 0x60BD749C},
    // WEAPON_HEAVYPISTOL
    {43, ComponentKind::Default, 0x0D4A969A}, {43, ComponentKind::Part, 0x64F9C62B},
    {43, ComponentKind::Part, 0x359B7AAE}, {43, ComponentKind::Part, 0xC304849A},
    {43, ComponentKind::Part, 0x7A6A7B7B},
    // WEAPON_BULLPUPRIFLE
    {44, ComponentKind::Default, 0xC5A12F80}, {44, ComponentKind::Part, 0xB3688B0F},
    {44, ComponentKind::Part, 0x7BC4CDDC}, {44, ComponentKind::Part, 0xAA2C45B4},
    {44, ComponentKind::Part, 0x837445AA}, {44, ComponentKind::Part, 0x0C164F53},
    {44, ComponentKind::Part, 0xA857BC78}, {44, ComponentKind::Part, 0x60BD749C},
    // WEAPON_SPECIALCARBINE
    {45, ComponentKind::Default, 0xC6C7E581}, {45, ComponentKind::Part, 0x7C8BD10E},
    {45, ComponentKind::Part, 0x6B59AEAA}, {45, ComponentKind::Part, 0x7BC4CDDC},
    {45, ComponentKind::Part, 0xA0D89C42}, {45, ComponentKind::Part, 0xA73D4664},
    {45, ComponentKind::Part, 0x0C164F53}, {45, ComponentKind::Part, 0x730154F2},
    {45, ComponentKind::Part, 0x120A66F8}, {45, ComponentKind::Part, 0x60BD749C},
    // WEAPON_SNSPISTOL_MK2
    {46, ComponentKind::Default, 0x01466CE6}, {46, ComponentKind::Part, 0xCE8C0772},
    {46, ComponentKind::Part, 0x902DA26E}, {46, ComponentKind::Part, 0xE6AD5F79},
    {46, ComponentKind::Part, 0x8D107402}, {46, ComponentKind::Part, 0xC111EB26},
    {46, ComponentKind::Part, 0x4A4965F3}, {46, ComponentKind::Part, 0x47DE9258},
    {46, ComponentKind::Part, 0x65EA7EBB}, {46, ComponentKind::Part, 0xAA8283BF},
    {46, ComponentKind::Camo, 0xE7EE68EA}, {46, ComponentKind::Camo, 0x29366D21},
    {46, ComponentKind::Camo, 0x3ADE514B}, {46, ComponentKind::Camo, 0xE64513E9},
    {46, ComponentKind::Camo, 0xCD7AEB9A}, {46, ComponentKind::Camo, 0xFA7B27A6},
    {46, ComponentKind::Camo, 0xE285CA9A}, {46, ComponentKind::Camo, 0x2B904B19},
    {46, ComponentKind::Camo, 0x22C24F9C}, {46, ComponentKind::Camo, 0x8D0D5ECD},
    {46, ComponentKind::Camo, 0x1F07150A}, {46, ComponentKind::Camo, 0x0F7BEEDD},
    {46, ComponentKind::Camo, 0x8A612EF6}, {46, ComponentKind::Camo, 0x76FA8829},
    {46, ComponentKind::Camo, 0xA93C6CAC}, {46, ComponentKind::Camo, 0x9C905354},
    {46, ComponentKind::Camo, 0x4DFA3621}, {46, ComponentKind::Camo, 0x42E91FFF},
    {46, ComponentKind::Camo, 0x54A8437D}, {46, ComponentKind::Camo, 0x068C2746},
    {46, ComponentKind::Camo, 0x2366E467}, {46, ComponentKind::Camo, 0x441882E6},
    // WEAPON_MARKSMANRIFLE_MK2
    {47, ComponentKind::Default, 0x94E12DCE}, {47, ComponentKind::Part, 0xE6CFD1AA},
    {47, ComponentKind::Part, 0xF46FD079}, {47, ComponentKind::Part, 0xE14A9ED3},
    {47, ComponentKind::Part, 0x6DD7A86E}, {47, ComponentKind::Part, 0xD77A22D2},
    {47, ComponentKind::Part, 0x7BC4CDDC}, {47, ComponentKind::Part, 0x420FD713},
    {47, ComponentKind::Part, 0xC66B6542}, {47, ComponentKind::Default, 0x5B1C713C},
    {47, ComponentKind::Part, 0x837445AA}, {47, ComponentKind::Part, 0xB99402D4},
    {47, ComponentKind::Part, 0xC867A07B}, {47, ComponentKind::Part, 0xDE11CBCF},
    {47, ComponentKind::Part, 0xEC9068CC}, {47, ComponentKind::Part, 0x02E7957A},
    {47, ComponentKind::Part, 0x347EF8AC}, {47, ComponentKind::Part, 0x4DB62ABE},
    {47, ComponentKind::Part, 0x9D65907A}, {47, ComponentKind::Default, 0x381B5D89},
    {47, ComponentKind::Part, 0x68373DDC}, {47, ComponentKind::Camo, 0x9094FBA0},
    {47, ComponentKind::Camo, 0x7320F4B2}, {47, ComponentKind::Camo, 0x60CF500F},
    {47, ComponentKind::Camo, 0xFE668B3F}, {47, ComponentKind::Camo, 0xF3757559},
    {47, ComponentKind::Camo, 0x193B40E8}, {47, ComponentKind::Camo, 0x107D2F6C},
    {47, ComponentKind::Camo, 0xC4E91841}, {47, ComponentKind::Camo, 0x9BB1C5D3},
    {47, ComponentKind::Camo, 0x3B61040B}, {47, ComponentKind::Camo, 0xB7A316DA},
    // WEAPON_PUMPSHOTGUN_MK2
    {48, ComponentKind::Default, 0xCD940141}, {48, ComponentKind::Part, 0x4E65B425},
    {48, ComponentKind::Part, 0x3BE4465D}, {48, ComponentKind::Part, 0xE9582927},
    {48, ComponentKind::Part, 0x9F8A1BF5}, {48, ComponentKind::Part, 0x420FD713},
    {48, ComponentKind::Part, 0x049B2945}, {48, ComponentKind::Part, 0x3F3C8181},
    {48, ComponentKind::Part, 0x7BC4CDDC}, {48, ComponentKind::Part, 0xAC42DF71},
    {48, ComponentKind::Part, 0x5F7DCE4D}, {48, ComponentKind::Camo, 0xE3BD9E44},
    {48, ComponentKind::Camo, 0x17148F9B}, {48, ComponentKind::Camo, 0x24D22B16},
    {48, ComponentKind::Camo, 0xF2BEC6F0}, {48, ComponentKind::Camo, 0x0085627D},
    {48, ComponentKind::Camo, 0xDC2919C5}, {48, ComponentKind::Camo, 0xE184247B},
    {48, ComponentKind::Camo, 0xD8EF9356}, {48, ComponentKind::Camo, 0xEF29BFCA},
    {48, ComponentKind::Camo, 0x67AEB165}, {48, ComponentKind::Camo, 0x46411A1D},
    // WEAPON_BULLPUPRIFLE_MK2
    {49, ComponentKind::Default, 0x018929DA}, {49, ComponentKind::Part, 0xEFB00628},
    {49, ComponentKind::Part, 0x822060A9}, {49, ComponentKind::Part, 0xA99CF95A},
    {49, ComponentKind::Part, 0xFAA7F5ED}, {49, ComponentKind::Part, 0x43621710},
    {49, ComponentKind::Part, 0x7BC4CDDC}, {49, ComponentKind::Part, 0x420FD713},
    {49, ComponentKind::Part, 0xC7ADD105}, {49, ComponentKind::Part, 0x3F3C8181},
    {49, ComponentKind::Default, 0x659AC11B}, {49, ComponentKind::Part, 0x3BF26DC7},
    {49, ComponentKind::Part, 0x837445AA}, {49, ComponentKind::Part, 0xB99402D4},
    {49, ComponentKind::Part, 0xC867A07B}, {49, ComponentKind::Part, 0xDE11CBCF},
    {49, ComponentKind::Part, 0xEC9068CC}, {49, ComponentKind::Part, 0x02E7957A},
    {49, ComponentKind::Part, 0x347EF8AC}, {49, ComponentKind::Part, 0x4DB62ABE},
    {49, ComponentKind::Part, 0x9D65907A}, {49, ComponentKind::Camo, 0xAE4055B7},
    {49, ComponentKind::Camo, 0xB905ED6B}, {49, ComponentKind::Camo, 0xA6C448E8},
    {49, ComponentKind::Camo, 0x9486246C}, {49, ComponentKind::Camo, 0x8A390FD2},
    {49, ComponentKind::Camo, 0x02337FC5}, {49, ComponentKind::Camo, 0xEFFFDB5E},
    {49, ComponentKind::Camo, 0xDDBDB6DA}, {49, ComponentKind::Camo, 0xCB631225},
    {49, ComponentKind::Camo, 0xA87D541E}, {49, ComponentKind::Camo, 0xC5E9AE52},
    // WEAPON_SPECIALCARBINE_MK2
    {50, ComponentKind::Default, 0x16C69281}, {50, ComponentKind::Part, 0xDE1FA12C},
    {50, ComponentKind::Part, 0x8765C68A}, {50, ComponentKind::Part, 0xDE011286},
    {50, ComponentKind::Part, 0x51351635}, {50, ComponentKind::Part, 0x503DEA90},
    {50, ComponentKind::Part, 0x7BC4CDDC}, {50, ComponentKind::Part, 0x420FD713},
    {50, ComponentKind::Part, 0x049B2945}, {50, ComponentKind::Part, 0xC66B6542},
    {50, ComponentKind::Part, 0xA73D4664}, {50, ComponentKind::Part, 0xB99402D4},
    {50, ComponentKind::Part, 0xC867A07B}, {50, ComponentKind::Part, 0xDE11CBCF},
    {50, ComponentKind::Part, 0xEC9068CC}, {50, ComponentKind::Part, 0x02E7957A},
    {50, ComponentKind::Part, 0x347EF8AC}, {50, ComponentKind::Part, 0x4DB62ABE},
    {50, ComponentKind::Part, 0x9D65907A}, {50, ComponentKind::Default, 0xE73653A9},
    {50, ComponentKind::Part, 0xF97F783B}, {50, ComponentKind::Camo, 0xD40BB53B},
    {50, ComponentKind::Camo, 0x431B238B}, {50, ComponentKind::Camo, 0x34CF86F4},
    {50, ComponentKind::Camo, 0xB4C306DD}, {50, ComponentKind::Camo, 0xEE677A25},
    {50, ComponentKind::Camo, 0xDF90DC78}, {50, ComponentKind::Camo, 0x0A4C31EE},
    {50, ComponentKind::Camo, 0x89CFB0F7}, {50, ComponentKind::Camo, 0x7B82145C},
    {50, ComponentKind::Camo, 0x899CAF75}, {50, ComponentKind::Camo, 0x5218C819},
    // WEAPON_RAILGUNXM3
    {53, ComponentKind::Default, 0x43660892},
    // WEAPON_PISTOLXM3
    {54, ComponentKind::Default, 0x1663E75E}, {54, ComponentKind::Part, 0x1E02B7E0},
    // WEAPON_RAYPISTOL
    {55, ComponentKind::Part, 0xD7DBF707},
    // WEAPON_RAYMINIGUN
    {57, ComponentKind::Default, 0xC8DE6F06},
    // WEAPON_DOUBLEACTION
    {58, ComponentKind::Default, 0x4F312CC1},
    // WEAPON_HOMINGLAUNCHER
    {61, ComponentKind::Default, 0xF8132D3F},
    // WEAPON_REVOLVER_MK2
    {62, ComponentKind::Default, 0xBA23D8BE}, {62, ComponentKind::Part, 0x0DC8BA3F},
    {62, ComponentKind::Part, 0x10F42E8F}, {62, ComponentKind::Part, 0x00EFBF25},
    {62, ComponentKind::Part, 0xC6D8E476}, {62, ComponentKind::Part, 0x420FD713},
    {62, ComponentKind::Part, 0x049B2945}, {62, ComponentKind::Part, 0x359B7AAE},
    {62, ComponentKind::Part, 0x27077CCB}, {62, ComponentKind::Camo, 0xC03FED9F},
    {62, ComponentKind::Camo, 0x00B5DE24}, {62, ComponentKind::Camo, 0x0A7FF1B8},
    {62, ComponentKind::Camo, 0xF2E24289}, {62, ComponentKind::Camo, 0x11317F27},
    {62, ComponentKind::Camo, 0x17C30C42}, {62, ComponentKind::Camo, 0x257927AE},
    {62, ComponentKind::Camo, 0x37304B1C}, {62, ComponentKind::Camo, 0x48DAEE71},
    {62, ComponentKind::Camo, 0x20ED9B5B}, {62, ComponentKind::Camo, 0xD951E867},
    // WEAPON_GUSENBERG
    {63, ComponentKind::Default, 0x1CE5A6A5}, {63, ComponentKind::Part, 0xEAC8C270},
    // WEAPON_VINTAGEPISTOL
    {65, ComponentKind::Default, 0x45A3B6BB}, {65, ComponentKind::Part, 0x33BA12E8},
    {65, ComponentKind::Part, 0xC304849A},
    // WEAPON_MUSKET
    {66, ComponentKind::Default, 0x4ED2073F},
    // WEAPON_FIREWORK
    {67, ComponentKind::Default, 0xE4E4C28D},
    // WEAPON_RAILGUN
    {69, ComponentKind::Default, 0x0384F3E8},
    // WEAPON_HEAVYSHOTGUN
    {70, ComponentKind::Default, 0x324F2D5F}, {70, ComponentKind::Part, 0x971CF6FD},
    {70, ComponentKind::Part, 0x88C7DA53}, {70, ComponentKind::Part, 0x7BC4CDDC},
    {70, ComponentKind::Part, 0xA73D4664}, {70, ComponentKind::Part, 0x0C164F53},
    // WEAPON_MARKSMANRIFLE
    {71, ComponentKind::Default, 0xD83B4141}, {71, ComponentKind::Part, 0xCCFD2AC5},
    {71, ComponentKind::Part, 0x7BC4CDDC}, {71, ComponentKind::Default, 0x1C221B1A},
    {71, ComponentKind::Part, 0x837445AA}, {71, ComponentKind::Part, 0x0C164F53},
    {71, ComponentKind::Part, 0x161E9241}, {71, ComponentKind::Part, 0x60BD749C},
    // WEAPON_CERAMICPISTOL
    {72, ComponentKind::Default, 0x54D41361}, {72, ComponentKind::Part, 0x81786CA9},
    {72, ComponentKind::Part, 0x9307D6FA},
    // WEAPON_MILITARYRIFLE
    {73, ComponentKind::Default, 0x2D46D83B}, {73, ComponentKind::Part, 0x684ACE42},
    {73, ComponentKind::Part, 0x7BC4CDDC}, {73, ComponentKind::Default, 0x6B82F395},
    {73, ComponentKind::Part, 0xAA2C45B4}, {73, ComponentKind::Part, 0x837445AA},
    // WEAPON_COMBATSHOTGUN
    {74, ComponentKind::Default, 0xC6153655}, {74, ComponentKind::Part, 0x7BC4CDDC},
    {74, ComponentKind::Part, 0x837445AA},
    // WEAPON_FLAREGUN
    {77, ComponentKind::Default, 0x93E9BD99},
    // WEAPON_GADGETPISTOL
    {78, ComponentKind::Default, 0xAB276E49},
    // WEAPON_NAVYREVOLVER
    {79, ComponentKind::Default, 0x985EC267},
    // WEAPON_KNUCKLE
    {80, ComponentKind::Part, 0xF3462F33}, {80, ComponentKind::Part, 0xC613F685},
    {80, ComponentKind::Part, 0xEED9FD63}, {80, ComponentKind::Part, 0x50910C31},
    {80, ComponentKind::Part, 0x9761D9DC}, {80, ComponentKind::Part, 0x7DECFE30},
    {80, ComponentKind::Part, 0x3F4E8AA6}, {80, ComponentKind::Part, 0x08B808BB},
    {80, ComponentKind::Part, 0xE28BABEF}, {80, ComponentKind::Part, 0x7AF3F785},
    // WEAPON_COMBATPDW
    {81, ComponentKind::Default, 0x4317F19E}, {81, ComponentKind::Part, 0x334A5203},
    {81, ComponentKind::Part, 0x6EB8C8DB}, {81, ComponentKind::Part, 0x7BC4CDDC},
    {81, ComponentKind::Part, 0x0C164F53}, {81, ComponentKind::Part, 0xAA2C45B4},
    // WEAPON_MARKSMANPISTOL
    {82, ComponentKind::Default, 0xCB9E41ED},
    // WEAPON_DBSHOTGUN
    {83, ComponentKind::Default, 0x29EA741E},
    // WEAPON_MACHINEPISTOL
    {85, ComponentKind::Default, 0x476E85FF}, {85, ComponentKind::Part, 0xB92C6979},
    {85, ComponentKind::Part, 0xA9E9CAF4}, {85, ComponentKind::Part, 0xC304849A},
    // WEAPON_COMPACTRIFLE
    {86, ComponentKind::Default, 0x513F0A63}, {86, ComponentKind::Part, 0x59FF9BF8},
    {86, ComponentKind::Part, 0xC607740E},
    // WEAPON_FLASHLIGHT
    {87, ComponentKind::Default, 0xDDB7390F},
    // WEAPON_SWITCHBLADE
    {88, ComponentKind::Part, 0x9137A500}, {88, ComponentKind::Part, 0x5B3E7DB6},
    {88, ComponentKind::Part, 0xE7939662},
    // WEAPON_REVOLVER
    {89, ComponentKind::Default, 0xE9867CE3}, {89, ComponentKind::Part, 0x16EE3040},
    {89, ComponentKind::Part, 0x9493B80D}, {89, ComponentKind::Part, 0x60BD749C},
    // WEAPON_COMPACTLAUNCHER
    {90, ComponentKind::Default, 0x49A3CF0C},
    // WEAPON_MINISMG
    {91, ComponentKind::Default, 0x84C8B2D3}, {91, ComponentKind::Part, 0x937ED0B7},
    // WEAPON_AUTOSHOTGUN
    {93, ComponentKind::Default, 0x0A19D08E},
    // WEAPON_CARBINERIFLE_MK2
    {97, ComponentKind::Default, 0x4C7A391E}, {97, ComponentKind::Part, 0x5DD5DBD5},
    {97, ComponentKind::Part, 0x255D5D57}, {97, ComponentKind::Part, 0x44032F11},
    {97, ComponentKind::Part, 0x3D25C2A7}, {97, ComponentKind::Part, 0x1757F566},
    {97, ComponentKind::Part, 0x7BC4CDDC}, {97, ComponentKind::Part, 0x420FD713},
    {97, ComponentKind::Part, 0x049B2945}, {97, ComponentKind::Part, 0xC66B6542},
    {97, ComponentKind::Part, 0x837445AA}, {97, ComponentKind::Part, 0xB99402D4},
    {97, ComponentKind::Part, 0xC867A07B}, {97, ComponentKind::Part, 0xDE11CBCF},
    {97, ComponentKind::Part, 0xEC9068CC}, {97, ComponentKind::Part, 0x02E7957A},
    {97, ComponentKind::Part, 0x347EF8AC}, {97, ComponentKind::Part, 0x4DB62ABE},
    {97, ComponentKind::Part, 0x9D65907A}, {97, ComponentKind::Default, 0x833637FF},
    {97, ComponentKind::Part, 0x8B3C480B}, {97, ComponentKind::Camo, 0x4BDD6F16},
    {97, ComponentKind::Camo, 0x406A7908}, {97, ComponentKind::Camo, 0x2F3856A4},
    {97, ComponentKind::Camo, 0xE50C424D}, {97, ComponentKind::Camo, 0xD37D1F2F},
    {97, ComponentKind::Camo, 0x86268483}, {97, ComponentKind::Camo, 0xF420E076},
    {97, ComponentKind::Camo, 0xAAE14DF8}, {97, ComponentKind::Camo, 0x9893A95D},
    {97, ComponentKind::Camo, 0x6B13CD3E}, {97, ComponentKind::Camo, 0xDA55CD3F},
    // WEAPON_COMBATMG_MK2
    {98, ComponentKind::Default, 0x492B257C}, {98, ComponentKind::Part, 0x17DF42E9},
    {98, ComponentKind::Part, 0x29882423}, {98, ComponentKind::Part, 0x57EF1CC8},
    {98, ComponentKind::Part, 0xC326BDBA}, {98, ComponentKind::Part, 0xF6649745},
    {98, ComponentKind::Part, 0x420FD713}, {98, ComponentKind::Part, 0x3F3C8181},
    {98, ComponentKind::Part, 0xC66B6542}, {98, ComponentKind::Part, 0xB99402D4},
    {98, ComponentKind::Part, 0xC867A07B}, {98, ComponentKind::Part, 0xDE11CBCF},
    {98, ComponentKind::Part, 0xEC9068CC}, {98, ComponentKind::Part, 0x02E7957A},
    {98, ComponentKind::Part, 0x347EF8AC}, {98, ComponentKind::Part, 0x4DB62ABE},
    {98, ComponentKind::Part, 0x9D65907A}, {98, ComponentKind::Default, 0xC34EF234},
    {98, ComponentKind::Part, 0xB5E2575B}, {98, ComponentKind::Camo, 0x4A768CB5},
    {98, ComponentKind::Camo, 0xCCE06BBD}, {98, ComponentKind::Camo, 0xBE94CF26},
    {98, ComponentKind::Camo, 0x7609BE11}, {98, ComponentKind::Camo, 0x48AF6351},
    {98, ComponentKind::Camo, 0x9186750A}, {98, ComponentKind::Camo, 0x84555AA8},
    {98, ComponentKind::Camo, 0x1B4C088B}, {98, ComponentKind::Camo, 0x0E046DFC},
    {98, ComponentKind::Camo, 0x028B536E}, {98, ComponentKind::Camo, 0xD703C94D},
    // WEAPON_SMG_MK2
    {99, ComponentKind::Default, 0x4C24806E}, {99, ComponentKind::Part, 0xB9835B2E},
    {99, ComponentKind::Part, 0x0B5A715F}, {99, ComponentKind::Part, 0x3A1BD6FA},
    {99, ComponentKind::Part, 0xD99222E5}, {99, ComponentKind::Part, 0x7FEA36EC},
    {99, ComponentKind::Part, 0x7BC4CDDC}, {99, ComponentKind::Part, 0x9FDB5652},
    {99, ComponentKind::Part, 0xE502AB6B}, {99, ComponentKind::Part, 0x3DECC7DA},
    {99, ComponentKind::Part, 0xC304849A}, {99, ComponentKind::Part, 0xB99402D4},
    {99, ComponentKind::Part, 0xC867A07B}, {99, ComponentKind::Part, 0xDE11CBCF},
    {99, ComponentKind::Part, 0xEC9068CC}, {99, ComponentKind::Part, 0x02E7957A},
    {99, ComponentKind::Part, 0x347EF8AC}, {99, ComponentKind::Part, 0x4DB62ABE},
    {99, ComponentKind::Default, 0xD9103EE1}, {99, ComponentKind::Part, 0xA564D78B},
    {99, ComponentKind::Camo, 0xC4979067}, {99, ComponentKind::Camo, 0x3815A945},
    {99, ComponentKind::Camo, 0x4B4B4FB0}, {99, ComponentKind::Camo, 0xEC729200},
    {99, ComponentKind::Camo, 0x48F64B22}, {99, ComponentKind::Camo, 0x35992468},
    {99, ComponentKind::Camo, 0x24B782A5}, {99, ComponentKind::Camo, 0xA2E67F01},
    {99, ComponentKind::Camo, 0x2218FD68}, {99, ComponentKind::Camo, 0x45C5C3C5},
    {99, ComponentKind::Camo, 0x399D558F},
    // WEAPON_ASSAULTRIFLE_MK2
    {100, ComponentKind::Default, 0x8610343F}, {100, ComponentKind::Part, 0xD12ACA6F},
    {100, ComponentKind::Part, 0xA7DD1E58}, {100, ComponentKind::Part, 0x63E0A098},
    {100, ComponentKind::Part, 0xFB70D853}, {100, ComponentKind::Part, 0xEF2C78C1},
    {100, ComponentKind::Part, 0x7BC4CDDC}, {100, ComponentKind::Part, 0x420FD713},
    {100, ComponentKind::Part, 0x049B2945}, {100, ComponentKind::Part, 0xC66B6542},
    {100, ComponentKind::Part, 0xA73D4664}, {100, ComponentKind::Part, 0xB99402D4},
    {100, ComponentKind::Part, 0xC867A07B}, {100, ComponentKind::Part, 0xDE11CBCF},
    {100, ComponentKind::Part, 0xEC9068CC}, {100, ComponentKind::Part, 0x02E7957A},
    {100, ComponentKind::Part, 0x347EF8AC}, {100, ComponentKind::Part, 0x4DB62ABE},
    {100, ComponentKind::Part, 0x9D65907A}, {100, ComponentKind::Default, 0x43A49D26},
    {100, ComponentKind::Part, 0x5646C26A}, {100, ComponentKind::Camo, 0x911B24AF},
    {100, ComponentKind::Camo, 0x37E5444B}, {100, ComponentKind::Camo, 0x538B7B97},
    {100, ComponentKind::Camo, 0x25789F72}, {100, ComponentKind::Camo, 0xC5495F2D},
    {100, ComponentKind::Camo, 0xCF8B73B1}, {100, ComponentKind::Camo, 0xA9BB2811},
    {100, ComponentKind::Camo, 0xFC674D54}, {100, ComponentKind::Camo, 0x7C7FCD9B},
    {100, ComponentKind::Camo, 0xA5C38392}, {100, ComponentKind::Camo, 0xB9B15DB0},
    // WEAPON_HEAVYSNIPER_MK2
    {101, ComponentKind::Default, 0xFA1E1A28}, {101, ComponentKind::Part, 0x2CD8FF9D},
    {101, ComponentKind::Part, 0xF835D6D4}, {101, ComponentKind::Part, 0x89EBDAA7},
    {101, ComponentKind::Part, 0x3BE948F6}, {101, ComponentKind::Part, 0x0EC0F617},
    {101, ComponentKind::Part, 0x82C10383}, {101, ComponentKind::Default, 0xBC54DA77},
    {101, ComponentKind::Part, 0xB68010B0}, {101, ComponentKind::Part, 0x2E43DA41},
    {101, ComponentKind::Part, 0xAC42DF71}, {101, ComponentKind::Part, 0x5F7DCE4D},
    {101, ComponentKind::Part, 0x6927E1A1}, {101, ComponentKind::Default, 0x909630B7},
    {101, ComponentKind::Part, 0x108AB09E}, {101, ComponentKind::Camo, 0xF8337D02},
    {101, ComponentKind::Camo, 0xC5BEDD65}, {101, ComponentKind::Camo, 0xE9712475},
    {101, ComponentKind::Camo, 0x13AA78E7}, {101, ComponentKind::Camo, 0x26591E50},
    {101, ComponentKind::Camo, 0x302731EC}, {101, ComponentKind::Camo, 0xAC722A78},
    {101, ComponentKind::Camo, 0xBEA4CEDD}, {101, ComponentKind::Camo, 0xCD776C82},
    {101, ComponentKind::Camo, 0xABC5ACC7}, {101, ComponentKind::Camo, 0x6C32D2EB},
    // WEAPON_PISTOL_MK2
    {102, ComponentKind::Default, 0x94F42D62}, {102, ComponentKind::Part, 0x5ED6C128},
    {102, ComponentKind::Part, 0x4F37DF2A}, {102, ComponentKind::Part, 0x85FEA109},
    {102, ComponentKind::Part, 0x2BBD7A3A}, {102, ComponentKind::Part, 0x25CAAEAF},
    {102, ComponentKind::Part, 0x8ED4BB70}, {102, ComponentKind::Part, 0x43FD595B},
    {102, ComponentKind::Part, 0x65EA7EBB}, {102, ComponentKind::Part, 0x21E34793},
    {102, ComponentKind::Part, 0x3C49DAB8}, {102, ComponentKind::Part, 0x440518B2},
    {102, ComponentKind::Camo, 0xB4FC92B0}, {102, ComponentKind::Camo, 0x1A1F1260},
    {102, ComponentKind::Camo, 0xE4E00B70}, {102, ComponentKind::Camo, 0x2C298B2B},
    {102, ComponentKind::Camo, 0xDFB79725}, {102, ComponentKind::Camo, 0x6BD7228C},
    {102, ComponentKind::Camo, 0x9DDBCF8C}, {102, ComponentKind::Camo, 0xB319A52C},
    {102, ComponentKind::Camo, 0xC6836E12}, {102, ComponentKind::Camo, 0x43B1B173},
    {102, ComponentKind::Camo, 0x4ABDA3FA}, {102, ComponentKind::Camo, 0x5C6C749C},
    {102, ComponentKind::Camo, 0x15F7A390}, {102, ComponentKind::Camo, 0x968E24DB},
    {102, ComponentKind::Camo, 0x017BFA99}, {102, ComponentKind::Camo, 0xF2685C72},
    {102, ComponentKind::Camo, 0xDD2231E6}, {102, ComponentKind::Camo, 0xBB43EE76},
    {102, ComponentKind::Camo, 0x4D901310}, {102, ComponentKind::Camo, 0x5F31B653},
    {102, ComponentKind::Camo, 0x697E19A0}, {102, ComponentKind::Camo, 0x930CB951},
    // WEAPON_TACTICALRIFLE
    {104, ComponentKind::Default, 0x3749B8BB}, {104, ComponentKind::Part, 0x8594554F},
    {104, ComponentKind::Part, 0x9DB1E023}, {104, ComponentKind::Part, 0xA73D4664},
    {104, ComponentKind::Part, 0x0C164F53},
    // WEAPON_PRECISIONRIFLE
    {106, ComponentKind::Default, 0xF2EACF0A},
    // WEAPON_HEAVYRIFLE
    {107, ComponentKind::Default, 0x5AF49386}, {107, ComponentKind::Part, 0x6CBF371B},
    {107, ComponentKind::Default, 0xB3E1C452}, {107, ComponentKind::Part, 0xA0D89C42},
    {107, ComponentKind::Part, 0x7BC4CDDC}, {107, ComponentKind::Part, 0x837445AA},
    {107, ComponentKind::Part, 0x0C164F53}, {107, ComponentKind::Camo, 0xEC9FECD9},
    // WEAPON_EMPLAUNCHER
    {109, ComponentKind::Default, 0xD28F58F1},
    // WEAPON_STUNGUN_MP
    {110, ComponentKind::Part, 0x9C1BB7F7},
    // WEAPON_TECPISTOL
    {111, ComponentKind::Default, 0x383664EE}, {111, ComponentKind::Part, 0x1286198E},
    {111, ComponentKind::Part, 0xA73D4664}, {111, ComponentKind::Part, 0x9D2FBF29},
    // WEAPON_BATTLERIFLE
    {113, ComponentKind::Default, 0xEE91D10E}, {113, ComponentKind::Part, 0x1D7E2EEA},
    {113, ComponentKind::Part, 0x837445AA},
    // WEAPON_STRICKLER
    {116, ComponentKind::Default, 0xDD2220A3}, {116, ComponentKind::Default, 0x115A88B1},
    {116, ComponentKind::Default, 0x75EA3948},
};
// The number of rows, from the array's size divided by one row's size. It bounds the scan in
// ComponentRangesOfWeapons and must stay below 65536 for every index and count to fit a
// ComponentRange.
constexpr std::size_t ComponentCount = sizeof WeaponComponents / sizeof WeaponComponents[0];

// Where a weapon's components stand in the table: `count` of them from WeaponComponents[first].
struct ComponentRange {
    // Index of the weapon's first row. For a weapon with no rows it stays 0 and means nothing,
    // since count is 0 and no loop reads from it.
    std::uint16_t first;
    // Rows in the group, of every kind. Both fields are uint16_t, so they would wrap past 65535
    // without any error.
    std::uint16_t count;
};

// Builds the range of every weapon in one pass over the table. For each row it finds its weapon's
// entry, records the row's index as first when that entry is still empty, and counts the row.
// Worked on WEAPON_PISTOL: WEAPON_KNIFE and WEAPON_BAT hold ten rows each before it, so its first
// row is index 20. It has six rows, so ranges[6] ends as {20, 6}.
constexpr std::array<ComponentRange, WeaponCount> ComponentRangesOfWeapons() {
    // Value-initialised, so every first and count starts at 0. The count test below depends on
    // that, and a weapon with no rows keeps {0, 0}.
    std::array<ComponentRange, WeaponCount> ranges{};
    // Each row is visited once, in table order, so first ends up as the lowest index of its
    // weapon's group.
    for (std::size_t i = 0; i < ComponentCount; ++i) {
        // The weapon byte indexes the array directly. At or past WeaponCount the access falls
        // outside the array, which constant evaluation rejects, so ComponentRanges would fail to
        // compile.
        ComponentRange& range = ranges[WeaponComponents[i].weapon];
        // A count of 0 means this is the first row seen for this weapon, and later rows of the
        // same weapon leave first alone. If a weapon's rows were split apart, first would still be
        // the earliest of them, but first + count would end before the last one and take in other
        // weapons' rows instead.
        if (range.count == 0) range.first = static_cast<std::uint16_t>(i);
        // Counted whatever the kind, so a range spans Part, Default and Camo rows alike.
        ++range.count;
    }
    // Returned by value. ComponentRanges below keeps the whole array, indexed by weapon row.
    return ranges;
}
// By the weapon's row in Weapons.
inline constexpr std::array<ComponentRange, WeaponCount> ComponentRanges = ComponentRangesOfWeapons();

// The number of Camo rows over the whole table, computed by a lambda that runs once while
// compiling. A camo is counted once for each weapon row that lists it, not once per distinct hash.
constexpr std::size_t CamoCount = [] {
    // Starts at 0, so a table with no Camo rows gives 0.
    std::size_t count = 0;
    // Adds 1 for a Camo row and 0 for any other kind, going straight over the table without using
    // ComponentRanges.
    for (const WeaponComponent& component : WeaponComponents) count += component.kind == ComponentKind::Camo ? 1 : 0;
    return count;
}();

// The weapons that take a part they do not come with (special rounds come with such a part).
constexpr std::size_t WeaponsWithParts = [] {
    // Starts at 0, so a table with no Part rows leaves it 0.
    std::size_t count = 0;
    // Walks ComponentRanges, so every weapon row is visited once. That includes weapons with no
    // components, for which the inner loop runs zero times and adds nothing.
    for (const ComponentRange& range : ComponentRanges) {
        // Whether this weapon has at least one Part row. It is reset for each weapon, so one
        // weapon's parts never count for the next.
        bool part = false;
        // Runs from first up to first + count, which covers only this weapon's own rows because
        // its group is contiguous. The uint16_t fields are promoted before adding, so the sum
        // cannot wrap.
        for (std::size_t i = range.first; i < range.first + range.count; ++i) {
            // Once part is true, the || skips the kind test, so it stays true for the rest of the
            // group. Worked cases: WEAPON_STINGER has one Default row, so part stays false.
            // WEAPON_RAYPISTOL has one Part row, so it becomes true. WEAPON_STRICKLER has three
            // Default rows and stays false.
            part = part || WeaponComponents[i].kind == ComponentKind::Part;
        }
        // Each weapon adds at most 1, however many parts it has. WEAPON_CARBINERIFLE, with ten
        // Part rows, adds 1, just like WEAPON_RAYPISTOL with one.
        count += part ? 1 : 0;
    }
    // Counting at most one per entry of ComponentRanges keeps the result no larger than
    // WeaponCount.
    return count;
}();
