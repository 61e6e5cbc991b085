// The natives of what the player sees and hears: rectangles, texts, their style, wrap and width,
// the feed, frontend sounds and the screen's shape, and the hold on the game's own controls.
#include "native_handlers.h"

namespace sim {
namespace {

// DejaVu Sans's advances (2.37, as Debian's fonts-dejavu-core installs it for the screenshots; read
// unscaled with FreeType), in its units of 2048 to the em, for the printable ASCII characters from
// the blank on; and that of the box it shows for a character it lacks.
const std::uint16_t GlyphAdvances[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,   // ' ' to '/'
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,  // '0' to '?'
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,  // '@' to 'O'
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,  // 'P' to '_'
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,  // '`' to 'o'
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};      // 'p' to '~'
const double BoxAdvance = 1229;
const double UnitsPerEm = 2048;
const double EmPerScale = 1.0 / 15.0;  // of the screen's height

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

float TextWidth(const std::string& text, float scale, float aspectRatio) {
    double units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '~') {
            // A code runs to the next ~; a ~ that nothing closes is drawn.
            const std::size_t close = text.find('~', i + 1);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        if (c >= 0x20 && c < 0x7F) {
            units += GlyphAdvances[c - 0x20];
        } else if (c >= 0x80) {
            units += BoxAdvance;  // one for a character of several bytes
            if (c >= 0xC0) {
                while (i + 1 < text.size() && IsContinuation(static_cast<unsigned char>(text[i + 1]))) ++i;
            }
        }
    }
    const double heights = units / UnitsPerEm * EmPerScale * static_cast<double>(scale);
    return static_cast<float>(heights / static_cast<double>(aspectRatio));
}

namespace {

// The places for components in the text labels the plugin uses; 0: a label not known here.
std::size_t LabelPlaces(const std::string& label) {
    if (label == "STRING") return 1;
    if (label == "CELL_EMAIL_BCON") return 10;
    return 0;
}

bool TextCommandOpen(const World& w) { return w.displayTextOpen || w.feedPostOpen || w.widthTextOpen; }

void BeginTextCommand(World& w, const char* native, bool& open, const char* label) {
    if (TextCommandOpen(w)) w.Violation(std::string(native) + " inside another text command");
    open = true;
    w.pendingLabel = label;
    w.pendingText.clear();
    w.pendingComponents = 0;
    w.pendingKept = TextComponents();
}

// Whether the text reaches its wrap's end, drawn at x: a centred text spreads both ways from x.
bool ReachesWrapEnd(float x, float width, const TextStyle& style) {
    if (style.centred) return width / 2 > x - style.wrapStart || width / 2 > style.wrapEnd - x;
    return x + width > style.wrapEnd;
}

void TextCommandComponent(World& w, const std::uint64_t* a, std::uint64_t*) {
    if (!TextCommandOpen(w)) {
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

const NativeInfo ScreenNativesTable[] = {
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
    {0x63145D9C883A1A70, "SET_TEXT_WRAP", "ff",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         w.pendingStyle.wrapStart = SlotFloat(a[0]);
         w.pendingStyle.wrapEnd = SlotFloat(a[1]);
     }},
    {0x25FBB336DF1804CB, "BEGIN_TEXT_COMMAND_DISPLAY_TEXT", "t",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         BeginTextCommand(w, "BEGIN_TEXT_COMMAND_DISPLAY_TEXT", w.displayTextOpen, T(a[0]));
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
         d.textWidth = TextWidth(d.text, d.style.scaleX, w.AspectRatio());
         d.wrapped = ReachesWrapEnd(d.x, d.textWidth, d.style);
         w.drawsThisFrame.push_back(d);
         w.displayTextOpen = false;
         w.pendingStyle = TextStyle();  // the game forgets the style after every text
     }},
    {0x54CE8AC98E120CAB, "BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT", "t",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         BeginTextCommand(w, "BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT", w.widthTextOpen, T(a[0]));
     }},
    {0x85F061DA64ED2F67, "END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT", "b",
     [](World& w, const std::uint64_t*, std::uint64_t* r) {
         if (!w.widthTextOpen) {
             w.Violation("END_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT without "
                         "BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT");
             return;
         }
         // The text as it would be drawn now, in the style set for it, which is then forgotten as
         // after a drawn text.
         SetFloat(r, TextWidth(w.pendingText, w.pendingStyle.scaleX, w.AspectRatio()));
         ++w.textMeasures;
         w.widthTextOpen = false;
         w.pendingStyle = TextStyle();
     }},
    {0xF1307EF624A80D87, "GET_ASPECT_RATIO", "b",
     [](World& w, const std::uint64_t*, std::uint64_t* r) { SetFloat(r, w.AspectRatio()); }},
    {0x202709F4C58A0424, "BEGIN_TEXT_COMMAND_THEFEED_POST", "t",
     [](World& w, const std::uint64_t* a, std::uint64_t*) {
         BeginTextCommand(w, "BEGIN_TEXT_COMMAND_THEFEED_POST", w.feedPostOpen, T(a[0]));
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
};

}  // namespace

const NativeGroup ScreenNatives = TableOf(ScreenNativesTable);

}  // namespace sim
