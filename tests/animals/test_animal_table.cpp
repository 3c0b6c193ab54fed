// test_animal_table.cpp -- the animal table's set-up, the choice of the kind and the activation pass.
#include <gtest/gtest.h>

#include <string>

#include "animals/animals.h"
#include "game/game_state.h"

namespace {

using Flag = int GameState::*;

// The twelve kind flags, for "exactly one flag is set" checks.
constexpr Flag kAllFlags[] = {
    &GameState::lionActive,        &GameState::gazelleActive,  &GameState::rhinoActive,
    &GameState::gatorActive,       &GameState::elephantActive, &GameState::trexActive,
    &GameState::triceratopsActive, &GameState::fishActive,     &GameState::warriorActive,
    &GameState::birdActive,        &GameState::cheetahActive,  &GameState::octopusActive,
};

// Adds the values instead of counting the flags, because a flag can also hold a number of rows, as
// the activation test does. A sum of 1 thus means one kind set to exactly 1.
int flagsSet() {
    int sum = 0;
    for (Flag flag : kAllFlags) sum += game.*flag;
    return sum;
}

// Sums the marks of all rows, whatever their kind, so a row marked under the wrong kind shows up
// as well as a missing one.
int rowsInPlay() {
    int sum = 0;
    for (int row = 0; row < kAnimalRows; ++row) sum += game.animalRowActive[row];
    return sum;
}

// Checks the steps that decide which rows are in play: the set-up, the selection by scene, level
// and pattern, and the activation pass. They all work on the global game state, which is reset
// around each test.
class AnimalTableTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { resetGameState(); }

    // Sets the three inputs of the selection and runs it. It neither resets the state nor builds
    // the table, so a second call works on the row marks the first one left; tests that want a
    // clean start reset for themselves.
    void select(char scene, int level, int pattern) {
        game.sceneCode = scene;
        game.levelNumber = level;
        game.animalPattern = pattern;
        selectAnimals();
    }
};

TEST_F(AnimalTableTest, SetUpPlacesEveryKindAtItsStartOutOfPlay) {
    // Leftovers from anywhere must not survive the set-up.
    game.animalRowX.fill(-7);
    game.animalRowY.fill(-7);
    game.animalRowActive.fill(1);
    setUpAnimalTable();

    struct Row {
        int row, x, y;
    };
    // The rows are picked at the ends of blocks that share a start, where a wrong bound would
    // show: row 5 is the last at 1200, 150 and row 6 the first at 1100, 155. Rows 38, 39 and those
    // from 55 on must end at 0, 0, which also proves that the -7 was overwritten there.
    const Row rows[] = {
        {1, 1200, 150},  {5, 1200, 150},  {6, 1100, 155},  {26, 1100, 155}, {27, 1100, 155}, {29, 1100, 155},
        {30, 1100, 155}, {32, 1100, 155}, {33, 250, 155},  {37, 250, 155},  {38, 0, 0},      {39, 0, 0},
        {40, 1100, 155}, {48, 1100, 155}, {49, 1100, 155}, {54, 1100, 155}, {55, 0, 0},      {100, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(game.animalRowX[r.row], r.x) << "row " << r.row;
        EXPECT_EQ(game.animalRowY[r.row], r.y) << "row " << r.row;
    }
    for (int row = 1; row < kAnimalRows; ++row) EXPECT_EQ(game.animalRowActive[row], 0) << row;
    EXPECT_EQ(game.setupJustDone, 'Y');
}

struct SelectionCase {
    char scene;
    int level;
    int pattern;
    Flag flag;
    int row;
    char gatorMode;  // expected mode; 0 when the case does not pick an alligator
};

// In scenes '1' and '2' the kind depends on the level as well as the pattern: pattern 1 is the
// bird at level 1, the elephant at level 3 and the warrior at level 6. Elsewhere the level does
// not limit the choice: '5' at level 11 and 'C' at level 0 still give an alligator, while those
// levels give nothing in scene '1'.
const SelectionCase kSelections[] = {
    {'1', 1, 1, &GameState::birdActive, 49, 0},      {'1', 1, 2, &GameState::cheetahActive, 51, 0},
    {'1', 2, 3, &GameState::gazelleActive, 6, 0},    {'2', 1, 4, &GameState::lionActive, 5, 0},
    {'2', 2, 5, &GameState::gazelleActive, 6, 0},    {'1', 3, 1, &GameState::elephantActive, 30, 0},
    {'1', 4, 2, &GameState::cheetahActive, 51, 0},   {'2', 5, 3, &GameState::rhinoActive, 27, 0},
    {'1', 3, 4, &GameState::gatorActive, 33, 'A'},   {'1', 5, 5, &GameState::birdActive, 49, 0},
    {'1', 6, 1, &GameState::warriorActive, 46, 0},   {'2', 8, 2, &GameState::cheetahActive, 51, 0},
    {'1', 10, 3, &GameState::rhinoActive, 27, 0},    {'1', 7, 4, &GameState::gatorActive, 33, 'A'},
    {'2', 10, 5, &GameState::elephantActive, 30, 0}, {'3', 1, 1, &GameState::gatorActive, 33, 'B'},
    {'5', 11, 5, &GameState::gatorActive, 33, 'B'},  {'C', 0, 3, &GameState::gatorActive, 33, 'B'},
    {'6', 1, 2, &GameState::trexActive, 40, 0},      {'6', 4, 3, &GameState::triceratopsActive, 42, 0},
    {'9', 1, 1, &GameState::fishActive, 44, 0},      {'A', 9, 2, &GameState::fishActive, 44, 0},
    {'B', 1, 5, &GameState::octopusActive, 53, 0},
};

TEST_F(AnimalTableTest, SelectionPicksOneKindAndItsRow) {
    for (const SelectionCase& c : kSelections) {
        // Needed for the count of one row below, because a selection does not clear the marks of
        // the rows chosen before it.
        resetGameState();
        // Starts from the mode that is not expected, so finding the right one proves the selection
        // wrote it. For the other kinds the mode is 'A' beforehand and has to be left alone.
        const char modeBefore = c.gatorMode == 'A' ? 'B' : 'A';
        game.gatorMode = modeBefore;
        select(c.scene, c.level, c.pattern);
        const std::string where = std::string("scene ") + c.scene + " level " + std::to_string(c.level) +
                                  " pattern " + std::to_string(c.pattern);
        EXPECT_EQ(game.*c.flag, 1) << where;
        EXPECT_EQ(flagsSet(), 1) << where;
        EXPECT_EQ(game.animalRowActive[c.row], 1) << where;
        EXPECT_EQ(rowsInPlay(), 1) << where;
        EXPECT_EQ(game.gatorMode, c.gatorMode ? c.gatorMode : modeBefore) << where;
    }
}

// The selection marks one designated row per kind, and the lion's is the last of its rows 1 to 5.
// The activation pass differs: it counts from the kind's first row, so it would mark row 1.
TEST_F(AnimalTableTest, LionRunsFromItsLastRow) {
    select('1', 1, 4);
    EXPECT_EQ(game.animalRowActive[5], 1);
    EXPECT_EQ(game.animalRowActive[1], 0);
}

TEST_F(AnimalTableTest, WaterAlligatorInSceneFourAtEveryPattern) {
    for (int pattern = 1; pattern <= 5; ++pattern) {
        // Set again for each pattern, since the 'B' from the round before would otherwise hide a
        // selection that leaves the mode untouched.
        game.gatorMode = 'A';
        select('4', 1, pattern);
        EXPECT_EQ(game.gatorActive, 1) << pattern;
        EXPECT_EQ(flagsSet(), 1) << pattern;
        EXPECT_EQ(game.gatorMode, 'B') << pattern;
    }
}

// Scenes '1' and '2' have animals only at levels 1 to 10, so 0, 11, 12 and -3 give none, and the
// other scenes listed have none at the levels tried. Choosing nothing still has to clear the old
// kind, or it would stay in play after a change of scene.
TEST_F(AnimalTableTest, NoAnimalOutsideTheTables) {
    struct Case {
        char scene;
        int level;
    };
    const Case cases[] = {{'1', 0}, {'1', 11}, {'2', -3}, {'2', 12}, {'7', 1},
                          {'8', 4}, {'F', 1},  {'G', 1},  {'H', 1},  {'Z', 1}};
    for (const Case& c : cases) {
        for (int pattern = 1; pattern <= 5; ++pattern) {
            resetGameState();
            game.lionActive = 1;  // a kind from before must be cleared
            select(c.scene, c.level, pattern);
            EXPECT_EQ(flagsSet(), 0) << c.scene << " level " << c.level << " pattern " << pattern;
            EXPECT_EQ(rowsInPlay(), 0) << c.scene << " level " << c.level << " pattern " << pattern;
        }
    }
}

// A new selection clears the old kind's flag but not its row mark, so row 49 stays marked with the
// bird gone. A mark alone therefore does not mean that a row moves; the kind's flag has to be set
// too.
TEST_F(AnimalTableTest, ASecondKindLeavesTheFirstRowInPlay) {
    select('1', 1, 1);  // bird
    select('1', 1, 2);  // cheetah
    EXPECT_EQ(game.birdActive, 0);
    EXPECT_EQ(game.cheetahActive, 1);
    EXPECT_EQ(game.animalRowActive[49], 1);
    EXPECT_EQ(game.animalRowActive[51], 1);
}

TEST_F(AnimalTableTest, RepeatedSelectionGivesTheSameResult) {
    select('6', 1, 4);
    // This is a copy, not a reference, so it still holds the marks of the first selection when the
    // second has run.
    const auto rows = game.animalRowActive;
    selectAnimals();
    EXPECT_EQ(game.triceratopsActive, 1);
    EXPECT_EQ(flagsSet(), 1);
    EXPECT_EQ(game.animalRowActive, rows);
}

// Here a flag's value is the number of rows wanted, counted from the kind's first row and cut off
// at its last: 3 gazelles mark rows 6 to 8, while 10 rhinos mark only 27 to 29.
TEST_F(AnimalTableTest, ActivationMarksRowsFromTheKindsFirstRowWithinTheKind) {
    struct Case {
        Flag flag;
        int value;
        int firstMarked;
        int lastMarked;  // firstMarked - 1 when nothing is marked
    };
    const Case cases[] = {
        {&GameState::lionActive, 1, 1, 1},  // the first row, not the lion's designated row 5
        {&GameState::gazelleActive, 3, 6, 8},
        {&GameState::rhinoActive, 10, 27, 29},   // never into the elephants' rows
        {&GameState::octopusActive, 5, 53, 54},  // never past the last assigned row
        {&GameState::birdActive, 0, 49, 48},
    };
    for (const Case& c : cases) {
        resetGameState();
        game.*c.flag = c.value;
        activateRows();
        for (int row = 1; row < kAnimalRows; ++row) {
            // For the flag value 0 the range runs from 49 to 48, which no row satisfies, so every
            // checked row is expected to be out of play.
            const int expected = row >= c.firstMarked && row <= c.lastMarked ? 1 : 0;
            EXPECT_EQ(game.animalRowActive[row], expected) << "row " << row << " flag value " << c.value;
        }
    }
}

}  // namespace
