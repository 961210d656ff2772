// <target>: a fuzz target under libFuzzer. Start it on the seed files:
//   <target>_replay --write-corpus corpus && <target> corpus

#include "tests/fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        (void)fuzzTarget().check(data, size);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", fuzzTarget().name, e.what());
        std::abort();
    }
    return 0;
}
