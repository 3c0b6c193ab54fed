// test_shutdown.cpp -- releaseAll: the order of the releases, null fields, and a second call.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "game/catalogue.h"
#include "game/game_state.h"

namespace {

std::vector<std::string> g_released;

// Kit and engine objects that note their destruction.
struct NotedSound : kit::SoundBuffer {
    explicit NotedSound(int i) : name("sound " + std::to_string(i)) {}
    // The game state holds these objects by base pointer, so the name is noted only if the base
    // destructor is virtual; override makes the compiler insist on that.
    ~NotedSound() override { g_released.push_back(name); }
    std::string name;
};
struct NotedDevice : kit::KitSound {
    ~NotedDevice() override { g_released.push_back("device"); }
};
struct NotedSheet : engine::TileSheet {
    explicit NotedSheet(std::string n) : name(std::move(n)) {}
    ~NotedSheet() override { g_released.push_back(name); }
    std::string name;
};
// Built on a scene sheet, as a real map is, which is why maps have to go before sheets.
struct NotedMap : engine::TileMap {
    NotedMap(engine::TileSheet* sheet, int slot)
        : TileMap(sheet, nullptr), name("map " + std::to_string(slot)) {}
    ~NotedMap() override { g_released.push_back(name); }
    std::string name;
};
struct NotedScreen : kit::KitScreen {
    ~NotedScreen() override { g_released.push_back("screen"); }
};

// The figure sheets by name, in the order they must go.
struct FigureName {
    // A pointer to member lets one table both fill a field and name it, through
    // game.*figure.field.
    engine::TileSheet* GameState::*field;
    const char* name;
};
// Written out here rather than taken from kFigureTable, so a changed order in the program's own
// table cannot change the expectation with it.
const FigureName kFigureOrder[] = {
    {&GameState::hunterSheet, "hunter"},
    {&GameState::hunterDownSheet, "hunterDown"},
    {&GameState::swimSheet, "swim"},
    {&GameState::boatSheet, "boat"},
    {&GameState::gliderSheet, "glider"},
    {&GameState::diveSheet, "dive"},
    {&GameState::minerSheet, "miner"},
    {&GameState::trexSheet, "trex"},
    {&GameState::triceratopsSheet, "triceratops"},
    {&GameState::fishSheet, "fish"},
    {&GameState::warriorSheet, "warrior"},
    {&GameState::birdSheet, "bird"},
    {&GameState::cheetahSheet, "cheetah"},
    {&GameState::octopusSheet, "octopus"},
    {&GameState::lionSheet, "lion"},
    {&GameState::gazelleSheet, "gazelle"},
    {&GameState::rhinoSheet, "rhino"},
    {&GameState::gatorSheet, "gator"},
    {&GameState::elephantSheet, "elephant"},
};
// Checks only the number of rows. A field listed twice would pass here but fail the order tests,
// since the second object overwrites the first, whose name is then never noted.
static_assert(sizeof kFigureOrder / sizeof kFigureOrder[0] == kFigureCount, "every figure sheet");

class ShutdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_released.clear();
        resetGameState();
    }
    // After most tests the fields are already null and this release does nothing. The reset then
    // undoes flags that a test has set, such as the scene code.
    void TearDown() override {
        releaseAll();
        resetGameState();
    }

    // Expects every field to be null, as after SetUp, because a plain assignment would lose an
    // object already there. The game state owns the new objects until releaseAll deletes them.
    static void fillEveryField() {
        for (int i = 0; i < kSoundCount; ++i) game.sounds[i] = new NotedSound(i);
        game.soundDevice = new NotedDevice;
        for (const FigureName& figure : kFigureOrder) game.*figure.field = new NotedSheet(figure.name);
        for (int slot = 0; slot < kSceneSlots; ++slot) {
            // The sheet must exist before the map of the same slot, which takes its pointer.
            game.sceneSheets[slot] = new NotedSheet("sheet " + std::to_string(slot));
            game.sceneMaps[slot] = new NotedMap(game.sceneSheets[slot], slot);
        }
        game.screen = new NotedScreen;
    }
    static std::vector<std::string> expectedOrder() {
        std::vector<std::string> order;
        for (int i = 0; i < kSoundCount; ++i) order.push_back("sound " + std::to_string(i));
        order.push_back("device");
        for (const FigureName& figure : kFigureOrder) order.push_back(figure.name);
        // All maps come before the first sheet, although filling alternates sheet 0, map 0, sheet
        // 1, map 1. The expected order thus differs from the order of creation.
        for (int slot = 0; slot < kSceneSlots; ++slot) order.push_back("map " + std::to_string(slot));
        for (int slot = 0; slot < kSceneSlots; ++slot) order.push_back("sheet " + std::to_string(slot));
        order.push_back("screen");
        return order;
    }
};

TEST_F(ShutdownTest, ReleasesEachObjectBeforeWhatItWasMadeOn) {
    fillEveryField();
    releaseAll();
    // Comparing the whole list catches a missing, repeated or misplaced release alike.
    EXPECT_EQ(g_released, expectedOrder());
}

TEST_F(ShutdownTest, EveryFieldIsNullAfterwardsAndASecondCallDoesNothing) {
    fillEveryField();
    releaseAll();
    for (auto* sound : game.sounds) EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(game.soundDevice, nullptr);
    // Goes through the program's own table, so a failure can print the sheet's file name.
    for (const FigureEntry& figure : kFigureTable) EXPECT_EQ(game.*figure.field, nullptr) << figure.file;
    for (auto* map : game.sceneMaps) EXPECT_EQ(map, nullptr);
    for (auto* sheet : game.sceneSheets) EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(game.screen, nullptr);
    // A second deletion would add a name to the list, so an unchanged length shows that nothing
    // was released again.
    const size_t released = g_released.size();
    releaseAll();
    EXPECT_EQ(g_released.size(), released);
}

TEST_F(ShutdownTest, EveryFigureSheetGoesWhateverTheOutfitAndKind) {
    // Walking outfit off, a kind other than the bird in play, the game over: all still go.
    game.boatFlag = 'Y';
    game.sceneCode = 'Z';
    game.lionActive = 1;
    game.hitTimer = 0;
    fillEveryField();
    releaseAll();
    // The same list as in the plain case: the flags set above must neither skip a sheet nor move
    // it.
    EXPECT_EQ(g_released, expectedOrder());
}

TEST_F(ShutdownTest, NullFieldsAreSkipped) {
    // A start-up that stopped half-way: some sounds, one sheet and no screen.
    game.sounds[3] = new NotedSound(3);
    game.birdSheet = new NotedSheet("bird");
    game.sceneSheets[15] = new NotedSheet("sheet 15");
    releaseAll();
    // The objects present keep their places in the full order, and null fields leave no entry.
    // Sheet 15 goes although its slot has no map.
    const std::vector<std::string> expected = {"sound 3", "bird", "sheet 15"};
    EXPECT_EQ(g_released, expected);
    EXPECT_EQ(game.birdSheet, nullptr);
}

}  // namespace
