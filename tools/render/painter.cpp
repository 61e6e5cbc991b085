/*
 * Paints a parsed snapshot into a PNG with cairo, using FreeType faces that LoadFonts must first
 * set up in file-scope globals. RenderPng draws in a fixed order: a gradient backdrop, then the
 * greyed game screen if one is named, then every rect and text of the draw list in file order,
 * then the feed and the frame label, so later layers cover earlier ones. Each text is split at
 * colour codes, made valid UTF-8 and wrapped by measured advances before ShowLine draws it run by
 * run. Every position and size goes through the screen_map helpers, so a snapshot renders at its
 * recorded screen size.
 */
#include "painter.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "colour_text.h"
#include "screen_map.h"

namespace render {

namespace {

// Shared by every paint function; RenderPng relies on LoadFonts having started FreeType and filled
// the three faces.
FT_Library FreeType = nullptr;
cairo_font_face_t* SansFace = nullptr;
cairo_font_face_t* SerifBoldFace = nullptr;
cairo_font_face_t* MonoFace = nullptr;

// Wraps face index 0 of the file in a cairo font face; on failure face is left as it was and error
// names the path.
bool LoadFace(const std::string& path, cairo_font_face_t*& face, std::string& error) {
    FT_Face ft = nullptr;
    if (FT_New_Face(FreeType, path.c_str(), 0, &ft) != 0) {
        error = "cannot load font " + path;
        return false;
    }
    face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    return true;
}

cairo_font_face_t* FaceFor(int font) { return font == 0 ? SansFace : font == 1 ? SerifBoldFace : MonoFace; }

// Components are clamped to 0..255 before scaling to cairo's 0..1, so 300 paints as 255 and -5 as
// 0; alphaFactor scales only the alpha.
void SetColour(cairo_t* cr, const Rgba& c, double alphaFactor = 1.0) {
    auto unit = [](int v) { return std::clamp(v, 0, 255) / 255.0; };
    cairo_set_source_rgba(cr, unit(c.r), unit(c.g), unit(c.b), unit(c.a) * alphaFactor);
}

// The font matrix takes separate x and y sizes in pixels, which is how a text's scaleX and scaleY
// stretch it independently.
void UseFont(cairo_t* cr, int font, double sizeX, double sizeY) {
    cairo_set_font_face(cr, FaceFor(font));
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, sizeX, sizeY);
    cairo_set_font_matrix(cr, &m);
}

// Uses the advance rather than the ink width, so trailing blanks count and runs placed one after
// another line up as one string would.
double Advance(cairo_t* cr, const std::string& utf8) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    return e.x_advance;
}

double LineWidth(cairo_t* cr, const Line& line) {
    double w = 0;
    for (const Run& run : line) w += Advance(cr, run.text);
    return w;
}

// Each run is shown at its own point, stepped on by its advance, because each run may change
// colour. The shadow pass goes first so the coloured pass covers it; it is black at 85% of each
// run's alpha, shifted right and down by shadowOffset.
void ShowLine(cairo_t* cr, const Line& line, double left, double baseline, bool shadow, double shadowOffset) {
    if (shadow) {
        double x = left + shadowOffset;
        for (const Run& run : line) {
            cairo_move_to(cr, x, baseline + shadowOffset);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.85 * std::clamp(run.colour.a, 0, 255) / 255.0);
            cairo_show_text(cr, run.text.c_str());
            x += Advance(cr, run.text);
        }
    }
    double x = left;
    for (const Run& run : line) {
        cairo_move_to(cr, x, baseline);
        SetColour(cr, run.colour);
        cairo_show_text(cr, run.text.c_str());
        x += Advance(cr, run.text);
    }
}

// Codes are split on the raw bytes first, then each run is made valid UTF-8, since cairo refuses
// invalid UTF-8 and its error state would fail the whole picture at RenderPng's status check.
std::vector<Run> ColouredRuns(const std::string& text, const Rgba& base) {
    std::vector<Run> runs = SplitColourCodes(text, base);
    for (Run& run : runs) run.text = SanitiseUtf8(run.text);
    return runs;
}

// A vertical gradient from the top edge to the bottom with three stops, lighter at the top,
// covering the whole surface.
void PaintBackdrop(cairo_t* cr, const Screen& screen) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, screen.height);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.20, 0.25, 0.33);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.10, 0.12, 0.16);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.04, 0.045, 0.06);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
}

// The game's own screen as the player is down: the world greyed out, a dark band across the middle
// and the word in red, as the game shows "wasted" and "busted".
void PaintGameScreen(cairo_t* cr, const Screen& screen, const std::string& word) {
    // An empty word leaves the world as it is: no grey, band or word.
    if (word.empty()) return;
    cairo_set_source_rgba(cr, 0.45, 0.45, 0.45, 0.6);
    cairo_paint(cr);
    // At 1080 lines the band is 150 px tall centred on y 486, and the word is 110 px.
    const double middle = 0.45 * screen.height;
    const double band = HudPixels(screen, 150);
    cairo_rectangle(cr, 0, middle - band / 2, screen.width, band);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_fill(cr);
    const double size = HudPixels(screen, 110);
    UseFont(cr, 1, size, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, word.c_str(), &e);
    // y_bearing is negative for ink above the baseline, so middle - y_bearing - height/2 puts the
    // middle of the word's ink on middle; x centres by advance.
    cairo_move_to(cr, (screen.width - e.x_advance) / 2, middle - e.y_bearing - e.height / 2);
    cairo_set_source_rgba(cr, 0.76, 0.11, 0.11, 1);
    cairo_show_text(cr, word.c_str());
}

// RectPixels treats the item's x and y as the rect's centre, not its corner.
void PaintRect(cairo_t* cr, const Screen& screen, const DrawItem& item) {
    const PixelBox box = RectPixels(screen, item.x, item.y, item.width, item.height);
    cairo_rectangle(cr, box.left, box.top, box.width, box.height);
    SetColour(cr, item.colour);
    cairo_fill(cr);
}

// How wide a line of the text may run before the game breaks it: to the wrap's end, and a centred
// text as far each way from its middle.
double WrapWidth(const Screen& screen, const DrawItem& item) {
    // Example on 1920 px: a centred text at x 0.8 with wrap 0..1 gets 2 * min(1536, 384) = 768 px;
    // a left-aligned one at 0.72 with wrap ending at 0.89 gets 326.4 px.
    const double x = PixelX(screen, item.x), start = PixelX(screen, item.wrapStart), end = PixelX(screen, item.wrapEnd);
    return item.centred ? 2 * std::min(x - start, end - x) : end - x;
}

void PaintText(cairo_t* cr, const Screen& screen, const DrawItem& item) {
    // Both sizes follow the screen height alone, so a 0.3 scale is 21.6 px at 1080 lines whatever
    // the width.
    UseFont(cr, item.font, FontPixels(screen, item.scaleX), FontPixels(screen, item.scaleY));
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // The game places a text by the top of its first line and breaks it onto the next line below
    // where it would run past its wrap, and at "\n".
    const std::vector<Line> lines = WrapRuns(ColouredRuns(item.text, item.colour), WrapWidth(screen, item),
                                             [cr](const std::string& s) { return Advance(cr, s); });
    // Adding the ascent turns the item's top into the first baseline; each further line sits one
    // font height lower.
    double baseline = PixelY(screen, item.y) + fe.ascent;
    // About 7% of the font's pixel height but never under one pixel: 1.512 px for a 21.6 px font,
    // 1 px for anything under about 14.3 px.
    const double shadowOffset = std::max(1.0, FontPixels(screen, item.scaleY) * 0.07);
    for (const Line& line : lines) {
        // Each line is placed by its own width, so every line of a centred wrapped text centres on
        // x.
        ShowLine(cr, line, TextLeft(screen, item.x, LineWidth(cr, line), item.centred), baseline, item.shadow,
                 shadowOffset);
        baseline += fe.height;
    }
}

// The feed's posts stack upwards from above the radar's corner, newest at the bottom.
void PaintFeed(cairo_t* cr, const Screen& screen, const std::vector<std::string>& feed) {
    // All measures are given in 1080-line pixels and scaled by height; the column's bottom starts
    // at 0.955 of the height, 1031.4 px at 1080.
    const double left = HudPixels(screen, 27.84);
    const double boxWidth = HudPixels(screen, 384);
    const double padding = HudPixels(screen, 10);
    const double gap = HudPixels(screen, 6);
    const double fontPixels = HudPixels(screen, 22);
    double bottom = 0.955 * screen.height;

    UseFont(cr, 0, fontPixels, fontPixels);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // A ~s~ in a post returns to this white.
    const Rgba feedText = {255, 255, 255, 255};

    // Walking from the newest backwards stacks each box above the last, so the newest ends lowest;
    // bottom climbs by each box plus the gap.
    for (auto post = feed.rbegin(); post != feed.rend(); ++post) {
        const std::vector<Line> lines = WrapRuns(ColouredRuns(*post, feedText), boxWidth - 2 * padding,
                                                 [cr](const std::string& s) { return Advance(cr, s); });
        // A box is its lines plus padding above and below: a two-line post at 1080 is 2 *
        // fe.height + 20 px tall.
        const double boxHeight = lines.size() * fe.height + 2 * padding;
        const double top = bottom - boxHeight;
        // Posts long enough to fill the column push the oldest off, rather than off the top.
        if (top < 0.05 * screen.height) break;
        cairo_rectangle(cr, left, top, boxWidth, boxHeight);
        cairo_set_source_rgba(cr, 0.13, 0.14, 0.16, 0.9);
        cairo_fill(cr);
        double baseline = top + padding + fe.ascent;
        for (const Line& line : lines) {
            ShowLine(cr, line, left + padding, baseline, false, 0);
            baseline += fe.height;
        }
        bottom = top - gap;
    }
}

// Fixed 18 px at (16, 30) whatever the screen size; a frame of -1 means the file named none and
// nothing is drawn.
void PaintFrameLabel(cairo_t* cr, int frame) {
    if (frame < 0) return;
    UseFont(cr, 2, 18, 18);
    cairo_set_source_rgba(cr, 0.75, 0.75, 0.75, 0.6);
    cairo_move_to(cr, 16, 30);
    const std::string label = "frame " + std::to_string(frame);
    cairo_show_text(cr, label.c_str());
}

}  // namespace

bool LoadFonts(const std::string& fontDir, std::string& error) {
    // FreeType starts only on the first call; the && chain stops at the first face that fails,
    // leaving that face's message in error.
    if (!FreeType && FT_Init_FreeType(&FreeType) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    return LoadFace(fontDir + "/DejaVuSans.ttf", SansFace, error) &&
           LoadFace(fontDir + "/DejaVuSerif-Bold.ttf", SerifBoldFace, error) &&
           LoadFace(fontDir + "/DejaVuSansMono.ttf", MonoFace, error);
}

bool RenderPng(const DrawList& list, const std::string& pngPath, std::string& error) {
    const Screen& screen = list.screen;
    // The surface is exactly the recorded screen, so every pixel mapping below uses the same width
    // and height.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, screen.width, screen.height);
    cairo_t* cr = cairo_create(surface);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // Unrounded advances: a text as wide as the simulated game measures it with the same font's.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    // cairo copies the options into the context, so the options object can be destroyed at once.
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    // The feed and frame label come after the draw list, so no item of the game can hide them.
    PaintBackdrop(cr, screen);
    PaintGameScreen(cr, screen, list.gameScreen);
    for (const DrawItem& item : list.items) {
        if (item.kind == DrawItem::Rect) {
            PaintRect(cr, screen, item);
        } else {
            PaintText(cr, screen, item);
        }
    }
    PaintFeed(cr, screen, list.feed);
    PaintFrameLabel(cr, list.frame);

    bool ok = true;
    // cairo errors stick to the context, so one check after all painting catches a failure in any
    // step; it must come before the context is destroyed.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        error = std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr));
        ok = false;
    }
    cairo_destroy(cr);
    // The surface is flushed before writing; when drawing failed no PNG is written at all.
    cairo_surface_flush(surface);
    if (ok) {
        cairo_status_t written = cairo_surface_write_to_png(surface, pngPath.c_str());
        if (written != CAIRO_STATUS_SUCCESS) {
            error = "cannot write " + pngPath + ": " + cairo_status_to_string(written);
            ok = false;
        }
    }
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace render
