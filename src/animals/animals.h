// animals.h -- the animal table, the choice of the current kind, movement, cries and catches.
#pragma once

void setUpAnimalTable();
void selectAnimals();
void activateRows();
void animalStep();
void moveAnimals();
void drawAnimals();
void stepAnimalRow(int row);
void pruneSprites();
void checkCollision();
