/*
 * Hands the command line to runGame and returns its result as the exit status.
 */
#include "game/shell/Entry.h"

int main(int argc, char** argv) {
    return runGame(argc, argv);
}
