// notes.cpp -- notes, the paused sign and the panel, laid out on the overlay's layers.
#include "app/notes.h"

#include <algorithm>

#include "platform/overlay.h"

namespace {

using kit::Argb;
using kit::Overlay;
using kit::OverlayLayer;

// Lays out text on three overlay layers: Note, Pause and Panel. Each drawing function clears its
// own layer and builds it again from nothing, so a change means another full draw and the layers
// leave one another alone. Notes and the sign go through boxedLines for their box and depend on
// g_enabled; the panel does neither. What is on show is read back from the layers, since a note
// goes away there without g_noteText changing.
constexpr Argb kBoxColour = 0xC0101418;     // dark, three quarters opaque
constexpr Argb kTextColour = 0xFFFFF4D0;    // warm white
constexpr Argb kDimColour = 0xB0000000;     // the picture under a panel
constexpr Argb kHighlightBar = 0x60FFD060;  // behind the chosen line
constexpr Argb kHighlightText = 0xFFFFE080;
constexpr Argb kHintColour = 0xFFB8B0A0;

constexpr int kNoteCell = 20;
constexpr int kNoteBottomMargin = 24;  // from the bottom of the picture to the box
constexpr int kNotePadX = 14;
constexpr int kNotePadY = 6;
// The widest text leaves room for the padding and 8 pixels more on either side, 44 pixels in
// total, so the box stays clear of the picture's edges.
constexpr int kNoteMaxTextWidth = kit::kOverlayWidth - 2 * (kNotePadX + 8);

constexpr int kSignCell = 40;
constexpr int kSignPadX = 28;
constexpr int kSignPadY = 10;

constexpr int kTitleCell = 32;
constexpr int kLineCell = 22;
constexpr int kHintCell = 16;
constexpr int kPanelTop = 36;
constexpr int kPanelMarginX = 64;
constexpr int kPanelLineGap = 6;
constexpr int kPanelBottom = 24;

bool g_enabled = true;
// Kept apart from g_enabled: a sign asked for while notes are off is remembered and appears once
// they are turned on.
bool g_signWanted = false;
std::string g_noteText;  // what the note layer was last given

// A line too wide for the box loses characters from its start ("...Trail/shot.png"), where a
// path's least telling part is.
std::string fitted(const std::string& text, int cell, int width) {
    if (kit::OverlayCanvas::TextWidth(text, cell) <= width) return text;
    const std::string ellipsis = "...";
    std::size_t cut = 0;
    while (cut < text.size()) {
        // At least one byte goes in each pass, then the inner loop skips continuation bytes so the
        // cut lands on the start of a character. For a two-byte letter C3 A9 at the front, cut
        // goes from 0 to 1, sees A9 and moves on to 2.
        ++cut;
        while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;  // UTF-8
        const std::string shorter = ellipsis + text.substr(cut);
        if (kit::OverlayCanvas::TextWidth(shorter, cell) <= width) return shorter;
    }
    // Reached when even the dots alone are too wide; they are returned regardless, so in this one
    // case the result exceeds width.
    return ellipsis;
}

// A box centred across the picture, its top at y, holding the lines.
void boxedLines(kit::OverlayCanvas& layer, int y, const std::vector<std::string>& lines, int cell, int padX,
                int padY) {
    // The widest line sets the box: with 200 pixels of text and padX 14 it is 228 wide. Nothing is
    // shortened here, so showNote fits its lines beforehand.
    const int lineHeight = kit::OverlayCanvas::LineHeight(cell);
    int width = 0;
    for (const std::string& line : lines) width = std::max(width, kit::OverlayCanvas::TextWidth(line, cell));
    const int boxW = width + 2 * padX;
    const int boxH = lineHeight * static_cast<int>(lines.size()) + 2 * padY;
    const int boxX = (kit::kOverlayWidth - boxW) / 2;
    layer.Fill(boxX, y, boxW, boxH, kBoxColour);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Centring on the picture also centres the line in the box, as both share the same middle.
        const int textW = kit::OverlayCanvas::TextWidth(lines[i], cell);
        layer.Text((kit::kOverlayWidth - textW) / 2, y + padY + lineHeight * static_cast<int>(i), lines[i],
                   kTextColour, cell);
    }
}

void drawSign() {
    kit::OverlayCanvas& layer = Overlay(OverlayLayer::Pause);
    // Clearing before the test lets the same call put the sign up or take it down.
    layer.Clear();
    if (!g_enabled || !g_signWanted) return;
    // Must match the height boxedLines works out for one line, or the sign is off centre.
    const int height = kit::OverlayCanvas::LineHeight(kSignCell) + 2 * kSignPadY;
    boxedLines(layer, (kit::kOverlayHeight - height) / 2, {"Paused"}, kSignCell, kSignPadX, kSignPadY);
}

}  // namespace

void showNote(const std::string& text, const std::string& secondLine) {
    kit::OverlayCanvas& layer = Overlay(OverlayLayer::Note);
    layer.Clear();
    if (!g_enabled) return;
    std::vector<std::string> lines{fitted(text, kNoteCell, kNoteMaxTextWidth)};
    if (!secondLine.empty()) lines.push_back(fitted(secondLine, kNoteCell, kNoteMaxTextWidth));
    // boxedLines wants the top edge, but the note stands on its bottom margin, so a second line
    // moves the top up by one line height.
    const int height =
        kit::OverlayCanvas::LineHeight(kNoteCell) * static_cast<int>(lines.size()) + 2 * kNotePadY;
    boxedLines(layer, kit::kOverlayHeight - kNoteBottomMargin - height, lines, kNoteCell, kNotePadX, kNotePadY);
    layer.ExpireAfter(kNoteMs);
    // Keeps the full text, so noteShowing gives the whole path even where the picture shows a
    // shortened one.
    g_noteText = secondLine.empty() ? text : text + "\n" + secondLine;
}

void showPausedSign(bool on) {
    g_signWanted = on;
    drawSign();
}

void setNotesEnabled(bool on) {
    // Set before drawSign, which reads it. Turning notes on again restores a sign that is still
    // wanted, but not a cleared note.
    g_enabled = on;
    if (!on) Overlay(OverlayLayer::Note).Clear();
    drawSign();
}

bool notesEnabled() { return g_enabled; }

std::string noteShowing() { return Overlay(OverlayLayer::Note).Empty() ? "" : g_noteText; }

bool pausedSignShowing() { return !Overlay(OverlayLayer::Pause).Empty(); }

void drawPanel(const std::string& title, const std::vector<PanelLine>& lines, int highlighted,
               const std::string& hint) {
    kit::OverlayCanvas& layer = Overlay(OverlayLayer::Panel);
    layer.Clear();
    layer.Fill(0, 0, kit::kOverlayWidth, kit::kOverlayHeight, kDimColour);
    const int titleW = kit::OverlayCanvas::TextWidth(title, kTitleCell);
    layer.Text((kit::kOverlayWidth - titleW) / 2, kPanelTop, title, kTextColour, kTitleCell);
    int y = kPanelTop + kit::OverlayCanvas::LineHeight(kTitleCell) + 2 * kPanelLineGap;
    const int lineHeight = kit::OverlayCanvas::LineHeight(kLineCell);
    const int right = kit::kOverlayWidth - kPanelMarginX;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Indices start at 0, so -1 matches no line and nothing is highlighted.
        const bool chosen = static_cast<int>(i) == highlighted;
        // The bar is filled before the text, which would otherwise be covered. It reaches 8 pixels
        // past the text column on both sides and 1 above and below, within the 6 pixel gap between
        // lines.
        if (chosen)
            layer.Fill(kPanelMarginX - 8, y - 1, right - kPanelMarginX + 16, lineHeight + 2, kHighlightBar);
        const Argb ink = chosen ? kHighlightText : kTextColour;
        layer.Text(kPanelMarginX, y, lines[i].text, ink, kLineCell);
        if (!lines[i].value.empty()) {
            const int valueW = kit::OverlayCanvas::TextWidth(lines[i].value, kLineCell);
            layer.Text(right - valueW, y, lines[i].value, ink, kLineCell);
        }
        y += lineHeight + kPanelLineGap;
    }
    if (!hint.empty()) {
        const int hintW = kit::OverlayCanvas::TextWidth(hint, kHintCell);
        layer.Text((kit::kOverlayWidth - hintW) / 2,
                   kit::kOverlayHeight - kPanelBottom - kit::OverlayCanvas::LineHeight(kHintCell), hint,
                   kHintColour, kHintCell);
    }
}

void clearPanel() { Overlay(OverlayLayer::Panel).Clear(); }
