// bindings.cpp -- the keyboard's binding map, the names of keys and buttons, the raw-input hook.
#include "platform/bindings.h"

#include <array>
#include <cctype>

#include "platform/win.h"

namespace win {
namespace {

struct KeyNameRow {
    int key;
    const char* name;
};
// KeyFromName searches these names, so each must be unique. F5 to F11 are counted up from VK_F4,
// as the function keys have consecutive codes.
constexpr KeyNameRow kKeyNames[] = {
    {VK_BACK, "Backspace"}, {VK_TAB, "Tab"},     {VK_RETURN, "Return"}, {VK_SHIFT, "Shift"},
    {VK_CONTROL, "Ctrl"},   {VK_MENU, "Alt"},    {VK_PAUSE, "Pause"},   {VK_CAPITAL, "CapsLock"},
    {VK_ESCAPE, "Esc"},     {VK_SPACE, "Space"}, {VK_PRIOR, "PageUp"},  {VK_NEXT, "PageDown"},
    {VK_END, "End"},        {VK_HOME, "Home"},   {VK_LEFT, "Left"},     {VK_UP, "Up"},
    {VK_RIGHT, "Right"},    {VK_DOWN, "Down"},   {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"},
    {VK_F1, "F1"},          {VK_F2, "F2"},       {VK_F3, "F3"},         {VK_F4, "F4"},
    {VK_F4 + 1, "F5"},      {VK_F4 + 2, "F6"},   {VK_F4 + 3, "F7"},     {VK_F4 + 4, "F8"},
    {VK_F4 + 5, "F9"},      {VK_F4 + 6, "F10"},  {VK_F4 + 7, "F11"},    {VK_F12, "F12"},
};
static_assert(sizeof kKeyNames / sizeof kKeyNames[0] == 32, "one name per named key");

// Indexed by PadButton value, so the order must match the enum, and each entry must be filled
// because sameName reads through the pointer.
constexpr const char* kPadNames[kPadButtonCount] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};

constexpr int kLetterCount = 26;
constexpr int kDigitCount = 10;

// physical key -> game key; identity unless bindings say otherwise.
std::array<int, kVirtualKeyCount> g_keyMap = [] {
    std::array<int, kVirtualKeyCount> map{};
    for (int k = 0; k < kVirtualKeyCount; ++k) map[k] = k;
    return map;
}();

// game key -> the physical keys that type it (at most its own and one bound to it).
constexpr int kSourcesPerKey = 2;
using Sources = std::array<int, kSourcesPerKey>;
// Starts as the inverse of the identity map, so PhysicalKeysOf can answer before SetKeyBindings is
// ever called; 0 marks an empty place.
std::array<Sources, kVirtualKeyCount> g_sources = [] {
    std::array<Sources, kVirtualKeyCount> sources{};
    for (int k = 0; k < kVirtualKeyCount; ++k) sources[k] = Sources{k, 0};
    return sources;
}();

InputHook g_hook = nullptr;

// Both strings must end together: "F1" against "F12" agrees for two characters, then fails because
// b still has a '2'. The unsigned char casts are needed since tolower is undefined for negative
// values other than EOF.
bool sameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

}  // namespace

// Clearing and binding are separate passes so that a swap works: with Left typed by Right and
// Right typed by Left, one combined pass would clear Right's new entry when it reached the second
// binding. If two bindings share a physical key, the later one wins.
void SetKeyBindings(const std::vector<KeyBinding>& bindings) {
    for (int k = 0; k < kVirtualKeyCount; ++k) g_keyMap[k] = k;
    // A game key whose own key went elsewhere types nothing from that key...
    for (const KeyBinding& b : bindings)
        if (b.gameKey > 0 && b.gameKey < kVirtualKeyCount) g_keyMap[b.gameKey] = 0;
    // ...unless it is bound there itself.
    for (const KeyBinding& b : bindings)
        if (b.physicalKey > 0 && b.physicalKey < kVirtualKeyCount) g_keyMap[b.physicalKey] = b.gameKey;
    // The reverse table is rebuilt from the finished map, so both directions agree.
    for (Sources& s : g_sources) s = Sources{};
    for (int p = 1; p < kVirtualKeyCount; ++p) {
        const int game = g_keyMap[p];
        // Skips keys that type nothing, and keeps a game key outside the range from indexing
        // g_sources.
        if (game <= 0 || game >= kVirtualKeyCount) continue;
        Sources& s = g_sources[game];
        // Keys are visited in ascending order, so the lowest code takes the first place.
        if (s[0] == 0) {
            s[0] = p;
        } else if (s[1] == 0) {
            s[1] = p;
        }
    }
}

// The second place is filled only after the first, so a count of 1 means physical[0] holds the
// key.
int PhysicalKeysOf(int gameKey, int (&physical)[2]) {
    physical[0] = physical[1] = 0;
    if (gameKey <= 0 || gameKey >= kVirtualKeyCount) return 0;
    physical[0] = g_sources[gameKey][0];
    physical[1] = g_sources[gameKey][1];
    return (physical[0] != 0) + (physical[1] != 0);
}

int GameKeyOf(int physicalKey) {
    if (physicalKey <= 0 || physicalKey >= kVirtualKeyCount) return 0;
    return g_keyMap[physicalKey];
}

std::string KeyName(int key) {
    for (const KeyNameRow& row : kKeyNames)
        if (row.key == key) return row.name;
    if ((key >= 'A' && key < 'A' + kLetterCount) || (key >= '0' && key < '0' + kDigitCount))
        return std::string(1, static_cast<char>(key));
    return std::string();
}

// "f5" is found in the table as VK_F4 + 1; "a" is not, and is raised to 'A', whose character code
// is also its key code.
int KeyFromName(const std::string& name) {
    for (const KeyNameRow& row : kKeyNames)
        if (sameName(name, row.name)) return row.key;
    if (name.size() == 1) {
        const int c = std::toupper(static_cast<unsigned char>(name[0]));
        if ((c >= 'A' && c < 'A' + kLetterCount) || (c >= '0' && c < '0' + kDigitCount)) return c;
    }
    return 0;
}

std::string PadButtonName(int button) {
    return button >= 0 && button < kPadButtonCount ? kPadNames[button] : std::string();
}

// Unknown names give -1 because 0 is a real button, kPadA.
int PadButtonFromName(const std::string& name) {
    for (int b = 0; b < kPadButtonCount; ++b)
        if (sameName(name, kPadNames[b])) return b;
    return -1;
}

void SetInputHook(InputHook hook) { g_hook = hook; }

// Without a hook the answer is false, so nothing is taken from the game.
bool OfferRawInput(const RawInput& input) { return g_hook != nullptr && g_hook(input); }

}  // namespace win
