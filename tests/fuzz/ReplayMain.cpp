// <target>_replay: a fuzz target without libFuzzer (see ReplayDriver.cpp).

#include "tests/fuzz/FuzzTarget.h"

int main(int argc, char** argv)
{
    return replayMain(argc, argv, fuzzTarget());
}
