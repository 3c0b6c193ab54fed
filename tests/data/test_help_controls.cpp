// test_help_controls.cpp -- the help picture and the keys page list every control the game
// answers, and none it does not: their tables against the game's own key and button tables.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "app/controls.h"
#include "datagen/help_controls.h"
#include "hunter/hunter.h"
#include "platform/bindings.h"

namespace {

using datagen::Input;
using datagen::Via;

using InputId = std::tuple<Via, int, int>;
using Inputs = std::set<InputId>;

InputId idOf(const Input& in) { return {in.via, in.code, in.types}; }

// How a failure names an input: its kind, then the key's or the button's name.
struct ViaName {
    Via via;
    const char* words;
    bool button;
};
constexpr ViaName kViaNames[] = {
    {Via::Key, "key ", false},      {Via::AltKey, "Alt+", false},
    {Via::Button, "button ", true}, {Via::GuardedButton, "shoulder + button ", true},
    {Via::Stick, "stick ", false},
};

std::string describe(const InputId& id) {
    const auto [via, code, types] = id;
    std::ostringstream out;
    for (const ViaName& name : kViaNames)
        if (name.via == via)
            out << name.words << (name.button ? win::PadButtonName(code) : win::KeyName(code));
    out << " (code " << code << ") typing " << win::KeyName(types) << " (" << types << ")";
    return out.str();
}

template <std::size_t N>
Inputs listed(const datagen::Control (&rows)[N]) {
    Inputs out;
    for (const datagen::Control& row : rows)
        for (const Input& in : row.inputs) {
            if (in.via == Via::None) continue;
            EXPECT_TRUE(out.insert(idOf(in)).second) << describe(idOf(in)) << " is listed twice";
        }
    return out;
}

// What the game's keyboard answers: the bindable actions at their default keys, the keys the
// hunter moves by, the shell's keys and the platform's Alt keys.
Inputs gameKeys() {
    Inputs out;
    for (const ActionRow& action : kActions) out.insert(idOf(datagen::Key(action.gameKey)));
    for (const ArrowKey& arrow : kArrowKeys) out.insert(idOf(datagen::Key(arrow.key)));
    out.insert(idOf(datagen::Key(kOptionsKey)));
    out.insert(idOf(datagen::Key(kScreenshotKey)));
    out.insert(idOf(datagen::AltKey(win::kFullScreenKey)));
    out.insert(idOf(datagen::AltKey(win::kCloseKey)));
    return out;
}

// What a controller answers: the d-pad and the stick walk, the commands' default buttons (alone,
// or with a shoulder button for the guarded ones), and a shoulder button with the options button.
Inputs gameButtons() {
    Inputs out;
    for (const win::PadArrow& arrow : win::kPadArrows) {
        out.insert(idOf(datagen::Button(arrow.button, arrow.key)));
        out.insert(idOf(datagen::Stick(arrow.key)));
    }
    for (const ActionRow& action : kActions) {
        if (action.defaultButton == kNoButton) continue;
        out.insert(idOf(action.guarded ? datagen::Guarded(action.defaultButton, action.gameKey)
                                       : datagen::Button(action.defaultButton, action.gameKey)));
    }
    out.insert(idOf(datagen::Guarded(kOptionsButton, kOptionsKey)));
    return out;
}

void expectSame(const Inputs& game, const Inputs& help, const char* table) {
    for (const InputId& id : game)
        if (!help.count(id)) ADD_FAILURE() << "the " << table << " table misses " << describe(id);
    for (const InputId& id : help)
        if (!game.count(id))
            ADD_FAILURE() << "the " << table << " table lists " << describe(id)
                          << ", which the game does not answer";
}

TEST(HelpControls, TheKeyboardTableListsEveryKeyTheGameAnswersAndNoOther) {
    expectSame(gameKeys(), listed(datagen::kKeyboardControls), "keyboard");
}

TEST(HelpControls, TheControllerTableListsEveryButtonTheGameAnswersAndNoOther) {
    expectSame(gameButtons(), listed(datagen::kControllerControls), "controller");
}

// A row that stands for nothing would be a control no test holds to the game.
template <std::size_t N>
void expectEveryRowStandsForSomething(const datagen::Control (&rows)[N], const char* table) {
    for (const datagen::Control& row : rows) {
        bool any = false;
        for (const Input& in : row.inputs) any = any || in.via != Via::None;
        EXPECT_TRUE(any) << "the " << table << " table's row " << row.cap << " stands for no input";
    }
}

TEST(HelpControls, EveryRowStandsForAnInput) {
    expectEveryRowStandsForSomething(datagen::kKeyboardControls, "keyboard");
    expectEveryRowStandsForSomething(datagen::kControllerControls, "controller");
}

}  // namespace
