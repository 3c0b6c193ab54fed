// catalogue.cpp -- the calls on catalogue sounds that every game folder shares.
#include "game/catalogue.h"

void playSound(int index, int loop) {
    if (index >= 0 && index < kSoundCount && game.sounds[index]) game.sounds[index]->Play(loop);
}

void stopSound(int index) {
    if (index >= 0 && index < kSoundCount && game.sounds[index]) game.sounds[index]->Stop();
}
