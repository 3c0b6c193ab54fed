// autoplayer.h -- a player for the tests: it reads the game the way a player reads the screen
// (where the hunter is, the scene, the pits in a cave floor, the glider's height) and plays it
// only through the keys, as SimulateKey presses them.
#pragma once

#include <map>
#include <string>

namespace testsupport {

struct AutoplayLog {
    std::map<int, std::string> scenesByLevel;  // the scenes crossed in each level, in order
    int frames = 0;
    int jumps = 0;                                    // Ctrl presses in a cave
    int falls = 0;                                    // falls into a pit
    int catches = 0;                                  // animals that caught the hunter
    int gliderRestarts = 0;                           // glider flights that touched down and began again
    int dodgeFrames = 0;                              // frames spent stepping out of an animal's way
    std::map<std::string, int> updraftsBySceneVisit;  // "L5:7" -> updrafts ridden in that crossing
    std::string outfitsWorn;                          // the outfit flags seen set: S, B, G, D, C
};

class AutoPlayer {
public:
    // Chooses the keys for the next frame and presses or releases them.
    void Decide();
    // Notes what the frame just run did (scenes, catches, falls, updrafts).
    void Observe();
    // Lets go of every key it holds.
    void ReleaseAll();
    const AutoplayLog& Log() const { return log_; }

private:
    void Hold(int virtualKey, bool down);
    void Tap(int virtualKey);
    void Cave();
    void Glider();
    bool Dodge();

    bool held_[256] = {};
    AutoplayLog log_;
    int lastLevel_ = 0;
    char lastScene_ = 0;
    int lastHit_ = 0;
    int lastFall_ = 0;
    char lastUpdraft_ = 'N';
    int lastScroll_ = 0;
};

}  // namespace testsupport
