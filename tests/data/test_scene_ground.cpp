// test_scene_ground.cpp -- the ground under every figure: wherever the rules let the hunter (in
// each outfit) or an animal of a scene stand, the scene sheet shows the ground the generator
// painted for it there (land for feet, water for the boat, the swimmer and the water alligator),
// with nothing painted over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "animals/animal_kinds.h"
#include "animals/animals.h"
#include "datagen/datagen.h"
#include "datagen/figure_metrics.h"
#include "datagen/scene_paint.h"
#include "game/catalogue.h"
#include "game/game_state.h"
#include "game/scene_geometry.h"
#include "hunter/hunter.h"
#include "platform/image.h"
#include "scenes/scenes.h"
#include "support/test_support.h"

namespace {

using datagen::GroundKind;

// Where a figure's feet are in its tile: the rows of its lowest pixels over the frames it uses,
// and the columns it has pixels in along those rows.
struct Feet {
    int rowFirst = 0, rowLast = -1;
    int colFirst = 0, colLast = -1;
};

Feet MeasureFeet(const FigureEntry& entry, const std::vector<int>& frames) {
    std::vector<std::uint8_t> bytes;
    const std::string path = testsupport::DataDir() + "/" + entry.file;
    EXPECT_TRUE(kit::ReadWholeFile(path.c_str(), bytes)) << path;
    kit::DecodedImage image;
    EXPECT_TRUE(kit::KitImage::Decode(bytes.data(), bytes.size(), image)) << path;
    Feet feet;
    if (image.width < entry.tileWidth) return feet;
    const kit::Pixel key = image.pixels[0] & 0xFFFFFFu;  // sprites key on the sheet's top-left pixel
    const int perRow = image.width / entry.tileWidth;
    auto opaque = [&](int frame, int x, int y) {
        const int px = frame % perRow * entry.tileWidth + x, py = frame / perRow * entry.tileHeight + y;
        return (image.pixels[static_cast<std::size_t>(py) * image.width + px] & 0xFFFFFFu) != key;
    };
    std::vector<int> bottoms;
    for (int frame : frames) {
        int bottom = -1;
        for (int y = 0; y < entry.tileHeight; ++y)
            for (int x = 0; x < entry.tileWidth; ++x)
                if (opaque(frame, x, y)) bottom = y;
        bottoms.push_back(bottom);
    }
    feet.rowFirst = *std::min_element(bottoms.begin(), bottoms.end());
    feet.rowLast = *std::max_element(bottoms.begin(), bottoms.end());
    feet.colFirst = entry.tileWidth;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // What touches the ground: the pixels in the three rows above the frame's lowest.
        for (int y = std::max(0, bottoms[i] - 2); y <= bottoms[i]; ++y) {
            for (int x = 0; x < entry.tileWidth; ++x) {
                if (!opaque(frames[i], x, y)) continue;
                feet.colFirst = std::min(feet.colFirst, x);
                feet.colLast = std::max(feet.colLast, x);
            }
        }
    }
    return feet;
}

const FigureEntry& Figure(const char* file) {
    for (const FigureEntry& entry : kFigureTable)
        if (std::string(entry.file) == file) return entry;
    ADD_FAILURE() << file << " is not in the catalogue";
    return kFigureTable[0];
}

std::vector<int> Frames(int first, int last) {
    std::vector<int> frames;
    for (int f = first; f <= last; ++f) frames.push_back(f);
    return frames;
}

// Counts of each ground kind over the sheet, summed from the top-left corner, so that the ground
// under any rectangle is read at once.
class GroundSums {
public:
    explicit GroundSums(const std::vector<std::uint8_t>& mask) {
        for (int kind = 0; kind < kKinds; ++kind) {
            std::vector<int>& s = sums_[kind];
            s.assign(static_cast<std::size_t>(kMapWidth + 1) * (kMapHeight + 1), 0);
            for (int y = 0; y < kMapHeight; ++y) {
                for (int x = 0; x < kMapWidth; ++x) {
                    const int here = mask[static_cast<std::size_t>(y) * kMapWidth + x] == kind ? 1 : 0;
                    At(s, x + 1, y + 1) = here + At(s, x, y + 1) + At(s, x + 1, y) - At(s, x, y);
                }
            }
        }
    }
    // The share of the rectangle [x0, x1] x [y0, y1] (clipped to the sheet) that is of this kind.
    double Share(GroundKind kind, int x0, int x1, int y0, int y1) const {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, kMapWidth - 1), y1 = std::min(y1, kMapHeight - 1);
        if (x1 < x0 || y1 < y0) return 1;
        const std::vector<int>& s = sums_[kind];
        const int n = At(s, x1 + 1, y1 + 1) - At(s, x0, y1 + 1) - At(s, x1 + 1, y0) + At(s, x0, y0);
        return static_cast<double>(n) / ((x1 - x0 + 1) * (y1 - y0 + 1));
    }

private:
    static constexpr int kKinds = 3;
    static int& At(std::vector<int>& s, int x, int y) {
        return s[static_cast<std::size_t>(y) * (kMapWidth + 1) + x];
    }
    static int At(const std::vector<int>& s, int x, int y) {
        return s[static_cast<std::size_t>(y) * (kMapWidth + 1) + x];
    }
    std::vector<int> sums_[kKinds];
};

// What the hunter's feet need where, painted up as he is checked, so that an animal of the same
// scene is not asked for water where the rules already walk him on land, or the other way round:
// where the two share a place, his ground wins.
class Demand {
public:
    Demand() {
        for (auto& d : diff_) d.assign(static_cast<std::size_t>(kMapWidth + 1) * (kMapHeight + 1), 0);
    }
    void Add(GroundKind kind, int x0, int x1, int y0, int y1) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, kMapWidth - 1), y1 = std::min(y1, kMapHeight - 1);
        if (x1 < x0 || y1 < y0) return;
        std::vector<int>& d = diff_[kind];
        d[Index(x0, y0)] += 1;
        d[Index(x1 + 1, y0)] -= 1;
        d[Index(x0, y1 + 1)] -= 1;
        d[Index(x1 + 1, y1 + 1)] += 1;
    }
    // Where he needs this kind of ground: `kind` there, kNoGround elsewhere.
    std::vector<std::uint8_t> Mask(GroundKind kind) const {
        std::vector<int> d(diff_[kind]);
        for (int y = 0; y <= kMapHeight; ++y)
            for (int x = 0; x <= kMapWidth; ++x) {
                int& v = d[Index(x, y)];
                if (x > 0) v += d[Index(x - 1, y)];
                if (y > 0) v += d[Index(x, y - 1)];
                if (x > 0 && y > 0) v -= d[Index(x - 1, y - 1)];
            }
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(kMapWidth) * kMapHeight, datagen::kNoGround);
        for (int y = 0; y < kMapHeight; ++y)
            for (int x = 0; x < kMapWidth; ++x)
                if (d[Index(x, y)] > 0) mask[static_cast<std::size_t>(y) * kMapWidth + x] = kind;
        return mask;
    }

private:
    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * (kMapWidth + 1) + x; }
    std::vector<int> diff_[3];
};

// Where a figure's feet touch its ground may be a little off it at the edges of a zone, where
// the rules turn one outfit into the next on the same spot (the boat that appears where he walked).
constexpr double kMinGroundShare = 0.9;

// The share of its ground under the feet of a figure at map x `mapX` (its tile's left edge) with
// its tile top at screen y `y` and the view anywhere from viewTop to viewBottom; given where the
// hunter needs the other kind of ground (`taken`), those places are left out.
double GroundUnderFeet(const GroundSums& sums, const Feet& feet, GroundKind kind, int mapX, int y,
                       int viewTop, int viewBottom, const GroundSums* taken = nullptr) {
    if (y + feet.rowFirst >= kViewHeight) return 1;  // below the screen
    const int x0 = mapX + feet.colFirst, x1 = mapX + feet.colLast;
    const int y0 = y + feet.rowFirst + viewTop, y1 = y + feet.rowLast + viewBottom;
    const double share = sums.Share(kind, x0, x1, y0, y1);
    if (!taken) return share;
    const GroundKind other = kind == datagen::kLand ? datagen::kWater : datagen::kLand;
    const double free = 1 - taken->Share(other, x0, x1, y0, y1);
    return free <= 0 ? 1 : std::min(1.0, share / free);
}

struct Check {
    const GroundSums& sums;
    char scene;
    const GroundSums* takenAsLand = nullptr;
    const GroundSums* takenAsWater = nullptr;
    int failures = 0;

    void At(const char* what, const Feet& feet, GroundKind kind, int mapX, int y, int viewTop, int viewBottom) {
        const GroundSums* taken = kind == datagen::kLand ? takenAsWater : takenAsLand;
        const double share = GroundUnderFeet(sums, feet, kind, mapX, y, viewTop, viewBottom, taken);
        if (share >= kMinGroundShare) return;
        if (++failures <= 5) {
            ADD_FAILURE() << "scene " << scene << ": " << what << " at map x " << mapX << ", screen y " << y
                          << " has only " << static_cast<int>(share * 100) << "% of its ground under its feet";
        }
    }
};

// The view x the hunter meets at screen x as he walks a scene from its left end to its right:
// held at kHoldX while the view scrolls up to kRightHoldScrollLimit, then both move on together.
std::pair<int, int> ForwardViews(int x) {
    if (x < kHoldX) return {kViewLeftEnd, kViewLeftEnd};
    if (x == kHoldX) return {kViewLeftEnd, kRightHoldScrollLimit};
    const int view = std::min(x + kRightHoldScrollLimit - kHoldX, kViewRightEnd);
    return {view, view};
}

struct OutfitLook {
    const char* what;
    const char* file;
    std::vector<int> frames;
    int offsetY;  // sprite y below hunterY
    GroundKind ground;
};

enum Outfit { kWalking, kSwimming, kBoat, kCave, kNoGroundOutfit };

Outfit CurrentOutfit() {
    if (game.swimFlag == 'Y') return kSwimming;
    if (game.boatFlag == 'Y') return kBoat;
    if (game.caveFlag == 'Y') return kCave;
    if (game.gliderFlag == 'Y' || game.diveFlag == 'Y') return kNoGroundOutfit;  // in the air or under water
    return kWalking;
}

struct AnimalLook {
    AnimalKind kind;
    char gatorMode;  // for the alligator; 0 for the others
    const char* what;
    const char* file;
    std::vector<int> frames;  // the poses of its bands
    GroundKind ground;
};

// Birds fly, fish and the octopus swim under water: they stand on nothing.
const std::vector<AnimalLook>& AnimalLooks() {
    static const std::vector<AnimalLook> looks = {
        {AnimalKind::kLion, 0, "lion", "LIONSM.tzb", {0, 2}, datagen::kLand},
        {AnimalKind::kGazelle, 0, "gazelle", "GAZELLE.tzb", Frames(0, 4), datagen::kLand},
        {AnimalKind::kRhino, 0, "rhino", "RHINO.tzb", Frames(0, 2), datagen::kLand},
        {AnimalKind::kElephant, 0, "elephant", "ELEPHANT.tzb", Frames(0, 3), datagen::kLand},
        {AnimalKind::kGator, 'A', "alligator on land", "GATOR.tzb", {1, 3, 5}, datagen::kLand},
        {AnimalKind::kGator, 'B', "alligator in the water", "GATOR.tzb", {6, 8}, datagen::kWater},
        {AnimalKind::kTrex, 0, "T-rex", "TREXADON.tzb", Frames(0, 3), datagen::kLand},
        {AnimalKind::kTriceratops, 0, "triceratops", "TRYCERADON.tzb", {0, 1, 3}, datagen::kLand},
        {AnimalKind::kWarriors, 0, "warriors", "WARRIORS.tzb", Frames(0, 2), datagen::kLand},
        {AnimalKind::kCheetah, 0, "cheetah", "CHEETAH0.tzb", Frames(0, 4), datagen::kLand},
    };
    return looks;
}

// The kinds (with the alligator's mode) that the selection picks in a scene at any level and
// pattern.
std::set<std::pair<AnimalKind, char>> KindsIn(char scene) {
    std::set<std::pair<AnimalKind, char>> kinds;
    for (int level = 1; level <= 11; ++level) {
        for (int pattern = 1; pattern <= 5; ++pattern) {
            resetGameState();
            game.sceneCode = scene;
            game.levelNumber = level;
            game.animalPattern = pattern;
            selectAnimals();
            for (int k = 0; k < kKindCount; ++k) {
                const auto kind = static_cast<AnimalKind>(k);
                if (game.*kindRows(kind).flag == 0) continue;
                kinds.insert({kind, kind == AnimalKind::kGator ? game.gatorMode : 0});
            }
        }
    }
    resetGameState();
    return kinds;
}

struct SceneCase {
    char code;
    // In '8' he steps off the glider at whatever height it brought him to.
    bool landsFromGlider;
};

class SceneGround : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneGround, EveryFigureThatMovesThereStandsOnItsGround) {
    const SceneCase c = GetParam();
    const SceneRow* row = findScene(c.code);
    ASSERT_NE(row, nullptr);
    const datagen::ScenePicture picture = datagen::PaintScene(row->slot);
    ASSERT_EQ(picture.ground.size(), static_cast<std::size_t>(kMapWidth) * kMapHeight);
    const GroundSums sums(picture.ground);
    Check check{sums, c.code};
    int positions = 0;

    const OutfitLook outfits[] = {
        {"walking hunter", "HUNTER.tzb", Frames(0, 19), 0, datagen::kLand},
        {"swimming hunter", "HUNTERSW.tzb", Frames(0, 7), kSwimSpriteOffsetY, datagen::kWater},
        {"boat", "HUNTERBT.tzb", Frames(0, 11), 0, datagen::kWater},
        {"miner", "MINER.tzb", Frames(0, 11), 0, datagen::kLand},
    };
    Feet outfitFeet[kNoGroundOutfit];
    for (int o = 0; o < kNoGroundOutfit; ++o)
        outfitFeet[o] = MeasureFeet(Figure(outfits[o].file), outfits[o].frames);

    // The hunter: every place the rules let him reach on the way from the left end to the right,
    // in the outfit they give him there.
    const bool cave = row->kind == SceneKind::Cave;
    resetGameState();
    if (cave) markCaveHoles(c.code);
    game.sceneCode = c.code;
    game.gliderFlag = 'Y';
    const HunterBand glider = hunterBand();
    const int* floor = caveGround(c.code);
    // A pit is painted kMinerFootOffset right of its hole cells, with broken rock around it; the
    // miner over a hole falls, so only his places on the floor count.
    constexpr int kLipMargin = 24;
    auto nearHole = [&](int cell, const Feet& feet) {
        const int first = cell + feet.colFirst - datagen::kMinerFootOffset - kLipMargin;
        const int last = cell + feet.colLast - datagen::kMinerFootOffset + kLipMargin;
        for (int j = std::max(0, first); j <= std::min(kCaveColumns - 1, last); ++j)
            if (floor[j] != 0) return true;
        return false;
    };
    Demand demand;
    // In '7' the glider, once taken up, is kept: walking right along a row carries the flag on.
    std::vector<char> gliderTaken(kViewHeight + 1, 'N');
    auto outfitAt = [&](int x, int y, int view) {
        game.hunterX = x;
        game.hunterY = y;
        game.scrollX = view;
        game.gliderFlag = gliderTaken[y];
        deriveOutfitFlags();
        return CurrentOutfit();
    };
    // Where the rules change his outfit along his way (he steps into the boat, out of the water),
    // the new figure stands where the old one stood: positions within a figure's width of such a
    // change are left to the art's judgement.
    auto nearOutfitChange = [&](int x, int y, Outfit outfit, int width) {
        for (int nx : {std::max(x - width, kHunterLeftEdge), std::min(x + width, kHunterRightEdge)}) {
            if (nx != x && outfitAt(nx, y, ForwardViews(nx).first) != outfit) return true;
        }
        return false;
    };
    for (int x = kHunterLeftEdge; x <= kHunterRightEdge; ++x) {
        const auto [viewFirst, viewLast] = ForwardViews(x);
        for (int view = viewFirst; view <= viewLast; ++view) {
            for (int y = 0; y <= kViewHeight; ++y) {
                const Outfit outfit = outfitAt(x, y, view);
                gliderTaken[y] = game.gliderFlag;
                if (outfit == kNoGroundOutfit) continue;
                const HunterBand band = c.landsFromGlider ? glider : hunterBand();
                // He reaches the band with the arrow keys, and the scene's entry height where it
                // sets one (a scene that keeps his height takes him in from within a band).
                const int entry = row->entryY != kKeepHunterY ? row->entryY : band.top;
                const int top = cave ? entry : std::min(band.top, entry);
                const int bottom = cave ? entry : band.bottom;
                if (y < top || y > bottom) continue;
                const Feet& feet = outfitFeet[outfit];
                // Down scrolls the jungle view too, by up to its lower limit; the caves' stays put.
                const int viewBottom = cave ? kViewTop : kViewBottom;
                const int sy = y + outfits[outfit].offsetY;
                // The place he takes is his whole figure's width.
                demand.Add(outfits[outfit].ground, x + view,
                           x + view + Figure(outfits[outfit].file).tileWidth - 1,
                           sy + feet.rowFirst + kViewTop, sy + feet.rowLast + viewBottom);
                if (nearOutfitChange(x, y, outfit, feet.colLast - feet.colFirst + 1)) continue;
                if (cave && nearHole(x + view, feet)) continue;
                check.At(outfits[outfit].what, feet, outfits[outfit].ground, x + view, sy, kViewTop,
                         viewBottom);
                ++positions;
            }
        }
    }
    resetGameState();

    // The animals of the scene, running at their start height across the whole width.
    const GroundSums takenAsLand(demand.Mask(datagen::kLand)), takenAsWater(demand.Mask(datagen::kWater));
    check.takenAsLand = &takenAsLand;
    check.takenAsWater = &takenAsWater;
    for (const auto& [kind, mode] : KindsIn(c.code)) {
        for (const AnimalLook& look : AnimalLooks()) {
            if (look.kind != kind || look.gatorMode != mode) continue;
            const Feet feet = MeasureFeet(Figure(look.file), look.frames);
            // In the water the alligator comes back where it started, at the left of the screen.
            const int lastX = mode == 'B' ? kindRows(kind).startX : kViewWidth;
            for (int mapX = -feet.colFirst; mapX + feet.colLast < kMapWidth && mapX <= lastX + kViewRightEnd;
                 ++mapX) {
                check.At(look.what, feet, look.ground, mapX, kindRows(kind).startY, kViewTop, kViewBottom);
                ++positions;
            }
        }
    }
    EXPECT_GT(positions, 0) << "no figure stands in scene " << c.code;
    EXPECT_EQ(check.failures, 0) << "scene " << c.code;
}

// The glider and the diver, and the sea's animals, stand on nothing; in '7' and '8' only the
// walks on the cliff and the plateau count.
INSTANTIATE_TEST_SUITE_P(EveryScene, SceneGround,
                         ::testing::Values(SceneCase{'1', false}, SceneCase{'2', false}, SceneCase{'3', false},
                                           SceneCase{'4', false}, SceneCase{'5', false}, SceneCase{'6', false},
                                           SceneCase{'7', false}, SceneCase{'8', true}, SceneCase{'C', false},
                                           SceneCase{'F', false}, SceneCase{'G', false}, SceneCase{'H', false}),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return std::string("Scene") + info.param.code;
                         });

// The measure itself: a trunk painted over the hunter's feet, or water where he walks, is found;
// the feet just beside the trunk, or the view scrolled so that his feet are below the sheet's
// painted rows, are not.
TEST(SceneGroundCheck, FindsSceneryOrWaterUnderTheFeet) {
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(kMapWidth) * kMapHeight, datagen::kLand);
    for (int y = 200; y < kMapHeight; ++y)
        for (int x = 400; x < 440; ++x)
            mask[static_cast<std::size_t>(y) * kMapWidth + x] = datagen::kNoGround;
    for (int y = 0; y < kMapHeight; ++y)
        for (int x = 1000; x < kMapWidth; ++x)
            mask[static_cast<std::size_t>(y) * kMapWidth + x] = datagen::kWater;
    const GroundSums sums(mask);
    const Feet feet{88, 90, 20, 56};
    const struct {
        int mapX;
        GroundKind kind;
        double share;
    } cases[] = {
        {100, datagen::kLand, 1.0},        // clear ground
        {380, datagen::kLand, 0.0},        // the trunk covers every column of his feet
        {350, datagen::kLand, 30.0 / 37},  // 7 of his 37 columns behind the trunk
        {1000, datagen::kLand, 0.0},       // on the water
        {1000, datagen::kWater, 1.0},     {970, datagen::kWater, 27.0 / 37},  // 10 columns still on the bank
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(GroundUnderFeet(sums, feet, c.kind, c.mapX, 81, kViewTop, kViewBottom), c.share, 0.01)
            << "map x " << c.mapX;
    }
    EXPECT_EQ(GroundUnderFeet(sums, feet, datagen::kWater, 380, kViewHeight - 80, kViewTop, kViewBottom), 1.0)
        << "feet below the screen are not looked at";
}

}  // namespace
